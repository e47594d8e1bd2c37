#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;

// Imports the branch list of the discount-store chain (';'-separated Latin-1, a header line, at least
// 9 fields a line): one DbPOI per branch whose type tells the brand by the country (1800 ALDI NORD,
// 1801 ALDI SÜD, 1802 HOFER). Error channel: bad lines (too few fields, no position, a country
// outside the brand table) are logged or reported, counted as ignored and skipped.
class ALDIPOIHandler {
public:
    ALDIPOIHandler() = default;
    virtual ~ALDIPOIHandler() { }

    void ImportFile(const ZtString& path, uint32_t exportZone);
    // The configured store-branch list, export zone 1.
    void ImportDefaultFile(const ClusterDbConfig& config);

    int32_t GetCreatedCount() const { return m_created; }
    int32_t GetIgnoredCount() const { return m_ignored; }

private:
    int32_t m_created = 0;
    int32_t m_ignored = 0;
};
