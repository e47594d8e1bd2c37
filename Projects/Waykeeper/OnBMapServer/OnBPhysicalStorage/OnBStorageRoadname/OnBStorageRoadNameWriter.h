#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The bit-packed entries of road-name records (the reader is OnBStorageRoadName):
//
// - part flags (byte 0 of a record): bit 0 alternate names, 1 route numbers, 2 signposts, 3 exit
//   number, 4 additional information; one u16 offset per set flag follows byte 1, in bit order;
// - route-number type entry (key 33 bytes): bits 0-2 the type, bit 5 set when the number has a
//   compass direction, bits 6-7 that direction (0 to 3);
// - signpost text attribute (key 34 bytes): bit 0 the text-type flag, then key 133 bits of signpost
//   type and key 134 bits of subtype;
// - signpost head (key 132 bytes, a little-endian word): bit 0 another signpost follows, bit 1 the
//   direction, bit 2 a from-edge lies outside the cluster (4-byte from-edges), bit 3 the two-byte
//   text range follows, bits 4 up: key 140 bits of from-edge count.
//
// Each setter reads its fields back; a value that does not fit its field, and a difference, are
// reported to the assertion handler (source: this class).
class OnBStorageRoadNameWriter {
public:
    enum Part {
        kAlternateNames = 0,
        kRouteNumbers = 1,
        kSignposts = 2,
        kExitNumber = 3,
        kAdditionalInfo = 4,
        kPartCount
    };
    // A route number without compass direction.
    static constexpr uint32_t kNoCompassDirection = 4;

    static void SetRouteNumberType(uint8_t* entry, OnBFormatConfigSet& set, uint32_t type, uint32_t compassDirection);
    static void SetSignpostAttribute(
        uint8_t* entry, OnBFormatConfigSet& set, bool textType, uint32_t signpostType, uint32_t signpostSubtype);
    static void SetSignpostHead(
        uint8_t* head, OnBFormatConfigSet& set, bool more, bool direction, bool outside, bool longRange);
    static void SetSignpostFromEdgeCount(uint8_t* head, OnBFormatConfigSet& set, uint32_t count);
};
