#pragma once

#include <cstdint>

class OnBFormatConfigRouting;

// The extended connection matrix of a supra node, at D (offsets from D; H = meeting supra edges):
//
//   0  u8 C routing clusters      1  u8 P routing edge references
//   extConnectionMatrixHeaderSize: C 24-bit cluster ids ((layer << 21) | cluster number), then P
//      references of 2 bytes (byte 0 bits 0-6 cluster index, bit 7 direction flag; byte 1 the
//      edge's index in its cluster)
//   then H x H bytes: the path from meeting edge f to meeting edge t at f * H + t, 255 for none
//   then Q u16 path offsets from D, then the paths: u16 length (m), u8 average speed, u8 edge count
//      K, and from supraPathHeaderSize K reference indexes. Path 0 follows the offsets, every
//      other path the one before it.
//
// A reference decodes to the routing edge's target id, (cluster id << 8) | edge index, with bit 27
// set when its direction flag is clear. Indexes out of range and values that do not fit are
// reported to the assertion handler; values are stored cut.
class OnBSupraExtConnectionMatrix {
public:
    static const uint8_t kNoPath = 255;

    static uint32_t GetClusterCount(const uint8_t* matrix) { return matrix[0]; }
    static uint32_t GetReferenceCount(const uint8_t* matrix) { return matrix[1]; }
    static uint32_t GetClusterId(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t i);
    static void GetReference(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t,
        uint32_t& clusterIndex, bool& direction, uint32_t& edgeIndex);
    static uint32_t GetReferenceTargetId(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t);
    static uint32_t GetCell(
        const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges, uint32_t from, uint32_t to);
    // Q, told by path 0's offset (0 when no cell names a path).
    static uint32_t GetPathCount(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges);
    // Path j's offset from D.
    static uint32_t GetPathOffset(
        const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges, uint32_t j);
    static uint32_t GetPathLength(const uint8_t* path);
    static uint32_t GetPathSpeed(const uint8_t* path) { return path[2]; }
    static uint32_t GetPathEdgeCount(const uint8_t* path) { return path[3]; }
    // The reference index of path edge k.
    static uint32_t GetPathEdge(const uint8_t* path, const OnBFormatConfigRouting& routing, uint32_t k);
    // End of the last path, or of the path offsets without paths.
    static uint32_t GetSize(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges);
    // Offset of the cells from D.
    static uint32_t GetCellOffset(const uint8_t* matrix, const OnBFormatConfigRouting& routing);
};

class OnBSupraExtConnectionMatrixWriter {
public:
    static void SetClusterCount(uint8_t* matrix, uint32_t count);
    static void SetReferenceCount(uint8_t* matrix, uint32_t count);
    static void SetClusterId(uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id);
    static void SetReference(uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t, uint32_t clusterIndex,
        bool direction, uint32_t edgeIndex);
    // Every cell 255 (the counts go first).
    static void ClearCells(uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges);
    // Path j of Q from meeting edge from to meeting edge to: sets the cell, records the path's offset
    // and returns where the path goes (path 0 after the Q offsets, path j after path j - 1, whose
    // edge count must be written).
    static uint8_t* GetPathPosition(uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges,
        uint32_t paths, uint32_t j, uint32_t from, uint32_t to);
    static void SetPath(uint8_t* path, uint32_t length, uint32_t speed, uint32_t edgeCount);
    static void SetPathEdge(uint8_t* path, const OnBFormatConfigRouting& routing, uint32_t k, uint32_t reference);
};
