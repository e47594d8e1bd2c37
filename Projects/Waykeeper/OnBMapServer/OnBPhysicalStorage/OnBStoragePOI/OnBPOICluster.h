#pragma once

#include <cstdint>

// A written POI cluster as the POI record reader needs it: its text coding (bits 0-1 of byte 12:
// 0 Latin-1, 1 UTF-8, 2 UTF-16 little-endian) and its POI reference table of 32-bit POI ids. Where
// the table lies is the POI cluster writer's choice; it hands its position and count in.
class OnBPOICluster {
public:
    OnBPOICluster(const uint8_t* cluster, const uint8_t* referenceTable, uint32_t referenceCount)
        : m_cluster(cluster)
        , m_referenceTable(referenceTable)
        , m_referenceCount(referenceCount)
    {
    }

    const uint8_t* GetData() const { return m_cluster; }
    uint8_t GetTextCoding() const { return m_cluster[12] & 3; }
    // Entry i of the POI reference table; an index at or above the count is reported (source
    // "OnBPOICluster") and gives 0.
    uint32_t GetPOIReference(uint32_t i) const;

private:
    const uint8_t* m_cluster;
    const uint8_t* m_referenceTable;
    uint32_t m_referenceCount;
};

// Accessors of a POI record.
class OnBPOI {
public:
    // The child POI count from the 16-bit word after the name header at nameHeader, masked to
    // width bits; a width above 16 is reported (source "OnBPOI") and taken as 16.
    static uint32_t GetChildCount(const uint8_t* nameHeader, uint32_t width);
};
