/*
 * Checks a chained hash table that stores item pointers under keys supplied by callbacks. Small
 * entries whose keys are plain fields force chosen collisions, and a derived class exposes bucket
 * heads and the free list so that node order can be compared by address. New nodes go to the head
 * of their chain, and released nodes wait in a free list that hands them out oldest first.
 */
#include "geometry/containers/HashTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace hash_table_test {

namespace {

struct Entry {
    int32_t hash;
    int32_t key2;
};

int32_t hashOf(const void* p)
{
    return static_cast<const Entry*>(p)->hash;
}

int32_t key2Of(const void* p)
{
    return static_cast<const Entry*>(p)->key2;
}

// Gives the test access to the nodes and the free list.
class InspectableTable : public HashTable {
public:
    using HashTable::HashTable;
    // Returns the head of the chain, or null for an empty bucket. The node still belongs to the
    // table.
    HashNode* bucket(int i) const { return buckets[i]; }
    HashNode* freeListHead() const { return freeHead; }
};

} // namespace

TEST(HashTableTest, BucketCountFollowsThePrimeTables)
{
    // From 4 to 149999 the result is larger than the request, so 5 gives 7 and 397 gives 401.
    // Requests below 3 are raised to 3, and 150000 is used as it is.
    struct Case {
        int requested;
        int expected;
    } cases[] = {
        { -5, 3 },
        { 0, 3 },
        { 3, 3 },
        { 4, 5 },
        { 5, 7 },
        { 100, 101 },
        { 396, 397 },
        { 397, 401 },
        { 400, 401 },
        { 401, 503 },
        { 499, 503 },
        { 500, 601 },
        { 1000, 1103 },
        { 39899, 39901 },
        { 39900, 151813 },
        { 149999, 151813 },
        { 150000, 150000 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashTable::bucketCountFor(c.requested), c.expected) << c.requested;
        HashTable table(c.requested);
        EXPECT_EQ(table.getSize(), c.expected) << c.requested;
        EXPECT_EQ(table.getCount(), 0);
    }
}

TEST(HashTableTest, InsertingTwiceStoresTwoNodesAndRemoveTakesTheLaterOne)
{
    InspectableTable table(hashOf, key2Of, 10);
    Entry e { 5, 1 };
    table.insert(&e);
    // Each head is noted right after its insertion, since the next one for the same bucket takes
    // its place.
    HashNode* first = table.bucket(5 % table.getSize());
    table.insert(&e);
    HashNode* second = table.bucket(5 % table.getSize());
    ASSERT_NE(first, second);
    EXPECT_EQ(table.getCount(), 2);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(first->prev, second);
    EXPECT_EQ(second->key1, 5);
    EXPECT_EQ(second->key2, 1);
    // No third key function was passed, so this key stays 0.
    EXPECT_EQ(second->key3, 0);

    EXPECT_EQ(table.remove(&e), &e);
    EXPECT_EQ(table.getCount(), 1);
    EXPECT_EQ(table.bucket(5 % table.getSize()), first);
    EXPECT_EQ(table.freeListHead(), second);
}

TEST(HashTableTest, FindMatchesByKeysAndRemoveAlsoByPointer)
{
    HashTable table(hashOf, key2Of, 10);
    Entry a { 3, 1 }, b { 3, 2 }, c { -14, 7 }; // c lands in bucket |−14| mod 11 = 3 as well
    table.insert(&a);
    table.insert(&b);
    table.insert(&c);

    Entry probeA { 3, 1 }, probeC { -14, 7 }, missing { 3, 9 };
    EXPECT_EQ(table.find(&probeA), &a);
    EXPECT_EQ(table.find(&probeC), &c);
    EXPECT_EQ(table.find(&missing), nullptr);

    // A probe with equal keys is not the stored item: remove compares the pointer too.
    EXPECT_EQ(table.remove(&probeA), nullptr);
    EXPECT_EQ(table.getCount(), 3);
    // The chain runs c, b, a, so this takes out the middle node; finding a afterwards proves that
    // its neighbours were joined again.
    EXPECT_EQ(table.remove(&b), &b);
    EXPECT_EQ(table.find(&probeA), &a);
    EXPECT_EQ(table.remove(&b), nullptr);
    EXPECT_EQ(table.getCount(), 2);
}

TEST(HashTableTest, TheMostNegativeHashStillFindsABucket)
{
    HashTable table(hashOf, key2Of, 5);
    // The absolute value of INT32_MIN does not fit in 32 bits, so the bucket index cannot be had
    // by simply negating the hash.
    Entry e { INT32_MIN, 0 };
    table.insert(&e);
    EXPECT_EQ(table.find(&e), &e);
    EXPECT_EQ(table.remove(&e), &e);
}

TEST(HashTableTest, RemoveFirstTakesTheHeadOfTheLowestBucket)
{
    HashTable table(hashOf, key2Of, 10); // 11 buckets
    EXPECT_EQ(table.removeFirst(), nullptr);
    Entry a { 7, 0 }, b { 2, 0 }, c { 2, 1 };
    table.insert(&a);
    table.insert(&b);
    table.insert(&c);
    std::vector<void*> order;
    while (void* p = table.removeFirst())
        order.push_back(p);
    // Bucket 2 comes before bucket 7, and within it c was inserted last and so leads the chain.
    EXPECT_EQ(order, (std::vector<void*> { &c, &b, &a }));
    EXPECT_EQ(table.getCount(), 0);
}

TEST(HashTableTest, ClearRecyclesNodesThatNewNodeHandsOutInRecycleOrder)
{
    InspectableTable table(hashOf, key2Of, 10);
    Entry a { 1, 0 }, b { 2, 0 }, c { 2, 1 };
    table.insert(&a);
    table.insert(&b);
    table.insert(&c);
    HashNode* nodeA = table.bucket(1);
    HashNode* nodeC = table.bucket(2);
    // The nodes must be noted before clear, which takes the chains apart.
    HashNode* nodeB = nodeC->next;
    table.clear();
    EXPECT_EQ(table.getCount(), 0);
    for (int i = 0; i < table.getSize(); ++i)
        EXPECT_EQ(table.bucket(i), nullptr);

    // Buckets are emptied from 0 upward, each from its head.
    HashNode* n1 = table.newNode();
    HashNode* n2 = table.newNode();
    HashNode* n3 = table.newNode();
    EXPECT_EQ(n1, nodeA);
    EXPECT_EQ(n2, nodeC);
    EXPECT_EQ(n3, nodeB);
    // A reused node comes back with its item, keys and links cleared.
    EXPECT_EQ(n1->item, nullptr);
    EXPECT_EQ(n1->key1, 0);
    EXPECT_EQ(n1->next, nullptr);
    // Returning the nodes in the order C, A, B shows that the free list is a queue: the next
    // insertion takes C and leaves A at the head.
    table.recycleNode(n2);
    table.recycleNode(n1);
    table.recycleNode(n3);

    table.insert(&a);
    EXPECT_EQ(table.bucket(1), nodeC);
    EXPECT_EQ(table.freeListHead(), nodeA);
}

} // namespace hash_table_test
