#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include <cstdint>

class OnBFormatConfigRouting;

// The supra routing cluster index: u32 N, then from supraClusterIndexHeaderSize N records of
// supraClusterIndexEntrySize bytes in the order the clusters were written: i32 left, bottom, right,
// top (the database's order), u32 supra cluster id (number | 0xC00000), u32 cluster offset, u32
// stored size. A record index at or beyond N is reported to the assertion handler.
class OnBSupraRoutingClusterIndex {
public:
    static uint32_t GetCount(const uint8_t* index);
    static void SetCount(uint8_t* index, uint32_t count);
    static uint32_t GetSize(const uint8_t* index, const OnBFormatConfigRouting& routing);
    // rect as (left, top, right, bottom); stored with its second and fourth values exchanged.
    static void SetRecord(uint8_t* index, const OnBFormatConfigRouting& routing, uint32_t j, const BoundingRect& rect,
        uint32_t id, uint32_t offset, uint32_t size);
    static void GetRecord(const uint8_t* index, const OnBFormatConfigRouting& routing, uint32_t j, BoundingRect& rect,
        uint32_t& id, uint32_t& offset, uint32_t& size);
};
