#pragma once

#include <cstdint>

class OnBFormatConfigGuidance;

// A sub-edge record of a guidance edge: a polyline from a start point through n intermediate
// points to an end point, with the attributes of its guidance edge.
//
//   0  bit 0 start point is node A (none stored), bit 1 end point is node B (none stored), bit 2
//      enhanced geometry, bits 3-5 road class, bits 6-7 lane category
//   1  bit 0 intersection internal, 1 passage allowed, 2 ramp, 3 roundabout, 4 plural junction,
//      5 urban, 6 enclosed traffic area, 7 extensions follow
//   2  n intermediate points
//   subEdgeHeaderSize: n steps of intermediatePointSize bytes (i8 x, i8 y in units of A, each from
//      the point before, the first from the start point)
//   then the start point's x and y offset (C bytes: u16 each, i32 each in a wide cluster) unless
//      bit 0, then the end point's unless bit 1
//   then a u16 extension block size when extensions follow and the sub-edge is not the last of its
//      edge, and the extension records (OnBGuidanceSubEdgeExtension) from X, the extension offset.
//
// The last sub-edge of an edge has no block size: its extensions are measured by walking them.
// Accesses that the flags rule out, and values that do not fit, are reported to the assertion
// handler; values are stored cut.
class OnBGuidanceSubEdge {
public:
    enum Flag {
        StartIsNodeA = 0,
        EndIsNodeB = 1,
        EnhancedGeometry = 2,
        IntersectionInternal = 8,
        PassageAllowed = 9,
        Ramp = 10,
        Roundabout = 11,
        PluralJunction = 12,
        Urban = 13,
        EnclosedTrafficArea = 14,
        HasExtensions = 15,
    };

    static bool GetFlag(const uint8_t* subEdge, Flag flag) { return ((subEdge[flag / 8] >> (flag % 8)) & 1) != 0; }
    static uint32_t GetRoadClass(const uint8_t* subEdge) { return (subEdge[0] >> 3) & 7; }
    static uint32_t GetLaneCategory(const uint8_t* subEdge) { return subEdge[0] >> 6; }
    static uint32_t GetPointCount(const uint8_t* subEdge) { return subEdge[2]; }
    static void GetStep(
        const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, uint32_t k, int32_t& dx, int32_t& dy);
    static void GetStart(
        const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t& x, int64_t& y);
    static void GetEnd(
        const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t& x, int64_t& y);
    // X: the offset of the extensions (after the block size field when there is one).
    static uint32_t GetExtensionOffset(
        const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last);
    static uint32_t GetSize(const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last);
    // Null when no extension follows (or the first one has no type).
    static const uint8_t* GetFirstExtension(
        const uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last);
    // Null when the given one is the last of the chain (or the next one has no type).
    static const uint8_t* GetNextExtension(const uint8_t* extension, const OnBFormatConfigGuidance& guidance);
};

class OnBGuidanceSubEdgeWriter {
public:
    // One bit in place, as OnBRoutingEdge::SetFlag: nothing to check for a bool.
    static void SetFlag(uint8_t* subEdge, OnBGuidanceSubEdge::Flag flag, bool value)
    {
        uint8_t& byte = subEdge[flag / 8];
        const uint8_t bit = static_cast<uint8_t>(1u << (flag % 8));
        byte = value ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
    static void SetRoadClass(uint8_t* subEdge, uint32_t roadClass);
    static void SetLaneCategory(uint8_t* subEdge, uint32_t category);
    static void SetPointCount(uint8_t* subEdge, uint32_t count);
    // k at most 255; the steps are signed bytes.
    static void SetStep(uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, uint32_t k, int32_t dx, int32_t dy);
    // After the points and bit 0 (the start) and bit 1 (the end).
    static void SetStart(uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t x, int64_t y);
    static void SetEnd(uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, int64_t x, int64_t y);
    // Where the next extension record goes: after the last one written (whose chain bit it sets),
    // or at X (setting byte 1 bit 7 first). lastExtension is null before the first one.
    static uint8_t* AppendExtension(
        uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last, uint8_t* lastExtension);
    // Ends the chain at the last extension and, unless the sub-edge is the last of its edge, writes
    // the block size; without extensions clears byte 1 bit 7.
    static void FinishExtensions(
        uint8_t* subEdge, const OnBFormatConfigGuidance& guidance, bool wide, bool last, uint8_t* lastExtension);
};
