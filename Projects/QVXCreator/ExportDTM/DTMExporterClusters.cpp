// The height and normal cluster passes of the terrain export.
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/ExportDTM/DTMClusterExporter.h"
#include "Projects/QVXCreator/ExportDTM/DTMNormalClusterExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string>

namespace {

// Writes the height clusters, then the normal clusters they refer to, and records where each one
// lies in the file. The height pass fills one map per layer, keyed by cluster ID, and enters each
// normal cluster it needs into m_normalMaps under its discretization level, still without an
// offset. The normal pass writes what it finds there, and LinkNormalClusters copies the resulting
// offsets and sizes into the layer maps. ExportClusters must therefore run first, with the layer
// count and cluster size already set. Both passes read their compression flag from the header and
// store the largest sizes they met in it.
const uint32_t kDtmClustersLog = 0x10000200;
const uint32_t kDtmClustersError = 0x10000080;
const uint32_t kDtmClustersProgress = 0x10000004;
const uint32_t kDtmClusterBuckets = 200003;

// Writes a record plain, or through the block compression when the header asks for it; the bytes
// it takes in the file, 0 on failure.
uint32_t WriteDtmRecord(File& file, const uint8_t* record, uint32_t size, bool compressed)
{
    if (compressed)
        return CompressionSupport::CompressAndWrite(record, size, &file);
    uint32_t written = 0;
    if (file.Write(record, size, &written) != 0)
        return 0;
    // A short write comes back as the count really written, not as 0, so callers must compare it
    // with the record size when the record is plain.
    return written;
}

} // namespace

// Takes the clusters in the order of their highest layer, encodes each into a shared buffer and
// appends it at the current file position. The layer maps hold the entries made so far even on
// failure; the header and the size report change only on success.
bool DTMExporter::ExportClusters(File& file, uint8_t* header)
{
    Logger* logger = GetLogger();
    LogIndentedLine(kDtmClustersLog, u'-', 0, 50);
    logger->Print(kDtmClustersLog, "Exporting DTM Clusters:");
    WK_ASSERT(m_clusterMaps.empty() && m_layerCount != 0 && OnBDTMClusterWriter::GetClusterSize() != 0);

    uint32_t encodings[OnBDTMClusterWriter::kEncodingCount] = {};
    double ratioSum = 0.0;
    uint32_t clusters = 0;
    // A failed assertion does not stop the run, so the maps are cleared here whatever they held.
    m_clusterMaps.clear();
    for (uint32_t l = 0; l < m_layerCount; l++) {
        m_clusterMaps.emplace_back(new DTMClusterInfoMap());
        m_clusterMaps.back()->InitHashTable(kDtmClusterBuckets);
    }
    m_normalMaps.clear();
    // One map per discretization level. The table halves with each level and the added 17 keeps it
    // from reaching zero: 100017 buckets at level 0, 18 at level 16 and 17 from level 17 on.
    for (uint32_t d = 0; d < 32; d++) {
        m_normalMaps.emplace_back(new DTMNormalClusterInfoMap());
        m_normalMaps.back()->InitHashTable((100000u >> d) + 17);
    }

    // left, top, right, bottom; all zero until the first cluster.
    int32_t united[4] = { 0, 0, 0, 0 };
    uint32_t largestInFile = 0;
    uint32_t largestRecord = 0;
    uint64_t start = 0;
    if (file.GetPosition(start) != 0) {
        LogCenteredText(kDtmClustersError, ZtString("DTMExporter::ExportClusters"), u'-', 0, 50);
        logger->Print(kDtmClustersError, "  could not determine file position");
        return false;
    }
    uint64_t position = start;
    // The flag must already be in the header when this pass starts; it holds for every record of
    // the pass.
    const bool compressed = OnBDTMFileHeaderWriter(header).GetU16(OnBDTMFileHeaderWriter::kClusterCompression) != 0;

    DTMClusterExporter exporter;
    // One buffer serves all clusters. The fill and the two zeroed bytes are set once, before the
    // loop, and are not renewed between records, so bytes the exporter leaves alone carry over to
    // the next record.
    std::vector<uint8_t> record(OnBDTMClusterWriter::GetMaxEncodedSize() + 37, 0xAA);
    record[33] = 0;
    record[34] = 0;
    bool ok = true;
    // A cluster has one m_maxLayer, so it is selected in a single pass and written once, however
    // many layers it belongs to.
    for (uint32_t d = 0; d < m_layerCount && ok; d++) {
        dbCursor<DbDTMCluster> cursor;
        dbQuery query;
        query = "m_maxLayer = ", d;
        const int count = cursor.select(query);
        // A layer that is no cluster's highest is normal and not an error. Its map can still get
        // entries from clusters whose highest layer comes later.
        if (count == 0) {
            logger->Print(kDtmClustersLog, "No clusters on d-layer %d", static_cast<int>(d));
            continue;
        }
        logger->Print(kDtmClustersLog, "%d clusters on d-layer %d", count, static_cast<int>(d));
        ProgressXlog progress(kDtmClustersProgress);
        progress.Start(count, 20, 450);
        const int32_t digits = static_cast<int32_t>(std::to_string(count).size());
        int32_t done = 0;
        for (DbDTMCluster* cluster = cursor.get(); cluster != nullptr && ok; cluster = cursor.next()) {
            if (!exporter.ExportCluster(*cluster, record.data())) {
                ok = false;
                break;
            }
            const uint32_t length = exporter.GetRecordLength();
            const uint32_t inFile = WriteDtmRecord(file, record.data(), length, compressed);
            // The size in the file can differ from the record length when compression is on, so
            // there only 0 counts as failure; a plain record must be written in full.
            if (inFile == 0 || (!compressed && inFile != length)) {
                LogCenteredText(kDtmClustersError, ZtString("DTMExporter::ExportClusters"), u'-', 0, 50);
                logger->Print(kDtmClustersError, "  could not write cluster to file");
                logger->Print(kDtmClustersError, "    o cluster ID   : %d", static_cast<int>(cluster->m_clusterID));
                logger->Print(kDtmClustersError, "    o cluster size : %u", length);
                logger->Print(kDtmClustersError, "    o file position: %" PRIu64, position);
                ok = false;
                break;
            }
            // Offsets are kept as 32 bits, so a cluster that starts beyond 0xFFFFFFFF cannot be
            // addressed. The rest of this iteration still runs; the loop condition then ends the
            // pass and the function returns false before the header is touched.
            if (position > 0xFFFFFFFFull) {
                LogCenteredText(kDtmClustersError, ZtString("DTMExporter::ExportClusters"), u'-', 0, 50);
                logger->Print(kDtmClustersError, "  file position of cluster %d exceeds uint32: %" PRIu64 " > %u",
                    static_cast<int>(cluster->m_clusterID), position, 0xFFFFFFFFu);
                ok = false;
            }
            DTMClusterInfo info;
            info.m_heightOffset = static_cast<uint32_t>(position);
            info.m_heightSize = inFile;
            // The rectangle is taken from the encoded record, not from the database object, so the
            // index describes what the file holds. The record's order is left, bottom, right, top;
            // swapping elements 1 and 3 gives the left, top, right, bottom order used by the map
            // entries and by united.
            int32_t stored[4];
            OnBDTMCluster::GetWGSRect(record.data(), stored);
            info.m_rect[0] = stored[0];
            info.m_rect[1] = stored[3];
            info.m_rect[2] = stored[2];
            info.m_rect[3] = stored[1];
            info.m_discretizationLevel = cluster->m_discretizationLevel;
            info.m_normalPatchIndex = cluster->m_normalPatchIdx;
            WK_ASSERT(cluster->m_minLayer <= cluster->m_maxLayer);
            // The same offset goes into the map of each layer the cluster covers. With m_minLayer
            // 1 and m_maxLayer 3 it is written once, in pass 3, and entered in maps 1, 2 and 3.
            for (uint32_t l = cluster->m_minLayer; l <= cluster->m_maxLayer && l < m_layerCount; l++) {
                DTMClusterInfoMap& map = *m_clusterMaps[l];
                uint32_t bucket = 0;
                WK_ASSERT(map.GetAssocAt(cluster->m_clusterID, bucket) == nullptr);
                map[cluster->m_clusterID] = info;
            }
            WK_ASSERT(info.m_discretizationLevel < 32);
            // The subscript alone creates the entry, which marks this normal cluster for
            // ExportNormalClusters; clusters that share one leave a single entry. A level of 32 or
            // more gets none, and LinkNormalClusters later fails on it.
            if (info.m_discretizationLevel < 32)
                (*m_normalMaps[info.m_discretizationLevel])[static_cast<uint32_t>(info.m_normalPatchIndex)];

            // All zeros means that no cluster has been seen, so the first rectangle is copied.
            // Merging it with the zeros would pull the union to the origin: a left edge of 100
            // would become min(0, 100) = 0.
            if (united[0] == 0 && united[1] == 0 && united[2] == 0 && united[3] == 0) {
                std::copy(info.m_rect, info.m_rect + 4, united);
            } else {
                // Left and bottom take the minimum, top and right the maximum.
                united[0] = std::min(united[0], info.m_rect[0]);
                united[1] = std::max(united[1], info.m_rect[1]);
                united[2] = std::max(united[2], info.m_rect[2]);
                united[3] = std::min(united[3], info.m_rect[3]);
            }
            largestInFile = std::max(largestInFile, inFile);
            largestRecord = std::max(largestRecord, length);
            position += inFile;
            clusters++;
            // The modulo keeps the index inside the array for whatever code the exporter reports.
            encodings[exporter.GetEncoding() % OnBDTMClusterWriter::kEncodingCount]++;
            ratioSum += exporter.GetCompressionRatio();
            done++;
            progress.SetText(ZtString("%1 clusters:").Argument(done, digits));
            progress.Step(done - 1, false);
        }
        logger->Print(kDtmClustersLog, "%s", "");
    }
    // Leaves before the header is updated, so a failed pass does not put partial sizes or a
    // partial rectangle into it.
    if (!ok)
        return false;

    OnBDTMFileHeaderWriter writer(header);
    writer.SetU16(OnBDTMFileHeaderWriter::kMaxClusterSizeInFile, largestInFile);
    writer.SetU16(OnBDTMFileHeaderWriter::kMaxClusterSize, largestRecord);
    writer.SetWgsRect(united[0], united[1], united[2], united[3]);
    // Counts bytes in the file, after compression if that is on.
    m_sizes.m_clusters = static_cast<uint32_t>(position - start);
    logger->Print(kDtmClustersLog, "Exported %u DTM cluster", clusters);
    LogClusterEncodings(clusters, encodings, ratioSum);
    return true;
}

void DTMExporter::LogClusterEncodings(uint32_t clusters, const uint32_t* encodings, double ratioSum) const
{
    Logger* logger = GetLogger();
    LogIndentedLine(kDtmClustersLog, u'-', 0, 50);
    logger->Print(kDtmClustersLog, " Encoding information:");
    logger->Print(kDtmClustersLog, " | Heights Encoding Type | #clusters        |");
    logger->Print(kDtmClustersLog, " |-----------------------+------------------|");
    for (uint32_t code = 0; code < OnBDTMClusterWriter::kEncodingCount; code++) {
        // Without clusters the share is 0 instead of a division by zero. With 3 of 8 clusters the
        // line shows 37.50%.
        const double share = clusters == 0 ? 0.0 : encodings[code] * 100.0 / clusters;
        logger->Print(kDtmClustersLog, " | %-21s | %7u (%5.2f%%) |", OnBDTMClusterWriter::GetEncodingName(code),
            encodings[code], share);
    }
    logger->Print(kDtmClustersLog, " +------------------------------------------+");
    // This is the plain mean of the clusters' ratios, not weighted by their size: ratios of 0.2
    // and 0.4 give 0.3000 even if one cluster is far larger.
    logger->Print(
        kDtmClustersLog, " | Average Height Compression Ratio: %6.4f |", clusters == 0 ? 0.0 : ratioSum / clusters);
    logger->Print(kDtmClustersLog, " +------------------------------------------+");
}

// Walks the entries that ExportClusters left in the normal maps, so normal clusters that no
// exported height cluster uses stay out of the file. Each entry is looked up in the database by
// level and latitude index, written, and given its offset and size.
bool DTMExporter::ExportNormalClusters(File& file, uint8_t* header)
{
    Logger* logger = GetLogger();
    WK_ASSERT(m_normalMaps.size() == 32);
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    DTMNormalClusterExporter exporter;
    // Filled once and reused: the unused top bits of every record's header word read 1100.
    std::vector<uint8_t> record(n * 16 + 7, 0xCC);
    uint64_t start = 0;
    if (file.GetPosition(start) != 0) {
        logger->Print(kDtmClustersLog, "ERROR: could not determine file position");
        return false;
    }
    uint64_t position = start;
    const bool compressed = OnBDTMFileHeaderWriter(header).GetU16(OnBDTMFileHeaderWriter::kNormalCompression) != 0;
    uint32_t largestInFile = 0;
    uint32_t largestRecord = 0;
    uint32_t normals = 0;
    bool ok = true;
    for (uint32_t d = 0; d < m_normalMaps.size() && ok; d++) {
        // The entry is passed by reference, so the values set in the callback stay in the map for
        // LinkNormalClusters. Returning false makes the visit fail, which ends the loop over the
        // levels.
        ok = VisitDTMEntries(*m_normalMaps[d], [&](uint32_t index, DTMNormalClusterInfo& info) {
            dbCursor<DbDTMNormalCluster> cursor;
            dbQuery query;
            // The key was stored as unsigned; the cast restores the signed index, so 0xFFFFFFFF is
            // queried as -1.
            query = "m_discretizationLayer = ", d, " and m_latitudeIndex = ", static_cast<int32_t>(index);
            const int found = cursor.select(query);
            WK_ASSERT(found == 1);
            // The assertion above only reports. With several matches the cursor's current object
            // is exported; with none the null test turns the miss into a failure.
            if (cursor.get() == nullptr || !exporter.ExportNormalCluster(*cursor.get(), record.data())) {
                logger->Print(kDtmClustersLog, "ERROR: Could not export normal cluster with OID %u",
                    static_cast<uint32_t>(cursor.currentOid()));
                return false;
            }
            const uint32_t size = exporter.GetRecordSize();
            const uint32_t inFile = WriteDtmRecord(file, record.data(), size, compressed);
            const bool written = inFile != 0 && (compressed || inFile == size);
            if (!written) {
                logger->Print(kDtmClustersLog, "IO ERROR on export of DTM normal cluster");
                logger->Print(kDtmClustersLog, "  o file position: %u", static_cast<uint32_t>(position));
                logger->Print(kDtmClustersLog, "  o cluster size : %u", size);
                logger->Print(kDtmClustersLog, "  o bytes written: %u", inFile);
            }
            // The offset must be taken before position moves on to the end of this record.
            info.m_offset = static_cast<uint32_t>(position);
            info.m_size = inFile;
            WK_ASSERT(position + inFile < 0x100000000ull);
            position += inFile;
            largestInFile = std::max(largestInFile, inFile);
            largestRecord = std::max(largestRecord, size);
            normals++;
            return written;
        });
    }
    // Linking has to wait until all normal clusters are written, since their offsets are not known
    // earlier. It is skipped when the pass has already failed.
    if (!ok || !LinkNormalClusters())
        return false;

    OnBDTMFileHeaderWriter writer(header);
    writer.SetU16(OnBDTMFileHeaderWriter::kMaxNormalSize, largestRecord);
    writer.SetU16(OnBDTMFileHeaderWriter::kMaxNormalSizeInFile, largestInFile);
    m_sizes.m_normals = static_cast<uint32_t>(position - start);
    logger->Print(kDtmClustersLog, "%s", "");
    logger->Print(kDtmClustersLog, "Exported %u DTM normal cluster", normals);
    LogIndentedLine(kDtmClustersLog, u'-', 0, 50);
    logger->Print(kDtmClustersLog, " Encoding information:");
    logger->Print(kDtmClustersLog, " | Encoding Type        | #clusters        |");
    logger->Print(kDtmClustersLog, " |----------------------+------------------|");
    for (uint32_t id = 0; id < OnBDTMNormalEncoding::kCount; id++) {
        const uint32_t used = exporter.GetEncodingCount(id);
        // The share is taken over four encodings per normal cluster: for 10 clusters the total is
        // 40, so a count of 10 shows 25.00%.
        const double share = normals == 0 ? 0.0 : used * 100.0 / (4.0 * normals);
        logger->Print(kDtmClustersLog, " | %-20s | %7u (%5.2f%%) |",
            OnBDTMNormalCluster::GetEncodingName(id).ToLatin1().GetConstData(), used, share);
    }
    // Both ratios divide the bytes in the file by an uncompressed size, n * 16 or n * n * 12 bytes
    // per cluster. For n = 32 and 10 clusters in 2560 bytes they are 2560 / 5120 = 0.50 and 2560 /
    // 122880 = 0.02. The products are formed in double, since 32 bits could overflow with many
    // clusters.
    const double bytes = static_cast<double>(m_sizes.m_normals);
    logger->Print(kDtmClustersLog, " +-----------------------------------------+");
    logger->Print(kDtmClustersLog, " | Average Compression Ratio, compared to  |");
    logger->Print(kDtmClustersLog, " |   o database sources : %5.2f            |",
        normals == 0 ? 0.0 : bytes / (normals * static_cast<double>(n) * 16.0));
    logger->Print(kDtmClustersLog, " |   o source data      : %5.2f            |",
        normals == 0 ? 0.0 : bytes / (normals * static_cast<double>(n) * n * 12.0));
    logger->Print(kDtmClustersLog, " +-----------------------------------------+");
    return true;
}

// A cluster that covers several layers has a separate copy of its entry in each map, so every map
// is walked. The first cluster without a normal entry is logged and makes the export fail.
bool DTMExporter::LinkNormalClusters()
{
    Logger* logger = GetLogger();
    for (uint32_t l = 0; l < m_clusterMaps.size(); l++) {
        const bool linked = VisitDTMEntries(*m_clusterMaps[l], [&](uint32_t id, DTMClusterInfo& info) {
            DTMNormalClusterInfo normal;
            // The level is tested before it is used as an index; the key needs the same unsigned
            // cast that ExportClusters used when it made the entry.
            if (info.m_discretizationLevel < m_normalMaps.size()
                && m_normalMaps[info.m_discretizationLevel]->Lookup(
                    static_cast<uint32_t>(info.m_normalPatchIndex), normal)) {
                info.m_normalOffset = normal.m_offset;
                info.m_normalSize = normal.m_size;
                return true;
            }
            logger->Print(kDtmClustersLog, "ERROR: cluster missing in normal map:");
            logger->Print(kDtmClustersLog, "  o cluster Id: %u", id);
            logger->Print(kDtmClustersLog, "  o a-layer   : %d", static_cast<int>(l));
            logger->Print(kDtmClustersLog, "  o d-layer   : %d", static_cast<int>(info.m_discretizationLevel));
            logger->Print(kDtmClustersLog, "  o normal idx: %d", info.m_normalPatchIndex);
            return false;
        });
        if (!linked)
            return false;
    }
    return true;
}
