#pragma once

#include "Projects/QVXCreator/ExportDTM/DTMClusterInfo.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"

#include <cstdint>

class File;

// Writes the R-tree nodes of one layer of the terrain file at the file's end. A leaf entry holds a
// cluster's rectangle (left, bottom, right, top) and the offsets and sizes of its height and
// normal records (4 + 32 n bytes); inner nodes are written as the builder made them.
class DTMRTreeNodeReceiver : public RTreeNodeReceiver {
public:
    static constexpr uint32_t kLeafCapacity = 255;

    DTMRTreeNodeReceiver() = default;
    ~DTMRTreeNodeReceiver() override { }

    void Reset();
    // Neither is owned; both outlive the layer's build.
    void SetFile(File* file) { m_file = file; }
    void SetClusters(const DTMClusterInfoMap* clusters) { m_clusters = clusters; }

    uint32_t WriteLeaf(const RTreeEntry* entries, uint32_t count) override;
    uint32_t WriteInnerNode(const uint8_t* node) override;

    uint32_t GetLastNodeOffset() const { return m_lastOffset; }
    uint32_t GetLastNodeSize() const { return m_lastSize; }
    uint32_t GetInnerNodeCount() const { return m_innerNodes; }
    uint32_t GetLeafNodeCount() const { return m_leafNodes; }

private:
    uint32_t Position() const;
    void WriteBytes(const uint8_t* bytes, uint32_t size);

    uint32_t m_lastOffset = 0;
    uint32_t m_lastSize = 0;
    uint32_t m_innerNodes = 0;
    uint32_t m_leafNodes = 0;
    File* m_file = nullptr;
    const DTMClusterInfoMap* m_clusters = nullptr;
};
