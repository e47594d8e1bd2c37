#pragma once

#include <cstdint>

class OnBFormatConfigGuidance;

// The lane connectivity of a guidance sub-edge (extension type 3); G successor groups, C lane
// connections, T successor ids in all:
//
//   1  u16 record size: laneConnectivityHeaderSize + G + 4T + laneConnectionSize x C
//   3  u16 lane mask A to B     5  u16 lane mask B to A     7  u8 C     8  u8 G
//   laneConnectivityHeaderSize: G cumulative successor counts (group g: successors of groups 0..g)
//   then T u32 successor target ids, group after group, then C connection items of 2 bytes:
//      byte 0 bit 0 leads to node B (else node A), bit 1 bits 4-7 hold a group index (else the
//      single successor's index among the target node's meeting edges), bit 2 the to-lane is not
//      valid, bit 3 passenger cars not allowed, bits 4-7 the group or meeting edge index;
//      byte 1 bits 0-3 from-lane, bits 4-7 to-lane (turn direction when not valid)
//
// Values that do not fit and indexes beyond their count are reported to the assertion handler;
// values are stored cut.
class OnBGuidanceLaneConnectivity {
public:
    struct Connection {
        bool m_toNodeB = false;
        bool m_group = false;
        bool m_toLaneInvalid = false;
        bool m_passengerCarNotAllowed = false;
        uint32_t m_index = 0; // group index or meeting edge index
        uint32_t m_fromLane = 0;
        uint32_t m_toLane = 0; // the turn direction when the to-lane is not valid
    };

    static uint32_t GetSize(const uint8_t* extension);
    static uint32_t GetMaskAtoB(const uint8_t* extension);
    static uint32_t GetMaskBtoA(const uint8_t* extension);
    static uint32_t GetConnectionCount(const uint8_t* extension) { return extension[7]; }
    static uint32_t GetGroupCount(const uint8_t* extension) { return extension[8]; }
    static uint32_t GetSuccessorCount(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g);
    static uint32_t GetSuccessor(
        const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t k);
    static Connection GetConnection(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t c);

    // Successors of groups 0 .. g (0 for g < 0).
    static uint32_t GetCumulativeCount(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, int32_t g);
};

class OnBGuidanceLaneConnectivityWriter {
public:
    static void SetMasks(uint8_t* extension, uint32_t atoB, uint32_t btoA);
    static void SetConnectionCount(uint8_t* extension, uint32_t count);
    // Without groups this also writes the record size.
    static void SetGroupCount(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count);
    // count > 0, groups in order; the last group also writes the record size.
    static void SetSuccessorCount(
        uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t count);
    static void SetSuccessor(
        uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t k, uint32_t id);
    // After every group.
    static void SetConnection(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t c,
        const OnBGuidanceLaneConnectivity::Connection& connection);
};
