/*
 * Encodes one terrain cluster at a time into a binary height record and proves the result by
 * decoding it again. ExportCluster fills the record's header fields, encodes the heights with each
 * encoding into a buffer of its own, copies the shortest result behind the header and hands the
 * record to CompareCluster. Both methods share the buffers that PrepareBuffers sizes for the
 * process-wide cluster size, which therefore has to be set before the first export. The outcome of
 * the last export stays in the members until the next export or ReleaseBuffers.
 */
#include "Projects/QVXCreator/ExportDTM/DTMClusterExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstring>

namespace {

const uint32_t kHeightExportLog = 0x10000200;
const uint32_t kHeightExportError = 0x10000080;

} // namespace

// Allocates only when the cluster size differs from the one the buffers were made for, so calling
// it for each cluster is cheap. A cluster size of 0 is refused, and the buffers stay as they were.
bool DTMClusterExporter::PrepareBuffers()
{
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    if (n == 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (m_preparedFor == n)
        return true;
    const uint32_t capacity = OnBDTMClusterWriter::GetMaxEncodedSize();
    // One element more than the N x N heights: the last one holds the guard word and is left out
    // of each later fill.
    m_raw.assign(static_cast<size_t>(n) * n + 1, 0);
    m_raw.back() = static_cast<int16_t>(kGuard);
    m_encodings.assign(OnBDTMClusterWriter::kEncodingCount, std::vector<uint8_t>(capacity + 2, 0));
    for (std::vector<uint8_t>& buffer : m_encodings)
        OnBByteOrder::WriteU16(&buffer[capacity], kGuard);
    m_lengths.assign(OnBDTMClusterWriter::kEncodingCount, 0);
    m_preparedFor = n;
    return true;
}

// Checks the guard words a last time before the memory goes. The capacity is asked for anew, so
// the process-wide cluster size has to be still the one the buffers were made for.
void DTMClusterExporter::ReleaseBuffers()
{
    const uint32_t capacity = OnBDTMClusterWriter::GetMaxEncodedSize();
    for (const std::vector<uint8_t>& buffer : m_encodings)
        WK_ASSERT(buffer.size() == capacity + 2 && OnBByteOrder::ReadU16(&buffer[capacity]) == kGuard);
    m_encodings.clear();
    m_lengths.clear();
    m_raw.clear();
    m_preparedFor = 0;
    m_success = false;
    m_encoding = -1;
    m_ratio = -1.0f;
    m_recordLength = 0;
}

bool DTMClusterExporter::ExportCluster(const DbDTMCluster& cluster, uint8_t* record)
{
    // The results are cleared before anything can fail, so after an early return the getters do
    // not report the previous cluster.
    m_success = false;
    m_encoding = -1;
    m_ratio = -1.0f;
    m_recordLength = 0;
    if (!PrepareBuffers())
        return false;
    const uint32_t n = m_preparedFor;
    const uint32_t capacity = OnBDTMClusterWriter::GetMaxEncodedSize();
    // Gives the bytes that nothing below writes, such as those behind a short encoding, a fixed
    // value instead of leftovers from the caller's buffer.
    std::memset(record, 0xAA, capacity + 37);
    record[33] = 0;
    record[34] = 0;
    const dbRectangle& wgs = cluster.m_wgsRect;
    const dbRectangle& merc = cluster.m_mercRect;
    OnBDTMCluster::SetWGSRect(record, wgs.boundary[dbRectangle::minX], wgs.boundary[dbRectangle::maxY],
        wgs.boundary[dbRectangle::maxX], wgs.boundary[dbRectangle::minY]);
    OnBDTMCluster::SetMercatorRect(record, merc.boundary[dbRectangle::minX], merc.boundary[dbRectangle::maxY],
        merc.boundary[dbRectangle::maxX], merc.boundary[dbRectangle::minY]);
    OnBDTMCluster::SetDiscretizationLevel(record, cluster.m_discretizationLevel);

    // Heights the database record does not supply count as 0, and surplus ones are ignored. With N
    // = 4 and 10 heights, elements 10 to 15 are 0; element 16 is the guard and stays.
    std::fill(m_raw.begin(), m_raw.end() - 1, 0);
    for (size_t i = 0; i < cluster.m_heights.size() && i < static_cast<size_t>(n) * n; i++)
        m_raw[i] = cluster.m_heights[i];
    int32_t best = -1;
    for (uint32_t code = 0; code < OnBDTMClusterWriter::kEncodingCount; code++) {
        m_lengths[code] = OnBDTMClusterWriter::Encode(m_encodings[code].data(), m_raw.data(), code);
        WK_ASSERT(OnBByteOrder::ReadU16(&m_encodings[code][capacity]) == kGuard);
        // Length 0 marks an encoding without a usable result. The test for best < 0 has to come
        // first because m_lengths[best] is no valid element before the first hit. Lengths 0, 120,
        // 90, 90 select code 2: the second 90 is not shorter.
        if (m_lengths[code] != 0 && m_lengths[code] <= capacity && (best < 0 || m_lengths[code] < m_lengths[best]))
            best = static_cast<int32_t>(code);
    }
    if (best < 0) {
        LogCenteredText(kHeightExportError, ZtString::FromLatin1("DTMClusterExporter::ExportCluster"), u'-', 0, 50);
        GetLogger()->Print(kHeightExportError, "  no valid encoding for cluster %u", cluster.m_clusterID);
        return false;
    }
    OnBDTMCluster::SetEncoding(record, static_cast<uint32_t>(best));
    std::memcpy(record + OnBDTMCluster::kHeaderSize, m_encodings[best].data(), m_lengths[best]);
    m_encoding = best;
    m_recordLength = OnBDTMCluster::kHeaderSize + m_lengths[best];
    // Measured against the plain size of two bytes per height: with N = 32 that is 2048 bytes, so
    // an encoding of 512 bytes gives 0.25. The record header is not counted.
    m_ratio = static_cast<float>(m_lengths[best]) / static_cast<float>(2 * n * n);
    m_success = true;
    // When the comparison fails only the success flag is taken back; encoding, ratio and length
    // still describe the rejected record.
    if (!CompareCluster(cluster, record)) {
        GetLogger()->Print(kHeightExportLog, "FAILED in DTMClusterExporter::ExportCluster");
        m_success = false;
        return false;
    }
    return true;
}

bool DTMClusterExporter::CompareCluster(const DbDTMCluster& cluster, const uint8_t* record)
{
    if (!PrepareBuffers())
        return false;
    const uint32_t n = m_preparedFor;
    bool failed = false;
    // Prints the heading before the first mismatch only and marks the comparison as failed, so a
    // matching record logs nothing.
    const auto opening = [&failed]() {
        if (!failed) {
            LogIndentedLine(kHeightExportError, u'-', 0, 50);
            GetLogger()->Print(kHeightExportError, "ERROR: %s:", "DTMClusterExporter::CompareCluster");
        }
        failed = true;
    };
    const dbRectangle* databaseRects[2] = { &cluster.m_wgsRect, &cluster.m_mercRect };
    const char* titles[2] = { "  WGS rectangles do not match:", "  Mercator rectangles do not match:" };
    for (int k = 0; k < 2; k++) {
        int32_t stored[4];
        if (k == 0)
            OnBDTMCluster::GetWGSRect(record, stored);
        else
            OnBDTMCluster::GetMercatorRect(record, stored);
        const int32_t* db = databaseRects[k]->boundary;
        // Compares four numbers in the order of the boundary array, so the record's getters have
        // to deliver them in that same order.
        if (!std::equal(stored, stored + 4, db)) {
            opening();
            GetLogger()->Print(kHeightExportLog, "%s", titles[k]);
            GetLogger()->Print(kHeightExportLog, "    o DB : (%d,%d)->(%d,%d)", db[0], db[1], db[2], db[3]);
            GetLogger()->Print(
                kHeightExportLog, "    o QVX: (%d,%d)->(%d,%d)", stored[0], stored[1], stored[2], stored[3]);
        }
    }
    if (OnBDTMCluster::GetDiscretizationLevel(record) != cluster.m_discretizationLevel) {
        opening();
        GetLogger()->Print(kHeightExportLog, "  Discretization layers do not match:");
        GetLogger()->Print(kHeightExportLog, "    o DB : %d", static_cast<int>(cluster.m_discretizationLevel));
        GetLogger()->Print(
            kHeightExportLog, "    o QVX: %d", static_cast<int>(OnBDTMCluster::GetDiscretizationLevel(record)));
    }
    const uint32_t encoding = OnBDTMCluster::GetEncoding(record);
    // The code comes from the record, so it is checked before the heights are decoded with it.
    if (encoding >= OnBDTMClusterWriter::kEncodingCount) {
        opening();
        GetLogger()->Print(kHeightExportLog, "  Invalid height encoding %d", static_cast<int>(encoding));
    } else {
        // After ExportCluster the buffer still holds the heights that were encoded. Overwriting
        // them keeps a value the decoder leaves out from passing as a match; the guard at the end
        // is spared.
        std::memset(m_raw.data(), 0xCC, 2 * (m_raw.size() - 1));
        OnBDTMCluster::DecodeHeights(record, m_raw.data());
        // Only heights the database record supplies are compared, not the zeros ExportCluster
        // added. The index is logged as (column, row): with N = 32, element 70 is (6,2). The first
        // mismatch ends the loop to keep the log short.
        for (size_t i = 0; i < cluster.m_heights.size() && i < static_cast<size_t>(n) * n; i++) {
            if (m_raw[i] == cluster.m_heights[i])
                continue;
            opening();
            GetLogger()->Print(kHeightExportLog, "  Height values do not match:");
            GetLogger()->Print(kHeightExportLog, "    o DB  (%d,%d) = %d", static_cast<int>(i % n),
                static_cast<int>(i / n), cluster.m_heights[i]);
            GetLogger()->Print(
                kHeightExportLog, "    o QVX (%d,%d) = %d", static_cast<int>(i % n), static_cast<int>(i / n), m_raw[i]);
            GetLogger()->Print(kHeightExportLog, "    o encoding: %s", OnBDTMClusterWriter::GetEncodingName(encoding));
            break;
        }
    }
    if (failed) {
        GetLogger()->Print(
            kHeightExportLog, "Comparison of cluster with ID %d failed.", static_cast<int>(cluster.m_clusterID));
        LogIndentedLine(kHeightExportLog, u'-', 0, 50);
    }
    return !failed;
}
