/*
 * Checks the order in which a linked queue and a linked stack give back their pointers, and that
 * both reuse released nodes instead of making new ones. Taking from an empty container returns
 * null, just as a stored null does, so loops have to test the count.
 */
#include "geometry/containers/PtrQueue.h"
#include "geometry/containers/PtrStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace ptr_queue_stack_test {

namespace {
int a, b, c, d;
}

TEST(PtrQueueTest, YieldsItemsFirstInFirstOut)
{
    PtrQueue q;
    q.append(&a);
    q.append(&b);
    q.append(&c);
    EXPECT_EQ(q.takeFirst(), &a);
    q.append(&d);
    std::vector<void*> out;
    while (q.getCount() > 0)
        out.push_back(q.takeFirst());
    EXPECT_EQ(out, (std::vector<void*> { &b, &c, &d }));
    EXPECT_EQ(q.takeFirst(), nullptr);
    EXPECT_EQ(q.getCount(), 0);
    // A queue emptied to the end takes appends again.
    q.append(&a);
    EXPECT_EQ(q.takeFirst(), &a);
}

TEST(PtrQueueTest, ReusesReleasedNodesOldestFirst)
{
    PtrQueue q;
    PtrListNode* n1 = q.append(&a);
    PtrListNode* n2 = q.append(&b);
    q.takeFirst(); // n1 released
    q.takeFirst(); // n2 released after it
    // Released nodes form a queue of their own: the one given back first is reused first.
    EXPECT_EQ(q.append(&c), n1);
    EXPECT_EQ(q.append(&d), n2);
    q.clear();
    EXPECT_EQ(q.getCount(), 0);
    EXPECT_EQ(q.takeFirst(), nullptr);
}

TEST(PtrQueueTest, NullItemsComeBackCountedAndCopiesKeepTheOrder)
{
    PtrQueue q;
    q.append(nullptr);
    q.append(&a);
    PtrQueue copy(q);
    PtrQueue assigned;
    // The entry put in here must be gone after the assignment.
    assigned.append(&d);
    assigned = q;
    EXPECT_EQ(q.getCount(), 2);
    EXPECT_EQ(q.takeFirst(), nullptr);
    EXPECT_EQ(q.getCount(), 1);
    // The source has already lost its first item, so full copies show that they share no nodes
    // with it.
    for (PtrQueue* other : { &copy, &assigned }) {
        ASSERT_EQ(other->getCount(), 2);
        EXPECT_EQ(other->takeFirst(), nullptr);
        EXPECT_EQ(other->takeFirst(), &a);
    }
}

TEST(PtrStackTest, YieldsItemsLastInFirstOutAndRecyclesNodes)
{
    PtrStack s;
    s.push(&a);
    s.push(&b);
    PtrListNode* nodeC = s.push(&c);
    EXPECT_EQ(s.pop(), &c);
    // The node freed by the last pop is the next one used.
    EXPECT_EQ(s.push(&d), nodeC);
    std::vector<void*> out;
    while (s.getCount() > 0)
        out.push_back(s.pop());
    EXPECT_EQ(out, (std::vector<void*> { &d, &b, &a }));
    EXPECT_EQ(s.pop(), nullptr);
    EXPECT_EQ(s.getCount(), 0);
    s.push(nullptr);
    EXPECT_EQ(s.getCount(), 1);
    s.clear();
    EXPECT_EQ(s.getCount(), 0);
}

} // namespace ptr_queue_stack_test
