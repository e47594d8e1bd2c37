#pragma once

#include <cstdint>

// Speed limit extensions of a guidance sub-edge.
//
// Type 1, simple (simpleSpeedLimitSize bytes): byte 1 the limit.
// Type 2, extended: byte 1 bits 0-4 the record size (4, or 5 + 2P for kind 7), bits 5-7 P validity
// periods (kind 7 only); byte 2 bit 0 applies from A to B, bit 1 from B to A, bits 2-7 the kind;
// byte 3 the limit; for kind 7 byte 4 the day mask and from byte 5 per period its start and end in
// quarter hours since midnight.
//
// Values that do not fit are reported to the assertion handler and stored cut; period accesses on a
// record of another kind, or beyond P, are reported.
class OnBGuidanceSimpleSpeedLimit {
public:
    static uint32_t GetLimit(const uint8_t* extension) { return extension[1]; }
    static void SetLimit(uint8_t* extension, uint32_t limit);
};

class OnBGuidanceExtendedSpeedLimit {
public:
    static const uint32_t kTimedKind = 7;

    static uint32_t GetKind(const uint8_t* extension) { return extension[2] >> 2; }
    static bool AppliesAtoB(const uint8_t* extension) { return (extension[2] & 1) != 0; }
    static bool AppliesBtoA(const uint8_t* extension) { return (extension[2] & 2) != 0; }
    static uint32_t GetLimit(const uint8_t* extension) { return extension[3]; }
    static uint32_t GetDayMask(const uint8_t* extension);
    static uint32_t GetPeriodCount(const uint8_t* extension);
    static uint32_t GetPeriodStart(const uint8_t* extension, uint32_t p);
    static uint32_t GetPeriodEnd(const uint8_t* extension, uint32_t p);
    // 4 x hour + minute / 15.
    static uint32_t QuarterHours(uint32_t hour, uint32_t minute) { return 4 * hour + minute / 15; }
};

class OnBGuidanceExtendedSpeedLimitWriter {
public:
    static void SetKind(uint8_t* extension, uint32_t kind);
    static void SetDirections(uint8_t* extension, bool atoB, bool btoA);
    static void SetLimit(uint8_t* extension, uint32_t limit);
    static void SetDayMask(uint8_t* extension, uint32_t mask);
    // P below 8; also writes the size 5 + 2P.
    static void SetPeriodCount(uint8_t* extension, uint32_t count);
    static void SetPeriod(uint8_t* extension, uint32_t p, uint32_t start, uint32_t end);
};
