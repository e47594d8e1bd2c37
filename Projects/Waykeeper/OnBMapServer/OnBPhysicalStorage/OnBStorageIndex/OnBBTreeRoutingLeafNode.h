#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// A leaf of the routing B*-tree: u32 entry count n, then from routingBTreeNodeHeaderSize n entries
// of routingBTreeEntrySize bytes (OnBBTreeRoutingEntry) in ascending key order, at most
// (8192 - 4) / 22 = 372 of them. An entry index at or beyond n is reported to the assertion handler.
class OnBBTreeRoutingLeafNode {
public:
    static uint32_t GetCount(const uint8_t* node);
    static void SetCount(uint8_t* node, uint32_t count);
    static uint32_t GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing);
    static const uint8_t* GetEntry(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint8_t* GetEntry(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
};

// An entry of a routing B*-tree leaf (22 bytes):
//
//   0   u32 bits 0-23 key = cluster id; bit 24 routing cluster compressed, 25 guidance cluster
//       compressed, 26 road-name cluster compressed
//   4   u32 routing cluster offset      8   u16 its stored size
//   10  u32 guidance cluster offset     14  u16 its stored size
//   16  u32 road-name cluster offset    20  u16 its stored size
//
// A value that does not fit its field is reported and stored cut; key and flags keep each other.
class OnBBTreeRoutingEntry {
public:
    static void SetKey(uint8_t* entry, uint32_t key);
    // Pass 1 keeps its placeholder in the routing offset.
    static void SetRoutingCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed);
    static void SetGuidanceCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed);
    static void SetRoadNameCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed);

    static uint32_t GetKey(const uint8_t* entry);
    static uint32_t GetRoutingOffset(const uint8_t* entry);
    static uint32_t GetRoutingSize(const uint8_t* entry);
    static bool IsRoutingCompressed(const uint8_t* entry) { return (entry[3] & 0x01) != 0; }
    static uint32_t GetGuidanceOffset(const uint8_t* entry);
    static uint32_t GetGuidanceSize(const uint8_t* entry);
    static bool IsGuidanceCompressed(const uint8_t* entry) { return (entry[3] & 0x02) != 0; }
    static uint32_t GetRoadNameOffset(const uint8_t* entry);
    static uint32_t GetRoadNameSize(const uint8_t* entry);
    static bool IsRoadNameCompressed(const uint8_t* entry) { return (entry[3] & 0x04) != 0; }
};
