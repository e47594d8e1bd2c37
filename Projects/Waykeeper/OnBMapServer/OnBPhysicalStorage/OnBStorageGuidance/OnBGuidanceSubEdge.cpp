#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdgeExtension.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <limits>

namespace {

uint32_t CoordinateSize(bool wide)
{
    return wide ? 8 : 4;
}

uint32_t StartOffset(const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance)
{
    return guidance.m_subEdgeHeaderSize + guidance.m_intermediatePointSize * OnBGuidanceSubEdge::GetPointCount(subEdge);
}

uint32_t EndOffset(const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide)
{
    return StartOffset(subEdge, guidance)
        + (OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::StartIsNodeA) ? 0 : CoordinateSize(wide));
}

void ReadPair(const uint8_t* at, bool wide, int64_t& x, int64_t& y)
{
    if (wide) {
        x = OnBByteOrder::ReadI32(at);
        y = OnBByteOrder::ReadI32(at + 4);
    } else {
        x = OnBByteOrder::ReadU16(at);
        y = OnBByteOrder::ReadU16(at + 2);
    }
}

void WritePair(uint8_t* at, bool wide, int64_t x, int64_t y)
{
    if (wide) {
        const int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
        WK_ASSERT(x >= low && x <= high && y >= low && y <= high);
        OnBByteOrder::WriteI32(at, static_cast<int32_t>(x));
        OnBByteOrder::WriteI32(at + 4, static_cast<int32_t>(y));
    } else {
        BitMaskAccessor::Set16Bit(at, 0, x);
        BitMaskAccessor::Set16Bit(at, 2, y);
    }
}

} // namespace

void OnBGuidanceSubEdge::GetStep(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, uint32_t k, int32_t& dx, int32_t& dy)
{
    dx = dy = 0;
    if (k >= GetPointCount(subEdge)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint8_t* at = subEdge + guidance.m_subEdgeHeaderSize + guidance.m_intermediatePointSize * k;
    dx = static_cast<int8_t>(at[0]);
    dy = static_cast<int8_t>(at[1]);
}

void OnBGuidanceSubEdge::GetStart(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t& x, int64_t& y)
{
    x = y = 0;
    if (GetFlag(subEdge, StartIsNodeA)) {
        WK_ASSERTION_FAILED();
        return;
    }
    ReadPair(subEdge + StartOffset(subEdge, guidance), wide, x, y);
}

void OnBGuidanceSubEdge::GetEnd(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t& x, int64_t& y)
{
    x = y = 0;
    if (GetFlag(subEdge, EndIsNodeB)) {
        WK_ASSERTION_FAILED();
        return;
    }
    ReadPair(subEdge + EndOffset(subEdge, guidance, wide), wide, x, y);
}

uint32_t OnBGuidanceSubEdge::GetExtensionOffset(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last)
{
    uint32_t offset = EndOffset(subEdge, guidance, wide) + (GetFlag(subEdge, EndIsNodeB) ? 0 : CoordinateSize(wide));
    if (GetFlag(subEdge, HasExtensions) && !last)
        offset += 2;
    return offset;
}

uint32_t OnBGuidanceSubEdge::GetSize(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last)
{
    const uint32_t extensions = GetExtensionOffset(subEdge, guidance, wide, last);
    if (!GetFlag(subEdge, HasExtensions))
        return extensions;
    if (!last)
        return extensions + OnBByteOrder::ReadU16(subEdge + extensions - 2);
    // The last sub-edge: walk the chain to its end.
    const uint8_t* extension = subEdge + extensions;
    while (true) {
        const uint32_t size = OnBGuidanceSubEdgeExtension::GetSize(extension, guidance);
        if (size == 0 || !OnBGuidanceSubEdgeExtension::HasNext(extension))
            return static_cast<uint32_t>(extension + size - subEdge);
        extension += size;
    }
}

const uint8_t* OnBGuidanceSubEdge::GetFirstExtension(
    const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last)
{
    if (!GetFlag(subEdge, HasExtensions))
        return nullptr;
    const uint8_t* extension = subEdge + GetExtensionOffset(subEdge, guidance, wide, last);
    return OnBGuidanceSubEdgeExtension::GetType(extension) == 0 ? nullptr : extension;
}

const uint8_t* OnBGuidanceSubEdge::GetNextExtension(const uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    if (!OnBGuidanceSubEdgeExtension::HasNext(extension))
        return nullptr;
    const uint32_t size = OnBGuidanceSubEdgeExtension::GetSize(extension, guidance);
    if (size == 0)
        return nullptr;
    const uint8_t* next = extension + size;
    return OnBGuidanceSubEdgeExtension::GetType(next) == 0 ? nullptr : next;
}

void OnBGuidanceSubEdgeWriter::SetRoadClass(uint8_t* subEdge, uint32_t roadClass)
{
    BitMaskAccessor::SetBitField(roadClass, subEdge, 3, 3, 0);
}

void OnBGuidanceSubEdgeWriter::SetLaneCategory(uint8_t* subEdge, uint32_t category)
{
    BitMaskAccessor::SetBitField(category, subEdge, 6, 2, 0);
}

void OnBGuidanceSubEdgeWriter::SetPointCount(uint8_t* subEdge, uint32_t count)
{
    BitMaskAccessor::Set8Bit(subEdge, 2, count);
}

void OnBGuidanceSubEdgeWriter::SetStep(
    uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, uint32_t k, int32_t dx, int32_t dy)
{
    if (k > 255) {
        WK_ASSERTION_FAILED();
        return;
    }
    WK_ASSERT(dx >= -128 && dx <= 127 && dy >= -128 && dy <= 127);
    uint8_t* at = subEdge + guidance.m_subEdgeHeaderSize + guidance.m_intermediatePointSize * k;
    at[0] = static_cast<uint8_t>(dx);
    at[1] = static_cast<uint8_t>(dy);
}

void OnBGuidanceSubEdgeWriter::SetStart(
    uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t x, int64_t y)
{
    if (OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::StartIsNodeA)) {
        WK_ASSERTION_FAILED();
        return;
    }
    WritePair(subEdge + StartOffset(subEdge, guidance), wide, x, y);
}

void OnBGuidanceSubEdgeWriter::SetEnd(
    uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t x, int64_t y)
{
    if (OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::EndIsNodeB)) {
        WK_ASSERTION_FAILED();
        return;
    }
    WritePair(subEdge + EndOffset(subEdge, guidance, wide), wide, x, y);
}

uint8_t* OnBGuidanceSubEdgeWriter::AppendExtension(
    uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last, uint8_t* lastExtension)
{
    if (lastExtension != nullptr) {
        OnBGuidanceSubEdgeExtension::SetNext(lastExtension, true);
        return lastExtension + OnBGuidanceSubEdgeExtension::GetSize(lastExtension, guidance);
    }
    SetFlag(subEdge, OnBGuidanceSubEdge::HasExtensions, true);
    return subEdge + OnBGuidanceSubEdge::GetExtensionOffset(subEdge, guidance, wide, last);
}

void OnBGuidanceSubEdgeWriter::FinishExtensions(
    uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last, uint8_t* lastExtension)
{
    if (lastExtension == nullptr) {
        SetFlag(subEdge, OnBGuidanceSubEdge::HasExtensions, false);
        return;
    }
    OnBGuidanceSubEdgeExtension::SetNext(lastExtension, false);
    if (last)
        return;
    const uint32_t start = OnBGuidanceSubEdge::GetExtensionOffset(subEdge, guidance, wide, last);
    const uint8_t* end = lastExtension + OnBGuidanceSubEdgeExtension::GetSize(lastExtension, guidance);
    BitMaskAccessor::Set16Bit(subEdge, start - 2, end - (subEdge + start));
}
