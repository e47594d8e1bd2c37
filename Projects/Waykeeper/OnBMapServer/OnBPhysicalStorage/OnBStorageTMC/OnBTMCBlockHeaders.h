#pragma once

#include <cstdint>

// The block kind byte that opens every TMC block.
namespace OnBStandardBlockUnitWriter {
const uint8_t kLocationBlock = 0;
const uint8_t kAreaBlock = 1;
// A block is at most this long.
const uint32_t kMaxBlockSize = 65535;
} // namespace OnBStandardBlockUnitWriter

// The element types of a location block's header entries, with the next and previous offsets an
// entry starts with before the block assembly adjusts them.
class TMCHeaderElement {
public:
    enum Type : uint8_t {
        kInside = 0,
        kFirstOfChain = 1,
        kLastOfChain = 2,
        kSingle = 3,
        kOutsideArea = 4,
        kContinuation = 5,
        kPartEnd = 6,
    };

    // Another type is reported and treated as kInside.
    explicit TMCHeaderElement(uint32_t type);

    Type GetType() const { return m_type; }
    int32_t GetInitialNext() const;
    int32_t GetInitialPrevious() const;
    // Types 4..6 are 2-byte reference elements; the others location element values.
    bool IsReference() const { return (m_type & 4) != 0; }

private:
    Type m_type;
};

// Location header entry, 5 bytes: a 24-bit word with the type (bits 0..2), the signed 11-bit next
// offset (bits 3..13) and the signed 10-bit previous offset (bits 14..23), then the u16 offset of
// the element record from the start of the block. Every setter reads its field back.
class OnBLocationElementHeaderWriter {
public:
    static constexpr uint32_t kSize = 5;
    // Offsets outside -1024..1023 (next) and -512..511 (previous) are reported and masked.
    static void Write(uint8_t* entry, uint32_t type, int32_t next, int32_t previous, uint32_t recordOffset);
    static void SetRecordOffset(uint8_t* entry, uint32_t recordOffset);
    static uint32_t GetType(const uint8_t* entry);
    static int32_t GetNext(const uint8_t* entry);
    static int32_t GetPrevious(const uint8_t* entry);
    static uint32_t GetRecordOffset(const uint8_t* entry);
};

// Area header entry, 3 bytes: type in bits 0..2 of byte 0 (always 0), u16 record offset.
class OnBAreaElementHeaderWriter {
public:
    static constexpr uint32_t kSize = 3;
    static void Write(uint8_t* entry, uint32_t type, uint32_t recordOffset);
    static uint32_t GetType(const uint8_t* entry) { return entry[0] & 7; }
    static uint32_t GetRecordOffset(const uint8_t* entry);
};

// A reference element: the u16 code of the location it stands for.
class OnBLocationElementReferenceWriter {
public:
    static constexpr uint32_t kSize = 2;
    static void Write(uint8_t* element, uint32_t locationCode);
    static uint32_t GetLocationCode(const uint8_t* element);
};

// The u24 key of a routing cluster in a location block's cluster array: bits 21..23 layer,
// bits 0..18 cluster number.
namespace TMCClusterKey {
// From a routing edge's target id (layer bits 29..31, cluster bits 8..26).
uint32_t FromRoutingEdgeTarget(uint32_t targetId);
// From a supra routing edge's target id: its bits 8..31 with bits 19 and 20 cleared.
uint32_t FromSupraRoutingEdgeTarget(uint32_t targetId);
} // namespace TMCClusterKey
