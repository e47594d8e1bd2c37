/*
 * Reads house-number records straight from the block's bytes, without copying them. Nearly every
 * accessor first asks GetKind for the layout and then reads fixed bytes for kinds 1 and 2, or goes
 * through OnBExtendedHouseNumberBase for the others. Records have no index, so GetSize and
 * IsEndRecord drive the walks that fill slot tables and step over groups. The slot tables hold
 * pointers into the block, which must outlive them.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBHouseNumberRange::GetKind(const uint8_t* record, OnBFormatConfigSet& set)
{
    // Bit 0 is tested first because in a kind-1 record bit 1 is the side. The stored kind field
    // counts only when both bits are clear.
    if ((record[0] & 1) != 0)
        return 1;
    if ((record[0] & 2) != 0)
        return 2;
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    const uint32_t width = r.m_houseNumberKindWidth;
    // Only one byte is read, so 8 bits is the widest useful mask; the clamp also avoids an
    // undefined shift for large widths.
    const uint32_t mask = width >= 8 ? 0xFF : (1u << width) - 1;
    // A stored 2 gives kind 4; a stored 5 gives 7, which is returned as 0.
    const uint32_t kind = ((record[r.m_houseNumberKindOffset] >> r.m_houseNumberKindShift) & mask) + 2;
    return kind > 6 ? 0 : kind;
}

bool OnBHouseNumberRange::IsEndRecord(const uint8_t* record)
{
    // Needs no configuration and ignores bits 1 to 3. A step nibble of 15 is thereby reserved for
    // the end.
    return (record[0] & 1) != 0 && (record[0] & 0xF0) == 0xF0;
}

uint32_t OnBHouseNumberRange::GetSize(const uint8_t* record, OnBFormatConfigSet& set)
{
    // Must come before the switch: the end record also has bit 0 set and would be sized as a
    // three-byte kind 1.
    if (IsEndRecord(record))
        return 1;
    switch (GetKind(record, set)) {
    case 1:
        return (record[0] >> 4) == 14 ? 4 : 3;
    case 2:
        // From 0xE0 on, the three step bits are all set, which is the escape to a step in byte 6.
        return record[0] >= 0xE0 ? 7 : 6;
    default:
        break;
    }
    const uint32_t size = OnBExtendedHouseNumberBase::GetLength(record, set);
    if (size == 0) {
        AssertionFailed("OnBHouseNumberRange", 60);
        return 1;
    }
    return size;
}

bool OnBHouseNumberRange::IsLeftSide(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1:
        return (record[0] & 0x02) != 0;
    case 2:
        return (record[0] & 0x04) != 0;
    default:
        return OnBExtendedHouseNumberBase::GetFlag(record, set, 0);
    }
}

bool OnBHouseNumberRange::IsMixed(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1:
        return (record[0] & 0x04) != 0;
    case 2:
        return (record[0] & 0x08) != 0;
    case 4:
        return OnBExtendedHouseNumberBase::GetFlag(record, set, 3);
    default:
        // Kinds 3, 5 and 6 have no such flag and end up here, as does kind 0.
        return true;
    }
}

bool OnBHouseNumberRange::IsAscending(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1:
        return (record[0] & 0x08) != 0;
    case 2:
        return (record[0] & 0x10) != 0;
    case 4:
        return OnBExtendedHouseNumberBase::GetFlag(record, set, 1);
    default:
        return false;
    }
}

uint32_t OnBHouseNumberRange::GetEdgeStep(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1: {
        const uint32_t step = record[0] >> 4;
        // Byte 0 = 0x51 gives step 5; 0xE1 with byte 3 = 40 gives step 40.
        return step == 14 ? record[3] : step;
    }
    case 2: {
        const uint32_t step = record[0] >> 5;
        return step == 7 ? record[6] : step;
    }
    default:
        return OnBExtendedHouseNumberBase::GetEdgeStep(record, set);
    }
}

uint32_t OnBHouseNumberRange::GetFirstNumber(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1:
        return record[1];
    case 2:
        return BitMaskAccessor::GetBits24(record, 0, 20, 1);
    default:
        return 0;
    }
}

uint32_t OnBHouseNumberRange::GetDifference(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 1:
        return record[2];
    case 2:
        // The same field that the writer fills: 20 bits from bit 4 of byte 3.
        return BitMaskAccessor::GetBits24(record, 4, 20, 3);
    default:
        return 0;
    }
}

uint32_t OnBHouseNumberRange::GetTextPosition(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 3:
        return OnBExtendedHouseNumberBase::GetDataPosition(set, false);
    case 4:
        // Skips the pair: one byte when flag 2 packs it into nibbles, otherwise two.
        return OnBExtendedHouseNumberBase::GetDataPosition(set, true)
            + (OnBExtendedHouseNumberBase::GetFlag(record, set, 2) ? 1 : 2);
    case 5:
    case 6:
        // Skips the two offset bytes and, with flag 2, the four bytes of the output id.
        return OnBExtendedHouseNumberBase::GetDataPosition(set, false) + 2
            + (OnBExtendedHouseNumberBase::GetFlag(record, set, 2) ? 4 : 0);
    default:
        return 0;
    }
}

bool OnBHouseNumberRange::HasSecondText(const uint8_t* record, OnBFormatConfigSet& set)
{
    switch (GetKind(record, set)) {
    case 4:
        return true;
    case 5:
    case 6:
        return OnBExtendedHouseNumberBase::GetFlag(record, set, 1);
    default:
        return false;
    }
}

ZtString OnBHouseNumberRange::GetText(const uint8_t* record, OnBFormatConfigSet& set, uint32_t index)
{
    uint32_t position = GetTextPosition(record, set);
    // Position 0 marks a kind without texts, since a real text always lies behind the head.
    if (position == 0 || index > 1 || (index == 1 && !HasSecondText(record, set)))
        return ZtString();
    const uint32_t end = GetSize(record, set);
    if (index == 1) {
        // The second text has no stored position, so the first is measured to find it. A size of 0
        // leaves the start unknown and gives an empty text.
        const uint32_t size = position < end ? OnBHelper::GetStringSize(record + position, 1, end - position) : 0;
        if (size == 0)
            return ZtString();
        position += size;
    }
    // Also catches a stored length that ends before the first text; end - position would wrap if
    // position were past end.
    if (position >= end) {
        AssertionFailed("OnBHouseNumberRange", 190);
        return ZtString();
    }
    return OnBHelper::DecodeString(record + position, 1, end - position);
}

bool OnBHouseNumberRange::GetPair(const uint8_t* record, OnBFormatConfigSet& set, uint32_t& position, uint32_t& length)
{
    if (GetKind(record, set) != 4)
        return false;
    const uint8_t* pair = record + OnBExtendedHouseNumberBase::GetDataPosition(set, true);
    if (OnBExtendedHouseNumberBase::GetFlag(record, set, 2)) {
        // 0x32 gives position 2 and length 3.
        position = pair[0] & 0x0F;
        length = pair[0] >> 4;
    } else {
        position = pair[0];
        length = pair[1];
    }
    return true;
}

uint32_t OnBHouseNumberRange::GetOffsetFromPointA(const uint8_t* record, OnBFormatConfigSet& set)
{
    const uint32_t kind = GetKind(record, set);
    if (kind != 5 && kind != 6)
        return 0;
    return OnBByteOrder::ReadU16(record + OnBExtendedHouseNumberBase::GetDataPosition(set, false));
}

bool OnBHouseNumberRange::GetRoutingEdge(const uint8_t* record, OnBFormatConfigSet& set, uint32_t& outputId)
{
    const uint32_t kind = GetKind(record, set);
    // The kind has to be tested too, because in kind 4 flag 2 means a packed pair.
    if ((kind != 5 && kind != 6) || !OnBExtendedHouseNumberBase::GetFlag(record, set, 2))
        return false;
    outputId = OnBByteOrder::ReadU32(record + OnBExtendedHouseNumberBase::GetDataPosition(set, false) + 2);
    return true;
}

void OnBHouseNumberRange::BuildSlotTable(
    const uint8_t* records, OnBFormatConfigSet& set, SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount])
{
    for (uint32_t i = 0; i < kSlotCount; i++)
        slots[i] = nullptr;
    const uint8_t* record = records;
    if (IsEndRecord(record))
        return;
    // The first record's skip is its slot number itself, so 0 is valid here and means slot 0.
    uint32_t slot = slotSkip(record, set);
    if (slot >= kSlotCount)
        return;
    slots[slot] = record;
    for (record += GetSize(record, set); !IsEndRecord(record); record += GetSize(record, set)) {
        const uint32_t skip = slotSkip(record, set);
        // A record that shares its predecessor's slot is not entered; the slot keeps pointing at
        // the first, and the others are reached by walking on from it. Skips 2, 0, 3 fill slot 2
        // with the first record and slot 5 with the third.
        if (skip == 0)
            continue;
        slot += skip;
        if (slot >= kSlotCount)
            return;
        slots[slot] = record;
    }
}

bool OnBHouseNumberRange::LookupGroup(const uint8_t* block, uint32_t key, OnBFormatConfigSet& set,
    SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount])
{
    const uint32_t groups = OnBByteOrder::ReadU16(block);
    const uint8_t* group = block + 2;
    uint32_t sum = 0;
    for (uint32_t g = 0; g < groups; g++) {
        const uint32_t stored = OnBByteOrder::ReadU16(group);
        // Later keys are stored as the gap minus one, so keys strictly rise: stored 10, 0, 4 mean
        // keys 10, 11, 16.
        sum = g == 0 ? stored : sum + stored + 1;
        const uint8_t* records = group + 2;
        if (sum == key) {
            BuildSlotTable(records, set, slotSkip, slots);
            return true;
        }
        // Later groups can only have larger keys, so the search can stop.
        if (sum > key)
            break;
        const uint8_t* record = records;
        // A group stores no length; its records must be walked to find the next one, one byte
        // behind the end record.
        while (!IsEndRecord(record))
            record += GetSize(record, set);
        group = record + 1;
    }
    // Leaves an empty table instead of the caller's earlier contents when the key is not found.
    for (uint32_t i = 0; i < kSlotCount; i++)
        slots[i] = nullptr;
    return false;
}

void OnBHouseNumberRange::BuildSlotTableForRoadElement(const uint8_t* block, const uint8_t* roadElement,
    OnBFormatConfigSet& set, SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount])
{
    // The offset counts from the start of the block, not from the road element.
    BuildSlotTable(block + OnBByteOrder::ReadU16(roadElement + 1), set, slotSkip, slots);
}
