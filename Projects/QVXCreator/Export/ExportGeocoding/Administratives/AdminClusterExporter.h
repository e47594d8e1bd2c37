#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// Assembles one administrative cluster from its records: part 1 LZMA(cluster header, condensed
// offset array of the records (base 0, relative), the records); part 2 LZMA(the smallest-unit
// records of its order-8 areas, concatenated; absent when there are none); part 3 LZMA(the extension
// block; absent when empty). Every part is decoded again before it counts (CompressionSupport).
class AdminClusterExporter {
public:
    // formatConfig: not owned, outlives the exporter.
    AdminClusterExporter(
        OnBFormatConfigSet* formatConfig, uint32_t recordCount, const OnBAdministrativeClusterHeader& header);

    void AddRecord(const std::vector<uint8_t>& record) { m_records.push_back(record); }
    void AddSmallestUnitRecord(const std::vector<uint8_t>& record) { m_smallestUnits.push_back(record); }
    void SetExtensionBlock(const std::vector<uint8_t>& block) { m_extensions = block; }

    // Builds the cluster. False, reported to the assertion handler, when the header does not read
    // back, the record count differs from the one announced, the offsets do not fit their array, or
    // a part does not compress and read back: such a cluster must fail the block.
    bool Export();

    const std::vector<uint8_t>& GetCluster() const { return m_cluster; }
    uint32_t GetTotalSize() const { return static_cast<uint32_t>(m_cluster.size()); }
    uint32_t GetSmallestUnitPartSize() const { return m_smallestUnitPartSize; }
    uint32_t GetExtensionPartSize() const { return m_extensionPartSize; }
    // The uncompressed part 1 as the last Export built it (header, offsets, records).
    const std::vector<uint8_t>& GetRecordPart() const { return m_recordPart; }

private:
    bool WriteHeaderAndOffsets();
    bool WriteRecordsAndCompress();
    // Appends the part compressed (nothing for an empty part); size receives the compressed size.
    bool AppendCompressed(const std::vector<uint8_t>& part, uint32_t& size);

    OnBFormatConfigSet* m_formatConfig;
    uint32_t m_recordCount;
    OnBAdministrativeClusterHeader m_header;
    std::vector<std::vector<uint8_t>> m_records;
    std::vector<std::vector<uint8_t>> m_smallestUnits;
    std::vector<uint8_t> m_extensions;
    std::vector<uint8_t> m_recordPart;
    std::vector<uint8_t> m_cluster;
    uint32_t m_smallestUnitPartSize = 0;
    uint32_t m_extensionPartSize = 0;
};
