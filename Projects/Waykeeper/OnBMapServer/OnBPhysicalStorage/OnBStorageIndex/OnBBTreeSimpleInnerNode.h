#pragma once

#include <cstdint>

// An inner node of a B*-tree (the routing B*-tree's, the traffic-pattern trees' and the POI
// trees'): u32 K keys (children - 1), u32 offset of child 0, then for i = 1..K at 8i the key i (the
// smallest key below child i) and at 8i + 4 the offset of child i. 8 + 8K bytes, K at most 1023 in
// an 8192-byte node. Key 0 does not exist; an index above K is reported to the assertion handler.
class OnBBTreeSimpleInnerNode {
public:
    static uint32_t GetKeyCount(const uint8_t* node);
    static void SetKeyCount(uint8_t* node, uint32_t count);
    static uint32_t GetSize(const uint8_t* node) { return 8 + 8 * GetKeyCount(node); }
    static uint32_t GetChild(const uint8_t* node, uint32_t i);
    static void SetChild(uint8_t* node, uint32_t i, uint32_t offset);
    static uint32_t GetKey(const uint8_t* node, uint32_t i);
    static void SetKey(uint8_t* node, uint32_t i, uint32_t key);
};

// The routing B*-tree's inner nodes have the same layout.
typedef OnBBTreeSimpleInnerNode OnBBTreeRoutingInnerNode;
