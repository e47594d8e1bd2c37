#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// A supra routing cluster of the routing block (sizes from the routing parameters):
//
//   0  u8 E edge slots   1  u8 N node slots   2  u8 F far node ids
//   3  u8 edge summary (bit 0 trains, 1 ferries, 2 toll roads, 3 tunnels, 4 motorways, 5 unpaved,
//      6 special charge, 7 not fully digitized)   4  bit 0 time, bit 1 season restricted   5  zero
//   supraClusterHeaderSize: E u16 edge record offsets, N u16 node record offsets (0: empty slot),
//      F u32 far node ids, then the edge records (OnBSupraRoutingEdge) one after the other and the
//      node records (OnBSupraRoutingNode) one after the other.
//
// Slot indexes at or beyond their count are reported to the assertion handler and give 0.
class OnBSupraRoutingCluster {
public:
    static uint32_t GetEdgeSlotCount(const uint8_t* cluster) { return cluster[0]; }
    static uint32_t GetNodeSlotCount(const uint8_t* cluster) { return cluster[1]; }
    static uint32_t GetFarNodeCount(const uint8_t* cluster) { return cluster[2]; }
    static uint32_t GetEdgeSummary(const uint8_t* cluster) { return cluster[3]; }
    static uint32_t GetRestrictionSummary(const uint8_t* cluster) { return cluster[4]; }
    // 0 for an empty slot.
    static uint32_t GetEdgeOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetNodeOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetFarNodeId(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f);
    // Where the first edge record goes: after the header and the three tables.
    static uint32_t GetFirstRecordOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing);
};

// Writes a supra routing cluster's header and tables into a zeroed buffer. The slot counts go first
// (the tables' positions follow from them). Values that do not fit are reported and stored cut.
class OnBSupraRoutingClusterWriter {
public:
    // Each zeroes its offset table.
    static void SetEdgeSlotCount(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count);
    static void SetNodeSlotCount(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count);
    static void SetFarNodeCount(uint8_t* cluster, uint32_t count);
    static void SetFarNodeId(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f, uint32_t id);
    static void SetEdgeSummary(uint8_t* cluster, uint32_t bits);
    static void SetRestrictionSummary(uint8_t* cluster, uint32_t bits);
    // The position of edge record i, recorded as its offset: 17 bytes (supraEdgeSize) after the last
    // recorded edge before it, or the first record position when there is none.
    static uint8_t* GetEdgeRecord(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    static void SetNodeOffset(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, const uint8_t* node);
};
