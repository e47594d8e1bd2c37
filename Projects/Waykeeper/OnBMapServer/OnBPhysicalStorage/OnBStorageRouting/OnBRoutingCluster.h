#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class OnBFormatConfigRouting;

// A routing cluster of the routing block, read. Layout (sizes from the routing parameters):
//
//   0   u16  bits 0-14 offset of the first edge record, bit 15 node offset form
//   2   u8   E edges      3  u8  F far node ids     4  u8  N nodes      5  u8  country code
//   6   u8   R required cluster ids                 7  u8  edge summary (OnBRoutingEdge flags 0-7)
//   8   u8   bit 0 time restricted, bit 1 season restricted     9  u8  bits 0-3 default minimum map layer
//   10  u8   X minimum-map-layer exceptions (only with a header of 11 bytes or more)
//   header    node offset table: form 0 one u16 per node; form 1 64 u16 group bases (nodes 4g, read
//             signed) and one delta byte per other node at 128 + i - i/4 - 1, counted as
//             128 + ((N - N/4) mod 256) bytes
//   then      R required cluster ids (24 bits each), then X edge index bytes and ceil(X/2) bytes of
//             layer nibbles (even k low nibble)
//   edge off  E edge records (OnBRoutingEdge); one pad byte to an even offset; F far node ids (u32)
//   then      N node records (OnBRoutingNode), each right after the previous one
//
// An offset table entry of 0 is not recorded yet: the node lookup then computes the offset from the
// node before it and records it, which is how the writer places its nodes. Indexes at or beyond
// their count are reported to the assertion handler and give 0 (or null).
class OnBRoutingCluster {
public:
    // The offset of element i from the cluster start.
    typedef std::function<uint32_t(const uint8_t* cluster, uint32_t i)> ElementOffset;

    static uint32_t GetEdgeOffset(const uint8_t* cluster);
    static uint32_t GetNodeOffsetForm(const uint8_t* cluster) { return cluster[1] >> 7; }
    static uint32_t GetEdgeCount(const uint8_t* cluster) { return cluster[2]; }
    static uint32_t GetFarNodeCount(const uint8_t* cluster) { return cluster[3]; }
    static uint32_t GetNodeCount(const uint8_t* cluster) { return cluster[4]; }
    static uint32_t GetCountryCode(const uint8_t* cluster) { return cluster[5]; }
    static uint32_t GetRequiredClusterCount(const uint8_t* cluster) { return cluster[6]; }
    static uint32_t GetEdgeSummary(const uint8_t* cluster) { return cluster[7]; }
    static uint32_t GetRestrictionSummary(const uint8_t* cluster) { return cluster[8]; }
    static uint32_t GetDefaultMinimumMapLayer(const uint8_t* cluster) { return cluster[9] & 0x0F; }
    // 0 with a header shorter than 11 bytes.
    static uint32_t GetExceptionCount(const uint8_t* cluster, const OnBFormatConfigRouting& routing);

    // Bytes of the node offset table in the cluster's form.
    static uint32_t GetNodeTableSize(const uint8_t* cluster, const OnBFormatConfigRouting& routing);
    // The table size a form gives for n nodes: 2n, or 128 + ((n - n/4) mod 256).
    static uint32_t NodeTableSize(uint32_t form, uint32_t nodes);

    // Node i: null when i >= N; a missing offset is computed and recorded on the way (it must fit
    // its entry: 16 bits, or a delta byte of at most 255 above its group's base).
    static uint8_t* GetNode(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    // The same without recording (a cluster read back); 0 when i >= N.
    static uint32_t GetNodeOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);

    static const uint8_t* GetEdge(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    // The far node ids start at the first even offset after the last edge record.
    static uint32_t GetFarNodeTableOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing);
    static uint32_t GetFarNodeId(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f);
    static uint32_t GetRequiredClusterId(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i);
    static void GetException(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t k,
        uint32_t& edgeIndex, uint32_t& layer);
    // The exception's layer for an edge that has one, else the default.
    static uint32_t GetMinimumMapLayer(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t edge);
    // End of the last node, or of the far node ids without nodes.
    static uint32_t GetSize(const uint8_t* cluster, const OnBFormatConfigRouting& routing);

    // The grouped-form test on a cluster written in form 0: within every group of 4 nodes each node
    // lies at most 255 bytes after the group's first one, and every group's first node, moved by
    // the larger table of form 1, stays below 32768 (form 1 reads group bases as signed 16-bit
    // values). True for a cluster without nodes.
    static bool CanUseGroupedNodeOffsets(const uint8_t* cluster, const OnBFormatConfigRouting& routing);
    // The same test on a cluster being written in form 1, its N nodes placed at offsets that are not
    // recorded yet: true exactly when CanUseGroupedNodeOffsets is true on the cluster written in form
    // 0, so that a writer may write form 1 first and form 0 only when it fails.
    static bool CanUseGroupedNodeOffsets(
        const uint8_t* cluster, const OnBFormatConfigRouting& routing, const std::vector<uint32_t>& offsets);
    // The same over offsets that elementOffset gives for the cluster's N nodes.
    static bool CheckGroupedOffsets(const uint8_t* cluster, const ElementOffset& elementOffset);

    // Where the writer places node i: right after the far node ids, or right after node i - 1 at
    // previous.
    static uint32_t ComputeNodeOffset(
        const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t previous);

private:
    static uint32_t ReadNodeEntry(const uint8_t* cluster, uint32_t table, uint32_t i);
    static void RecordNodeEntry(uint8_t* cluster, uint32_t table, uint32_t i, uint32_t offset);
};
