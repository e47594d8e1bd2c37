/*
 * Receives nodes from the tree builder and appends each to the file as one fixed-size block,
 * returning its offset for the parent node to store. Both node kinds are prepared in the shared
 * m_block and go out through WriteBlock. Once set, m_failed stays set.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeSimpleInnerNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstring>

SimplifiedBTreeWriter::SimplifiedBTreeWriter(File* file, const uint8_t* payloads, uint32_t payloadSize)
    : m_file(file)
    , m_payloads(payloads)
    , m_payloadSize(payloadSize)
    , m_block(OnBSimplifiedBTreeResolver::kNodeSize, 0)
{
}

uint32_t SimplifiedBTreeWriter::WriteLeafNode(const BTreeItem* items, uint32_t count)
{
    // The buffer is reused, so without this the tail would carry bytes of the previous node.
    std::fill(m_block.begin(), m_block.end(), 0);
    const uint32_t stride = 4 + m_payloadSize;
    if (4 + count * stride > m_block.size()) {
        WK_ASSERTION_FAILED();
        m_failed = true;
        return 0;
    }
    OnBByteOrder::WriteU32(m_block.data(), count);
    for (uint32_t i = 0; i < count; i++) {
        // With 8-byte payloads the stride is 12, so the third entry starts at byte 28.
        uint8_t* entry = m_block.data() + 4 + stride * i;
        OnBByteOrder::WriteU32(entry, items[i].m_key);
        std::memcpy(entry + 4, m_payloads + static_cast<size_t>(items[i].m_value) * m_payloadSize, m_payloadSize);
    }
    return WriteBlock();
}

uint32_t SimplifiedBTreeWriter::WriteInnerNode(const uint8_t* node, uint32_t size)
{
    if (size != OnBBTreeSimpleInnerNode::GetSize(node) || size > m_block.size()) {
        WK_ASSERTION_FAILED();
        m_failed = true;
        return 0;
    }
    std::fill(m_block.begin(), m_block.end(), 0);
    std::memcpy(m_block.data(), node, size);
    return WriteBlock();
}

uint32_t SimplifiedBTreeWriter::WriteBlock()
{
    uint64_t position = 0;
    uint32_t written = 0;
    // The whole block must fit below 4 GiB because offsets are 32-bit. A short write counts as a
    // failure. The returned 0 is also a valid offset for a block at the file's start, so only
    // HasFailed tells them apart.
    if (m_file == nullptr || m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull - m_block.size()
        || m_file->Write(m_block.data(), static_cast<uint32_t>(m_block.size()), &written) != 0
        || written != m_block.size()) {
        WK_ASSERTION_FAILED();
        m_failed = true;
        return 0;
    }
    m_lastNode = static_cast<uint32_t>(position);
    return m_lastNode;
}
