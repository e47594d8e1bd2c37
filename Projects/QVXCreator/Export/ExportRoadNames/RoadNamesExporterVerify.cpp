// The read-back of RoadNamesExporter: every edge's road name decoded from the cluster bytes through
// the road-name reader and compared with the cluster database.
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporterCursors.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/NameWithCodes.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadName.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameAdditionalInfo.h"

#include <unordered_map>

namespace {

// Passed as the list argument of VerifyNameList, where it picks the count, the decoding call and
// the code of the closing check.
enum NameListKind { kOfficialNames, kAlternateNames };

// The text a stored transliteration reads back as in its coding.
ZtString StoredText(const ZtString& text, uint32_t coding)
{
    // Coding 0 sends the text through Latin-1 and back, so a character that Latin-1 lacks is
    // compared in the form the conversion leaves it in. With any other coding the text is compared
    // unchanged.
    return coding == 0 ? ZtString::FromLatin1(text.ToLatin1().GetConstData()) : text;
}

} // namespace

// Returns true when this call added no failure. m_verificationFailures runs on from earlier work,
// so the result is a comparison with its value at entry. edgeToName needs an entry for each edge
// visited, and that entry must be a valid index into names.
bool RoadNamesExporter::VerifyCluster(const DbRoutingCluster& cluster, const RegionalSettingsFI&,
    const std::vector<uint8_t>& bytes, const std::vector<RoadNameEntry>& names, const std::vector<uint32_t>& edgeToName,
    const std::vector<dbReference<DbSmallestUnit>>&)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const uint32_t failuresBefore = m_verificationFailures;
    // The layer sits above bit 21 and the cluster number below it: layer 2, cluster 5 gives
    // 0x400005. The road name id shifts this key up by 8 more bits, which leaves three bits for
    // the layer.
    const uint32_t key = (static_cast<uint32_t>(cluster.m_layer) << 21) | cluster.m_clusterNumber;
    DecodedHeader header;
    OnBStorageRoadNameCluster::Decode(bytes.data(), set, header);
    OnBStorageRoadName reader(1);
    const RoadNameEntry empty;
    // The readers decode a record from the offset that the edge's table entry gives and from
    // nothing else of the edge: an edge whose entry leads to a record that read back as its name
    // already reads back as it again. Edges share the records of equal names, three to one in
    // bench/road_name_block. A record that read back wrong is read again for each edge, and each
    // difference reported, as for the first.
    std::unordered_map<uint32_t, uint32_t> provedRecords; // record offset -> name index
    for (size_t e = 0; e < cluster.m_routingEdges.size(); e++) {
        // The edge index has the low eight bits of the road name id to itself. Index 256 would run
        // into the key, so a larger cluster counts as one failure and the loop ends there.
        if (e > 255) {
            Expect(false, 1010);
            break;
        }
        // Key 5 and edge 3 give 0x503.
        const uint32_t roadNameId = (key << 8) | static_cast<uint32_t>(e);
        if (!reader.Select(
                bytes.data(), static_cast<uint32_t>(bytes.size()), roadNameId, static_cast<int32_t>(key), &set)) {
            // After a failed Select nothing is asked of the reader for this edge; the check goes
            // on with the next one.
            Expect(false, 1012);
            continue;
        }
        // Stands before the shortcut for proved records, so the country is compared for each edge
        // that could be selected.
        Expect(reader.GetCountryId() == cluster.m_countryCode, 1014);
        const uint32_t nameIndex = edgeToName[e];
        const auto proved = provedRecords.find(reader.GetRecordOffset());
        // The offset alone is not enough: an edge that leads to the same record but expects
        // another name index is compared in full.
        if (proved != provedRecords.end() && proved->second == nameIndex)
            continue;
        const RoadNameEntry& entry = names[nameIndex];
        const uint32_t failuresBeforeRecord = m_verificationFailures;
        // An entry marked m_empty is compared with the default-constructed entry instead of its
        // own contents.
        VerifyRoadName(reader, bytes, roadNameId, entry.m_empty ? empty : entry, header, key);
        // A record enters the map when its whole comparison added no failure. emplace keeps the
        // first name index of an offset, so a second index that shares the record is compared
        // again for each of its edges.
        if (m_verificationFailures == failuresBeforeRecord)
            provedRecords.emplace(reader.GetRecordOffset(), nameIndex);
    }
    return m_verificationFailures == failuresBefore;
}

void RoadNamesExporter::VerifyPhoneme(
    const OnBDecodedName& decoded, dbReference<DbPhonemData> phonemeReference, const DecodedHeader& header)
{
    // A cluster without phonemes, or a name without one, must decode to an empty phoneme text.
    // This return also keeps a null reference away from the cursor below.
    if (!header.m_somePhoneme || phonemeReference.isNull()) {
        Expect(decoded.m_phonemeText.IsEmpty(), 1286);
        return;
    }
    const DbPhonemData& phoneme = *Reading().phonemes.at(phonemeReference);
    // The language is the phoneme's own where the header says that phonemes carry one, otherwise
    // that of the cluster. It also goes into InsertSeparators, so a wrong choice here can change
    // the expected text.
    const uint32_t language = header.m_phonemeLanguage ? phoneme.m_languageCode : header.m_clusterLanguage;
    ZtString expected;
    // The decoded text is compared with the database phoneme after separators are inserted, not
    // with the phoneme as the database holds it.
    NameWithCodes::InsertSeparators(expected, DbTextToZt(phoneme.m_phonem), language);
    Expect(decoded.m_phonemeText == expected, 1295);
    // A stored phoneme language must fit in seven bits. Where the cluster's language is used the
    // code is not looked at.
    Expect(!header.m_phonemeLanguage || phoneme.m_languageCode < 0x80, 1296);
}

// Walks the database names and the reader's flat list in step. A name takes one entry, and a
// second one directly behind it if it has a transliteration: of three names where the second is
// transliterated, the entries are 0, then 1 and 2, then 3.
void RoadNamesExporter::VerifyNameList(
    OnBStorageRoadName& reader, int32_t list, const dbArray<dbReference<DbString>>& names, const DecodedHeader& header)
{
    uint32_t entry = 0;
    auto decode = [&](uint32_t index, OnBDecodedName& decoded) {
        if (list == kOfficialNames)
            reader.GetOfficialName(index, decoded);
        else
            reader.GetAlternateName(index, decoded);
    };
    const uint32_t count = list == kOfficialNames ? reader.GetOfficialNameCount() : reader.GetAlternateNameCount();
    for (size_t i = 0; i < names.size(); i++) {
        // The transliteration is read through this reference after VerifyPhoneme has run, so what
        // StringOf returns has to outlast that call.
        const StringValues& string = StringOf(names[i]);
        const uint32_t language = header.m_multiLanguage ? string.m_languageCode : header.m_clusterLanguage;
        // When the entries run out, one failure is counted and the remaining names are skipped,
        // along with the count check at the end.
        if (entry >= count) {
            Expect(false, 1099);
            return;
        }
        OnBDecodedName decoded;
        decode(entry++, decoded);
        Expect(decoded.m_text == string.m_text, 1105);
        Expect(decoded.m_languageCode == language, 1110);
        Expect(decoded.m_alternativeCoding == 0, 1114);
        VerifyPhoneme(decoded, string.m_phonem, header);
        const ZtString& transliteration = string.m_transliteration;
        if (transliteration.IsEmpty())
            continue;
        if (entry >= count) {
            Expect(false, 1130);
            return;
        }
        // Decoded into the same object as the name, so the checks of the name have to come before
        // this call.
        decode(entry++, decoded);
        Expect(decoded.m_alternativeCoding == 1, 1140);
        // A transliteration is compared with the string's own language cut to seven bits, whatever
        // m_multiLanguage says: 0x85 is expected as 0x05.
        Expect(decoded.m_languageCode == (string.m_languageCode & 0x7Fu), 1144);
        Expect(decoded.m_text == StoredText(transliteration, header.m_transliterationCoding), 1152);
        // The null reference demands that a transliteration has no phoneme text.
        VerifyPhoneme(decoded, dbReference<DbPhonemData>(), header);
    }
    // Entries left over after the last name are a difference too.
    Expect(entry == count, list == kOfficialNames ? 1239 : 1243);
}

// The reader must already stand on the edge's record through Select; the additional info is looked
// up separately by roadNameId. For signposts and route numbers the counts are compared first and
// the loops stop at the smaller one, so a wrong count is reported without reading past either
// list.
void RoadNamesExporter::VerifyRoadName(OnBStorageRoadName& reader, const std::vector<uint8_t>& bytes,
    uint32_t roadNameId, const RoadNameEntry& entry, const DecodedHeader& header, uint32_t clusterKey)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const DbRoadName& roadName = entry.RoadName();

    // The area: the smallest unit's number (low word) and its administrative cluster (high word).
    const dbReference<DbSmallestUnit> unit = entry.m_smallestUnit;
    uint16_t lowWord = 0, highWord = 0;
    const bool hasArea = reader.GetArea(lowWord, highWord);
    Expect(hasArea == !unit.isNull(), 1076);
    if (hasArea && !unit.isNull()) {
        const UnitArea& area = AreaOf(unit);
        // The number is compared in 64 bits and not cut to a word, so one that does not fit in 16
        // bits shows as a difference. The cluster id is compared by its low word: 0x12345 is
        // expected as 0x2345.
        Expect(static_cast<int64_t>(lowWord) == area.m_number, 1078);
        Expect(highWord == (area.m_clusterId & 0xFFFF), 1082);
    }

    VerifyNameList(reader, kOfficialNames, roadName.m_officialNames, header);
    VerifyNameList(reader, kAlternateNames, roadName.m_alternateNames, header);

    // Signposts: the texts as collected, then each signpost's information.
    CollectedSignposts signposts;
    // Without signpost infos the collection stays empty, and the record must then have neither
    // texts nor infos.
    if (!roadName.m_signpostInfos.empty())
        CollectSignposts(roadName, clusterKey, signposts);
    Expect(reader.GetSignpostTextCount() == signposts.m_strings.size(), 1174);
    for (uint32_t i = 0; i < reader.GetSignpostTextCount() && i < signposts.m_strings.size(); i++) {
        uint8_t type = 0, subtype = 0;
        bool flag = false;
        OnBDecodedName decoded;
        reader.GetSignpostText(i, type, subtype, flag, decoded);
        const DbSignpostAttribute& attribute = signposts.m_attributes[i];
        const StringValues& string = StringOf(signposts.m_strings[i]);
        Expect(type == attribute.m_signpostType && subtype == attribute.m_signpostSubType, 1180);
        Expect(flag == (attribute.m_signTextType == 1), 1182);
        Expect(decoded.m_text == string.m_text, 1185);
        Expect(decoded.m_languageCode == (header.m_multiLanguage ? string.m_languageCode : header.m_clusterLanguage),
            1188);
        VerifyPhoneme(decoded, string.m_phonem, header);
    }
    Expect(reader.GetSignpostInfoCount() == signposts.m_signposts.size(), 1195);
    for (uint32_t d = 0; d < reader.GetSignpostInfoCount() && d < signposts.m_signposts.size(); d++) {
        const CollectedSignpost& signpost = signposts.m_signposts[d];
        bool direction = false, wide = false;
        uint8_t first = 0, count = 0;
        std::vector<uint32_t> values;
        reader.GetSignpostInfoFlag(d, direction);
        reader.GetSignpostInfoRange(d, first, count);
        reader.GetSignpostInfoValues(d, values);
        reader.GetSignpostInfoWide(d, wide);
        Expect(direction == signpost.m_direction, 1200);
        Expect(first == signpost.m_firstString && count == signpost.m_stringCount, 1205);
        Expect(wide == signpost.m_outside, 1210);
        std::vector<uint32_t> expected = signpost.m_fromEdges;
        // Unless the signpost is marked m_outside, its from-edges are expected as the low byte of
        // their ids, the edge's index in the cluster: 0x503 becomes 0x03. With the mark the full
        // ids are compared.
        if (!signpost.m_outside) {
            for (uint32_t& id : expected)
                id &= 0xFF;
        }
        Expect(values == expected, 1225);
    }

    // The single texts.
    ZtString additional;
    const bool hasAdditional = OnBStorageRoadNameAdditionalInfo::Read(
        bytes.data(), static_cast<uint32_t>(bytes.size()), roadNameId, set, additional);
    // The first element alone decides whether a text is expected, and it is the one compared. The
    // test for an empty array has to come first, as element 0 is read after it.
    const bool wantsAdditional = !roadName.m_additionalInfo.empty() && !roadName.m_additionalInfo[0].isNull();
    Expect(hasAdditional == wantsAdditional, 1233);
    if (hasAdditional && wantsAdditional)
        Expect(additional == StringOf(roadName.m_additionalInfo[0]).m_text, 1235);
    Expect(reader.GetExitNumberCount() == (roadName.m_exitNumber.isNull() ? 0u : 1u), 1253);
    if (reader.GetExitNumberCount() == 1 && !roadName.m_exitNumber.isNull()) {
        ZtString exitNumber;
        reader.GetExitNumber(exitNumber);
        Expect(exitNumber == StringOf(roadName.m_exitNumber).m_text, 1257);
    }

    // Route numbers, in the written order.
    RouteNumbers numbers;
    if (!roadName.m_routeNumberNames.empty())
        SortRouteNumbers(roadName, numbers);
    Expect(reader.GetRouteNumberCount() == numbers.m_names.size(), 1251);
    for (uint32_t i = 0; i < reader.GetRouteNumberCount() && i < numbers.m_names.size(); i++) {
        uint8_t type = 0;
        OnBDecodedName decoded;
        const uint32_t result = reader.GetRouteNumber(i, type, decoded);
        // The type is expected in three bits, so 9 reads back as 1. It is checked before the skip
        // below and so also for numbers that the reader gives no name for.
        Expect(type == (numbers.m_types[i] & 7), 1272);
        if (result == OnBStorageRoadName::kNoRouteNumber)
            continue; // a type the country does not show: the reader gives no name
        const StringValues& string = StringOf(numbers.m_names[i]);
        // The zero flag of the header wins over m_multiLanguage; without it the language is chosen
        // as for names.
        const uint32_t language = header.m_routeNumberLanguageZero
            ? 0
            : (header.m_multiLanguage ? string.m_languageCode : header.m_clusterLanguage);
        Expect(decoded.m_text == string.m_text, 1275);
        Expect(decoded.m_languageCode == language, 1276);
        VerifyPhoneme(decoded, string.m_phonem, header);
    }
}
