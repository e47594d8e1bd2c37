#pragma once

#include <cstdint>
#include <vector>

class DbDTMCluster;

// Turns terrain clusters into height cluster records: every one of the 23 encodings is tried, the
// shortest kept (the lower code among equal lengths), and the record is decoded again and compared
// with the database record. N and A are the process-wide values of OnBDTMClusterWriter.
class DTMClusterExporter {
public:
    DTMClusterExporter() = default;
    virtual ~DTMClusterExporter() { ReleaseBuffers(); }

    // record: at least min(2 N^2, 65499) + 37 bytes. False when no encoding applies or the record
    // does not decode to the database record.
    bool ExportCluster(const DbDTMCluster& cluster, uint8_t* record);
    bool CompareCluster(const DbDTMCluster& cluster, const uint8_t* record);

    bool PrepareBuffers();
    void ReleaseBuffers();

    bool GetLastResult() const { return m_success; }
    int32_t GetEncoding() const { return m_encoding; }
    uint32_t GetRecordLength() const { return m_recordLength; }
    float GetCompressionRatio() const { return m_ratio; }

private:
    static constexpr uint16_t kGuard = 0xABCD;

    bool m_success = false;
    int32_t m_encoding = -1;
    float m_ratio = -1.0f;
    uint32_t m_recordLength = 0;
    uint32_t m_preparedFor = 0;
    // Each buffer ends in the guard word after its capacity.
    std::vector<std::vector<uint8_t>> m_encodings;
    std::vector<uint32_t> m_lengths;
    std::vector<int16_t> m_raw;
};
