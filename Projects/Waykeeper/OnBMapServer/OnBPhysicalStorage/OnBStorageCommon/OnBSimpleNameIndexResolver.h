#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class NameIndexNodeSource;
class OnBFormatConfigSet;

// The stored sizes the index writers choose: a node head is 3 bytes, 1 more when its child offset
// exceeds 4095 and 1 more when its character exceeds 254 (a 16-bit branch); an alternative entry is
// 3 bytes, 1 more when its child offset exceeds 8191 and 1 more when its character exceeds 255.
namespace NameIndexNodeSizes {
inline uint32_t NodeHeadSize(uint32_t childOffset, uint32_t character)
{
    return 3 + (childOffset > 4095 ? 1 : 0) + (character > 254 ? 1 : 0);
}
inline uint32_t AlternativeEntrySize(uint32_t childOffset, uint32_t character)
{
    return 3 + (childOffset > 8191 ? 1 : 0) + (character > 255 ? 1 : 0);
}
} // namespace NameIndexNodeSizes

// The leaves a name lookup reached: their number and their items' bytes, one after another.
class NameIndexSearchResult {
public:
    void Append(const uint8_t* item, uint32_t size);
    uint32_t GetCount() const { return m_count; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    uint32_t m_count = 0;
    std::vector<uint8_t> m_bytes;
};

// Looks names up in a name index: a character trie whose nodes are leaves (type 0), redirects to
// another blob (1), and branches on an 8-bit (2) or 16-bit (3) character with optional alternative
// entries. Every matching path is followed; an exhausted key compares as the character 0.
class OnBSimpleNameIndexResolver {
public:
    // The size in bytes of the leaf item at leaf.
    typedef uint32_t (*LeafSizeFunction)(void* context, const uint8_t* leaf);

    OnBSimpleNameIndexResolver(void* context, LeafSizeFunction leafSize)
        : m_context(context)
        , m_leafSize(leafSize)
    {
    }

    // Appends every leaf reached by name to result; the root follows the index block's offset
    // table. A walk deeper than the name plus 64 characters is stopped (reported): only a damaged
    // trie leads there.
    void Resolve(const ZtString& name, const uint8_t* indexBlock, NameIndexNodeSource& nodeSource,
        NameIndexSearchResult& result);

    // The leaf size of the name index items of the geocoding and POI indexes (context: the format
    // configuration set): geocoding key 128, plus key 129 per extension entry while bit 2 of the
    // item's first byte is set (bit 0 of each entry's first byte: another follows).
    static uint32_t NameIndexItemSize(void* formatConfigSet, const uint8_t* leaf);

private:
    void Walk(const uint8_t* node, const ZtString& name, int32_t position, NameIndexSearchResult& result);

    void* m_context;
    LeafSizeFunction m_leafSize;
    NameIndexNodeSource* m_nodeSource = nullptr;
};
