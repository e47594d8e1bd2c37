/*
 * Writes R-tree nodes at the current position of the file and hands that position back as the
 * node's offset. For leaves it replaces each cluster reference by the record offsets and sizes
 * kept in the cluster map, so those must be recorded before the tree is built. Inner nodes pass
 * through unchanged. File and map have to be set after each reset.
 */
#include "Projects/QVXCreator/ExportDTM/DTMRTreeNodeReceiver.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <vector>

void DTMRTreeNodeReceiver::Reset()
{
    m_lastOffset = 0;
    m_lastSize = 0;
    m_innerNodes = 0;
    m_leafNodes = 0;
    m_file = nullptr;
    m_clusters = nullptr;
}

uint32_t DTMRTreeNodeReceiver::Position() const
{
    uint64_t position = 0;
    if (m_file == nullptr || m_file->GetPosition(position) != 0)
        WK_ASSERTION_FAILED();
    // Node offsets are 32-bit values, so a position from 4 GiB upwards cannot be expressed.
    WK_ASSERT(position <= 0xFFFFFFFFull);
    return static_cast<uint32_t>(position);
}

void DTMRTreeNodeReceiver::WriteBytes(const uint8_t* bytes, uint32_t size)
{
    uint32_t written = 0;
    if (m_file == nullptr || m_file->Write(bytes, size, &written) != 0 || written != size)
        WK_ASSERTION_FAILED();
}

uint32_t DTMRTreeNodeReceiver::WriteLeaf(const RTreeEntry* entries, uint32_t count)
{
    WK_ASSERT(count != 0);
    WK_ASSERT(count <= kLeafCapacity);
    const uint32_t n = count > kLeafCapacity ? kLeafCapacity : count;
    // Taken before the write, which moves the position past the node.
    const uint32_t offset = Position();
    // The entry count takes 4 bytes and each entry 32: a leaf with 3 entries has 100 bytes, and
    // its second entry starts at byte 36.
    std::vector<uint8_t> node(4 + 32 * n, 0);
    OnBByteOrder::WriteU32(node.data(), n);
    for (uint32_t k = 0; k < n; k++) {
        const RTreeEntry& entry = entries[k];
        DTMClusterInfo info;
        if (m_clusters == nullptr || !m_clusters->Lookup(entry.ref, info))
            WK_ASSERTION_FAILED();
        uint8_t* e = node.data() + 4 + 32 * k;
        OnBByteOrder::WriteI32(e, entry.x0);
        OnBByteOrder::WriteI32(e + 4, entry.y0);
        OnBByteOrder::WriteI32(e + 8, entry.x1);
        OnBByteOrder::WriteI32(e + 12, entry.y1);
        OnBByteOrder::WriteU32(e + 16, info.m_heightOffset);
        OnBByteOrder::WriteU32(e + 20, info.m_heightSize);
        OnBByteOrder::WriteU32(e + 24, info.m_normalOffset);
        OnBByteOrder::WriteU32(e + 28, info.m_normalSize);
        // The map keeps left, top, right, bottom.
        WK_ASSERT(info.m_rect[0] == entry.x0 && info.m_rect[1] == entry.y1 && info.m_rect[2] == entry.x1
            && info.m_rect[3] == entry.y0);
    }
    const uint32_t size = static_cast<uint32_t>(node.size());
    WriteBytes(node.data(), size);
    m_leafNodes++;
    m_lastOffset = offset;
    m_lastSize = size;
    return offset;
}

uint32_t DTMRTreeNodeReceiver::WriteInnerNode(const uint8_t* node)
{
    const uint32_t offset = Position();
    // The length is derived from the node's own content, as the builder passes none.
    const uint32_t size = RTreeLeafSize(node);
    WriteBytes(node, size);
    m_lastOffset = offset;
    m_lastSize = size;
    m_innerNodes++;
    return offset;
}
