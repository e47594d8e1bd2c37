// The index pass of the terrain export: one R-tree per layer, then the index header.
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

#include "Projects/QVXCreator/ExportDTM/DTMRTreeNodeReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <vector>

namespace {

// Builds one R-tree per layer from the cluster maps of the height pass and lets the receiver put
// the nodes into the file as the builder delivers them. The root offset, root size and level count
// of each tree are collected and written as the index header behind the last tree. The position
// and size of that record go into the file header in memory, which reaches the file only when the
// header is written again. The cluster maps must be complete before this runs.
const uint32_t kDtmIndexLog = 0x10000200;
const uint32_t kDtmIndexError = 0x10000080;

} // namespace

bool DTMExporter::ExportIndex(File& file, uint8_t* header)
{
    Logger* logger = GetLogger();
    logger->Print(kDtmIndexLog, "%s", "");
    LogIndentedLine(kDtmIndexLog, u'-', 0, 50);
    logger->Print(kDtmIndexLog, "Exporting DTM RTree (%d layers)", static_cast<int>(m_layerCount));
    logger->Print(kDtmIndexLog, " |                  | RTree: height and nodes  |");
    logger->Print(kDtmIndexLog, " |------------------+--------------------------|");
    logger->Print(kDtmIndexLog, " | layer | clusters | height |  inner |  leafs |");
    logger->Print(kDtmIndexLog, " |-------+----------+--------+--------+--------|");
    WK_ASSERT(m_layerCount == m_clusterMaps.size());

    uint64_t start = 0;
    file.GetPosition(start);
    std::vector<OnBDTMLayerIndex> layers;
    DTMRTreeNodeReceiver receiver;
    for (uint32_t l = 0; l < m_layerCount && l < m_clusterMaps.size(); l++) {
        const DTMClusterInfoMap& map = *m_clusterMaps[l];
        // One receiver serves all layers. The reset comes first, so that the node counts and the
        // last node read below belong to this tree alone.
        receiver.Reset();
        receiver.SetFile(&file);
        receiver.SetClusters(&map);
        std::vector<RTreeEntry> entries;
        entries.reserve(static_cast<size_t>(map.GetCount()));
        VisitDTMEntries(map, [&entries](uint32_t id, const DTMClusterInfo& info) {
            // The tree wants the lower corner first, while m_rect is left, top, right, bottom. A
            // rectangle of 10, 50, 30, 20 becomes (10, 20) to (30, 50). The reference is the
            // cluster ID, which the receiver can look up in the map it was given.
            RTreeEntry rtree;
            rtree.x0 = info.m_rect[0];
            rtree.y0 = info.m_rect[3];
            rtree.x1 = info.m_rect[2];
            rtree.y1 = info.m_rect[1];
            rtree.ref = id;
            entries.push_back(rtree);
            return true;
        });
        WK_ASSERT(entries.size() == static_cast<size_t>(map.GetCount()));
        // Tested before the layer is added, so 32 layers pass and a 33rd is reported.
        WK_ASSERT(layers.size() < 32);
        RTreeBuilder builder(&receiver, DTMRTreeNodeReceiver::kLeafCapacity);
        OnBDTMLayerIndex index;
        index.m_levels = builder.Build(entries.data(), static_cast<uint32_t>(entries.size()));
        // The root is the last node the builder hands over, so its offset and size can be read
        // only after Build has returned and before the next reset.
        index.m_root = receiver.GetLastNodeOffset();
        index.m_rootSize = receiver.GetLastNodeSize();
        layers.push_back(index);
        logger->Print(kDtmIndexLog, " | %5d | %8d | %6d | %6d | %6d |", static_cast<int>(l), map.GetCount(),
            static_cast<int>(index.m_levels), static_cast<int>(receiver.GetInnerNodeCount()),
            static_cast<int>(receiver.GetLeafNodeCount()));
        // After the loop this is the root of the last layer, the point from which the fill at the
        // end of the file is measured.
        m_lastIndexNode = index.m_root;
    }
    logger->Print(kDtmIndexLog, " +---------------------------------------------+");

    uint64_t position = 0;
    if (file.GetPosition(position) != 0) {
        LogCenteredText(kDtmIndexError, ZtString("DTMExporter::ExportIndex"), u'-', 0, 50);
        logger->Print(kDtmIndexError, "  could not determine file position");
        return false;
    }
    WK_ASSERT(position < 0x100000000ull);
    // The end of the trees is also the start of the index header. If the trees began at 5000 and
    // end at 9000, m_index is 4000 and the header offset 9000.
    m_sizes.m_index = static_cast<uint32_t>(position - start);
    const std::vector<uint8_t> indexHeader = OnBDTMIndexHeaderRecord(layers);
    OnBDTMFileHeaderWriter writer(header);
    writer.SetU32(OnBDTMFileHeaderWriter::kIndexHeaderOffset, static_cast<uint32_t>(position));
    writer.SetU32(OnBDTMFileHeaderWriter::kIndexHeaderSize, static_cast<uint32_t>(indexHeader.size()));
    uint32_t written = 0;
    if (file.Write(indexHeader.data(), static_cast<uint32_t>(indexHeader.size()), &written) != 0
        || written != indexHeader.size())
        WK_ASSERTION_FAILED();
    m_sizes.m_indexHeader = written;
    logger->Print(kDtmIndexLog, "%s", "");
    return true;
}
