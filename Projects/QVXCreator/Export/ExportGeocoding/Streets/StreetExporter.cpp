/*
 * Writes the street block of one smallest unit, reads it back, and feeds the street and local
 * street indexes with the words of the street names. The block is a header with the referenced
 * clusters, then the simple records, the complex records and the edge chains of the latter. An
 * edge is stored as its index within a cluster plus that cluster's position in the header, which
 * Locate works out from the target ids. ExportSmallestUnitStreets builds the block and then
 * collects the index items, while VerifyStreets takes the finished block and compares it with the
 * same unit. Problems go through Fail, which counts them and lets the work go on.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetSet.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

StreetExporter::StreetExporter(OnBFormatConfigSet* formatConfig, IndexItemCollector<StreetIndexItem>* streets,
    IndexItemCollector<LocalStreetIndexItem>* localStreets, dbReference<DbCountryCode> country, uint32_t unitNumber,
    dbReference<DbSmallestUnit> unit, StreetNameWords* words, const EdgeTargetIds::EdgeTable* edges)
    : m_formatConfig(formatConfig)
    , m_streets(streets)
    , m_localStreets(localStreets)
    , m_words(words)
    , m_country(country)
    , m_unitNumber(unitNumber)
    , m_unit(unit)
    , m_targets(edges)
{
    // Only the count: the street's edge list is long.
    m_scopes.setFields("m_scopeEdgeCount");
}

void StreetExporter::Fail(int32_t line)
{
    // The line is passed in so that the report points at the check that failed, not at this
    // function.
    AssertionFailed(__FILE__, line);
    m_failures++;
}

// Gives 0 for house numbers and intersections in scope, 1 for other streets with house numbers, 2
// for intersections alone in scope, and 3 for the rest. The scope edge count must reach
// kAddressThreshold for a street to be in scope. Below it, a street with both house numbers and
// intersections gets 1, and one with intersections only gets 3.
uint32_t StreetExporter::AddressDetailCode(const DbStreetData& street)
{
    // Read once for the block and its read-back.
    auto known = m_scopeEdgeCounts.find(street.m_street.getOid());
    if (known == m_scopeEdgeCounts.end()) {
        known
            = m_scopeEdgeCounts.emplace(street.m_street.getOid(), m_scopes.at(street.m_street)->m_scopeEdgeCount).first;
    }
    const bool inScope = known->second >= kAddressThreshold;
    const bool houseNumbers = street.m_houseNumbers.length() > 0;
    const bool h = inScope && houseNumbers;
    const bool i = inScope && street.m_intersetionEdges.length() > 0;
    if (houseNumbers)
        return h && i ? 0 : 1;
    return i ? 2 : 3;
}

// Splits the edge's target id to get its index, but finds the cluster by reference in the unit's
// list, because the records store a position in that list and not the layer and number. If the
// list lacks the cluster, the failure is counted and position stays -1, with which the callers
// carry on.
void StreetExporter::Locate(
    const DbSmallestUnit& unit, dbReference<DbRoutingEdge> edge, uint32_t& index, int32_t& position)
{
    uint8_t layer = 0;
    int32_t number = 0;
    int32_t edgeIndex = 0;
    RoutingOutputId::Split(m_targets.Of(edge), layer, number, edgeIndex);
    index = static_cast<uint32_t>(edgeIndex);
    // The call to Of above has already stored the edge's place, so this look-up reads nothing
    // more.
    const dbReference<DbRoutingCluster> cluster = m_targets.ClusterOf(edge);
    position = -1;
    for (size_t k = 0; k < unit.m_referencedClusters.length() && position < 0; k++)
        if (unit.m_referencedClusters[k] == cluster)
            position = static_cast<int32_t>(k);
    if (position < 0)
        Fail(__LINE__);
}

void StreetExporter::ExportSmallestUnitStreets(const DbSmallestUnit& unit, std::vector<uint8_t>& out)
{
    out.clear();
    std::vector<const DbStreetData*> simple;
    std::vector<const DbStreetData*> complex;
    // Both lists keep the order of the unit's street data. VerifyStreets rebuilds the same
    // sequence, simple streets first, so a change of order here must be made there too.
    for (size_t i = 0; i < unit.m_streetData.length(); i++)
        (unit.m_streetData[i].m_isComplex ? complex : simple).push_back(&unit.m_streetData[i]);
    const size_t total = simple.size() + complex.size();
    // The counts take one byte each in the header. Too many streets are logged and counted as a
    // failure, but the block is still written.
    if (total > 255) {
        GetLogger()->Print(0x10000001, "Smallestunits with more than 255 streets. (%i)", static_cast<int32_t>(total));
        Fail(__LINE__);
    }
    const uint32_t clusterCount = static_cast<uint32_t>(unit.m_referencedClusters.length());
    if (clusterCount > 255)
        Fail(__LINE__);

    // Header.
    out.assign(3 + 3 * clusterCount, 0);
    BitMaskAccessor::Set8Bit(out.data(), 0, static_cast<int64_t>(simple.size()));
    BitMaskAccessor::Set8Bit(out.data(), 1, static_cast<int64_t>(complex.size()));
    BitMaskAccessor::Set8Bit(out.data(), 2, clusterCount);
    dbCursor<DbRoutingCluster> clusters;
    std::vector<uint32_t> entries;
    for (uint32_t k = 0; k < clusterCount; k++) {
        const DbRoutingCluster* cluster = clusters.at(unit.m_referencedClusters[k]);
        // The cluster number takes the low 19 bits and the layer starts at bit 21. Layer 2 with
        // cluster number 5 gives 0x400000 | 5 = 0x400005.
        const uint32_t entry = (static_cast<uint32_t>(cluster->m_layer) << 21) | (cluster->m_clusterNumber & 0x7FFFF);
        BitMaskAccessor::Set24Bit(out.data(), 3 + 3 * k, entry);
        entries.push_back(entry);
    }
    if (out[0] != static_cast<uint8_t>(simple.size()) || out[1] != static_cast<uint8_t>(complex.size()))
        Fail(__LINE__);
    for (uint32_t k = 0; k < clusterCount; k++)
        if (OnBByteOrder::ReadU24(&out[3 + 3 * k]) != (entries[k] & 0xFFFFFF))
            Fail(__LINE__);

    // Simple records.
    for (const DbStreetData* street : simple) {
        // A simple record has room for one edge and none for a name type or number, so a street
        // that carries more than that is reported.
        if (street->m_isComplex || street->m_nameNumber != 0 || street->m_nameType != 0
            || street->m_borderEdges.length() != 1)
            Fail(__LINE__);
        uint8_t record[2] = { 0, 0 };
        uint32_t index = 0;
        int32_t position = 0;
        if (street->m_borderEdges.length() > 0)
            Locate(unit, street->m_borderEdges[0], index, position);
        const uint32_t code = AddressDetailCode(*street);
        BitMaskAccessor::Set8Bit(record, 0, index);
        // The second byte holds the cluster position in bits 0 to 3, the direction in bit 4 and
        // the address code in bits 5 and 6. Position 3, direction set and code 1 give 3 + 16 + 32
        // = 0x33. A position above 15, or the -1 of a failed Locate, does not survive the four
        // bits and is caught by the comparison below.
        BitMaskAccessor::SetBitField(static_cast<uint32_t>(position), record, 0, 4, 1);
        BitMaskAccessor::SetBitField(street->m_firstEdgeABDirection ? 1 : 0, record, 4, 1, 1);
        BitMaskAccessor::SetBitField(code, record, 5, 2, 1);
        if (record[0] != (index & 0xFF) || static_cast<int32_t>(record[1] & 15) != position
            || ((record[1] >> 5) & 3) != code)
            Fail(__LINE__);
        out.insert(out.end(), record, record + 2);
    }

    // Complex records and their chains.
    std::vector<uint8_t> chains;
    for (const DbStreetData* street : complex) {
        if (!street->m_isComplex)
            Fail(__LINE__);
        uint8_t record[6] = {};
        const size_t edges = street->m_borderEdges.length();
        uint32_t index = 0;
        int32_t position = 0;
        if (edges > 0)
            Locate(unit, street->m_borderEdges[0], index, position);
        // Exactly two edges fit into the record itself. Any other count, one and zero included,
        // takes the multi form, whose bytes 3 and 4 hold a chain flag and offset instead of a
        // second edge.
        const bool multi = edges != 2;
        // Byte 0 holds the name type in bits 0 and 1, the name number in bits 2 to 5, the
        // direction in bit 6 and the multi flag in bit 7. Type 1, number 2 and direction set give
        // 1 + 8 + 64 = 0x49, or 0xC9 with the multi flag.
        BitMaskAccessor::SetBitField(street->m_nameType, record, 0, 2, 0);
        BitMaskAccessor::SetBitField(static_cast<uint32_t>(street->m_nameNumber), record, 2, 4, 0);
        BitMaskAccessor::SetBitField(street->m_firstEdgeABDirection ? 1 : 0, record, 6, 1, 0);
        BitMaskAccessor::SetBitField(multi ? 1 : 0, record, 7, 1, 0);
        BitMaskAccessor::Set8Bit(record, 1, index);
        BitMaskAccessor::Set8Bit(record, 2, position);
        BitMaskAccessor::SetBitField(AddressDetailCode(*street), record, 0, 2, 5);
        if (multi) {
            const uint32_t offset = static_cast<uint32_t>(chains.size());
            if (offset > 127)
                GetLogger()->Print(0x10000001, "WARNING: multiEdgesOffset = %d, Complex Edge OID = %d",
                    static_cast<int32_t>(offset),
                    edges > 0 ? static_cast<int32_t>(street->m_borderEdges[0].getOid()) : 0);
            // Bit 0 tells whether a chain exists and the other 15 bits hold its byte offset, so a
            // chain at offset 6 is stored as 6 * 2 + 1 = 13. With a single edge the bit stays 0
            // and readers ignore the offset. An offset above 32767 does not fit and is caught by
            // the read-back.
            BitMaskAccessor::SetBits16(edges > 1 ? 1 : 0, record, 0, 1, 3);
            BitMaskAccessor::SetBits16(offset, record, 1, 15, 3);
            if ((OnBByteOrder::ReadU16(record + 3) >> 1) != offset)
                Fail(__LINE__);
            // The chain runs from the last edge back to edge 1, since edge 0 is in the record. Bit
            // 7 of an entry's second byte says that another follows: four edges give entries for
            // 3, 2 and 1 with flags 1, 1 and 0. With one edge or none, i starts at 0 and nothing
            // is written.
            for (size_t i = edges > 0 ? edges - 1 : 0; i >= 1 && i < edges; i--) {
                uint8_t entry[2] = {};
                uint32_t chainIndex = 0;
                int32_t chainPosition = 0;
                Locate(unit, street->m_borderEdges[i], chainIndex, chainPosition);
                BitMaskAccessor::Set8Bit(entry, 0, chainIndex);
                BitMaskAccessor::SetBitField(static_cast<uint32_t>(chainPosition), entry, 0, 7, 1);
                BitMaskAccessor::SetBitField(i > 1 ? 1 : 0, entry, 7, 1, 1);
                chains.insert(chains.end(), entry, entry + 2);
            }
        } else {
            uint32_t second = 0;
            int32_t secondPosition = 0;
            Locate(unit, street->m_borderEdges[1], second, secondPosition);
            BitMaskAccessor::Set8Bit(record, 3, second);
            BitMaskAccessor::Set8Bit(record, 4, secondPosition);
            if (record[3] != (second & 0xFF) || static_cast<int32_t>(record[4]) != secondPosition)
                Fail(__LINE__);
        }
        out.insert(out.end(), record, record + 6);
    }
    out.insert(out.end(), chains.begin(), chains.end());
    // The index items are a side effect of writing the block, so a second call for the same unit
    // hands them to the collectors again.
    CollectStreetIndexItems(unit.m_streetData);
}

// Works out the length from the block alone, and answers 0 when the block would run past the
// available bytes. With 2-byte simple and 6-byte complex records, one cluster, two simple streets
// and one complex street end at 3 + 3 + 4 + 6 = 16. A chain of two 2-byte entries on the complex
// street makes it 20.
uint32_t StreetExporter::GetStreetBlockLength(const uint8_t* block, uint32_t available, OnBFormatConfigSet& set)
{
    if (available < 3)
        return 0;
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    const uint32_t simple = block[0], complex = block[1], clusters = block[2];
    const uint32_t complexStart = 3 + 3 * clusters + simple * geocoding.SimpleStreetEntrySize();
    const uint32_t end = complexStart + complex * geocoding.ComplexStreetEntrySize();
    if (end > available)
        return 0;
    // Chains are stored in record order, so the last record that has one also owns the end of the
    // block, and the search runs backwards. The multi flag must be tested first: without it, byte
    // 3 is part of an edge index and its low bit says nothing about a chain.
    for (uint32_t k = complex; k-- > 0;) {
        const uint8_t* record = block + complexStart + k * geocoding.ComplexStreetEntrySize();
        if ((record[0] & 0x80) == 0 || (record[3] & 1) == 0)
            continue;
        uint32_t at = end + (OnBByteOrder::ReadU16(record + 3) >> 1);
        for (;;) {
            if (at + geocoding.StreetChainEntrySize() > available)
                return 0;
            const bool follows = (block[at + 1] & 0x80) != 0;
            at += geocoding.StreetChainEntrySize();
            if (!follows)
                return at;
        }
    }
    return end;
}

bool StreetExporter::VerifyStreets(const DbSmallestUnit& unit, const std::vector<uint8_t>& block)
{
    // m_failures runs on over the exporter's whole life, so the result compares it with its value
    // at entry and speaks for this call only.
    const uint32_t failures = m_failures;
    // The streets are looked up only in a block whose computed length matches its size exactly.
    if (GetStreetBlockLength(block.data(), static_cast<uint32_t>(block.size()), *m_formatConfig) != block.size()) {
        Fail(__LINE__);
        return false;
    }
    // Street k of the block: the simple streets first, then the complex ones, each in list order.
    std::vector<const DbStreetData*> order;
    for (int pass = 0; pass < 2; pass++)
        for (size_t i = 0; i < unit.m_streetData.length(); i++)
            if (unit.m_streetData[i].m_isComplex == (pass == 1))
                order.push_back(&unit.m_streetData[i]);
    for (size_t k = 0; k < order.size(); k++) {
        const DbStreetData& street = *order[k];
        OnBStreetSet::Street stored;
        if (!OnBStreetSet::GetStreet(block.data(), *m_formatConfig, static_cast<uint32_t>(k), stored)) {
            Fail(__LINE__);
            continue;
        }
        std::vector<uint32_t> expected;
        // Bits 27 and 28 are cleared on the expected side only, so the references read back must
        // come without them.
        for (size_t e = 0; e < street.m_borderEdges.length(); e++)
            expected.push_back(m_targets.Of(street.m_borderEdges[e]) & ~0x18000000u);
        std::vector<uint32_t> read = stored.m_references;
        // Chains are written backwards, so both sides are sorted before the comparison. It
        // therefore proves that the same edges are there, repeats included, but not their order.
        std::sort(expected.begin(), expected.end());
        std::sort(read.begin(), read.end());
        if (read != expected || stored.m_flag != street.m_firstEdgeABDirection
            || stored.m_class != AddressDetailCode(street)
            || stored.m_value2 != (street.m_isComplex ? street.m_nameType : 0)
            || stored.m_value4 != (street.m_isComplex ? static_cast<uint32_t>(street.m_nameNumber) : 0))
            Fail(__LINE__);
    }
    return m_failures == failures;
}

void StreetExporter::CollectStreetIndexItems(const dbArray<DbStreetData>& streets)
{
    dbCursor<DbCountryCode> codes;
    const uint8_t countryId = m_country.isNull() ? 0 : codes.at(m_country)->m_id;
    // Without settings for the country no name texts are gathered, so a street whose words are not
    // yet kept yields no index items.
    RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
    const bool withTails = settings == nullptr || !settings->IndexesWholeNamesOnly();
    dbCursor<DbStreet> records;
    // Not the street's edge list, which is long.
    records.setFields("m_name,m_major_id,m_minor_id");
    dbCursor<DbString> strings;
    for (size_t i = 0; i < streets.length(); i++) {
        // Valid until the next street: nothing else reads through records.
        const DbStreet& street = *records.at(streets[i].m_street);
        std::vector<ZtString> own;
        const std::vector<ZtString>* found = nullptr;
        // The words depend on the country as well as the name, so both go into the key: country 3
        // and name object 0x10 give 0x300000010.
        const uint64_t key = (static_cast<uint64_t>(countryId) << 32) | street.m_name.getOid();
        if (m_words != nullptr) {
            const auto known = m_words->m_byName.find(key);
            if (known != m_words->m_byName.end())
                found = &known->second;
        }
        if (found == nullptr) {
            ZtStringArray names;
            StringPair pair;
            if (settings != nullptr)
                settings->AddStreetNameTexts(street.m_name, names, pair);
            const uint8_t language = strings.at(street.m_name)->m_languageCode;
            for (int32_t n = 0; n < names.GetSize(); n++) {
                ZtStringArray words;
                CreateNameIndexWordsSingle(countryId, language, names[n], true, withTails, words);
                for (int32_t w = 0; w < words.GetSize(); w++)
                    own.push_back(words[w]);
            }
            // own is moved into the shared words when there are any; otherwise found points at own
            // itself, which must therefore live until the end of this street. An empty word list
            // is kept as well and not built again.
            found = m_words != nullptr ? &m_words->m_byName.emplace(key, std::move(own)).first->second : &own;
        }
        // A negative minor id is stored as 0, since the entries hold it unsigned.
        const uint32_t minorId = street.m_minor_id < 0 ? 0 : static_cast<uint32_t>(street.m_minor_id);
        const std::vector<ZtString>& words = *found;
        for (size_t w = 0; w < words.size(); w++) {
            // Either collector may be null and is then skipped. Each word becomes an item of its
            // own with a single entry, whose street number is the position in the list passed in.
            if (m_streets != nullptr) {
                StreetIndexEntry entry;
                entry.m_smallestUnitNumber = m_unitNumber;
                entry.m_streetNumber = static_cast<uint32_t>(i);
                entry.m_smallestUnitOid = static_cast<uint32_t>(m_unit.getOid());
                entry.m_streetId = static_cast<uint32_t>(street.m_major_id);
                entry.m_minorId = minorId;
                StreetIndexItem item(words[w]);
                item.AddEntry(entry);
                m_streets->Add(item);
            }
            if (m_localStreets != nullptr) {
                LocalStreetIndexItem::Entry entry;
                entry.m_streetNumber = static_cast<uint32_t>(i);
                entry.m_id = static_cast<uint32_t>(street.m_major_id);
                entry.m_minorId = minorId;
                LocalStreetIndexItem item(words[w]);
                item.AddEntry(entry);
                m_localStreets->Add(item);
            }
        }
    }
}
