#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"

#include <cstdint>
#include <memory>
#include <vector>

class ExportConfig;
class HouseNumberExporter;
class OnBFormatConfigSet;
class RegionalSettingsFI;

// The house number block of a cluster's smallest units: u16 count of units written; per unit the u16
// number of units skipped before it, one part per street in address scope with house number ranges
// (the ranges' records as the road-name block writes them, the first record of a part carrying the
// distance in the unit's street data from the previous such street, or its index for the first),
// and the end byte 0xF1. Empty when no street qualifies.
//
// Error channel: fields that do not fit and read-back differences are reported to the assertion
// handler and counted (GetFailures).
class SmallestUnitHouseNumberExporter {
public:
    // settings, set and units: not owned, outlive the exporter.
    SmallestUnitHouseNumberExporter(const RegionalSettingsFI& settings, OnBFormatConfigSet& set,
        const ExportConfig* config, const std::vector<dbReference<DbSmallestUnit>>& units);
    ~SmallestUnitHouseNumberExporter();

    // Builds the block and reads it back (Verify).
    void Export();
    // Export in steps, for a caller that reads the units for other blocks too: Start, AddUnit for
    // each unit of the list in its order (the record need live only for the call), Finish.
    void Start();
    void AddUnit(const DbSmallestUnit& unit);
    void Finish();
    const std::vector<uint8_t>& GetBlock() const { return m_block; }
    uint32_t GetFailures() const { return m_failures; }

    // A street in address scope (StreetExporter::kAddressThreshold edges) with house number ranges.
    static bool Qualifies(const ExportConfig* config, const DbStreetData& street);
    static bool UnitQualifies(const DbSmallestUnit& unit, const ExportConfig* config);
    // Walks the block unit by unit and compares every qualifying street's records with its ranges;
    // true when all match.
    bool Verify();

private:
    // The ranges that were written for one street, with their texts (and the odd-difference
    // correction of the range writer) kept for the read-back.
    struct WrittenStreet {
        uint32_t m_step = 0;
        dbArray<DbHouseNumberRange> m_ranges;
        ZtString m_name;
    };
    void Fail(int32_t line);

    const RegionalSettingsFI& m_settings;
    OnBFormatConfigSet& m_set;
    const ExportConfig* m_config;
    std::vector<dbReference<DbSmallestUnit>> m_units;
    std::vector<uint8_t> m_block;
    // Per unit of the list, the streets written for it (none for a unit not written).
    std::vector<std::vector<WrittenStreet>> m_written;
    uint32_t m_failures = 0;
    // The state of the steps between Start and Finish.
    std::unique_ptr<HouseNumberExporter> m_writer;
    size_t m_next = 0;
    uint32_t m_unitsWritten = 0;
    uint32_t m_skipped = 0;
};
