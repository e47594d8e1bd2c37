#include "ZtString/ZtString.h"

#include "BasecoreCounter.h"
#include "PoolProbe.h"
#include "ZtTestPrinters.h"
#include "platform/basecore/Basecore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt_w_char_array_test {

namespace {

// The size of the block of a text of n units: a 32-bit count, the units and a 0 unit.
size_t BlockSize(size_t units)
{
    return 4 + 2 * (units + 1);
}

const char* BlockOf(const ZtWCharArray& w)
{
    return reinterpret_cast<const char*>(w.GetData()) - 4;
}

TEST(ZtWCharArray, BlockHoldsCountUnitsAndTerminator)
{
    struct {
        const char16_t* text;
        size_t units;
    } const cases[] = { { u"", 0 }, { u"abc", 3 }, { u"\u00E4\U0001F600", 3 }, { u"123456789", 9 },
        { u"12345678901234567890123456789012345678901234567890123456789", 59 },
        { u"1234567890123456789012345678901234567890123456789012345678901234567890", 70 } };
    for (const auto& c : cases) {
        MakeSureThePoolExists();
        // Only the array is made inside the watch: the checks' own strings would be counted too
        // where the compiler does not drop them.
        bool sameText = false;
        bool terminated = false;
        bool inPool = true;
        BasecoreWatch watch;
        {
            ZtWCharArray w = ZtWCharArray::FromZtString(ZtString(c.text));
            ASSERT_NE(w.GetData(), nullptr);
            using Traits = std::char_traits<char16_t>;
            sameText = Traits::length(w.GetData()) == Traits::length(c.text)
                && Traits::compare(w.GetData(), c.text, Traits::length(c.text)) == 0;
            terminated = w.GetData()[c.units] == 0;
            // Blocks up to 128 bytes come from the library's pool, larger ones from the C heap.
            if (BlockSize(c.units) <= 128)
                inPool = InPoolLayout(BlockOf(w), BlockSize(c.units));
        }
        const BasecoreCalls delta = watch.Delta();
        EXPECT_TRUE(sameText) << c.units;
        EXPECT_TRUE(terminated) << c.units;
        EXPECT_TRUE(inPool) << c.units;
        EXPECT_EQ(delta.allocations, 0u);
        EXPECT_EQ(delta.frees, 0u);
    }
}

TEST(ZtWCharArray, BlocksComeFromThePool)
{
    // 24-byte blocks: every other one of a pool page lies 8 bytes off the C heap's alignment.
    std::vector<ZtWCharArray> arrays;
    bool offAlignment = false;
    for (int i = 0; i < 40; ++i) {
        arrays.push_back(ZtWCharArray::FromZtString(ZtString("123456789")));
        EXPECT_TRUE(InPoolLayout(BlockOf(arrays.back()), 24)) << i;
        offAlignment = offAlignment || OffTheHeapAlignment(BlockOf(arrays.back()));
    }
    EXPECT_TRUE(offAlignment);
}

TEST(ZtWCharArray, DefaultArrayHasNoBlock)
{
    MakeSureThePoolExists();
    BasecoreWatch watch;
    {
        ZtWCharArray w;
        EXPECT_EQ(w.GetData(), nullptr);
        ZtWCharArray copy(w);
        EXPECT_EQ(copy.GetData(), nullptr);
    }
    EXPECT_EQ(watch.Delta().allocations, 0u);
    EXPECT_EQ(watch.Delta().frees, 0u);
}

TEST(ZtWCharArray, CopiesShareTheBlockUntilTheLastIsGone)
{
    // The pool hands out the block of a size class freed last next, as long as its page stays in
    // use: the blocks made just before and just after the probe keep that page in use. So a text of
    // the same length gets the probe's block again exactly when the probe's block was released.
    const ZtString nine("123456789");
    const ZtWCharArray before = nine.ToWChar();
    ZtWCharArray first = nine.ToWChar();
    const ZtWCharArray after = nine.ToWChar();
    const char16_t* block = first.GetData();
    {
        ZtWCharArray second(first);
        ZtWCharArray third;
        third = second;
        EXPECT_EQ(second.GetData(), block);
        EXPECT_EQ(third.GetData(), block);
        first = ZtWCharArray();
        EXPECT_NE(nine.ToWChar().GetData(), block) << "two copies still hold the block";
        second = ZtWCharArray();
        EXPECT_EQ(std::u16string(third.GetData()), u"123456789");

        // Assigning an array to itself keeps the block and its count.
        ZtWCharArray& same = third;
        third = same;
        EXPECT_EQ(third.GetData(), block);
        EXPECT_NE(nine.ToWChar().GetData(), block) << "the third copy still holds the block";

        // Reassigning releases the old block when no other array shares it.
        third = ZtWCharArray::FromZtString(ZtString("other"));
        EXPECT_EQ(std::u16string(third.GetData()), u"other");
        first = nine.ToWChar();
        EXPECT_EQ(first.GetData(), block);
    }
    EXPECT_EQ(std::u16string(before.GetData()), u"123456789");
    EXPECT_EQ(std::u16string(after.GetData()), u"123456789");
}

TEST(Basecore, HeapFunctionsServeAnySize)
{
    void* empty = BcHeapAlloc(0);
    EXPECT_NE(empty, nullptr);
    BcHeapFree(empty);
    BcHeapFree(nullptr);
    char* block = static_cast<char*>(BcHeapAlloc(64));
    ASSERT_NE(block, nullptr);
    block[63] = 'x';
    BcHeapFree(block);
}

} // namespace

} // namespace zt_w_char_array_test
