#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceRecords.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

namespace {

const uint32_t kGroupSize = 8;
const uint32_t kGroupBases = 32;

bool IsCompact(const uint8_t* cluster)
{
    return (cluster[20] & 2) != 0;
}

uint32_t DeltaPosition(uint32_t table, uint32_t i)
{
    return table + 2 * kGroupBases + i - i / kGroupSize - 1;
}

} // namespace

uint32_t OnBGuidanceSubEdgeExtension::Size(const uint8_t* extension, OnBFormatConfigSet& set)
{
    const OnBFormatConfigGuidance& guidance = *set.GetGuidanceConfig();
    switch (extension[0] & 0x7F) {
    case 1:
        return guidance.m_extensionKind1Size;
    case 2:
        return extension[1] & 0x1F;
    case 3:
        return OnBByteOrder::ReadU16(extension + 1);
    case 4:
        return extension[1];
    case 5:
    case 8:
        return ((extension[1] >> 4) + (extension[1] & 0x0F)) * 4 + 2;
    case 6: {
        uint32_t position = 2;
        for (uint32_t element = 0; element < extension[1]; element++) {
            for (int part = 0; part < 3; part++)
                position += static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(extension + position))) + 1;
        }
        return position;
    }
    case 7:
        return guidance.m_extensionKind7Size;
    case 9:
        return guidance.m_extensionKind9Size;
    default:
        AssertionFailed("OnBGuidanceSubEdgeExtension", 60);
        return 0;
    }
}

uint32_t OnBGuidanceCluster::GetSubEdgeOffset(const uint8_t* cluster, OnBFormatConfigSet& set, uint32_t i)
{
    const uint32_t table = set.GetGuidanceConfig()->m_subEdgeTableOffset;
    if (!IsCompact(cluster))
        return OnBByteOrder::ReadU16(cluster + table + 2 * i);
    const uint32_t base = OnBByteOrder::ReadU16(cluster + table + 2 * (i / kGroupSize));
    if (i % kGroupSize == 0 || base == 0)
        return base;
    const uint32_t delta = cluster[DeltaPosition(table, i)];
    return delta == 0 ? 0 : base + delta;
}

bool OnBGuidanceCluster::CompleteSubEdgeOffsets(uint8_t* cluster, OnBFormatConfigSet& set, const SubEdgeSize& subEdgeSize)
{
    OnBFormatConfigGuidance& guidance = *set.GetGuidanceConfig();
    const uint32_t table = guidance.m_subEdgeTableOffset;
    const bool compact = IsCompact(cluster);
    const uint32_t count = cluster[23];
    if (compact && count > kGroupSize * kGroupBases) {
        AssertionFailed("OnBGuidanceCluster", 100);
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        if (GetSubEdgeOffset(cluster, set, i) != 0)
            continue;
        uint32_t offset;
        if (i == 0) {
            const uint32_t nodeSize = (cluster[20] & 1) != 0 ? guidance.m_wideNodeSize : guidance.m_nodeSize;
            offset = nodeSize * cluster[22] + OnBByteOrder::ReadU16(cluster + 16);
        } else {
            const uint32_t previous = GetSubEdgeOffset(cluster, set, i - 1);
            if (previous == 0 && !compact)
                AssertionFailed("OnBGuidanceCluster", 120);
            offset = previous + subEdgeSize(cluster + previous, guidance);
        }
        if (!compact) {
            if (offset > 0xFFFF)
                AssertionFailed("OnBGuidanceCluster", 130);
            OnBByteOrder::WriteU16(cluster + table + 2 * i, static_cast<uint16_t>(offset));
        } else if (i % kGroupSize == 0) {
            OnBByteOrder::WriteU16(cluster + table + 2 * (i / kGroupSize), static_cast<uint16_t>(offset));
        } else {
            const uint32_t base = OnBByteOrder::ReadU16(cluster + table + 2 * (i / kGroupSize));
            const uint32_t delta = offset - base;
            if (offset < base || delta > 255)
                AssertionFailed("OnBGuidanceCluster", 140);
            cluster[DeltaPosition(table, i)] = static_cast<uint8_t>(delta);
        }
    }
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t first = GetSubEdgeOffset(cluster, set, i - i % kGroupSize);
        const uint32_t offset = GetSubEdgeOffset(cluster, set, i);
        if (offset < first || offset - first > 255)
            return false;
    }
    return true;
}

bool OnBRoutingCluster::CheckGroupedOffsets(const uint8_t* cluster, const ElementOffset& elementOffset)
{
    const uint32_t count = cluster[4];
    for (uint32_t first = 0; first < count; first += 4) {
        const uint32_t base = elementOffset(cluster, first);
        for (uint32_t i = first + 1; i < first + 4 && i < count; i++) {
            const uint32_t offset = elementOffset(cluster, i);
            if (offset < base || offset - base > 255)
                return false;
        }
    }
    return true;
}
