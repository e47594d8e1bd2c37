/*
 * Reads and writes a junction view extension: a header, then 4-byte successor ids, then fixed-size
 * attachments. Where the attachments start and how long the extension is depend on the two stored
 * counts, so both counts are set before the entries are filled. Entry access checks its index
 * against the stored count; an index out of range is reported, and then a read gives 0 and a write
 * changes nothing.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceJunctionView.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/UnalignedAccess.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// With 2 successors, attachment 1 starts at the header size + 8 + one attachment size. Changing
// the successor count later shifts this result but moves no stored data.
uint32_t AttachmentOffset(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t)
{
    return guidance.m_junctionViewHeaderSize + 4 * OnBGuidanceJunctionView::GetSuccessorCount(extension)
        + guidance.m_junctionViewAttachmentSize * t;
}

// The offset of the attachment just past the last one is the total length. Both counts go into it,
// so each count setter calls this again and the later call leaves the final size.
void WriteSize(uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    BitMaskAccessor::Set8Bit(
        extension, 1, AttachmentOffset(extension, guidance, OnBGuidanceJunctionView::GetAttachmentCount(extension)));
}

} // namespace

uint32_t OnBGuidanceJunctionView::GetSuccessor(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t s)
{
    if (s >= GetSuccessorCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(extension + guidance.m_junctionViewHeaderSize + 4 * s);
}

uint32_t OnBGuidanceJunctionView::GetAttachmentDescription(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t)
{
    if (t >= GetAttachmentCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return extension[AttachmentOffset(extension, guidance, t)];
}

uint32_t OnBGuidanceJunctionView::GetAttachmentName(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t)
{
    if (t >= GetAttachmentCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU24(extension + AttachmentOffset(extension, guidance, t) + 1);
}

void OnBGuidanceJunctionViewWriter::SetSuccessorCount(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count)
{
    BitMaskAccessor::Set8Bit(extension, 2, count);
    WriteSize(extension, guidance);
}

void OnBGuidanceJunctionViewWriter::SetAttachmentCount(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count)
{
    BitMaskAccessor::Set8Bit(extension, 3, count);
    WriteSize(extension, guidance);
}

void OnBGuidanceJunctionViewWriter::SetSuccessor(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t s, uint32_t id)
{
    if (s >= OnBGuidanceJunctionView::GetSuccessorCount(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(extension + guidance.m_junctionViewHeaderSize + 4 * s, id);
}

void OnBGuidanceJunctionViewWriter::SetAttachment(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t, uint32_t description, uint32_t nameIndex)
{
    if (t >= OnBGuidanceJunctionView::GetAttachmentCount(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The description takes the first byte of the attachment and the name index the three after
    // it, so nameIndex has to fit in 24 bits.
    const uint32_t at = AttachmentOffset(extension, guidance, t);
    BitMaskAccessor::Set8Bit(extension, at, description);
    UnalignedAccess::WriteUInt24(extension + at + 1, nameIndex);
}
