#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// A node record of a supra routing cluster:
//
//   0  bits 0-4 A, near supra edges (0-31)
//   1  bits 0-4 B, far supra edges (0-31); bit 5 set: extended connection matrix
//   supraNodeHeaderSize: A bytes, the near edges' slot indexes; B u32 target ids of the far edges;
//      A + B u32 routing edge ids, one per meeting supra edge in meeting order (bit 27: the direction
//      flag of the routing edge by which the supra edge leaves or enters the node)
//   then the connection matrix: simple (A + B rows of 1 byte for up to 8 edges, else u32) or
//      extended (OnBSupraExtConnectionMatrix)
//
// Counts and indexes out of range, a matrix access of the wrong kind and an id that does not read
// back are reported to the assertion handler; values are stored cut to their field.
class OnBSupraRoutingNode {
public:
    static uint32_t GetNearCount(const uint8_t* node) { return node[0] & 0x1F; }
    static uint32_t GetFarCount(const uint8_t* node) { return node[1] & 0x1F; }
    static bool IsExtended(const uint8_t* node) { return (node[1] & 0x20) != 0; }
    static uint32_t GetNearEdge(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetFarEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetRoutingEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetMatrixOffset(const uint8_t* node, const OnBFormatConfigRouting& routing);
    static uint32_t SimpleRowWidth(uint32_t edges) { return edges <= 8 ? 1 : 4; }
    static uint32_t GetSimpleRow(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r);
    // Through the simple matrix, or the last path of the extended one.
    static uint32_t GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing);
};

class OnBSupraRoutingNodeWriter {
public:
    static void SetCounts(uint8_t* node, uint32_t nearEdges, uint32_t farEdges);
    static void SetExtended(uint8_t* node, bool extended);
    static void SetNearEdge(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t slot);
    static void SetFarEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    static void SetRoutingEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    // The row's low bits for the row width.
    static void SetSimpleRow(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r, uint32_t row);
};
