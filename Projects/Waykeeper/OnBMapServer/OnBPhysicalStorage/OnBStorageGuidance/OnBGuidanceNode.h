#pragma once

#include <cstdint>

// A node record of a guidance cluster: byte 0 bits 0-3 the manoeuvre, bits 4-7 the source edge
// index; then the x and the y offset of the node's position from the cluster's (x0, y0) in units
// of its coordinate step, u16 each (OnBGuidanceNode) or i32 each in a wide cluster
// (OnBGuidanceNodeWide). A node outside the cluster's rectangle keeps offsets 0. Values that do not
// fit are reported to the assertion handler and stored cut.
class OnBGuidanceNode {
public:
    static uint32_t GetManoeuvre(const uint8_t* node) { return node[0] & 0x0F; }
    static uint32_t GetSourceEdgeIndex(const uint8_t* node) { return node[0] >> 4; }
    static uint32_t GetXOffset(const uint8_t* node);
    static uint32_t GetYOffset(const uint8_t* node);
    static void SetManoeuvre(uint8_t* node, uint32_t manoeuvre);
    static void SetSourceEdgeIndex(uint8_t* node, uint32_t index);
    static void SetOffsets(uint8_t* node, int64_t x, int64_t y);
};

class OnBGuidanceNodeWide {
public:
    static int32_t GetXOffset(const uint8_t* node);
    static int32_t GetYOffset(const uint8_t* node);
    static void SetOffsets(uint8_t* node, int64_t x, int64_t y);
};
