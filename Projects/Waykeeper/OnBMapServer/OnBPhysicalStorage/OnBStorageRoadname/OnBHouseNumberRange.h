#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class OnBFormatConfigSet;

// The house-number records of a road element as the road-name block stores them.
//
// Record kinds: 1 when bit 0 of byte 0 is set (number-only short form), 2 when bit 1 is set
// (number-only long form), otherwise the stored kind field + 2 (keys 9, 11, 12; above 6 counts as
// 0): 3 a single alphanumeric number, 4 an alphanumeric range, 5 and 6 point addresses. A kind-1
// record whose byte 0 has the high nibble 0xF is the one-byte end record.
//
//   kind 1:  byte 0 bit 0 = 1, bit 1 side, bit 2 mixed, bit 3 ascending, bits 4-7 edge step (0..13;
//            14: the step is byte 3); byte 1 first number; byte 2 difference
//   kind 2:  byte 0 bit 1 = 1, bit 2 side, bit 3 mixed, bit 4 ascending, bits 5-7 edge step (0..6;
//            7: the step is byte 6); bytes 1-5 a 40-bit field: bits 0-19 first number, 20-39
//            difference
//   kinds 3-6: the head of OnBExtendedHouseNumberBase (length, step, flags), then
//     3: the number's text                                    (flag 0 side)
//     4: the pair (one byte of two nibbles when flag 2 is set, else position and length bytes),
//        the first text and the replacement text              (flag 0 side, 1 ascending, 3 mixed)
//     5, 6: u16 offset from point A, the u32 output id of a routing edge when flag 2 is set, the
//        first text, the second text when flag 1 is set       (flag 0 side)
// The difference is |last - first|, halved when the range is not mixed. Texts are UTF-8, each ended
// by a zero byte, and never read beyond the record's stored length.
//
// The slot skip of a record is its edge step (GetEdgeStep serves as the skip function of the
// road-name clusters' house-number data).
class OnBHouseNumberRange {
public:
    static const uint32_t kSlotCount = 256;
    static constexpr uint8_t kEndRecord = 0xF1;

    // The number of slots a record moves on (0: the same slot as the record before).
    typedef uint32_t (*SlotSkipFunction)(const uint8_t* record, OnBFormatConfigSet& set);

    static uint32_t GetKind(const uint8_t* record, OnBFormatConfigSet& set);
    static bool IsEndRecord(const uint8_t* record);
    // 1 for the end record; 3 or 4 for kind 1, 6 or 7 for kind 2 (with the step escape); else the
    // stored length (key 13 bytes at key 12 + key 10). A stored length of 0 is reported and counted
    // as 1, so a walk always moves on.
    static uint32_t GetSize(const uint8_t* record, OnBFormatConfigSet& set);

    // The common properties. Kinds without an ascending flag read as not ascending; kinds 3, 5 and
    // 6, which have no mixed flag, read as mixed.
    static bool IsLeftSide(const uint8_t* record, OnBFormatConfigSet& set);
    static bool IsMixed(const uint8_t* record, OnBFormatConfigSet& set);
    static bool IsAscending(const uint8_t* record, OnBFormatConfigSet& set);
    // The number of road elements from the previous record's element to this one's (0: the same).
    static uint32_t GetEdgeStep(const uint8_t* record, OnBFormatConfigSet& set);

    // Kinds 1 and 2; 0 for the other kinds.
    static uint32_t GetFirstNumber(const uint8_t* record, OnBFormatConfigSet& set);
    static uint32_t GetDifference(const uint8_t* record, OnBFormatConfigSet& set);

    // Text 0 and text 1 of kinds 3 to 6 (kind 4: the first text and the replacement; kinds 5, 6:
    // the two numbers); empty when the record has no such text.
    static ZtString GetText(const uint8_t* record, OnBFormatConfigSet& set, uint32_t index);
    static bool HasSecondText(const uint8_t* record, OnBFormatConfigSet& set);
    // Kind 4: the position and length of the part of the first text that the replacement takes.
    static bool GetPair(const uint8_t* record, OnBFormatConfigSet& set, uint32_t& position, uint32_t& length);
    // Kinds 5 and 6.
    static uint32_t GetOffsetFromPointA(const uint8_t* record, OnBFormatConfigSet& set);
    static bool GetRoutingEdge(const uint8_t* record, OnBFormatConfigSet& set, uint32_t& outputId);

    // Where the texts of kinds 3 to 6 start; 0 for other kinds.
    static uint32_t GetTextPosition(const uint8_t* record, OnBFormatConfigSet& set);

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
