#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"

#include <cstdint>
#include <vector>

// The intersection block of a cluster's smallest units: for every street in address scope with
// intersecting edges, those edges grouped by routing cluster. u16 count of units written; per unit
// the u16 number of units skipped before it, the u8 number of its streets, and per street the u8
// number of streets skipped before it, one record per routing cluster (24-bit header: count kind
// bits 0-1, layer bits 2-4, cluster number bits 5-23; a u8 or u16 count for kinds 1 and 2; the edge
// indexes) and the end byte 0x03. Empty when no street qualifies. Read by
// OnBSmallestUnitStreetIntersection.
//
// Error channel: fields that do not fit and read-back differences are reported to the assertion
// handler and counted (GetFailures).
class SmallestUnitIntersectionExporter {
public:
    explicit SmallestUnitIntersectionExporter(const std::vector<dbReference<DbSmallestUnit>>& units);

    // Builds the block and reads it back.
    void Export();
    // Export in steps, for a caller that reads the units for other blocks too: Start, AddUnit for
    // each unit of the list in its order (the record need live only for the call), Finish.
    void Start();
    void AddUnit(const DbSmallestUnit& unit);
    void Finish();
    const std::vector<uint8_t>& GetBlock() const { return m_block; }
    uint32_t GetFailures() const { return m_failures; }

    // A street in address scope (StreetExporter::kAddressThreshold edges) with intersecting edges.
    static bool Qualifies(const DbStreetData& street);
    // Appends the street list of a qualifying street.
    void WriteStreetList(uint32_t gap, const DbStreetData& street, std::vector<uint8_t>& out);
    // Looks every street of every unit up in the block; true when all match.
    bool Verify();

private:
    void Fail(int32_t line);

    std::vector<dbReference<DbSmallestUnit>> m_units;
    std::vector<uint8_t> m_block;
    uint32_t m_failures = 0;
    // The state of the steps between Start and Finish.
    uint32_t m_unitsWritten = 0;
    uint32_t m_skipped = 0;
    EdgeTargetIds m_targets; // the export's edges, read again by Verify
};
