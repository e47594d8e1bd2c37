#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMNormalCluster.h"

#include <cstdint>
#include <vector>

class DbDTMNormalCluster;

// Turns normal clusters into terrain file records: each array in its smallest encoding (the lower
// id among equal sizes), counted per encoding, and every record decoded again and compared with its
// source float for float. N is the process-wide points per cluster row (OnBDTMClusterWriter).
class DTMNormalClusterExporter {
public:
    DTMNormalClusterExporter() = default;
    virtual ~DTMNormalClusterExporter() { }

    // record: at least 16 N - 6 bytes. False when an array has no encoding or the record does not
    // decode to the cluster's normals.
    bool ExportNormalCluster(const DbDTMNormalCluster& cluster, uint8_t* record);
    // The size of the four blocks (the record without its header), 0 when one does not encode.
    uint32_t EncodeNormals(const int32_t* sinTheta, const int32_t* cosTheta, const int32_t* sinPhi,
        const int32_t* cosPhi, uint8_t* record);
    // The smallest block of the array at destination, with its encoding id; 0 when none applies.
    uint32_t Encode(OnBDTMNormalEncoding::Array array, const int32_t* values, uint8_t* destination, uint32_t& id);

    bool Compare(const DbDTMNormalCluster& cluster, const uint8_t* record);
    bool CompareIntegerValues(const DbDTMNormalCluster& cluster, const uint8_t* record);

    uint32_t GetEncodingCount(uint32_t id) const;
    uint32_t GetRecordSize() const { return m_recordSize; }
    uint32_t GetClusterCount() const { return m_clusterCount; }
    bool GetLastResult() const { return m_lastResult; }

private:
    // The cluster's four arrays, N values each (missing values are reported and read as 0).
    static std::vector<int32_t> SourceArray(
        const DbDTMNormalCluster& cluster, OnBDTMNormalEncoding::Array array, uint32_t n);

    uint32_t m_encodingCounts[OnBDTMNormalEncoding::kCount] = {};
    bool m_lastResult = false;
    uint32_t m_recordSize = 0;
    uint32_t m_clusterCount = 0;
    std::vector<uint8_t> m_candidate;
};
