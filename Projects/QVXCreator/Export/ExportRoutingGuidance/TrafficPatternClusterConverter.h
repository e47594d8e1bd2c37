#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/TrafficPatternFormatTable.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DbRoutingCluster;
class DbSupraRoutingCluster;
class DbTrafficPattern;
template<class T> class dbCursor;

// Builds the traffic-pattern cluster of a routing or supra routing cluster (OnBTrafficPatternCluster):
// per edge the index of its speed pattern in each direction, then the distinct patterns of the
// cluster, each W day profiles of the source's format (TrafficPatternFormatTable), and reads a
// written image back against what it wrote.
//
// Only patterns whose m_supplier is the pattern type count. A speed is stored as v x 5 / 6; a
// result above 255 is clamped to 255 (reported), never wrapped. A weekday for which a pattern holds
// no day entry, and the values a short day entry lacks, take the edge's average speed for the
// direction (reported), so nothing is read past the entries.
//
// Error channel: the assertion handler; a cluster that cannot be written (no format for the pattern
// type, more edges or patterns than the format numbers, a buffer too small) is reported and
// converts to size 0. Verify logs each difference ("ERROR: QVX Traffic Pattern Cluster
// verification failed at %s!", 0x10000080) and answers false. Database errors raise dbException.
class TrafficPatternClusterConverter {
public:
    static const uint32_t kBufferSize = 180000;

    explicit TrafficPatternClusterConverter(uint32_t patternType)
        : m_patternType(patternType)
    {
    }
    virtual ~TrafficPatternClusterConverter() { }

    // Return the cluster size, 0 when it cannot be written (reported).
    uint32_t ConvertRoutingCluster(const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity = kBufferSize);
    uint32_t ConvertSupraCluster(
        const DbSupraRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity = kBufferSize);
    // Compares the header and the edge entries of the image with those last written.
    bool Verify(const uint8_t* buffer) const;

    // The stored speed of a database speed: v x 5 / 6, clamped to 255 (clamped then set; the
    // pattern reports it once).
    static uint8_t StoredSpeed(uint32_t speed, bool& clamped);
    uint32_t GetPatternCount() const { return m_patternCount; }

private:
    struct ExpectedEdge {
        uint16_t m_typeAtoB = 0;
        uint16_t m_indexAtoB = 2047;
        uint16_t m_typeBtoA = 0;
        uint16_t m_indexBtoA = 2047;
    };

    // False when the cluster cannot be written (reported).
    bool WriteHeader(uint8_t* buffer, uint32_t edges, uint32_t clusterType, uint32_t capacity);
    // Both directions of edge, with the edge's average speeds; appends its expectations.
    // records reads the patterns (one cursor for a cluster's edges).
    void ConvertEdge(uint8_t* buffer, uint32_t edge, const dbArray<dbReference<DbTrafficPattern>>& atoB,
        const dbArray<dbReference<DbTrafficPattern>>& btoA, uint32_t speedAtoB, uint32_t speedBtoA,
        dbCursor<DbTrafficPattern>& records);
    // Returns the index written for the direction (2047: none).
    uint32_t ConvertDirection(uint8_t* buffer, uint32_t edge, uint32_t direction,
        const dbArray<dbReference<DbTrafficPattern>>& patterns, uint32_t averageSpeed,
        dbCursor<DbTrafficPattern>& records);
    void WritePattern(uint8_t* pattern, const DbTrafficPattern& record, uint32_t averageSpeed);
    // The day entry of the pattern for weekday array index j; -1 when none holds it (reported).
    int32_t FindDayProfile(const DbTrafficPattern& record, uint32_t j) const;
    uint32_t Finish();

    uint32_t m_patternType;
    TrafficPatternFormatTable m_formats;
    const TrafficPatternFormatTable::Entry* m_format = nullptr;
    uint32_t m_capacity = 0;
    bool m_overflow = false;
    // Expectations of the cluster being written.
    uint32_t m_headerLength = 0;
    uint32_t m_clusterType = 0;
    uint32_t m_edgeCount = 0;
    uint8_t m_countryCode = 0;
    std::vector<ExpectedEdge> m_expected;
    uint32_t m_patternCount = 0;
    std::unordered_map<oid_t, uint32_t> m_patternIndex;
};
