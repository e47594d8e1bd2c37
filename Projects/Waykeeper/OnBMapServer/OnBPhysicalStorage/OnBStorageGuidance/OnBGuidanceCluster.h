#pragma once

#include <cstdint>
#include <functional>

class OnBFormatConfigGuidance;

// A guidance cluster of the routing and guidance block: the geometry and guidance attributes of
// the edges and nodes of one routing cluster, in the same order. Layout (sizes from the guidance
// parameters):
//
//   0   i32 x0, y0: the rectangle's lower-left corner rounded down to the coordinate step A
//   8   i32 right, top (unchanged)        16  u16 offset of the node table
//   18  u16 shape points of all guidance edges
//   20  flags: bit 0 wide (32-bit offsets), bit 1 compact edge offset table, bit 2 drive on the left
//   21  A in Mercator units     22  N nodes     23  E edges
//   guidanceClusterHeaderSize: the edge offset table. Plain: one u16 per edge. Compact: 32 u16
//      group bases (edges 8g) and one delta byte per other edge at 64 + i - i/8 - 1, counted as
//      64 + ((E - E/8 + 1) mod 256) bytes.
//   node table: N records of guidanceNodeSize (wide: guidanceWideNodeSize) bytes (OnBGuidanceNode)
//   then the edge records (OnBGuidanceEdge), each right after the previous one.
//
// An offset table entry of 0 is not recorded yet (an edge never lies at 0): the edge lookup then
// computes it from the edge before and records it, which is how the writer places its edges. Values
// that do not fit are reported to the assertion handler and stored cut.
class OnBGuidanceCluster {
public:
    // The size of edge record i (the lookup's measure; GetEdge uses OnBGuidanceEdge::GetSize).
    typedef std::function<uint32_t(const uint8_t* edge, const OnBFormatConfigGuidance& guidance)> EdgeSize;

    static int32_t GetLeft(const uint8_t* cluster);
    static int32_t GetBottom(const uint8_t* cluster);
    static int32_t GetRight(const uint8_t* cluster);
    static int32_t GetTop(const uint8_t* cluster);
    static uint32_t GetNodeTableOffset(const uint8_t* cluster);
    static uint32_t GetShapePointCount(const uint8_t* cluster);
    static bool IsWide(const uint8_t* cluster) { return (cluster[20] & 1) != 0; }
    static bool IsCompact(const uint8_t* cluster) { return (cluster[20] & 2) != 0; }
    static bool IsDrivingOnTheLeft(const uint8_t* cluster) { return (cluster[20] & 4) != 0; }
    static uint32_t GetCoordinateStep(const uint8_t* cluster) { return cluster[21]; }
    static uint32_t GetNodeCount(const uint8_t* cluster) { return cluster[22]; }
    static uint32_t GetEdgeCount(const uint8_t* cluster) { return cluster[23]; }
    static uint32_t EdgeTableSize(bool compact, uint32_t edges);

    static void SetRect(uint8_t* cluster, int32_t x0, int32_t y0, int32_t right, int32_t top);
    static void SetFlags(uint8_t* cluster, bool wide, bool compact, bool drivingOnTheLeft);
    static void SetCoordinateStep(uint8_t* cluster, uint32_t step);
    static void SetNodeCount(uint8_t* cluster, uint32_t count);
    static void SetShapePointCount(uint8_t* cluster, uint32_t count);
    // E and the node table offset for the form the flags name (so the flags go first).
    static void SetNumberOfEdges(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t count);

    // Node i in the 16-bit form, or in the wide form; null when i >= N. Asking for the form the
    // cluster does not have is reported.
    static uint8_t* GetNode(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);
    static uint8_t* GetNodeWide(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);
    static const uint8_t* GetNode(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);
    static const uint8_t* GetNodeWide(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);

    // Edge i, null when i >= E; a missing offset is computed and recorded on the way.
    static uint8_t* GetEdge(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);
    // The offset of edge i as recorded, 0 when missing.
    static uint32_t ReadEdgeEntry(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i);
    // Offset of edge E - 1 plus its size; without edges the end of the node table.
    static uint32_t GetSize(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance);

    // Records every missing offset (edge 0 after the node table, every other one after its
    // predecessor, measured by edgeSize) and tells whether every edge lies at most 255 bytes after
    // the first edge of its group of 8. True without edges.
    static bool CompleteEdgeOffsets(
        uint8_t* cluster, const OnBFormatConfigGuidance& guidance, const EdgeSize& edgeSize);
    // The compact-form test on a cluster written with the plain table.
    static bool CanUseCompactEdgeTable(uint8_t* cluster, const OnBFormatConfigGuidance& guidance);
    // The same for edge i at offset, groupFirst being the offset of the first edge of its group:
    // whether the compact table holds it (in either form edges lie at the same distances).
    static bool FitsCompactGroup(uint32_t i, uint32_t offset, uint32_t groupFirst);
    static bool StartsCompactGroup(uint32_t i);

private:
    static uint32_t LookUpEdge(
        uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i, const EdgeSize& edgeSize);
    static void RecordEdgeEntry(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i, uint32_t offset);
};
