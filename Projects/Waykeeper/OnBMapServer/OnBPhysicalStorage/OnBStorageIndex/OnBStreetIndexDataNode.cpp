#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBStreetIndexDataNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "OnBStreetIndexDataNodeWriter";
const uint32_t kMinorFlag = 1u << 23;

void Expect(bool good, int32_t line)
{
    if (!good)
        AssertionFailed(kSource, line);
}

// The A part of an entry: a flag bit says whether A needs more than its one-byte field, a second
// bit (then) whether it takes two bytes or three. The first entry's fields start two bits higher.
struct ApartLayout {
    uint32_t largeBit; // set: more than one byte
    uint32_t smallWidth; // bits of the one-byte form, above largeBit + 1
    uint32_t mediumWidth; // bits of the two-byte form, above largeBit + 2
    uint32_t wideWidth; // bits of the three-byte form, above largeBit + 2
};
const ApartLayout kFirstApart = { 3, 4, 11, 19 };
const ApartLayout kNextApart = { 1, 6, 13, 21 };

const ApartLayout& Layout(bool first)
{
    return first ? kFirstApart : kNextApart;
}

uint32_t ApartSizeOf(const uint8_t* entry, bool first)
{
    const ApartLayout& layout = Layout(first);
    if (((entry[0] >> layout.largeBit) & 1) == 0)
        return 1;
    return ((entry[0] >> (layout.largeBit + 1)) & 1) == 0 ? 2 : 3;
}

uint32_t ApartValue(const uint8_t* entry, bool first)
{
    const ApartLayout& layout = Layout(first);
    switch (ApartSizeOf(entry, first)) {
    case 1:
        return entry[0] >> (layout.largeBit + 1);
    case 2:
        return BitMaskAccessor::Get16BitField(entry, layout.largeBit + 2, layout.mediumWidth, 0);
    default:
        return BitMaskAccessor::GetBits24(entry, layout.largeBit + 2, layout.wideWidth, 0);
    }
}

uint32_t Extra(OnBFormatConfigSet& set, bool first)
{
    return set.GetGeocodingConfig()->Get(first ? 122 : 123);
}

uint32_t EntrySize(const uint8_t* entry, OnBFormatConfigSet& set, bool first)
{
    const uint32_t apart = ApartSizeOf(entry, first);
    const bool minor = (OnBByteOrder::ReadU24(entry + apart + 1) & kMinorFlag) != 0;
    return apart + 1 + 3 + (minor ? 2 : 0) + Extra(set, first);
}

// Whether the entry lies whole within the available bytes; reads nothing beyond them.
bool Fits(const uint8_t* entry, OnBFormatConfigSet& set, bool first, uint64_t available)
{
    return available >= 1 && available >= ApartSizeOf(entry, first) + 4u && available >= EntrySize(entry, set, first);
}

} // namespace

void OnBStreetIndexDataNodeWriter::SetMore(bool more)
{
    BitMaskAccessor::SetBitField(more ? 1 : 0, m_entry, m_first ? 2 : 0, 1, 0);
    Expect(((m_entry[0] >> (m_first ? 2 : 0)) & 1) == (more ? 1u : 0u), 60);
}

uint32_t OnBStreetIndexDataNodeWriter::SetSmallestUnitNumber(uint32_t number)
{
    const ApartLayout& layout = Layout(m_first);
    if (number < (1u << layout.smallWidth)) {
        BitMaskAccessor::SetBitField(0, m_entry, layout.largeBit, 1, 0);
        BitMaskAccessor::SetBitField(number, m_entry, layout.largeBit + 1, layout.smallWidth, 0);
    } else if (number < (1u << layout.mediumWidth)) {
        BitMaskAccessor::SetBitField(1, m_entry, layout.largeBit, 1, 0);
        BitMaskAccessor::SetBitField(0, m_entry, layout.largeBit + 1, 1, 0);
        BitMaskAccessor::SetBits16(number, m_entry, layout.largeBit + 2, layout.mediumWidth, 0);
    } else {
        BitMaskAccessor::SetBitField(1, m_entry, layout.largeBit, 1, 0);
        BitMaskAccessor::SetBitField(1, m_entry, layout.largeBit + 1, 1, 0);
        BitMaskAccessor::SetBits24(number, m_entry, layout.largeBit + 2, layout.wideWidth, 0);
    }
    Expect(ApartValue(m_entry, m_first) == number, 95);
    return ApartSize();
}

uint32_t OnBStreetIndexDataNodeWriter::ApartSize() const
{
    return ApartSizeOf(m_entry, m_first);
}

void OnBStreetIndexDataNodeWriter::SetStreetNumber(uint32_t number)
{
    BitMaskAccessor::Set8Bit(m_entry, ApartSize(), number);
    Expect(m_entry[ApartSize()] == (number & 0xFF), 106);
}

void OnBStreetIndexDataNodeWriter::SetStreetId(uint32_t id)
{
    if (id > 0x7FFFFF)
        AssertionFailed(kSource, 112);
    BitMaskAccessor::SetBits24(id & 0x7FFFFF, m_entry, 0, 23, ApartSize() + 1);
    Expect(BitMaskAccessor::GetBits24(m_entry, 0, 23, ApartSize() + 1) == id, 116);
}

void OnBStreetIndexDataNodeWriter::SetMinorId(uint32_t minorId)
{
    if (minorId == 0)
        return;
    const uint32_t at = ApartSize() + 1;
    BitMaskAccessor::SetBits24(1, m_entry, 23, 1, at);
    BitMaskAccessor::Set16Bit(m_entry, at + 3, minorId);
    Expect(OnBByteOrder::ReadU16(m_entry + at + 3) == minorId, 128);
}

uint32_t OnBStreetIndexDataNodeWriter::GetSize() const
{
    return EntrySize(m_entry, m_set, m_first);
}

OnBStreetIndexDataNodeIterator::OnBStreetIndexDataNodeIterator(
    const uint8_t* node, OnBFormatConfigSet& set, uint64_t available)
    : m_entry(node)
    , m_set(set)
    , m_available(available)
{
    if (m_entry != nullptr && !Fits(m_entry, m_set, true, m_available)) {
        AssertionFailed("OnBStreetIndexDataNodeIterator", 150);
        m_entry = nullptr;
    }
}

bool OnBStreetIndexDataNodeIterator::HasMore() const
{
    return m_entry != nullptr && ((m_entry[0] >> (m_first ? 2 : 0)) & 1) != 0;
}

void OnBStreetIndexDataNodeIterator::Next()
{
    if (!HasMore()) {
        m_entry = nullptr;
        return;
    }
    const uint32_t size = GetEntrySize();
    m_available -= size;
    m_entry += size;
    m_first = false;
    if (!Fits(m_entry, m_set, false, m_available)) {
        AssertionFailed("OnBStreetIndexDataNodeIterator", 170);
        m_entry = nullptr;
    }
}

uint32_t OnBStreetIndexDataNodeIterator::ApartSize() const
{
    return ApartSizeOf(m_entry, m_first);
}

uint32_t OnBStreetIndexDataNodeIterator::GetSmallestUnitNumber() const
{
    return ApartValue(m_entry, m_first);
}

uint32_t OnBStreetIndexDataNodeIterator::GetStreetNumber() const
{
    return m_entry[ApartSize()];
}

uint32_t OnBStreetIndexDataNodeIterator::GetStreetId() const
{
    return BitMaskAccessor::GetBits24(m_entry, 0, 23, ApartSize() + 1);
}

uint32_t OnBStreetIndexDataNodeIterator::GetMinorId() const
{
    const uint32_t at = ApartSize() + 1;
    return (OnBByteOrder::ReadU24(m_entry + at) & kMinorFlag) != 0 ? OnBByteOrder::ReadU16(m_entry + at + 3) : 0;
}

uint32_t OnBStreetIndexDataNodeIterator::GetEntrySize() const
{
    return EntrySize(m_entry, m_set, m_first);
}

uint32_t OnBStreetIndexDataNodeIterator::GetNodeSize(const uint8_t* node, OnBFormatConfigSet& set, uint64_t available)
{
    uint64_t size = 0;
    for (OnBStreetIndexDataNodeIterator entries(node, set, available); entries.IsValid(); entries.Next())
        size += entries.GetEntrySize();
    return static_cast<uint32_t>(size);
}
