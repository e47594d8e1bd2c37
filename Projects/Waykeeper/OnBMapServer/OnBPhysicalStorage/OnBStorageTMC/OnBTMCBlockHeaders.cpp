/*
 * Packs and unpacks the small fixed-size entries of a TMC block in place and derives cluster keys
 * from edge target ids. TMCHeaderElement turns an element type into the neighbour offsets an entry
 * starts with; the header writers store such values as bit fields and read them back through the
 * same getters a reader uses. The caller owns the bytes and must supply a full entry, since no
 * length is passed or checked here.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Flips the sign bit and subtracts it again, which maps the upper half of the range to negative
// numbers. With width 11, 0x7FF becomes 0x3FF - 0x400 = -1, and 0x3FF becomes 0x7FF - 0x400 =
// 1023. value must have no bits above width.
int32_t TmcHeaderSignExtend(uint32_t value, uint32_t width)
{
    const uint32_t sign = 1u << (width - 1);
    return static_cast<int32_t>(value ^ sign) - static_cast<int32_t>(sign);
}

} // namespace

TMCHeaderElement::TMCHeaderElement(uint32_t type)
    : m_type(kInside)
{
    if (type > kPartEnd)
        WK_ASSERTION_FAILED();
    else
        m_type = static_cast<Type>(type);
}

int32_t TMCHeaderElement::GetInitialNext() const
{
    // Types that end a chain or a part have no next neighbour, so their offset is 0; for the
    // others it is the following entry.
    switch (m_type) {
    case kLastOfChain:
    case kSingle:
    case kPartEnd:
        return 0;
    default:
        return 1;
    }
}

int32_t TMCHeaderElement::GetInitialPrevious() const
{
    // Mirrors GetInitialNext: a chain's first element, a single one and a continuation have
    // nothing before them.
    switch (m_type) {
    case kFirstOfChain:
    case kSingle:
    case kContinuation:
        return 0;
    default:
        return -1;
    }
}

void OnBLocationElementHeaderWriter::Write(
    uint8_t* entry, uint32_t type, int32_t next, int32_t previous, uint32_t recordOffset)
{
    WK_ASSERT(type <= TMCHeaderElement::kPartEnd);
    WK_ASSERT(next >= -1024 && next <= 1023);
    WK_ASSERT(previous >= -512 && previous <= 511);
    BitMaskAccessor::SetBits24(type & 7, entry, 0, 3, 0);
    // The mask keeps the two's complement bits that fit the field, so -1 is stored as 0x7FF.
    BitMaskAccessor::SetBits24(static_cast<uint32_t>(next) & 0x7FF, entry, 3, 11, 0);
    BitMaskAccessor::SetBits24(static_cast<uint32_t>(previous) & 0x3FF, entry, 14, 10, 0);
    WK_ASSERT(GetType(entry) == (type & 7));
    // Compares with the masked value, so an offset out of range is reported by the range check
    // above and not a second time here.
    WK_ASSERT(GetNext(entry) == TmcHeaderSignExtend(static_cast<uint32_t>(next) & 0x7FF, 11));
    WK_ASSERT(GetPrevious(entry) == TmcHeaderSignExtend(static_cast<uint32_t>(previous) & 0x3FF, 10));
    SetRecordOffset(entry, recordOffset);
}

void OnBLocationElementHeaderWriter::SetRecordOffset(uint8_t* entry, uint32_t recordOffset)
{
    BitMaskAccessor::Set16Bit(entry, 3, recordOffset);
    WK_ASSERT(GetRecordOffset(entry) == recordOffset);
}

uint32_t OnBLocationElementHeaderWriter::GetType(const uint8_t* entry)
{
    return BitMaskAccessor::GetBits24(entry, 0, 3, 0);
}

int32_t OnBLocationElementHeaderWriter::GetNext(const uint8_t* entry)
{
    return TmcHeaderSignExtend(BitMaskAccessor::GetBits24(entry, 3, 11, 0), 11);
}

int32_t OnBLocationElementHeaderWriter::GetPrevious(const uint8_t* entry)
{
    return TmcHeaderSignExtend(BitMaskAccessor::GetBits24(entry, 14, 10, 0), 10);
}

uint32_t OnBLocationElementHeaderWriter::GetRecordOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 3);
}

void OnBAreaElementHeaderWriter::Write(uint8_t* entry, uint32_t type, uint32_t recordOffset)
{
    // Clears bits 3..7 as well, which the 3-bit type field below does not cover.
    entry[0] = 0;
    BitMaskAccessor::SetBitField(type, entry, 0, 3, 0);
    BitMaskAccessor::Set16Bit(entry, 1, recordOffset);
    WK_ASSERT(GetType(entry) == type && GetRecordOffset(entry) == recordOffset);
}

uint32_t OnBAreaElementHeaderWriter::GetRecordOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 1);
}

void OnBLocationElementReferenceWriter::Write(uint8_t* element, uint32_t locationCode)
{
    BitMaskAccessor::Set16Bit(element, 0, locationCode);
    WK_ASSERT(GetLocationCode(element) == locationCode);
}

uint32_t OnBLocationElementReferenceWriter::GetLocationCode(const uint8_t* element)
{
    return OnBByteOrder::ReadU16(element);
}

namespace TMCClusterKey {

uint32_t FromRoutingEdgeTarget(uint32_t targetId)
{
    // Moves the layer down to bit 21 and the cluster number to bit 0, dropping bits 27 and 28
    // between them. For 0x20000500 the layer is 1 and the cluster 5, giving 0x200005.
    return ((targetId >> 29) << 21) | ((targetId >> 8) & 0x7FFFF);
}

uint32_t FromSupraRoutingEdgeTarget(uint32_t targetId)
{
    // The shift alone puts layer and cluster in place; clearing bits 19 and 20 removes what lay
    // between them, so 0x38000500 also gives 0x200005.
    return (targetId >> 8) & ~(3u << 19);
}

} // namespace TMCClusterKey
