#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// A node record of a routing cluster (OnBRoutingCluster):
//
//   0  bits 4-7 near edges, bits 0-3 far edges (each 0-15)
//   1  bit 7 traffic light, bits 5-6 connection matrix type (0 none, 1 simple), bit 4 zero,
//      bits 0-3 supra edges (0-15)
//   routingNodeHeaderSize: one byte per near edge (its index in the cluster's edge list), a u32
//      target id per far edge, a u32 supra edge id per supra edge (bit 27 set when the node is the
//      end node of the supra edge's first routing edge), then for type 1 the simple matrix: one row
//      per near, far and supra edge, 1 byte wide for up to 8 rows, 3 bytes up to 24, else 4.
//
// Values that do not fit their field, indexes at or beyond their count, a matrix access on a node
// without a simple matrix and a supra edge id that does not read back are reported to the assertion
// handler; a value is stored cut to its field, an index out of range stores nothing and reads 0.
class OnBRoutingNode {
public:
    static uint32_t GetNearCount(const uint8_t* node) { return node[0] >> 4; }
    static uint32_t GetFarCount(const uint8_t* node) { return node[0] & 0x0F; }
    static bool HasTrafficLight(const uint8_t* node) { return (node[1] & 0x80) != 0; }
    static uint32_t GetMatrixType(const uint8_t* node) { return (node[1] >> 5) & 3; }
    static uint32_t GetSupraCount(const uint8_t* node) { return node[1] & 0x0F; }
    // The rows (and columns) of the simple matrix: near + far + supra.
    static uint32_t GetMatrixRowCount(const uint8_t* node);
    static uint32_t MatrixRowWidth(uint32_t rows);
    // Header, edge references, supra edge ids and, for type 1, the matrix.
    static uint32_t GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing);

    static uint32_t GetNearEdge(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetFarEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    static uint32_t GetSupraEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i);
    // Offset of the matrix from the node start.
    static uint32_t GetMatrixOffset(const uint8_t* node, const OnBFormatConfigRouting& routing);
    static uint32_t GetMatrixRow(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r);

    static void SetCounts(uint8_t* node, uint32_t nearEdges, uint32_t farEdges);
    static void SetTrafficLight(uint8_t* node, bool trafficLight);
    static void SetMatrixType(uint8_t* node, uint32_t type);
    static void SetSupraCount(uint8_t* node, uint32_t count);
    static void SetNearEdge(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t edgeIndex);
    static void SetFarEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    static void SetSupraEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    // Stores the row's low bits for the row width (a bit c stands for column c).
    static void SetMatrixRow(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r, uint32_t row);
};
