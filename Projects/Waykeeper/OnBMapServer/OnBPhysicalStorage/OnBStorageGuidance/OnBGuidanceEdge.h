#pragma once

#include <cstdint>

class OnBFormatConfigGuidance;

// An edge record of a guidance cluster:
//
//   0  bits 0-2 drawing category, bit 3 U-turn possible, bits 4-5 opposite lane reference (0 none,
//      1 one byte: the opposite edge's index in this cluster, 2 four bytes: its target id, 3
//      invalid), bit 6 clone reference present, bit 7 explicit header length (byte 2 holds it and
//      every following field moves one byte on; never written here)
//   1  S, sub-edges
//   2  the opposite lane reference (0, 1 or 4 bytes), then the clone's target id (4 bytes)
//   H  the S sub-edge records (OnBGuidanceSubEdge), each right after the previous one
//
// Accesses the bits rule out and values that do not fit are reported to the assertion handler;
// values are stored cut, and every write is read back.
class OnBGuidanceEdge {
public:
    static uint32_t GetDrawingCategory(const uint8_t* edge) { return edge[0] & 7; }
    static bool IsUTurnPossible(const uint8_t* edge) { return (edge[0] & 0x08) != 0; }
    static uint32_t GetOppositeLaneKind(const uint8_t* edge) { return (edge[0] >> 4) & 3; }
    static bool HasClone(const uint8_t* edge) { return (edge[0] & 0x40) != 0; }
    static bool HasExplicitHeaderLength(const uint8_t* edge) { return (edge[0] & 0x80) != 0; }
    static uint32_t GetSubEdgeCount(const uint8_t* edge) { return edge[1]; }
    // H: byte 2 with bit 7, else the fixed part, the opposite lane reference and the clone id.
    static uint32_t GetHeaderLength(const uint8_t* edge, const OnBFormatConfigGuidance& guidance);
    static uint32_t GetOppositeLaneIndex(const uint8_t* edge);
    static uint32_t GetOppositeLaneTargetId(const uint8_t* edge);
    static uint32_t GetCloneTargetId(const uint8_t* edge);
    // Sub-edge k (k < S), walking the ones before it; null beyond S.
    static const uint8_t* GetSubEdge(
        const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide, uint32_t k);
    // The sub-edge after previous (the one of index previousIndex), the first one for null; null
    // after the last.
    static const uint8_t* GetNextSubEdge(const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide,
        const uint8_t* previous, uint32_t previousIndex);
    // H plus the sizes of its S sub-edges.
    static uint32_t GetSize(const uint8_t* edge, const OnBFormatConfigGuidance& guidance, bool wide);
};

class OnBGuidanceEdgeWriter {
public:
    static void SetDrawingCategory(uint8_t* edge, uint32_t category);
    static void SetUTurnPossible(uint8_t* edge, bool possible);
    static void SetSubEdgeCount(uint8_t* edge, uint32_t count);
    // Kind 1 with the index, kind 2 with the target id; before the clone.
    static void SetOppositeLaneIndex(uint8_t* edge, uint32_t index);
    static void SetOppositeLaneTargetId(uint8_t* edge, uint32_t id);
    static void SetCloneTargetId(uint8_t* edge, uint32_t id);
};
