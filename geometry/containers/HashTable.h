#pragma once

#include <cstdint>

// One node of a HashTable chain. The fields' order and the keys' width are fixed: the blob
// container's name table writes and reads the keys.
struct HashNode {
    void* item = nullptr;
    HashNode* next = nullptr;
    HashNode* prev = nullptr; // also links the free list
    int32_t key1 = 0;
    int32_t key2 = 0;
    int32_t key3 = 0;
};

// A key function maps an item to a 32-bit key; key 1 is the hash.
typedef int32_t (*HashKeyFunction)(const void* item);

// A chained hash table of item pointers that it does not own. The bucket count is a prime chosen
// from the requested size at construction and never changes. Nodes are recycled through a free
// list (taken from its head, returned to its tail) and deleted only with the table, so filling and
// emptying a table again does not allocate.
class HashTable {
public:
    explicit HashTable(int requestedSize);
    HashTable(HashKeyFunction hash, HashKeyFunction key2, int requestedSize);
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
    ~HashTable();

    int getCount() const { return count; }
    int getSize() const { return size; }

    // Links the item at the head of its bucket; equal items are not detected.
    void insert(void* item);
    // Removes the node whose keys and item pointer equal the item's; the item, or null.
    void* remove(void* item);
    // The item of the first node in the probe's bucket whose three keys equal the probe's.
    void* find(const void* probe) const;
    // Removes the head of the first non-empty bucket; its item, or null when the table is empty.
    void* removeFirst();
    // Moves every node to the free list.
    void clear();

    // A node from the free list (or a new one) with item and keys cleared and linked nowhere; null
    // when the memory cannot be had.
    HashNode* newNode();
    // Appends a node at the tail of the free list.
    void recycleNode(HashNode* node);

    // The bucket count for a requested size: the next prime above it (at least 3) up to 400, the
    // smallest prime above the next multiple of 100 up to 39,899, then 151,813 up to 149,999,
    // beyond that the request itself.
    static int bucketCountFor(int requestedSize);

protected:
    void setSize(int requestedSize);
    void computeKeys(const void* item, int32_t& k1, int32_t& k2, int32_t& k3) const;
    int bucketOf(int32_t key1) const;
    void unlink(HashNode* node, int bucket);
    void freeNodes();

    // A derived table that loads a saved table replaces buckets (an array made with new[]), size
    // and count itself.
    HashNode* freeHead = nullptr;
    HashNode* freeTail = nullptr;
    HashNode** buckets = nullptr;
    int count = 0;
    int size = 0;
    HashKeyFunction keyFunction1 = nullptr;
    HashKeyFunction keyFunction2 = nullptr;
    HashKeyFunction keyFunction3 = nullptr;
};
