#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstring>

namespace {

// x0 + (x1 - x0) / 2, truncated toward zero, in 64 bits so wide rectangles do not overflow.
int64_t CentreX(const RTreeEntry& e)
{
    return e.x0 + (static_cast<int64_t>(e.x1) - e.x0) / 2;
}

int64_t CentreY(const RTreeEntry& e)
{
    return e.y0 + (static_cast<int64_t>(e.y1) - e.y0) / 2;
}

} // namespace

uint32_t RTreeLeafSize(const uint8_t* node)
{
    return 4 + 20 * OnBByteOrder::ReadU32(node);
}

void ConvertRect(const int32_t* from, int32_t* to)
{
    const int32_t second = from[1];
    const int32_t fourth = from[3];
    to[0] = from[0];
    to[1] = fourth;
    to[2] = from[2];
    to[3] = second;
}

RTreeBuilder::RTreeBuilder(RTreeNodeReceiver* receiver, uint32_t leafCapacity)
    : m_receiver(receiver)
    , m_leafCapacity(leafCapacity)
{
    if (leafCapacity == 0) {
        AssertionFailed("RTreeBuilder", 40);
        m_leafCapacity = 1;
    }
}

uint32_t RTreeBuilder::Build(RTreeEntry* entries, uint32_t count)
{
    m_nextLevel.clear();
    m_level = 0;
    if (count == 0 || entries == nullptr)
        return 0;
    std::vector<RTreeEntry> input;
    do {
        RTreeEntry* level = entries;
        uint32_t levelCount = count;
        if (m_level == 0) {
            m_capacity = m_leafCapacity;
        } else {
            m_capacity = kInnerCapacity;
            input.swap(m_nextLevel);
            m_nextLevel.clear();
            level = input.data();
            levelCount = static_cast<uint32_t>(input.size());
        }
        int64_t bx0 = level[0].x0, by0 = level[0].y0, bx1 = level[0].x1, by1 = level[0].y1;
        for (uint32_t i = 1; i < levelCount; i++) {
            bx0 = std::min<int64_t>(bx0, level[i].x0);
            by0 = std::min<int64_t>(by0, level[i].y0);
            bx1 = std::max<int64_t>(bx1, level[i].x1);
            by1 = std::max<int64_t>(by1, level[i].y1);
        }
        Split(bx0, by0, bx1, by1, level, levelCount);
        input.clear();
        m_level++;
    } while (m_nextLevel.size() > 1);
    m_nextLevel.clear();
    return m_level;
}

void RTreeBuilder::Split(int64_t bx0, int64_t by0, int64_t bx1, int64_t by1, RTreeEntry* entries, uint32_t count)
{
    if (count <= m_capacity) {
        MakeNode(entries, count);
        return;
    }
    uint32_t left = m_capacity;
    if (count > 2 * m_capacity)
        left = count / 2 - (count / 2) % m_capacity;
    if (bx1 - bx0 > by1 - by0) {
        std::sort(
            entries, entries + count, [](const RTreeEntry& a, const RTreeEntry& b) { return CentreX(a) < CentreX(b); });
        const int64_t m = CentreX(entries[left - 1]);
        const int64_t m2 = CentreX(entries[left]);
        Split(bx0, by0, m, by1, entries, left);
        Split(m2, by0, bx1, by1, entries + left, count - left);
    } else {
        std::sort(
            entries, entries + count, [](const RTreeEntry& a, const RTreeEntry& b) { return CentreY(a) < CentreY(b); });
        const int64_t m = CentreY(entries[left - 1]);
        const int64_t m2 = CentreY(entries[left]);
        Split(bx0, by0, bx1, m, entries, left);
        Split(bx0, m2, bx1, by1, entries + left, count - left);
    }
}

void RTreeBuilder::MakeNode(RTreeEntry* entries, uint32_t count)
{
    RTreeEntry bounds = entries[0];
    for (uint32_t i = 1; i < count; i++) {
        bounds.x0 = std::min(bounds.x0, entries[i].x0);
        bounds.y0 = std::min(bounds.y0, entries[i].y0);
        bounds.x1 = std::max(bounds.x1, entries[i].x1);
        bounds.y1 = std::max(bounds.y1, entries[i].y1);
    }
    if (m_level == 0) {
        bounds.ref = m_receiver->WriteLeaf(entries, count);
    } else {
        uint8_t node[kInnerNodeBufferSize];
        memset(node, 0, sizeof node);
        OnBByteOrder::WriteU32(node, count);
        for (uint32_t i = 0; i < count; i++) {
            const int32_t rect[4] = { entries[i].x0, entries[i].y0, entries[i].x1, entries[i].y1 };
            int32_t converted[4];
            ConvertRect(rect, converted);
            uint8_t* child = node + 4 + 20 * i;
            for (int k = 0; k < 4; k++)
                OnBByteOrder::WriteI32(child + 4 * k, converted[k]);
            OnBByteOrder::WriteU32(child + 16, entries[i].ref);
        }
        bounds.ref = m_receiver->WriteInnerNode(node);
    }
    m_nextLevel.push_back(bounds);
}
