// The road-name records of RoadNamesExporter: presence flags, name lists, route numbers, signposts.
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporterCursors.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/StringExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameWriter.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const char* const kRoadNamesExporterRecordsSource = "RoadNamesExporter";
const uint32_t kTransliterationCode = 0x10002000;
const uint32_t kMaxNames = 254;
// Marks a road name without a preferred unit. Because it takes the top value of the byte, units
// can only be referred to by the table places 0 to 254.
const uint8_t kNoSmallestUnit = 255;
// Bits 19 and 20 of a routing-cluster key are not told apart by the signposts' from-edges (the
// reader takes the same cluster for ids that differ only there).
const uint32_t kFromEdgeKeyMask = ~(3u << 19);

// Copies the references only, not the texts they stand for; an empty array gives an empty vector.
std::vector<dbReference<DbString>> List(const dbArray<dbReference<DbString>>& array)
{
    return std::vector<dbReference<DbString>>(array.get(), array.get() + array.size());
}

} // namespace

// Searches the preferred unit in the record passed in. The names in the cursors' roadNameTable
// have had their street and unit lists emptied, so for those the unit has to be found separately
// and given to the other overload.
void RoadNamesExporter::WriteRoadNameRecord(const DbRoadName& roadName,
    const std::vector<dbReference<DbSmallestUnit>>& units, const DecodedHeader& header, uint32_t clusterKey,
    std::vector<uint8_t>& out)
{
    dbReference<DbSmallestUnit> unit;
    roadName.FindPreferredSmallestUnit(unit);
    WriteRoadNameRecord(roadName, unit, units, header, clusterKey, out);
}

// Lays the record out as flag byte, unit byte, one 16-bit offset per present part from slotsStart
// on, the official names, and then the present parts in the order of their flag bits. Absent parts
// take no slot, so a slot's meaning follows from the flags: with alternate names and an exit
// number only, there are two slots and the official names start at slotsStart + 4.
void RoadNamesExporter::WriteRoadNameRecord(const DbRoadName& roadName, dbReference<DbSmallestUnit> unit,
    const std::vector<dbReference<DbSmallestUnit>>& units, const DecodedHeader& header, uint32_t clusterKey,
    std::vector<uint8_t>& out)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    typedef OnBStorageRoadNameWriter W;
    bool present[W::kPartCount] = {};
    present[W::kAlternateNames] = !roadName.m_alternateNames.empty();
    present[W::kRouteNumbers] = !roadName.m_routeNumberNames.empty();
    present[W::kSignposts] = !roadName.m_signpostInfos.empty();
    present[W::kExitNumber] = !roadName.m_exitNumber.isNull();
    // Only the first additional text is ever written, so a list whose first reference is null
    // counts as having none.
    present[W::kAdditionalInfo] = !roadName.m_additionalInfo.empty() && !roadName.m_additionalInfo[0].isNull();

    // The record grows as its parts are written: no part is ever cut at a scratch buffer's end.
    const uint32_t slotsStart = set.GetRoadNameConfig()->m_offsetTableOffset;
    uint32_t slots = 0;
    for (bool part : present)
        slots += part ? 1 : 0;
    // The slots are reserved before any text is appended, since the number of present parts fixes
    // where the official names begin. Replacing the old contents also makes every later out.size()
    // an offset from the record's own start.
    out.assign(slotsStart + 2 * slots, 0);
    for (uint32_t part = 0; part < W::kPartCount; part++) {
        BitMaskAccessor::SetBitField(present[part] ? 1 : 0, out.data(), part, 1, 0);
        // Reads the flag back from the first byte, which holds the expectation that part 0 is the
        // lowest bit and that all parts fit in that byte.
        if (((out[0] >> part) & 1) != (present[part] ? 1u : 0u))
            AssertionFailed(kRoadNamesExporterRecordsSource, 510 + static_cast<int32_t>(part));
    }

    // The preferred smallest unit's place in the cluster's table.
    out[1] = kNoSmallestUnit;
    if (!unit.isNull()) {
        const size_t index = std::find(units.begin(), units.end(), unit) - units.begin();
        // A unit missing from the table gives index == units.size(). Either case is reported and
        // leaves the byte at kNoSmallestUnit, so the record never names a wrong unit.
        if (index >= units.size() || index >= kNoSmallestUnit)
            AssertionFailed(kRoadNamesExporterRecordsSource, 522);
        else
            out[1] = static_cast<uint8_t>(index);
    }

    // The official names need neither flag nor slot: they follow the last slot directly, and an
    // empty list still leaves its count byte of 0.
    WriteNameList(List(roadName.m_officialNames), {}, header, true, out);
    uint32_t slot = 0;
    for (uint32_t part = 0; part < W::kPartCount; part++) {
        if (!present[part])
            continue;
        // The slot number advances only for present parts. The offset has to be stored before the
        // part is appended, while out.size() is still the position of the part's first byte.
        const uint32_t slotPosition = slotsStart + 2 * slot++;
        BitMaskAccessor::Set16Bit(out.data(), slotPosition, out.size());
        switch (part) {
        case W::kAlternateNames:
            WriteNameList(List(roadName.m_alternateNames), {}, header, true, out);
            break;
        case W::kRouteNumbers: {
            RouteNumbers numbers;
            // Sorting comes before the type entries are built, because entry i of the prefix
            // describes name i of the list.
            SortRouteNumbers(roadName, numbers);
            std::vector<uint8_t> types;
            BuildRouteNumberTypes(numbers, types);
            // No transliterations here: an extra entry in the list would have no type entry of its
            // own and would shift the pairing of names and types.
            WriteNameList(numbers.m_names, types, header, false, out);
            break;
        }
        case W::kSignposts: {
            CollectedSignposts signposts;
            CollectSignposts(roadName, clusterKey, signposts);
            std::vector<uint8_t> prefix;
            BuildSignpostData(signposts, prefix);
            // The signposts address their texts by place in this list, so transliteration entries,
            // which would move the later places, are left out.
            WriteNameList(signposts.m_strings, prefix, header, false, out);
            break;
        }
        case W::kExitNumber:
        case W::kAdditionalInfo: {
            // Both parts are one bare text in the cluster's name coding, without count byte,
            // language or phoneme.
            const dbReference<DbString> text
                = part == W::kExitNumber ? roadName.m_exitNumber : roadName.m_additionalInfo[0];
            const uint32_t written = StringExporter::Append(StringOf(text).m_text, header.m_nameCoding, out);
            if (written == 0)
                AssertionFailed(kRoadNamesExporterRecordsSource, part == W::kExitNumber ? 604 : 586);
            break;
        }
        }
    }
}

// The list is a count byte, the prefix, then the entries. The count is of entries, not of names:
// two names of which one has a transliteration give 3. It is therefore known only after the loop,
// and its byte is reserved first and filled in last.
uint32_t RoadNamesExporter::WriteNameList(const std::vector<dbReference<DbString>>& names,
    const std::vector<uint8_t>& prefix, const DecodedHeader& header, bool transliterations, std::vector<uint8_t>& out)
{
    const size_t start = out.size();
    if (names.size() > kMaxNames)
        AssertionFailed(kRoadNamesExporterRecordsSource, 640);
    out.push_back(0);
    out.insert(out.end(), prefix.begin(), prefix.end());
    uint32_t count = 0;
    for (const dbReference<DbString>& name : names)
        WriteName(name, header, count, transliterations, out);
    // Addressed by position, not by a pointer kept from before, since the appended names may have
    // moved the buffer.
    BitMaskAccessor::Set8Bit(out.data(), static_cast<uint32_t>(start), count);
    return static_cast<uint32_t>(out.size() - start);
}

// An entry is the language byte (multi-language clusters only), the text, the phoneme's language
// and the phoneme, the last two as the cluster header says. Which fields exist is decided per
// cluster and not per name, so header must be the one stored with the cluster.
uint32_t RoadNamesExporter::WriteName(dbReference<DbString> name, const DecodedHeader& header, uint32_t& count,
    bool transliterations, std::vector<uint8_t>& out)
{
    const size_t start = out.size();
    // Outside ExportCluster this reference lasts only until the next StringOf call, so no other
    // text may be looked up while it is in use here.
    const StringValues& string = StringOf(name);
    const ZtString& text = string.m_text;
    // The phoneme part of an entry: its language (when the cluster stores one) and its text.
    auto phonemePart = [&](const StringValues* withPhoneme) {
        if (!header.m_somePhoneme)
            return;
        if (withPhoneme != nullptr && !withPhoneme->m_phonem.isNull()) {
            const DbPhonemData& phoneme = *Reading().phonemes.at(withPhoneme->m_phonem);
            if (header.m_phonemeLanguage)
                out.push_back(phoneme.m_languageCode);
            StringExporter::Append(DbTextToZt(phoneme.m_phonem), header.m_phonemeCoding, out);
        } else {
            // A name without a phoneme still gets the fields, with language 0 and an empty text;
            // leaving them out would make the reader take the next entry's bytes for them.
            if (header.m_phonemeLanguage)
                out.push_back(0);
            StringExporter::Append(ZtString(), header.m_phonemeCoding, out);
        }
    };

    if (header.m_multiLanguage) {
        // The top bit of the language byte is kept for transliterations, so a code has to fit in
        // seven bits. The default 255 of a text without a language is reported here and would be
        // stored as 127.
        if (string.m_languageCode >= 0x80)
            AssertionFailed(kRoadNamesExporterRecordsSource, 660);
        out.push_back(static_cast<uint8_t>(string.m_languageCode & 0x7F));
    }
    StringExporter::Append(text, header.m_nameCoding, out);
    phonemePart(&string);
    count++;

    // The transliteration follows its name as an entry of its own and is known only by the top bit
    // of its language byte, hence the expectation that the cluster stores languages.
    if (transliterations && !string.m_transliteration.IsEmpty()) {
        if (!header.m_multiLanguage)
            AssertionFailed(kRoadNamesExporterRecordsSource, 676);
        const ZtString& transliteration = string.m_transliteration;
        // Going to Latin-1 and back changes the text exactly when it holds a character outside
        // that set. This is only logged; the transliteration is still written.
        if (header.m_transliterationCoding == 0
            && ZtString::FromLatin1(transliteration.ToLatin1().GetConstData()) != transliteration)
            GetLogger()->PrintW(kTransliterationCode, u"Error: Transliteration is not latin1 for roadname %s",
                transliteration.ToUtf16());
        // The language of the name with the top bit set: language 5 becomes 0x85.
        out.push_back(static_cast<uint8_t>((string.m_languageCode & 0x7F) | 0x80));
        StringExporter::Append(transliteration, header.m_transliterationCoding, out);
        phonemePart(nullptr);
        count++;
    }
    return static_cast<uint32_t>(out.size() - start);
}

// Names, types and directions are parallel lists and are swapped together. When their lengths
// differ, the mismatch is reported and the names decide the count; missing types become 0 and
// missing directions kNoCompassDirection.
void RoadNamesExporter::SortRouteNumbers(const DbRoadName& roadName, RouteNumbers& numbers)
{
    const size_t count = roadName.m_routeNumberNames.size();
    if (roadName.m_routeNumberTypes.size() != roadName.m_routeNumberCompassDirections.size()
        || roadName.m_routeNumberTypes.size() != count)
        AssertionFailed(kRoadNamesExporterRecordsSource, 702);
    numbers.m_names = List(roadName.m_routeNumberNames);
    numbers.m_types.assign(count, 0);
    numbers.m_directions.assign(count, OnBStorageRoadNameWriter::kNoCompassDirection);
    for (size_t i = 0; i < count; i++) {
        if (i < roadName.m_routeNumberTypes.size())
            numbers.m_types[i] = roadName.m_routeNumberTypes[i];
        if (i < roadName.m_routeNumberCompassDirections.size())
            numbers.m_directions[i] = roadName.m_routeNumberCompassDirections[i];
    }
    // The exchange sort keeps the order among equal types that the reader's lists were built with.
    for (size_t i = 0; i < count; i++) {
        // Not a stable sort, so a library sort would not do in its place: types 2, 2, 1 with names
        // A, B, C become C, B, A, while a stable sort would give C, A, B.
        for (size_t j = i + 1; j < count; j++) {
            if (numbers.m_types[j] < numbers.m_types[i]) {
                std::swap(numbers.m_types[i], numbers.m_types[j]);
                std::swap(numbers.m_names[i], numbers.m_names[j]);
                std::swap(numbers.m_directions[i], numbers.m_directions[j]);
            }
        }
    }
    for (size_t i = 1; i < count; i++) {
        if (numbers.m_types[i] < numbers.m_types[i - 1])
            AssertionFailed(kRoadNamesExporterRecordsSource, 477);
    }
}

void RoadNamesExporter::BuildRouteNumberTypes(const RouteNumbers& numbers, std::vector<uint8_t>& entries)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const uint32_t size = set.GetRoadNameConfig()->m_routeNumberEntrySize;
    entries.assign(size * numbers.m_types.size(), 0);
    // An entry size of 0 leaves the entries empty, and the loop must then not take the address of
    // an element.
    for (size_t i = 0; i < numbers.m_types.size() && size > 0; i++) {
        if (numbers.m_types[i] > 7)
            AssertionFailed(kRoadNamesExporterRecordsSource, 720);
        OnBStorageRoadNameWriter::SetRouteNumberType(
            &entries[i * size], set, numbers.m_types[i], numbers.m_directions[i]);
    }
}

// Puts the texts of all signposts into one list, in which each signpost owns a consecutive range:
// two signposts with 2 and 3 distinct texts get first 0, count 2 and first 2, count 3. Texts and
// attributes grow together, so one index serves both.
void RoadNamesExporter::CollectSignposts(const DbRoadName& roadName, uint32_t clusterKey, CollectedSignposts& signposts)
{
    signposts = CollectedSignposts();
    for (size_t s = 0; s < roadName.m_signpostInfos.size(); s++) {
        const DbSignpostInfo& info = roadName.m_signpostInfos[s];
        if (info.m_signpostStrings.empty())
            AssertionFailed(kRoadNamesExporterRecordsSource, 1316);
        if (info.m_signpostAttributes.size() != info.m_signpostStrings.size())
            AssertionFailed(kRoadNamesExporterRecordsSource, 1317);
        CollectedSignpost signpost;
        signpost.m_firstString = static_cast<uint32_t>(signposts.m_strings.size());
        // With lists of unequal length only the texts that have an attribute are taken.
        const size_t texts = std::min(info.m_signpostStrings.size(), info.m_signpostAttributes.size());
        for (size_t j = 0; j < texts; j++) {
            const dbReference<DbString> text = info.m_signpostStrings[j];
            const DbSignpostAttribute& attribute = info.m_signpostAttributes[j];
            // A copy, because the StringOf calls in the search below may replace the values a
            // reference would point to.
            const ZtString textValue = StringOf(text).m_text;
            bool duplicate = false;
            // The search starts at this signpost's first text, so a text shared with an earlier
            // signpost is stored again and the ranges stay separate. The same text with another
            // attribute is not a duplicate.
            for (size_t k = signpost.m_firstString; k < signposts.m_strings.size() && !duplicate; k++) {
                duplicate
                    = signposts.m_attributes[k] == attribute && StringOf(signposts.m_strings[k]).m_text == textValue;
            }
            if (duplicate) {
                // The first text has nothing before it in its range to repeat, so it always gets
                // as far as setting the direction.
                if (j == 0)
                    AssertionFailed(kRoadNamesExporterRecordsSource, 1337);
                continue;
            }
            // The signpost's head holds a single direction, taken from the first text; the others
            // are expected to agree.
            if (j == 0)
                signpost.m_direction = attribute.m_directionAB;
            else if (attribute.m_directionAB != signpost.m_direction)
                AssertionFailed(kRoadNamesExporterRecordsSource, 1340);
            signposts.m_strings.push_back(text);
            signposts.m_attributes.push_back(attribute);
        }
        signpost.m_stringCount = static_cast<uint32_t>(signposts.m_strings.size()) - signpost.m_firstString;
        for (size_t f = 0; f < info.m_fromEdges.size(); f++) {
            uint32_t id = 0;
            const auto known = m_targetIds.find(info.m_fromEdges[f].getOid());
            if (known != m_targetIds.end()) {
                id = known->second;
            } else {
                id = DbRoutingEdge::GetTargetId(info.m_fromEdges[f]);
                m_targetIds[info.m_fromEdges[f].getOid()] = id;
            }
            // Drops only repeats that directly follow each other: 5, 5, 7, 5 becomes 5, 7, 5.
            if (!signpost.m_fromEdges.empty() && signpost.m_fromEdges.back() == id)
                continue;
            signpost.m_fromEdges.push_back(id);
            // An output id is the cluster key followed by one byte for the edge. For cluster key
            // 0x12, id 0x1207 lies inside and 0x1307 outside. A single outside edge switches the
            // whole signpost to full ids.
            if (((id >> 8) & kFromEdgeKeyMask) != (clusterKey & kFromEdgeKeyMask))
                signpost.m_outside = true;
        }
        if (signpost.m_fromEdges.empty())
            AssertionFailed(kRoadNamesExporterRecordsSource, 1355);
        signposts.m_signposts.push_back(signpost);
    }
}

// Writes one attribute per text, then for each signpost its head, its text range and its
// from-edges. The number of signposts is not stored; each head says whether another one follows.
void RoadNamesExporter::BuildSignpostData(const CollectedSignposts& signposts, std::vector<uint8_t>& prefix)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    const uint32_t attributeSize = keys.m_signpostTextDescriptorSize;
    const uint32_t headSize = keys.m_signpostInfoHeadSize;
    prefix.assign(attributeSize * signposts.m_attributes.size(), 0);
    for (size_t i = 0; i < signposts.m_attributes.size() && attributeSize > 0; i++) {
        const DbSignpostAttribute& attribute = signposts.m_attributes[i];
        OnBStorageRoadNameWriter::SetSignpostAttribute(&prefix[i * attributeSize], set, attribute.m_signTextType == 1,
            attribute.m_signpostType, attribute.m_signpostSubType);
    }
    for (size_t s = 0; s < signposts.m_signposts.size(); s++) {
        const CollectedSignpost& signpost = signposts.m_signposts[s];
        const bool longRange = signpost.m_firstString > 15 || signpost.m_stringCount > 15;
        const size_t head = prefix.size();
        // Gives the setters at least two bytes to work on even when the configured head is
        // shorter; the resize after them cuts the head back to its real size.
        prefix.resize(head + std::max<uint32_t>(headSize, 2), 0);
        OnBStorageRoadNameWriter::SetSignpostHead(&prefix[head], set, s + 1 < signposts.m_signposts.size(),
            signpost.m_direction, signpost.m_outside, longRange);
        OnBStorageRoadNameWriter::SetSignpostFromEdgeCount(
            &prefix[head], set, static_cast<uint32_t>(signpost.m_fromEdges.size()));
        prefix.resize(head + headSize);
        // The short form packs both numbers into one byte, first text in the low four bits: first
        // 3, count 2 gives 0x23. Once either exceeds 15, each takes a byte of its own, and the
        // head's longRange flag tells the reader which form follows.
        if (longRange) {
            prefix.push_back(0);
            prefix.push_back(0);
            BitMaskAccessor::Set8Bit(prefix.data(), static_cast<uint32_t>(prefix.size() - 2), signpost.m_firstString);
            BitMaskAccessor::Set8Bit(prefix.data(), static_cast<uint32_t>(prefix.size() - 1), signpost.m_stringCount);
        } else {
            prefix.push_back(static_cast<uint8_t>(signpost.m_firstString | (signpost.m_stringCount << 4)));
        }
        for (uint32_t id : signpost.m_fromEdges) {
            if (signpost.m_outside) {
                const size_t at = prefix.size();
                prefix.resize(at + 4);
                OnBByteOrder::WriteU32(&prefix[at], id);
            } else {
                // Inside the cluster the low byte is enough, since the rest of the id matches the
                // cluster's own key, bits 19 and 20 aside.
                prefix.push_back(static_cast<uint8_t>(id & 0xFF));
            }
        }
    }
}
