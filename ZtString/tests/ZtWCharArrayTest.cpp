#include "ZtString/ZtString.h"

#include "BasecoreCounter.h"
#include "platform/basecore/Basecore.h"
#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZtWCharArray, BlockHoldsCountUnitsAndTerminator)
{
    struct {
        const char16_t* text;
        size_t units;
    } const cases[] = { { u"", 0 }, { u"abc", 3 }, { u"\u00E4\U0001F600", 3 } };
    for (const auto& c : cases) {
        BasecoreWatch watch;
        {
            ZtWCharArray w = ZtWCharArray::FromZtString(ZtString(c.text));
            BasecoreCalls calls = watch.Delta();
            EXPECT_EQ(calls.allocations, 1u);
            EXPECT_EQ(calls.lastSize, 4 + 2 * (c.units + 1));
            ASSERT_NE(w.GetData(), nullptr);
            EXPECT_EQ(std::u16string(w.GetData()), std::u16string(c.text));
            EXPECT_EQ(w.GetData()[c.units], 0);
            EXPECT_EQ(static_cast<const void*>(w.GetData()), static_cast<const char*>(calls.lastBlock) + 4);
            EXPECT_EQ(calls.frees, 0u);
        }
        EXPECT_EQ(watch.Delta().frees, 1u);
    }
}

TEST(ZtWCharArray, DefaultArrayHasNoBlock)
{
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
    BasecoreWatch watch;
    const void* block = nullptr;
    {
        ZtWCharArray first = ZtString("name").ToWChar();
        block = watch.Delta().lastBlock;
        {
            ZtWCharArray second(first);
            ZtWCharArray third;
            third = second;
            EXPECT_EQ(second.GetData(), first.GetData());
            EXPECT_EQ(third.GetData(), first.GetData());
        }
        EXPECT_EQ(watch.Delta().frees, 0u);
        EXPECT_EQ(std::u16string(first.GetData()), u"name");

        // Assigning an array to itself keeps the block and its count.
        ZtWCharArray& same = first;
        first = same;
        EXPECT_EQ(watch.Delta().frees, 0u);
        EXPECT_EQ(std::u16string(first.GetData()), u"name");

        // Reassigning releases the old block when no other array shares it.
        first = ZtWCharArray::FromZtString(ZtString("other"));
        EXPECT_EQ(watch.Delta().frees, 1u);
        EXPECT_EQ(watch.Delta().lastFreed, block);
        EXPECT_EQ(std::u16string(first.GetData()), u"other");
    }
    EXPECT_EQ(watch.Delta().allocations, 2u);
    EXPECT_EQ(watch.Delta().frees, 2u);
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
