#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBHouseNumberRange::GetKind(const uint8_t* record, OnBFormatConfigSet& set)
{
    if ((record[0] & 1) != 0)
        return 1;
    if ((record[0] & 2) != 0)
        return 2;
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    const uint32_t width = r.m_houseNumberKindWidth;
    const uint32_t mask = width >= 8 ? 0xFF : (1u << width) - 1;
    const uint32_t kind = ((record[r.m_houseNumberKindOffset] >> r.m_houseNumberKindShift) & mask) + 2;
    return kind > 6 ? 0 : kind;
}

bool OnBHouseNumberRange::IsEndRecord(const uint8_t* record)
{
    return (record[0] & 1) != 0 && (record[0] & 0xF0) == 0xF0;
}

uint32_t OnBHouseNumberRange::GetSize(const uint8_t* record, OnBFormatConfigSet& set)
{
    if (IsEndRecord(record))
        return 1;
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    const uint8_t* field = record + r.m_houseNumberKindOffset + r.m_houseNumberSizeOffset;
    uint32_t size = 0;
    for (uint32_t i = 0; i < r.m_houseNumberSizeWidth && i < 4; i++)
        size |= static_cast<uint32_t>(field[i]) << (8 * i);
    if (size == 0) {
        AssertionFailed("OnBHouseNumberRange", 60);
        return 1;
    }
    return size;
}

void OnBHouseNumberRange::BuildSlotTable(
    const uint8_t* records, OnBFormatConfigSet& set, SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount])
{
    for (uint32_t i = 0; i < kSlotCount; i++)
        slots[i] = nullptr;
    const uint8_t* record = records;
    if (IsEndRecord(record))
        return;
    uint32_t slot = slotSkip(record, set);
    if (slot >= kSlotCount)
        return;
    slots[slot] = record;
    for (record += GetSize(record, set); !IsEndRecord(record); record += GetSize(record, set)) {
        const uint32_t skip = slotSkip(record, set);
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
        sum = g == 0 ? stored : sum + stored + 1;
        const uint8_t* records = group + 2;
        if (sum == key) {
            BuildSlotTable(records, set, slotSkip, slots);
            return true;
        }
        if (sum > key)
            break;
        const uint8_t* record = records;
        while (!IsEndRecord(record))
            record += GetSize(record, set);
        group = record + 1;
    }
    for (uint32_t i = 0; i < kSlotCount; i++)
        slots[i] = nullptr;
    return false;
}

void OnBHouseNumberRange::BuildSlotTableForRoadElement(const uint8_t* block, const uint8_t* roadElement,
    OnBFormatConfigSet& set, SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount])
{
    BuildSlotTable(block + OnBByteOrder::ReadU16(roadElement + 1), set, slotSkip, slots);
}
