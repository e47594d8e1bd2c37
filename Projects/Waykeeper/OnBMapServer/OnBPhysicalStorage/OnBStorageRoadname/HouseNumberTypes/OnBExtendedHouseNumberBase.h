#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The head of the house-number records of kinds 3 to 6 (point addresses and alphanumeric numbers).
// Its places come from the road-name keys 9 to 13: the kind field (key 9 bits at shift key 11 of
// byte key 12), the record length (key 13 bytes behind the key-10-byte kind part), then the edge
// step (one byte) and, for kinds that use more than three flags, the byte of flags 3 to 10.
// Extended flags 0 to 2 are the bits of the kind byte above the kind field.
//
// With the road-name values (3, 1, 2, 0, 1): byte 0 kind and flags 0-2, byte 1 length, byte 2 step,
// byte 3 flags 3-10; the data starts at byte 3, or at byte 4 behind the flag byte.
class OnBExtendedHouseNumberBase {
public:
    static constexpr uint32_t kFlagCount = 11;

    static uint32_t GetLengthPosition(OnBFormatConfigSet& set);
    static uint32_t GetEdgeStepPosition(OnBFormatConfigSet& set);
    static uint32_t GetFlagBytePosition(OnBFormatConfigSet& set);
    // Where the record's data starts: behind the step, or behind the flag byte when the kind uses
    // flags 3 to 10.
    static uint32_t GetDataPosition(OnBFormatConfigSet& set, bool usesFlagByte);
    // Byte position and bit of flag i; false (reported) for a flag beyond 10 or one that does not
    // fit the kind byte.
    static bool LocateFlag(OnBFormatConfigSet& set, uint32_t flag, uint32_t& position, uint32_t& bit);

    static bool GetFlag(const uint8_t* record, OnBFormatConfigSet& set, uint32_t flag);
    static uint32_t GetLength(const uint8_t* record, OnBFormatConfigSet& set);
    static uint32_t GetEdgeStep(const uint8_t* record, OnBFormatConfigSet& set);
};
