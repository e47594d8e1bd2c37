#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// Writes the header and the tables before the edge records of a routing cluster (the layout is in
// OnBRoutingCluster), into a zeroed buffer. The node count and the form go first: the positions of
// the required cluster ids and of the exceptions follow from the node table, and the exceptions'
// from the required cluster count. Values that do not fit are reported and stored cut to the field;
// an index at or beyond its count is reported and stores nothing.
class OnBRoutingClusterWriter {
public:
    static void SetNodeOffsetForm(uint8_t* cluster, uint32_t form);
    // At most 0x7FFF; bit 15 (the form) is kept.
    static void SetEdgeOffset(uint8_t* cluster, uint32_t offset);
    static void SetEdgeCount(uint8_t* cluster, uint32_t count);
    static void SetFarNodeCount(uint8_t* cluster, uint32_t count);
    static void SetNodeCount(uint8_t* cluster, uint32_t count);
    static void SetCountryCode(uint8_t* cluster, uint32_t code);
    static void SetEdgeSummary(uint8_t* cluster, uint32_t bits);
    static void SetRestrictionSummary(uint8_t* cluster, uint32_t bits);
    static void SetDefaultMinimumMapLayer(uint8_t* cluster, uint32_t layer);
    // Returns 3R, the bytes of the required cluster ids.
    static uint32_t SetRequiredClusterCount(uint8_t* cluster, uint32_t count);
    // (layer << 21) | cluster number, 24 bits.
    static void SetRequiredClusterId(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    // Returns X + ceil(X/2), the bytes of the exceptions. A header shorter than 11 bytes has no room
    // for the count: X must be 0 then.
    static uint32_t SetExceptionCount(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count);
    static void SetException(
        uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t k, uint32_t edgeIndex, uint32_t layer);
    static void SetFarNodeId(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f, uint32_t id);
};
