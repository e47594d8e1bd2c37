/*
 * Tests the pointer-based AVL tree and heap with int items and a shared comparison. The tree tests
 * walk the nodes to recompute heights and balances and compare the contents with known lists or a
 * std::set; the heap tests compare the popping order with sorted values. Both containers hold
 * addresses, so the int arrays and vectors must stay in place while a container uses them.
 */
#include "geometry/containers/AVLTree.h"
#include "geometry/containers/Heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace avl_tree_heap_test {

namespace {

// Compares instead of subtracting, since x - y can overflow for ints of opposite sign.
int compareInts(const void* a, const void* b)
{
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return x < y ? -1 : x > y;
}

int value(const void* p)
{
    return *static_cast<const int*>(p);
}

// Checks order and balances of a subtree; returns its height and appends its items in order.
int checkSubtree(const AVLNode* node, std::vector<int>& inOrder)
{
    if (!node)
        return 0;
    const int smaller = checkSubtree(node->smaller, inOrder);
    inOrder.push_back(value(node->item));
    const int greater = checkSubtree(node->greater, inOrder);
    // The stored balance is checked against heights recomputed from the leaves up, so a wrong
    // balance shows even where the shape is right.
    EXPECT_EQ(node->balance, greater - smaller) << "at " << value(node->item);
    EXPECT_LE(std::abs(greater - smaller), 1) << "at " << value(node->item);
    return 1 + std::max(smaller, greater);
}

// Sortedness alone lets equal neighbours pass; callers that need the exact contents compare the
// returned list.
std::vector<int> checkTree(const AVLTree& tree)
{
    std::vector<int> inOrder;
    checkSubtree(tree.getRoot(), inOrder);
    EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end()));
    EXPECT_EQ(static_cast<int>(inOrder.size()), tree.getCount());
    return inOrder;
}

} // namespace

TEST(AVLTreeTest, AscendingInsertsGiveAPerfectlyBalancedTree)
{
    int values[] = { 1, 2, 3, 4, 5, 6, 7 };
    AVLTree tree(compareInts);
    EXPECT_EQ(tree.first(), nullptr);
    for (int& v : values)
        ASSERT_NE(tree.insert(&v), nullptr);
    checkTree(tree);
    ASSERT_NE(tree.getRoot(), nullptr);
    EXPECT_EQ(value(tree.getRoot()->item), 4);
    EXPECT_EQ(value(tree.getRoot()->smaller->item), 2);
    EXPECT_EQ(value(tree.getRoot()->greater->item), 6);
    EXPECT_EQ(value(tree.first()), 1);

    int duplicate = 5;
    EXPECT_EQ(tree.insert(&duplicate), nullptr);
    EXPECT_EQ(tree.getCount(), 7);
    // The result is the address of the stored 5, not of the key searched with, which shows that
    // the refused duplicate replaced nothing.
    EXPECT_EQ(tree.find(&duplicate), &values[4]);
    int missing = 9;
    EXPECT_EQ(tree.find(&missing), nullptr);

    // Removing the root of the full tree lifts the greatest item of its smaller subtree.
    tree.remove(&values[3]);
    EXPECT_EQ(value(tree.getRoot()->item), 3);
    EXPECT_EQ(tree.getCount(), 6);
    tree.remove(&missing);
    EXPECT_EQ(tree.getCount(), 6);
    EXPECT_EQ(checkTree(tree), (std::vector<int> { 1, 2, 3, 5, 6, 7 }));
}

TEST(AVLTreeTest, RandomInsertsAndRemovesKeepOrderAndBalance)
{
    // One fixed slot per value: the tree keeps addresses, so the vector must not grow during the
    // test.
    std::vector<int> pool(400);
    for (int i = 0; i < 400; ++i)
        pool[i] = i;
    // The fixed seed repeats the same sequence of operations in each run.
    std::mt19937 random(7);
    std::set<int> reference;
    AVLTree tree(compareInts);
    for (int step = 0; step < 4000; ++step) {
        int& v = pool[random() % pool.size()];
        // About two of three steps insert, so the tree fills up while removals, also of absent
        // values, are mixed in.
        if (random() % 3 != 0) {
            const bool isNew = reference.insert(v).second;
            EXPECT_EQ(tree.insert(&v) != nullptr, isNew);
        } else {
            reference.erase(v);
            tree.remove(&v);
        }
        if (step % 200 == 0) {
            ASSERT_EQ(checkTree(tree), std::vector<int>(reference.begin(), reference.end())) << step;
        }
    }
    EXPECT_EQ(checkTree(tree), std::vector<int>(reference.begin(), reference.end()));
    if (!reference.empty()) {
        EXPECT_EQ(value(tree.first()), *reference.begin());
    }

    // Descending removal of everything, and refilling from the recycled nodes.
    for (auto it = reference.rbegin(); it != reference.rend(); ++it)
        tree.remove(&pool[*it]);
    EXPECT_EQ(tree.getCount(), 0);
    EXPECT_EQ(tree.getRoot(), nullptr);
    // Takes 399, 396 and so on down to 0, which makes 134 items in descending order.
    for (int i = 399; i >= 0; i -= 3)
        tree.insert(&pool[i]);
    checkTree(tree);
    tree.clear();
    EXPECT_EQ(tree.getCount(), 0);
    EXPECT_EQ(tree.first(), nullptr);
}

TEST(AVLTreeTest, ADerivedTreeCanReplaceTheComparison)
{
    class Descending : public AVLTree {
    public:
        // Swapping the sign reverses the order, so first() yields the greatest value, and find
        // must go through the same override to reach its item.
        int compare(const void* a, const void* b) override { return -compareInts(a, b); }
    };
    int values[] = { 3, 1, 2 };
    Descending tree;
    for (int& v : values)
        tree.insert(&v);
    EXPECT_EQ(value(tree.first()), 3);
    EXPECT_EQ(tree.find(&values[1]), &values[1]);
}

TEST(HeapTest, PopsTheGreatestFirst)
{
    int values[] = { 5, 1, 9, 7 };
    Heap heap(compareInts);
    EXPECT_EQ(heap.pop(), nullptr);
    EXPECT_EQ(heap.top(), nullptr);
    for (int& v : values)
        heap.insert(&v);
    EXPECT_EQ(value(heap.top()), 9);
    // Valid indexes end at getCount() - 1; the count itself and -1 must give null.
    EXPECT_EQ(heap.get(heap.getCount()), nullptr);
    EXPECT_EQ(heap.get(-1), nullptr);
    std::vector<int> popped;
    while (heap.getCount() > 0)
        popped.push_back(value(heap.pop()));
    EXPECT_EQ(popped, (std::vector<int> { 9, 7, 5, 1 }));
}

TEST(HeapTest, GrowsInFixedStepsAndSortsManyItems)
{
    struct Case {
        int n; // 0: default constructor
        // Capacity grows by its initial size. Starting at 4, the fifth insert makes it 8 and the
        // twenty-first, with 20 slots full, makes it 24; starting at 1, it grows with each further
        // insert.
        int capacityAfter5;
        int capacityAfter21;
    } cases[] = { { 0, 20, 40 }, { 4, 8, 24 }, { 1, 5, 21 } };
    for (const Case& c : cases) {
        std::vector<int> values(21);
        std::mt19937 random(c.n);
        // 21 values from ten possible keys must contain repeats.
        for (int& v : values)
            v = static_cast<int>(random() % 10); // many equal keys
        Heap heap = c.n ? Heap(compareInts, c.n) : Heap(compareInts);
        EXPECT_EQ(heap.getCapacity(), c.n ? c.n : 20);
        for (int i = 0; i < 21; ++i) {
            heap.insert(&values[i]);
            if (i == 4) {
                EXPECT_EQ(heap.getCapacity(), c.capacityAfter5) << c.n;
            }
        }
        EXPECT_EQ(heap.getCapacity(), c.capacityAfter21) << c.n;
        std::vector<int> popped;
        // No inserted pointer is null, so null can only mean that the heap is empty.
        while (void* p = heap.pop())
            popped.push_back(value(p));
        std::vector<int> expected = values;
        std::sort(expected.rbegin(), expected.rend());
        // Compares values, not addresses, because the order among equal keys is left open.
        EXPECT_EQ(popped, expected) << c.n;
    }
}

} // namespace avl_tree_heap_test
