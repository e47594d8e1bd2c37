/*
 * Builds the bytes of one administrative cluster from records that were added beforehand. Export
 * first lays out the uncompressed record part as header, condensed offset array and records, then
 * compresses it and appends the compressed smallest-unit and extension parts. The steps share
 * m_recordPart and m_cluster, so they must run in this order, and the first failing step ends the
 * export.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdminClusterExporter.h"

#include "Projects/QVXCreator/Export/Common/CondensedOffsetArrayExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

AdminClusterExporter::AdminClusterExporter(
    OnBFormatConfigSet* formatConfig, uint32_t recordCount, const OnBAdministrativeClusterHeader& header)
    : m_formatConfig(formatConfig)
    , m_recordCount(recordCount)
    , m_header(header)
{
}

bool AdminClusterExporter::Export()
{
    // Only the results are reset. The added records stay, so a second Export builds from the same
    // input.
    m_recordPart.clear();
    m_cluster.clear();
    m_smallestUnitPartSize = m_extensionPartSize = 0;
    if (m_formatConfig == nullptr || m_records.size() != m_recordCount) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return WriteHeaderAndOffsets() && WriteRecordsAndCompress();
}

bool AdminClusterExporter::WriteHeaderAndOffsets()
{
    std::vector<uint8_t> header(OnBAdministrativeClusterWriter::GetSize(*m_formatConfig), 0);
    // The header counts as written only when reading it back gives equal values.
    if (!OnBAdministrativeClusterWriter::Write(header.data(), *m_formatConfig, m_header)
        || !(OnBAdministrativeClusterWriter::Read(header.data(), *m_formatConfig) == m_header)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    m_recordPart = header;
    std::vector<uint32_t> offsets;
    uint64_t offset = 0;
    for (const std::vector<uint8_t>& record : m_records) {
        // Records of 10, 20 and 5 bytes give the offsets 0, 10 and 30. The cast can't lose bits
        // unnoticed, because the 64-bit total is checked after the loop.
        offsets.push_back(static_cast<uint32_t>(offset));
        offset += record.size();
    }
    if (offset > 0xFFFFFFFFull) {
        WK_ASSERTION_FAILED();
        return false;
    }
    std::vector<uint8_t> array;
    if (!CondensedOffsetArrayExporter::Export(offsets, 0, true, array))
        return false;
    m_recordPart.insert(m_recordPart.end(), array.begin(), array.end());
    return true;
}

bool AdminClusterExporter::WriteRecordsAndCompress()
{
    for (const std::vector<uint8_t>& record : m_records)
        m_recordPart.insert(m_recordPart.end(), record.begin(), record.end());
    if (!CompressionSupport::CompressArray(m_recordPart, m_cluster))
        return false;
    std::vector<uint8_t> units;
    for (const std::vector<uint8_t>& record : m_smallestUnits)
        units.insert(units.end(), record.begin(), record.end());
    // A failure here discards the compressed record part as well, so GetCluster never returns a
    // cluster that lacks one of its later parts.
    if (!AppendCompressed(units, m_smallestUnitPartSize) || !AppendCompressed(m_extensions, m_extensionPartSize)) {
        m_cluster.clear();
        return false;
    }
    return true;
}

bool AdminClusterExporter::AppendCompressed(const std::vector<uint8_t>& part, uint32_t& size)
{
    size = 0;
    // An empty part adds no bytes at all, and its size of 0 is what tells that it is absent.
    if (part.empty())
        return true;
    std::vector<uint8_t> compressed;
    if (!CompressionSupport::CompressArray(part, compressed))
        return false;
    size = static_cast<uint32_t>(compressed.size());
    m_cluster.insert(m_cluster.end(), compressed.begin(), compressed.end());
    return true;
}
