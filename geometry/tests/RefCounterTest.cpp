/*
 * Exercises three small helpers: a reference counter, byte swapping and a seeded random generator.
 * The counter tests use a probe class whose destructor increments an int outside the object, so a
 * deletion can be observed after the object is gone. The generator keeps its state between calls,
 * so its test seeds before each series and puts seed 1 back at the end.
 */
#include "geometry/containers/RefCounter.h"
#include "geometry/containers/ByteOrder.h"
#include "geometry/containers/GeometryRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ref_counter_test {

namespace {

class Counted : public RefCounter {
public:
    explicit Counted(int* deaths)
        : deaths(deaths)
    {
    }
    ~Counted() override { ++*deaths; }
    int* deaths;
};

} // namespace

TEST(RefCounterTest, LastHolderDeletesThroughTheVirtualDestructor)
{
    int deaths = 0;
    RefCounter* fresh = new Counted(&deaths);
    EXPECT_EQ(fresh->getRefCount(), 0);
    // With no holder registered, the first call deletes at once and returns 1.
    EXPECT_EQ(fresh->unrefAndDelete(), 1);
    EXPECT_EQ(deaths, 1);

    RefCounter* shared = new Counted(&deaths);
    EXPECT_EQ(shared->ref(), 1);
    EXPECT_EQ(shared->ref(), 2);
    // The count goes 2, 1, 0 without a deletion; only a call that finds it already at 0 deletes.
    // That is why getRefCount may still be called in between.
    EXPECT_EQ(shared->unrefAndDelete(), 0);
    EXPECT_EQ(shared->unrefAndDelete(), 0);
    EXPECT_EQ(shared->getRefCount(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(shared->unrefAndDelete(), 1);
    EXPECT_EQ(deaths, 2);
}

TEST(RefCounterTest, UnrefStopsAtZeroAndCopiesStartWithOneHolder)
{
    int deaths = 0;
    Counted a(&deaths);
    EXPECT_EQ(a.unref(), 0);
    EXPECT_EQ(a.getRefCount(), 0);
    a.ref();
    a.ref();
    // The two holders of a belong to that object alone: neither copying nor assigning carries the
    // count over.
    Counted b(a);
    EXPECT_EQ(b.getRefCount(), 0);
    b = a;
    EXPECT_EQ(b.getRefCount(), 0);
    EXPECT_EQ(a.unref(), 1);
    EXPECT_EQ(a.getRefCount(), 1);
}

TEST(ByteOrderTest, SwapsSingleItemsAndArrays)
{
    uint32_t magic = 2011969; // 41 B3 1E 00 little-endian
    unsigned char bytes[4];
    std::memcpy(bytes, &magic, 4);
    swapBytes(bytes, 4);
    uint32_t reversed;
    std::memcpy(&reversed, bytes, 4);
    EXPECT_NE(reversed, magic);
    swapBytes(&reversed, 4);
    EXPECT_EQ(reversed, magic);

    unsigned char block[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // The item size comes first, then the number of items. Bytes are reversed within each item,
    // while the items keep their order.
    swapBytesArray(block, 3, 3);
    EXPECT_EQ(std::vector<unsigned char>(block, block + 9), (std::vector<unsigned char> { 3, 2, 1, 6, 5, 4, 9, 8, 7 }));
    unsigned char one = 7;
    swapBytes(&one, 1);
    EXPECT_EQ(one, 7);

    float values[] = { 1.5f, -2.25f };
    // The floats are compared only after the second swap, since a swapped pattern need not be a
    // usable number.
    swapBytesArray(values, sizeof(float), 2);
    swapBytesArray(values, sizeof(float), 2);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], -2.25f);
}

TEST(GeometryRandomTest, SeededSequenceIsReproducibleAndStaysIn15Bits)
{
    seedGeometryRandom(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(geometryRandom());
    EXPECT_EQ(first, (std::vector<int> { 41, 18467, 6334, 26500, 19169 }));

    seedGeometryRandom(1);
    for (int expected : first)
        EXPECT_EQ(geometryRandom(), expected);

    seedGeometryRandom(12345);
    int maxSeen = 0;
    for (int i = 0; i < 100000; ++i) {
        const int r = geometryRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, geometryRandomMax);
        if (r > maxSeen)
            maxSeen = r;
    }
    EXPECT_GT(maxSeen, 32000);
    seedGeometryRandom(1);
}

} // namespace ref_counter_test
