/*
 * Decodes and builds edge records whose header length varies with the bits of byte 0. Field
 * offsets are worked out from those bits on each access, so the reference writers set the kind or
 * clone bit first, then store the value and read it back. Sub-edges have no offset table: finding
 * one or sizing the edge means adding up the records in front, starting from the header length.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceEdge.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Bytes taken by the opposite lane reference, indexed by its kind; the invalid kind 3 counts as 0
// bytes.
const uint32_t kReferenceBytes[4] = { 0, 1, 4, 0 };

uint32_t ReferenceOffset(const uint8_t* edge)
{
    return OnBGuidanceEdge::HasExplicitHeaderLength(edge) ? 3 : 2;
}

// The clone id lies behind the lane reference: at byte 2 for kind 0, 3 for kind 1 and 6 for kind
// 2, each one more with an explicit header length.
uint32_t CloneOffset(const uint8_t* edge)
{
    return ReferenceOffset(edge) + kReferenceBytes[OnBGuidanceEdge::GetOppositeLaneKind(edge)];
}

} // namespace

uint32_t OnBGuidanceEdge::GetHeaderLength(const uint8_t* edge, const OnBFormatConfigGuidance& guidance)
{
    if (HasExplicitHeaderLength(edge))
        return edge[2];
    const uint32_t kind = GetOppositeLaneKind(edge);
    if (kind == 3)
        WK_ASSERTION_FAILED();
    // Kind 2 with a clone adds 4 + 4 = 8 bytes to the fixed part.
    return guidance.m_guidanceEdgeHeaderSize + kReferenceBytes[kind] + (HasClone(edge) ? 4 : 0);
}

uint32_t OnBGuidanceEdge::GetOppositeLaneIndex(const uint8_t* edge)
{
    if (GetOppositeLaneKind(edge) != 1) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return edge[ReferenceOffset(edge)];
}

uint32_t OnBGuidanceEdge::GetOppositeLaneTargetId(const uint8_t* edge)
{
    if (GetOppositeLaneKind(edge) != 2) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(edge + ReferenceOffset(edge));
}

uint32_t OnBGuidanceEdge::GetCloneTargetId(const uint8_t* edge)
{
    if (!HasClone(edge)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(edge + CloneOffset(edge));
}

const uint8_t* OnBGuidanceEdge::GetNextSubEdge(const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide,
    const uint8_t* previous, uint32_t previousIndex)
{
    const uint32_t count = GetSubEdgeCount(edge);
    if (previous == nullptr)
        return count == 0 ? nullptr : edge + GetHeaderLength(edge, guidance);
    if (previousIndex + 1 >= count)
        return nullptr;
    // previous has a successor here, so it is measured as not the last; GetSize passes true for
    // the last sub-edge only.
    return previous + OnBGuidanceSubEdge::GetSize(previous, guidance, wide, false);
}

const uint8_t* OnBGuidanceEdge::GetSubEdge(
    const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide, uint32_t k)
{
    const uint8_t* subEdge = GetNextSubEdge(edge, guidance, wide, nullptr, 0);
    for (uint32_t i = 0; i < k && subEdge != nullptr; i++)
        subEdge = GetNextSubEdge(edge, guidance, wide, subEdge, i);
    return subEdge;
}

uint32_t OnBGuidanceEdge::GetSize(const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide)
{
    const uint32_t count = GetSubEdgeCount(edge);
    uint32_t size = GetHeaderLength(edge, guidance);
    // The running size doubles as the offset of sub-edge k.
    for (uint32_t k = 0; k < count; k++)
        size += OnBGuidanceSubEdge::GetSize(edge + size, guidance, wide, k + 1 == count);
    return size;
}

void OnBGuidanceEdgeWriter::SetDrawingCategory(uint8_t* edge, uint32_t category)
{
    BitMaskAccessor::SetBitField(category, edge, 0, 3, 0);
}

void OnBGuidanceEdgeWriter::SetUTurnPossible(uint8_t* edge, bool possible)
{
    BitMaskAccessor::SetBitField(possible ? 1 : 0, edge, 3, 1, 0);
}

void OnBGuidanceEdgeWriter::SetSubEdgeCount(uint8_t* edge, uint32_t count)
{
    BitMaskAccessor::Set8Bit(edge, 1, count);
}

void OnBGuidanceEdgeWriter::SetOppositeLaneIndex(uint8_t* edge, uint32_t index)
{
    // The lane reference decides where the clone id lies: adding one byte here would move its
    // place from byte 2 to byte 3 and leave an id already stored behind.
    WK_ASSERT(!OnBGuidanceEdge::HasClone(edge));
    BitMaskAccessor::SetBitField(1, edge, 4, 2, 0);
    BitMaskAccessor::Set8Bit(edge, ReferenceOffset(edge), index);
    WK_ASSERT(OnBGuidanceEdge::GetOppositeLaneIndex(edge) == index);
}

void OnBGuidanceEdgeWriter::SetOppositeLaneTargetId(uint8_t* edge, uint32_t id)
{
    WK_ASSERT(!OnBGuidanceEdge::HasClone(edge));
    BitMaskAccessor::SetBitField(2, edge, 4, 2, 0);
    OnBByteOrder::WriteU32(edge + ReferenceOffset(edge), id);
    WK_ASSERT(OnBGuidanceEdge::GetOppositeLaneTargetId(edge) == id);
}

void OnBGuidanceEdgeWriter::SetCloneTargetId(uint8_t* edge, uint32_t id)
{
    // The bit goes first, because the read-back below reports an error and gives 0 while it is
    // clear.
    BitMaskAccessor::SetBitField(1, edge, 6, 1, 0);
    OnBByteOrder::WriteU32(edge + CloneOffset(edge), id);
    WK_ASSERT(OnBGuidanceEdge::GetCloneTargetId(edge) == id);
}
