/*
 * Builds the tree bottom up into one growing buffer. The items are sorted and cut into leaves, and
 * a list of each node's smallest code and file offset is then grouped into parent nodes until a
 * single node is left, which becomes the root. Children are thus placed before their parents,
 * whose entries need the children's offsets.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCLocationIndex.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

// What a parent needs to know of a child: the smallest code below it and its file offset.
struct TmcIndexNodeRef {
    uint16_t m_firstCode;
    uint32_t m_offset;
};

} // namespace

std::vector<uint8_t> OnBTMCLocationIndex::Build(std::vector<Item> items, uint32_t base, Result& result)
{
    result = Result();
    std::vector<uint8_t> nodes;
    if (items.empty())
        return nodes;
    // Sorting brings equal codes together, so comparing neighbours finds duplicates.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.m_code < b.m_code; });
    for (size_t i = 1; i < items.size(); i++)
        WK_ASSERT(items[i].m_code != items[i - 1].m_code);

    std::vector<TmcIndexNodeRef> level;
    for (size_t first = 0; first < items.size(); first += kLeafCapacity) {
        const size_t count = std::min<size_t>(kLeafCapacity, items.size() - first);
        const size_t at = nodes.size();
        nodes.resize(at + kNodeSize, 0);
        // Fetched after the resize, which may move the buffer.
        uint8_t* node = nodes.data() + at;
        OnBByteOrder::WriteU32(node, static_cast<uint32_t>(count));
        for (size_t k = 0; k < count; k++) {
            const Item& item = items[first + k];
            // A full leaf fills its node exactly: 4 + 666 * 6 = 4000 bytes.
            OnBByteOrder::WriteU16(node + 4 + 6 * k, item.m_code);
            OnBByteOrder::WriteU32(node + 6 + 6 * k, MakeValue(item.m_block, item.m_element));
        }
        level.push_back({ items[first].m_code, base + static_cast<uint32_t>(at) });
    }
    result.m_levels = 1;
    // 1000 items give leaves of 666 and 334 entries, then one root at base + 8000 and 2 levels.
    // With a single leaf the loop does not run and the leaf is the root.
    while (level.size() > 1) {
        std::vector<TmcIndexNodeRef> upper;
        for (size_t first = 0; first < level.size(); first += kFanOut) {
            const size_t children = std::min<size_t>(kFanOut, level.size() - first);
            const size_t at = nodes.size();
            nodes.resize(at + kNodeSize, 0);
            uint8_t* node = nodes.data() + at;
            // K counts the codes, one fewer than the children: child 0 stands without a code, as
            // anything below the first stored code belongs to it.
            OnBByteOrder::WriteU32(node, static_cast<uint32_t>(children - 1));
            OnBByteOrder::WriteU32(node + 4, level[first].m_offset);
            for (size_t i = 1; i < children; i++) {
                OnBByteOrder::WriteU16(node + 8 + 6 * (i - 1), level[first + i].m_firstCode);
                OnBByteOrder::WriteU32(node + 10 + 6 * (i - 1), level[first + i].m_offset);
            }
            upper.push_back({ level[first].m_firstCode, base + static_cast<uint32_t>(at) });
        }
        level.swap(upper);
        result.m_levels++;
    }
    result.m_root = level.front().m_offset;
    return nodes;
}
