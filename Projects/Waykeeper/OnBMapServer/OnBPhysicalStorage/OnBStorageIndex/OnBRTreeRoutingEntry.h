#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include <cstdint>

// An entry of a routing R-tree leaf (32 bytes):
//
//   0   i32 left, top, right, bottom of the routing cluster's rectangle
//   16  u32 bits 0-23 cluster id ((layer << 21) | cluster number); bit 24 routing cluster
//       compressed, 25 guidance cluster compressed, 26 zero, 27 the cluster has additional clusters
//       for routing
//   20  u32 routing cluster offset      24  u16 its stored size
//   26  u32 guidance cluster offset     30  u16 its stored size
//
// Every setter reads its field back; a value that does not fit (and so reads back otherwise) is
// reported to the assertion handler and stored cut. The id and the flags keep each other's bits.
class OnBRTreeRoutingEntry {
public:
    static void SetRect(uint8_t* entry, const BoundingRect& rect);
    static void SetClusterId(uint8_t* entry, uint32_t id);
    static void SetRoutingCompressed(uint8_t* entry, bool compressed);
    static void SetGuidanceCompressed(uint8_t* entry, bool compressed);
    static void SetHasAdditionalClusters(uint8_t* entry, bool has);
    static void SetRoutingCluster(uint8_t* entry, uint32_t offset, uint32_t size);
    static void SetGuidanceCluster(uint8_t* entry, uint32_t offset, uint32_t size);

    static BoundingRect GetRect(const uint8_t* entry);
    static uint32_t GetClusterId(const uint8_t* entry);
    static bool IsRoutingCompressed(const uint8_t* entry) { return (entry[19] & 0x01) != 0; }
    static bool IsGuidanceCompressed(const uint8_t* entry) { return (entry[19] & 0x02) != 0; }
    static bool HasAdditionalClusters(const uint8_t* entry) { return (entry[19] & 0x08) != 0; }
    static uint32_t GetRoutingOffset(const uint8_t* entry);
    static uint32_t GetRoutingSize(const uint8_t* entry);
    static uint32_t GetGuidanceOffset(const uint8_t* entry);
    static uint32_t GetGuidanceSize(const uint8_t* entry);
};
