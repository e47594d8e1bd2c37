#pragma once

#include <cstdint>

// The nodes of the variable-key-length name indexes (city, street, postal-code and POI names; the
// reader is OnBSimpleNameIndexResolver). Every node starts with its type in bits 0-1:
//
//   0  data node: an item's record (the record formats keep bits 0-1 of their first byte at 0)
//   1  data reference: the child stands in another cluster
//        bit 2: 0 the cluster number is bits 3-15 (below 8192), 1 bits 3-23; then the u16 entry
//        count (cut to 65535); 4 or 5 bytes
//   2  index node whose first key character takes one byte, 3 one whose first takes two bytes
//
// An index node is its key part, one entry per child, then its data part (the children's bytes or
// references, in child order). Entry 0 (at the node's start, after the type bits):
//   bit 2 more than one child, bit 3 offset width (0: bits 4-15, 1: bits 4-23), the child's offset
//   within the data part, then the key character (1 byte for type 2, 2 for type 3)
// Entry k >= 1 (right behind entry k - 1):
//   bit 0 the character takes one byte (code 254 or less), bit 1 another entry follows, bit 2
//   offset width (0: bits 3-15, 1: bits 3-23), the offset, then the character (1 or 2 bytes)
//
// The writers work on a buffer that holds the entry, write the fields and read them back; a value
// that does not fit its field, and a difference, are reported to the assertion handler (source:
// this class).
class OnBNameIndex {
public:
    enum NodeType { kDataNode = 0, kDataReference = 1, kIndexNode8 = 2, kIndexNode16 = 3 };

    static constexpr uint32_t kLargestOneByteCharacter = 254;

    static uint32_t GetNodeType(const uint8_t* node) { return node[0] & 3; }
    static void SetNodeType(uint8_t* node, uint32_t type);

    // The bytes an entry takes for a child offset and key character.
    static uint32_t GetFirstEntrySize(uint32_t offset, uint32_t character);
    static uint32_t GetNextEntrySize(uint32_t offset, uint32_t character);
    // The bytes the stored entry at entry takes (its width and character bits).
    static uint32_t GetStoredFirstEntrySize(const uint8_t* node);
    static uint32_t GetStoredNextEntrySize(const uint8_t* entry);
    // Entry index of an index node, walking the entries by their sizes.
    static const uint8_t* LocateEntry(const uint8_t* node, uint32_t index);

    // Entry 0; sets the node type from the character (2, or 3 above 254). Returns its size.
    static uint32_t WriteFirstEntry(uint8_t* node, bool more, uint32_t offset, uint32_t character);
    static bool FirstEntryHasMore(const uint8_t* node);
    static uint32_t GetFirstEntryOffset(const uint8_t* node);
    static uint32_t GetFirstEntryCharacter(const uint8_t* node);

    // Entry k >= 1. Returns its size.
    static uint32_t WriteNextEntry(uint8_t* entry, bool more, uint32_t offset, uint32_t character);
    static bool NextEntryHasMore(const uint8_t* entry);
    static uint32_t GetNextEntryOffset(const uint8_t* entry);
    static uint32_t GetNextEntryCharacter(const uint8_t* entry);

    // A reference to cluster clusterNumber holding entryCount entries (cut to 65535). Returns its
    // size, 4 or 5.
    static uint32_t WriteDataReference(uint8_t* node, uint32_t clusterNumber, uint32_t entryCount);
    static uint32_t GetDataReferenceSize(uint32_t clusterNumber);
    static uint32_t GetReferencedCluster(const uint8_t* node);
    static uint32_t GetReferencedEntryCount(const uint8_t* node);
};
