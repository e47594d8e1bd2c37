#pragma once

#include <cstdint>
#include <vector>

class File;

// Writes a country's id tree (street administratives or administrative clusters) as a simplified
// B-tree at the file's position and proves it: every key is looked up again through
// OnBSimplifiedBTreeResolver over the written file and must give its payload. Leaves hold up to 333
// items of 8-byte payloads or 166 of 20-byte ones, inner nodes up to 499 children; keys are signed.
// A tree without items is one empty leaf, so its root is a node of its own.
class SimplifiedBTreeBuilder {
public:
    static const uint32_t kFanOut = 499;

    struct Result {
        uint32_t m_height = 0;
        uint32_t m_root = 0; // file offset of the root node
    };

    // Leaf capacity for a payload size (333 for 8 bytes, 166 for 20).
    static uint32_t LeafCapacity(uint32_t payloadSize);

    // keys[i] carries payloads[i * payloadSize ...]. False when a node could not be written or an
    // item does not read back; each mismatch is logged ("Error writing '%s'-BTree for Item with Key
    // '%d'.", typeName) and reported to the assertion handler. The file position ends after the
    // tree.
    static bool Write(File* file, const std::vector<int32_t>& keys, const std::vector<uint8_t>& payloads,
        uint32_t payloadSize, const char* typeName, Result& result);

    // Convenience over item types with m_key, m_payload and kPayloadSize (SimplifiedBTreeItems.h).
    template<class Item> static bool WriteItems(File* file, const std::vector<Item>& items, Result& result)
    {
        std::vector<int32_t> keys;
        std::vector<uint8_t> payloads;
        keys.reserve(items.size());
        payloads.reserve(items.size() * Item::kPayloadSize);
        for (const Item& item : items) {
            keys.push_back(item.m_key);
            payloads.insert(payloads.end(), item.m_payload, item.m_payload + Item::kPayloadSize);
        }
        return Write(file, keys, payloads, Item::kPayloadSize, Item::TypeName(), result);
    }
};
