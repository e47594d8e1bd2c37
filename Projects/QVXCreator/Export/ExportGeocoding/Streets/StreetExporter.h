#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/LocalStreetIndexItem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DbCountryCode;
class OnBFormatConfigSet;

// The index words of street names by country and name string, kept over the units of a block: a
// name recurs in many units.
struct StreetNameWords {
    // Key: country id << 32 | name oid; the words of each text of the name in turn.
    std::unordered_map<uint64_t, std::vector<ZtString>> m_byName;
};

// The street block of one smallest unit and its streets' index words.
//
// Street block: u8 simple count s, u8 complex count x, u8 cluster count c, c u24 cluster entries
// ((layer << 21) | (number & 0x7FFFF)); s simple records (edge index; cluster position bits 0-3, AB
// direction bit 4, address detail bits 5-6); x complex records (name type bits 0-1, name number
// bits 2-5, AB direction bit 6, multi-edge bit 7; border edge 0's index and cluster position; then
// border edge 1's, or with the multi-edge bit a u16 of the more-edges flag (bit 0) and the offset
// of the street's chain (bits 1-15); address detail bits 0-1 of byte 5); then the chains (edge index;
// cluster position bits 0-6, bit 7 another follows), from the last border edge down to edge 1.
//
// Error channel: every field that does not fit and every read-back difference is reported to the
// assertion handler and counted (GetFailures).
class StreetExporter {
public:
    // Streets whose scope has this many edges offer their house numbers and intersections.
    static const int32_t kAddressThreshold = 200;

    // Collectors, words and edges: not owned, may be null (then nothing is collected there, the
    // words are made for each street, and the streets' edges are read by id).
    StreetExporter(OnBFormatConfigSet* formatConfig, IndexItemCollector<StreetIndexItem>* streets,
        IndexItemCollector<LocalStreetIndexItem>* localStreets, dbReference<DbCountryCode> country, uint32_t unitNumber,
        dbReference<DbSmallestUnit> unit, StreetNameWords* words = nullptr,
        const EdgeTargetIds::EdgeTable* edges = nullptr);

    // The street block of the unit in out, then the index words of its streets.
    void ExportSmallestUnitStreets(const DbSmallestUnit& unit, std::vector<uint8_t>& out);
    // Reads every street back against the database; true when all match.
    bool VerifyStreets(const DbSmallestUnit& unit, const std::vector<uint8_t>& block);
    // Enters the index words of every street into both collectors.
    void CollectStreetIndexItems(const dbArray<DbStreetData>& streets);
    // The address detail code of a street data element (0 to 3).
    uint32_t AddressDetailCode(const DbStreetData& street);
    // The block's length: the complex records' end, or the end of the last chain of a street with
    // more edges; 0 when the block passes available bytes.
    static uint32_t GetStreetBlockLength(const uint8_t* block, uint32_t available, OnBFormatConfigSet& set);

    uint32_t GetFailures() const { return m_failures; }

private:
    void Fail(int32_t line);
    // The edge's index in its cluster and the position of its cluster among the unit's clusters (-1
    // when it is not listed, reported).
    void Locate(const DbSmallestUnit& unit, dbReference<DbRoutingEdge> edge, uint32_t& index, int32_t& position);

    OnBFormatConfigSet* m_formatConfig;
    IndexItemCollector<StreetIndexItem>* m_streets;
    IndexItemCollector<LocalStreetIndexItem>* m_localStreets;
    StreetNameWords* m_words;
    dbReference<DbCountryCode> m_country;
    uint32_t m_unitNumber;
    dbReference<DbSmallestUnit> m_unit;
    uint32_t m_failures = 0;
    EdgeTargetIds m_targets;
    // The scope edge count of each street asked for, read through m_scopes.
    std::unordered_map<oid_t, int32_t> m_scopeEdgeCounts;
    dbCursor<DbStreet> m_scopes;
};
