#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"

#include <cstdint>

// An edge record of a routing cluster (routingEdgeSize bytes):
//
//   0-1  stored length bits 0-15        2  bits 0-6 speed A to B, bit 7 stored length bit 16
//   3    bits 0-6 speed B to A, bit 7 length unit (0: 1 m, 1: 16 m)
//   4    bits 0-2 octant at A, 3-5 octant at B, bit 6 node A far, bit 7 node B far
//   5    node A: index in the cluster's node list, or into its far node ids when far
//   6    node B, the same way
//   routingEdgeFlagsOffset and the byte after it: the flags below, bit n of the 16-bit word
//
// A length up to 131071 m is stored exactly, up to 2097136 m in 16 m units (the low 4 bits
// dropped). Speeds are stored as given (0-127). Values that do not fit are reported to the
// assertion handler and stored cut to their field.
class OnBRoutingEdge {
public:
    enum Flag {
        Train = 0,
        Ferry = 1,
        TollRoad = 2,
        Tunnel = 3,
        Motorway = 4,
        NotPaved = 5,
        SpecialCharge = 6,
        NotFullyDigitized = 7,
        ThroughTraffic = 8,
        Pedestrians = 9,
        TimeRestricted = 10,
        SeasonRestricted = 11,
        Urban = 12,
    };
    static const uint32_t kLongestExactLength = 0x1FFFF;
    static const uint32_t kLongestLength = 0x1FFFF0;

    static void SetLength(uint8_t* edge, uint32_t metres);
    static uint32_t GetLength(const uint8_t* edge);
    static void SetSpeedAtoB(uint8_t* edge, uint32_t speed);
    static void SetSpeedBtoA(uint8_t* edge, uint32_t speed);
    static uint32_t GetSpeedAtoB(const uint8_t* edge) { return edge[2] & 0x7F; }
    static uint32_t GetSpeedBtoA(const uint8_t* edge) { return edge[3] & 0x7F; }
    static void SetOctantA(uint8_t* edge, uint32_t octant);
    static void SetOctantB(uint8_t* edge, uint32_t octant);
    static uint32_t GetOctantA(const uint8_t* edge) { return edge[4] & 7; }
    static uint32_t GetOctantB(const uint8_t* edge) { return (edge[4] >> 3) & 7; }
    // index: in the node list when near, in the far node ids when far.
    static void SetNodeA(uint8_t* edge, bool far, uint32_t index);
    static void SetNodeB(uint8_t* edge, bool far, uint32_t index);
    static bool IsNodeAFar(const uint8_t* edge) { return (edge[4] & 0x40) != 0; }
    static bool IsNodeBFar(const uint8_t* edge) { return (edge[4] & 0x80) != 0; }
    static uint32_t GetNodeA(const uint8_t* edge) { return edge[5]; }
    static uint32_t GetNodeB(const uint8_t* edge) { return edge[6]; }
    // One bit, set or cleared in place: a bool always fits its field, so SetBitField had nothing to
    // check, and the calls were most of the cost (1.3 million in bench/region_compile at 10^5; with
    // the sub-edge flags the routing block 1926.7 -> 1850.9 M instructions, and inline, where the
    // flag is mostly a constant, 1807.0 -> 1761.1 M).
    static void SetFlag(uint8_t* edge, const OnBFormatConfigRouting& routing, Flag flag, bool value)
    {
        uint8_t& byte = edge[routing.m_routingEdgeFlagsOffset + flag / 8];
        const uint8_t bit = static_cast<uint8_t>(1u << (flag % 8));
        byte = value ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
    static bool GetFlag(const uint8_t* edge, const OnBFormatConfigRouting& routing, Flag flag);
};
