#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BlockReader.h"

#include <cstdint>

// A simplified B-tree of the geocoding block: a bulk-loaded B+-tree of 4000-byte nodes keyed by a
// signed 32-bit integer. A leaf is u32 n, then n entries {i32 key, payload} in ascending key order; an
// inner node is the B*-tree's (OnBBTreeSimpleInnerNode): u32 K, child 0, then K {key, child}. Keys
// are sorted and compared as signed values both when the tree is built and when it is walked.
// The location index of the TMC data has the same shape with 16-bit keys, compared as unsigned
// values: leaf entries {u16 key, payload}, inner node u32 K, child 0, then K {u16 key, u32 child}.
class OnBSimplifiedBTreeResolver {
public:
    static const uint32_t kNodeSize = 4000;
    // The file identifier of the block addresses the walk asks for (the output file).
    static const uint32_t kFileIdentifier = 123456789;

    // reader: not owned, outlives the resolver. payloadSize: 8 (street administrative ids) or 20
    // (administrative ids), 4 (TMC index values). root: {kFileIdentifier, root offset, kNodeSize}.
    // keySize: 4 (signed keys) or 2 (unsigned 16-bit keys).
    OnBSimplifiedBTreeResolver(BlockReader* reader, uint32_t height, uint32_t blockSize, const BlockAddress& root,
        uint32_t payloadSize, uint32_t keySize = 4);

    // Walks from the root to the leaf of key. Returns 0 when the walk completed (found tells
    // whether the key is stored; with it, payload receives payloadSize bytes), else non-zero: 1 for
    // a lookup started while another runs or without reader or block size, 2 for a node that does
    // not fit its block (a count beyond the node, a height of 0), or the reader's own result. Every
    // non-zero result is reported to the assertion handler.
    int32_t Resolve(int32_t key, uint8_t* payload, bool& found);

private:
    int32_t ReadKey(const uint8_t* at) const;

    BlockReader* m_reader;
    uint32_t m_height;
    uint32_t m_blockSize;
    BlockAddress m_root;
    uint32_t m_payloadSize;
    uint32_t m_keySize;
    bool m_active = false;
};
