#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The house-number records of a road element as the road-name block stores them. The record
// accessors follow the road-name keys 9..13 of the format configuration: kind 1 when bit 0 of
// byte 0 is set, kind 2 when bit 1 is set, otherwise the stored kind field + 2 (above 6 counts as
// 0); a kind-1 record whose byte 0 has the high nibble 0xF is the one-byte end record. The slot
// skip of a record belongs to the road-name exporter's layout, which hands it in.
class OnBHouseNumberRange {
public:
    static const uint32_t kSlotCount = 256;

    // The number of slots a record moves on (0: the same slot as the record before).
    typedef uint32_t (*SlotSkipFunction)(const uint8_t* record, OnBFormatConfigSet& set);

    static uint32_t GetKind(const uint8_t* record, OnBFormatConfigSet& set);
    static bool IsEndRecord(const uint8_t* record);
    // 1 for the end record, else the size field (key 13 bytes at key 12 + key 10); a size of 0 is
    // reported and counted as 1, so a walk always moves on.
    static uint32_t GetSize(const uint8_t* record, OnBFormatConfigSet& set);

    // Fills the 256 slots (null: empty) from the records starting at records, up to the end record
    // or slot 256.
    static void BuildSlotTable(
        const uint8_t* records, OnBFormatConfigSet& set, SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount]);
    // The group of key in a house-number block (u16 group count, groups of a difference-coded u16
    // key, records and the end record): false when there is none; else its slot table.
    static bool LookupGroup(const uint8_t* block, uint32_t key, OnBFormatConfigSet& set, SlotSkipFunction slotSkip,
        const uint8_t* slots[kSlotCount]);
    // A road element's records, at the block offset in its bytes 1-2.
    static void BuildSlotTableForRoadElement(const uint8_t* block, const uint8_t* roadElement, OnBFormatConfigSet& set,
        SlotSkipFunction slotSkip, const uint8_t* slots[kSlotCount]);
};
