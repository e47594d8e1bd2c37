/*
 * Writes and reads back the fields of a file header inside a buffer that the caller supplies, with
 * numbers going through OnBByteOrder. The writer keeps no copy of a field: the getters decode the
 * buffer's current bytes. Order matters in two places. Clear wipes whatever was written before it,
 * and SetFlags replaces the whole flags word, so it has to come before SetIndexContentCode and
 * SetLongHaul, which change single bits of it.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageHeaderWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

namespace {
const char* const kOnBStorageHeaderWriterSource = "OnBStorageHeaderWriter";
}

void OnBStorageHeaderWriter::Clear()
{
    memset(m_buffer, 0, kHeaderSize);
}

void OnBStorageHeaderWriter::SetU16(uint32_t offset, uint32_t value)
{
    // The cast keeps the low 16 bits, so 0x12345 is stored as 0x2345.
    OnBByteOrder::WriteU16(m_buffer + offset, static_cast<uint16_t>(value));
}

void OnBStorageHeaderWriter::SetU32(uint32_t offset, uint32_t value)
{
    OnBByteOrder::WriteU32(m_buffer + offset, value);
}

void OnBStorageHeaderWriter::SetText(uint32_t offset, const ZtString& text, int32_t reportLine)
{
    const ZtByteArray latin1 = text.ToLatin1();
    const int32_t size = latin1.GetSize();
    // One byte stays free for the NUL: 200 bytes are cut to 127, while 127 fit whole.
    const int32_t kept = size < static_cast<int32_t>(kTextFieldSize) - 1 ? size : kTextFieldSize - 1;
    // Clearing the field first supplies the NUL and removes the tail of a longer earlier text.
    memset(m_buffer + offset, 0, kTextFieldSize);
    if (kept > 0)
        memcpy(m_buffer + offset, latin1.GetConstData(), static_cast<size_t>(kept));
    const char* stored = reinterpret_cast<const char*>(m_buffer + offset);
    // Compares with the uncut size, so a cut text is noticed: 127 bytes stored against 200 wanted.
    if (static_cast<int32_t>(strnlen(stored, kTextFieldSize)) != size
        || memcmp(stored, latin1.GetConstData(), static_cast<size_t>(kept)) != 0)
        AssertionFailed(kOnBStorageHeaderWriterSource, reportLine);
}

void OnBStorageHeaderWriter::SetBoundingRect(const BoundingRect& rect)
{
    OnBByteOrder::WriteI32(m_buffer + OffsetBoundingRect, rect.left);
    OnBByteOrder::WriteI32(m_buffer + OffsetBoundingRect + 4, rect.top);
    OnBByteOrder::WriteI32(m_buffer + OffsetBoundingRect + 8, rect.right);
    OnBByteOrder::WriteI32(m_buffer + OffsetBoundingRect + 12, rect.bottom);
    if (GetBoundingRect() != rect)
        AssertionFailed(kOnBStorageHeaderWriterSource, 159);
}

BoundingRect OnBStorageHeaderWriter::GetBoundingRect() const
{
    return BoundingRect(OnBByteOrder::ReadI32(m_buffer + OffsetBoundingRect),
        OnBByteOrder::ReadI32(m_buffer + OffsetBoundingRect + 4),
        OnBByteOrder::ReadI32(m_buffer + OffsetBoundingRect + 8),
        OnBByteOrder::ReadI32(m_buffer + OffsetBoundingRect + 12));
}

uint32_t OnBStorageHeaderWriter::GetFlags() const
{
    return OnBByteOrder::ReadU32(m_buffer + OffsetFlags);
}

void OnBStorageHeaderWriter::SetIndexContentCode(uint32_t code)
{
    BitMaskAccessor::SetBitField(code, m_buffer, 1, 2, OffsetFlags);
}

void OnBStorageHeaderWriter::SetLongHaul(bool longHaul)
{
    const uint32_t flags = GetFlags();
    // Touches bit 0 alone: flags 6 become 7 for true and 7 become 6 for false, so the index
    // content code survives.
    SetFlags(longHaul ? (flags | 1u) : (flags & ~1u));
}

void OnBStorageHeaderWriter::SetUniqueId(uint64_t value)
{
    OnBByteOrder::WriteU64(m_buffer + OffsetUniqueId, value);
    if (GetUniqueId() != value)
        AssertionFailed(kOnBStorageHeaderWriterSource, 408);
}

uint64_t OnBStorageHeaderWriter::GetUniqueId() const
{
    return OnBByteOrder::ReadU64(m_buffer + OffsetUniqueId);
}
