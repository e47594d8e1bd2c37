// The read-back of the finished terrain file: every height cluster and every normal cluster a
// height cluster refers to, read through the recorded offsets and compared with the database.
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/ExportDTM/DTMClusterExporter.h"
#include "Projects/QVXCreator/ExportDTM/DTMNormalClusterExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstring>
#include <vector>

namespace {

const uint32_t kDtmVerifyLog = 0x10000200;
const uint32_t kDtmVerifyError = 0x10000080;

// Reads size bytes at offset into buffer (decompressed when compressed); true when exactly the
// recorded bytes were read and the result fits the buffer.
bool ReadDtmRecord(File& file, uint32_t offset, uint32_t size, bool compressed, std::vector<uint8_t>& buffer)
{
    // File reports success as 0, so any other result of the seek, or of the read below, counts as
    // a failure.
    if (file.Seek(offset, FILE_BEGIN) != 0)
        return false;
    std::vector<uint8_t> bytes(size);
    uint32_t read = 0;
    // Status and count are both tested, because a status of 0 alone does not prove that size bytes
    // arrived. A record of 500 bytes of which only 480 were read is refused here.
    if (file.Read(bytes.data(), size, &read) != 0 || read != size)
        return false;
    if (!compressed) {
        // The buffer keeps its length. A record overwrites only the front, and the bytes behind it
        // stay as an earlier call left them.
        if (size > buffer.size())
            return false;
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        return true;
    }
    std::vector<uint8_t> plain;
    // size counts the stored bytes, so the limit has to be tested on the decompressed length: 300
    // stored bytes that expand to 900 do not fit a buffer of 800.
    if (!CompressionSupport::DecompressArray(bytes, plain) || plain.size() > buffer.size())
        return false;
    std::copy(plain.begin(), plain.end(), buffer.begin());
    return true;
}

} // namespace

// Walks the database clusters instead of the maps, so a cluster that was never recorded for its
// layer is noticed as well as one whose bytes differ. The first failure ends the walk. The header
// must already hold the compression flag, since that decides how the records are read.
bool DTMExporter::VerifyDTMClusterBlock(File& file, const uint8_t* header)
{
    Logger* logger = GetLogger();
    uint64_t remembered = 0;
    if (file.GetPosition(remembered) != 0) {
        LogCenteredText(kDtmVerifyError, ZtString("DTMExporter::VerifyDTMClusterBlock"), u'-', 0, 50);
        logger->Print(kDtmVerifyError, "  could not determine file position");
        return false;
    }
    WK_ASSERT(m_layerCount != 0 && m_layerCount == m_clusterMaps.size());
    const bool compressed
        = OnBDTMFileHeaderWriter(const_cast<uint8_t*>(header)).GetU16(OnBDTMFileHeaderWriter::kClusterCompression) != 0;
    DTMClusterExporter exporter;
    // One buffer serves all clusters, and its size is also the largest plain record that
    // ReadDtmRecord accepts.
    std::vector<uint8_t> record(OnBDTMClusterWriter::GetMaxEncodedSize() + 37, 0);
    bool result = true;
    dbCursor<DbDTMCluster> cursor;
    cursor.select();
    for (DbDTMCluster* cluster = cursor.get(); cluster != nullptr && result; cluster = cursor.next()) {
        DTMClusterInfo info;
        // The range test has to come before the lookup, because the layer from the database is
        // used as an index: with 4 maps, layer 4 is answered as unknown.
        const bool known = cluster->m_minLayer < m_clusterMaps.size()
            && m_clusterMaps[cluster->m_minLayer]->Lookup(cluster->m_clusterID, info);
        WK_ASSERT(known);
        if (!known || !ReadDtmRecord(file, info.m_heightOffset, info.m_heightSize, compressed, record)) {
            LogCenteredText(kDtmVerifyError, ZtString("DTMExporter::VerifyDTMClusterBlock"), u'-', 0, 50);
            logger->Print(
                kDtmVerifyError, "  could not load cluster %d from QVX", static_cast<int>(cluster->m_clusterID));
            result = false;
            break;
        }
        result = exporter.CompareCluster(*cluster, record.data());
    }
    // Mismatches and failed reads also come through here, so the caller finds the file position
    // where it left it.
    file.Seek(static_cast<int64_t>(remembered), FILE_BEGIN);
    return result;
}

// Walks the recorded entries layer by layer. A normal cluster that no height cluster refers to is
// therefore not read, and one shared by several height clusters is compared once for each of them.
bool DTMExporter::VerifyNormalClusterBlock(File& file, const uint8_t* header)
{
    Logger* logger = GetLogger();
    uint64_t remembered = 0;
    if (file.GetPosition(remembered) != 0) {
        logger->Print(kDtmVerifyLog, "ERROR: DTMExporter::VerifyNormalClusterBlock:");
        logger->Print(kDtmVerifyLog, "  could not determine file position");
        return false;
    }
    WK_ASSERT(m_layerCount != 0 && m_layerCount == m_clusterMaps.size());
    const bool compressed
        = OnBDTMFileHeaderWriter(const_cast<uint8_t*>(header)).GetU16(OnBDTMFileHeaderWriter::kNormalCompression) != 0;
    DTMNormalClusterExporter exporter;
    std::vector<uint8_t> record(OnBDTMClusterWriter::GetClusterSize() * 16 + 2, 0);
    bool result = true;
    for (uint32_t l = 0; l < m_clusterMaps.size() && result; l++) {
        result = VisitDTMEntries(*m_clusterMaps[l], [&](uint32_t, const DTMClusterInfo& info) {
            // A short read is a fault of the file; the comparison below then reports the record.
            if (!ReadDtmRecord(file, info.m_normalOffset, info.m_normalSize, compressed, record))
                WK_ASSERTION_FAILED();
            dbCursor<DbDTMNormalCluster> cursor;
            dbQuery query;
            // The level and patch index kept with the height cluster form the key of its normal
            // cluster: level 3 and patch 17 select the row with m_discretizationLayer 3 and
            // m_latitudeIndex 17.
            query = "m_discretizationLayer = ", info.m_discretizationLevel,
            " and m_latitudeIndex = ", info.m_normalPatchIndex;
            const int found = cursor.select(query);
            WK_ASSERT(found == 1);
            // The null test turns a missing database row into a failed verification instead of
            // dereferencing it.
            return cursor.get() != nullptr && exporter.Compare(*cursor.get(), record.data());
        });
    }
    file.Seek(static_cast<int64_t>(remembered), FILE_BEGIN);
    return result;
}
