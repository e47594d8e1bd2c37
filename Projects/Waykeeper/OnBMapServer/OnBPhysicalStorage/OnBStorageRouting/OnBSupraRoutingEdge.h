#pragma once

#include <cstdint>

// An edge record of a supra routing cluster (supraEdgeSize, 17 bytes):
//
//   0  node A: index in the node slots when near, in the far node ids when far     1  node B
//   2  bit 0 node A far, 1 node B far, then flags (Flag: bits 2-7 of byte 2, 0-5 of byte 3)
//   3  bit 6 length unit (0: 1 m, 1: 32 m), bit 7 zero
//   4  bit 0 zero, bits 1-3 octant at A, 4-6 octant at B, bit 7 stored length bit 16
//   5  stored length bits 8-15      6  stored length bits 0-7
//   7  bits 0-6 speed A to B, bit 7 direction flag of the first routing edge
//   8  bits 0-6 speed B to A, bit 7 direction flag of the last routing edge
//   9  u32 target id of the first routing edge      13  u32 target id of the last routing edge
//
// A length up to 131071 m is stored exactly, up to 4194272 m in 32 m units (the low 5 bits
// dropped).
class OnBSupraRoutingEdge {
public:
    // Bit n of the 16-bit word at byte 2.
    enum Flag {
        Train = 2,
        Ferry = 3,
        TollRoad = 4,
        Tunnel = 5,
        Motorway = 6,
        NotPaved = 7,
        SpecialCharge = 8,
        NotFullyDigitized = 9,
        ThroughTraffic = 10,
        Pedestrians = 11,
        TimeRestricted = 12,
        SeasonRestricted = 13,
    };
    static const uint32_t kLongestExactLength = 0x1FFFF;
    static const uint32_t kLongestLength = 0x3FFFE0;

    static uint32_t GetNodeA(const uint8_t* edge) { return edge[0]; }
    static uint32_t GetNodeB(const uint8_t* edge) { return edge[1]; }
    static bool IsNodeAFar(const uint8_t* edge) { return (edge[2] & 1) != 0; }
    static bool IsNodeBFar(const uint8_t* edge) { return (edge[2] & 2) != 0; }
    static bool GetFlag(const uint8_t* edge, Flag flag);
    static uint32_t GetLength(const uint8_t* edge);
    static uint32_t GetOctantA(const uint8_t* edge) { return (edge[4] >> 1) & 7; }
    static uint32_t GetOctantB(const uint8_t* edge) { return (edge[4] >> 4) & 7; }
    static uint32_t GetSpeedAtoB(const uint8_t* edge) { return edge[7] & 0x7F; }
    static uint32_t GetSpeedBtoA(const uint8_t* edge) { return edge[8] & 0x7F; }
    static bool GetFirstRoutingEdgeDirection(const uint8_t* edge) { return (edge[7] & 0x80) != 0; }
    static bool GetLastRoutingEdgeDirection(const uint8_t* edge) { return (edge[8] & 0x80) != 0; }
    static uint32_t GetFirstRoutingEdge(const uint8_t* edge);
    static uint32_t GetLastRoutingEdge(const uint8_t* edge);
};

// Writes the fields of a supra edge record; values that do not fit are reported to the assertion
// handler and stored cut to their field (a length beyond 4194272 m as the longest one).
class OnBSupraRoutingEdgeWriter {
public:
    static void SetNodeA(uint8_t* edge, bool far, uint32_t index);
    static void SetNodeB(uint8_t* edge, bool far, uint32_t index);
    static void SetFlag(uint8_t* edge, OnBSupraRoutingEdge::Flag flag, bool value);
    static void SetLength(uint8_t* edge, uint32_t metres);
    static void SetOctantA(uint8_t* edge, uint32_t octant);
    static void SetOctantB(uint8_t* edge, uint32_t octant);
    static void SetSpeedAtoB(uint8_t* edge, uint32_t speed);
    static void SetSpeedBtoA(uint8_t* edge, uint32_t speed);
    static void SetFirstRoutingEdge(uint8_t* edge, uint32_t id, bool direction);
    static void SetLastRoutingEdge(uint8_t* edge, uint32_t id, bool direction);
};
