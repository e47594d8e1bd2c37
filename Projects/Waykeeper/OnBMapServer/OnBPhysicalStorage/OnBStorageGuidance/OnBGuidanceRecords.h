#pragma once

#include <cstdint>
#include <functional>

class OnBFormatConfigSet;
class OnBFormatConfigGuidance;

// One guidance sub-edge extension: byte 0 bits 0-6 give its kind (1..9), the data follows.
class OnBGuidanceSubEdgeExtension {
public:
    // The extension's size in bytes by its kind: 1 guidance key 141; 2 the low 5 bits of byte 1;
    // 3 the u16 at bytes 1-2; 4 byte 1; 5 and 8 (high + low nibble of byte 1) x 4 + 2; 6 its text
    // list (byte 1 elements from byte 2, each a zero-ended value run and two zero-ended texts);
    // 7 key 142; 9 key 156. Another kind is reported (source "OnBGuidanceSubEdgeExtension") and gives 0.
    static uint32_t Size(const uint8_t* extension, OnBFormatConfigSet& set);
};

// The sub-edge offset table of a written guidance cluster: start value u16 at 16, flags at 20 (bit
// 0 wide nodes, bit 1 compact offsets), node count at 22, sub-edge count n at 23, the table at
// guidance key 114. Plain form: one u16 offset per sub-edge. Compact form: 32 u16 group bases
// (groups of 8), then one delta byte per sub-edge that is not first in its group.
class OnBGuidanceCluster {
public:
    // The size of a sub-edge from its first bytes; the guidance exporter gives its own.
    typedef std::function<uint32_t(const uint8_t* subEdge, OnBFormatConfigGuidance& guidance)> SubEdgeSize;

    // The offset of sub-edge i from the cluster start (0 when missing).
    static uint32_t GetSubEdgeOffset(const uint8_t* cluster, OnBFormatConfigSet& set, uint32_t i);
    // Fills in the missing offsets (sub-edge 0 after the nodes, every other one after its
    // predecessor) and checks that no offset lies more than 255 above the first of its group of 8.
    // False at the first offset that does; offsets out of range are reported. A cluster without
    // sub-edges succeeds.
    static bool CompleteSubEdgeOffsets(uint8_t* cluster, OnBFormatConfigSet& set, const SubEdgeSize& subEdgeSize);
};

// A written routing cluster: element count at byte 4.
class OnBRoutingCluster {
public:
    // The offset of element i from the cluster start; the routing exporter gives its own.
    typedef std::function<uint32_t(const uint8_t* cluster, uint32_t i)> ElementOffset;

    // In groups of 4 elements, every element lies at most 255 above the group's first one.
    static bool CheckGroupedOffsets(const uint8_t* cluster, const ElementOffset& elementOffset);
};
