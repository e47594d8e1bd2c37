#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BTreeBuilder.h"

#include <cstdint>
#include <vector>

class File;

// Writes the nodes of a simplified B-tree at the file's position, each as one zero-padded block of
// OnBSimplifiedBTreeResolver::kNodeSize bytes. The leaf items' values index the payloads.
class SimplifiedBTreeWriter : public BTreeNodeReceiver {
public:
    // file and payloads: not owned, outlive the writer; payloads holds payloadSize bytes per item.
    SimplifiedBTreeWriter(File* file, const uint8_t* payloads, uint32_t payloadSize);

    uint32_t WriteLeafNode(const BTreeItem* items, uint32_t count) override;
    // An inner node whose size is not 8 + 8K, or passes the block, is reported and not written.
    uint32_t WriteInnerNode(const uint8_t* node, uint32_t size) override;

    // The offset of the last node written: the root once the build is done.
    uint32_t GetLastNodeOffset() const { return m_lastNode; }
    // A node that could not be written (reported to the assertion handler).
    bool HasFailed() const { return m_failed; }

private:
    uint32_t WriteBlock();

    File* m_file;
    const uint8_t* m_payloads;
    uint32_t m_payloadSize;
    std::vector<uint8_t> m_block;
    uint32_t m_lastNode = 0;
    bool m_failed = false;
};
