/*
 * Checks the string array, the splitting of a text into such an array, and the tokenizer that
 * keeps the parts of a split and hands them out by index. Two helpers turn arrays into standard
 * vectors and literals into arrays, so whole contents are compared at once. The pool tests first
 * make sure the pool exists, then start a watch on the Basecore heap, do their work and expect its
 * counts unchanged. The remaining tests cover ranges, sorting, indices outside the array and where
 * failed checks are reported.
 */
#include "ZtString/ZtStringArray.h"
#include "ZtString/StringTokenizer.h"

#include "ZtString/ZtAssert.h"

#include "BasecoreCounter.h"
#include "PoolProbe.h"
#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zt_string_array_test {

namespace {

// Contents are compared as UTF-8 copies. The converted temporary lives until push_back has copied
// its characters, so no pointer outlives it.
std::vector<std::string> Texts(const ZtStringArray& a)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        texts.push_back(a.GetAt(i).ToUtf8().GetConstData());
    return texts;
}

ZtStringArray Array(std::initializer_list<const char*> texts)
{
    ZtStringArray a;
    for (const char* text : texts)
        a.Add(ZtString(text));
    return a;
}

// One row of the split table: the input, the two settings and the parts expected in order.
struct SplitCase {
    const char* text;
    ZtString::SplitBehavior behaviour;
    signed char trim;
    std::vector<std::string> parts;
};

TEST(ZtStringSplit, Cases)
{
    const ZtString::SplitBehavior keep = ZtString::KeepEmptyParts;
    const ZtString::SplitBehavior skip = ZtString::SkipEmptyParts;
    // Three separators give four parts, yet an empty text gives none even when empty parts are
    // kept. Trimming comes before the test for emptiness: in " a , , b " the middle part is a
    // blank, so skipping drops it only with trim and leaves two parts; without trim it stays and
    // there are three.
    const SplitCase cases[] = {
        { "a,,b", keep, 0, { "a", "", "b" } },
        { "a,,b", skip, 0, { "a", "b" } },
        { "a,b,", keep, 0, { "a", "b", "" } },
        { "a,b,", skip, 0, { "a", "b" } },
        { ",a", keep, 0, { "", "a" } },
        { ",a", skip, 0, { "a" } },
        { ",", keep, 0, { "", "" } },
        { ",,,", keep, 0, { "", "", "", "" } },
        { ",,,", skip, 1, {} },
        { "", keep, 0, {} },
        { "", skip, 1, {} },
        { "abc", keep, 0, { "abc" } },
        { " a , , b ", keep, 1, { "a", "", "b" } },
        { " a , , b ", skip, 1, { "a", "b" } },
        { " a , , b ", skip, 0, { " a ", " ", " b " } },
        { " a , , b ", keep, 0, { " a ", " ", " b " } },
        { " x ,", keep, 1, { "x", "" } },
    };
    for (const SplitCase& c : cases) {
        // Split appends, so a case needs a fresh array or it would also see the parts of the one
        // before.
        ZtStringArray parts;
        uint32_t size = ZtString(c.text).Split(ZtChar(','), parts, c.behaviour, c.trim);
        EXPECT_EQ(Texts(parts), c.parts) << '"' << c.text << "\" behaviour " << c.behaviour << " trim " << int(c.trim);
        EXPECT_EQ(size, c.parts.size()) << c.text;
    }
}

TEST(ZtStringSplit, AddsBehindWhatTheArrayHolds)
{
    ZtStringArray parts = Array({ "old1", "old2" });
    // The result is the size of the whole array, 2 old + 3 new = 5, not the number of parts found.
    EXPECT_EQ(ZtString("x;y;z").Split(ZtChar(';'), parts, ZtString::KeepEmptyParts, 0), 5u);
    EXPECT_EQ(Texts(parts), (std::vector<std::string> { "old1", "old2", "x", "y", "z" }));
    // An empty text adds nothing and gives the unchanged size.
    EXPECT_EQ(ZtString("").Split(ZtChar(';'), parts, ZtString::KeepEmptyParts, 0), 5u);
    // The separator is matched exactly, without case folding.
    ZtStringArray cased;
    // The capital X does not separate, so there are two parts and not three.
    EXPECT_EQ(ZtString("aXbxc").Split(ZtChar('x'), cased, ZtString::KeepEmptyParts, 0), 2u);
    EXPECT_EQ(Texts(cased), (std::vector<std::string> { "aXb", "c" }));
}

TEST(StringTokenizer, TokenizesAndKeepsTokens)
{
    StringTokenizer tokenizer;
    EXPECT_TRUE(tokenizer.GetDelimiter().IsNull());
    EXPECT_EQ(tokenizer.GetNrOfTokens(), 0);

    // With the null separator the whole text is one token.
    EXPECT_EQ(tokenizer.TokenizeString(ZtString("x"), ZtString::KeepEmptyParts, 0), 1);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(tokenizer.ReturnToken(0), nullptr);
    EXPECT_EQ(*tokenizer.ReturnToken(0), "x");

    // This drops the token "x" of the first run. Otherwise the next count would be 3 instead of 2.
    tokenizer.InitializeTokenizer();
    tokenizer.SetDelimiter(ZtChar('|'));
    EXPECT_EQ(tokenizer.GetDelimiter(), '|');
    // The text splits into " a ", " b " and an empty part behind the last separator. Trimming
    // cleans the first two and skipping drops the third.
    EXPECT_EQ(tokenizer.TokenizeString(ZtString(" a | b |"), ZtString::SkipEmptyParts, 1), 2);
    EXPECT_EQ(*tokenizer.ReturnToken(1), "b");
    EXPECT_EQ(tokenizer.ReturnToken(2), nullptr);
    EXPECT_EQ(tokenizer.ReturnToken(-1), nullptr);

    // Reused without initialising, the earlier tokens stay in front and count too.
    EXPECT_EQ(tokenizer.TokenizeString(ZtString("c|d"), ZtString::KeepEmptyParts, 0), 4);
    EXPECT_EQ(*tokenizer.ReturnToken(0), "a");
    EXPECT_EQ(*tokenizer.ReturnToken(3), "d");

    // An empty text gives -1 and no tokens to ask for.
    EXPECT_EQ(tokenizer.TokenizeString(ZtString(""), ZtString::KeepEmptyParts, 0), -1);
    // The four earlier tokens are gone as well. The -1 is only the return value; the stored number
    // is 0.
    EXPECT_EQ(tokenizer.GetNrOfTokens(), 0);
    EXPECT_EQ(tokenizer.ReturnToken(0), nullptr);
}

TEST(StringTokenizer, DeinitializingKeepsTheNumberButHandsOutNoToken)
{
    StringTokenizer tokenizer;
    tokenizer.SetDelimiter(ZtChar(','));
    EXPECT_EQ(tokenizer.TokenizeString(ZtString("a,b"), ZtString::KeepEmptyParts, 0), 2);
    tokenizer.DeinitializeTokenizer();
    // The number outlives the tokens, so a loop up to GetNrOfTokens still has to check ReturnToken
    // for null after this call.
    EXPECT_EQ(tokenizer.GetNrOfTokens(), 2);
    EXPECT_EQ(tokenizer.ReturnToken(0), nullptr);
    EXPECT_EQ(tokenizer.ReturnToken(1), nullptr);
}

TEST(StringTokenizer, CopiesCarrySeparatorTokensAndNumber)
{
    StringTokenizer original;
    original.SetDelimiter(ZtChar(':'));
    original.TokenizeString(ZtString("k:v"), ZtString::KeepEmptyParts, 0);
    StringTokenizer copy(original);
    StringTokenizer assigned;
    assigned = original;
    // Emptying the original after both copies were made shows that they hold their tokens
    // independently of it.
    original.InitializeTokenizer();
    for (StringTokenizer* t : { &copy, &assigned }) {
        EXPECT_EQ(t->GetDelimiter(), ':');
        EXPECT_EQ(t->GetNrOfTokens(), 2);
        EXPECT_EQ(*t->ReturnToken(1), "v");
    }
    EXPECT_EQ(original.ReturnToken(0), nullptr);
}

TEST(StringTokenizer, LivesInThePool)
{
    // The pool has to exist before the watch starts, so that setting it up is not counted as work
    // of the tokenizer.
    MakeSureThePoolExists();
    BasecoreWatch watch;
    StringTokenizer* tokenizer = new StringTokenizer;
    EXPECT_TRUE(InPoolLayout(tokenizer, sizeof(StringTokenizer)));
    tokenizer->SetDelimiter(ZtChar(' '));
    tokenizer->TokenizeString(ZtString("one two"), ZtString::KeepEmptyParts, 0);
    delete tokenizer;
    // The counts cover the time since the watch was made, including the delete, so neither the
    // object nor its tokens may touch the Basecore heap.
    EXPECT_EQ(watch.Delta().allocations, 0u);
    EXPECT_EQ(watch.Delta().frees, 0u);
}

TEST(ZtStringArray, StorageGrowsInThePool)
{
    MakeSureThePoolExists();
    BasecoreWatch watch;
    {
        // The inner block ends the array's life before the counts are read, so its frees are
        // covered too.
        ZtStringArray a;
        a.Add(ZtString("first"));
        // A new buffer holds exactly the first element; growth below 32 elements adds 4.
        EXPECT_EQ(a.GetMaxSize(), 1);
        EXPECT_TRUE(InPoolLayout(a.GetData(), sizeof(ZtString)));
        a.Add(ZtString("second"));
        // The buffer for one element was full, so it grows by 4: 1 + 4 = 5.
        EXPECT_EQ(a.GetMaxSize(), 5);
        EXPECT_TRUE(InPoolLayout(a.GetData(), 5 * sizeof(ZtString)));
        // Size 0 gives the buffer back at once, whereas shrinking to 3 further down keeps room for
        // 112.
        a.SetSize(0);
        EXPECT_EQ(a.GetMaxSize(), 0);
        EXPECT_EQ(a.GetData(), nullptr);
        a.SetSize(100); // 800 bytes: from the C heap
        a.Add(ZtString("more")); // 100 elements grow by 12
        EXPECT_EQ(a.GetMaxSize(), 112);
        // Elements created by SetSize are real empty strings that can be read straight away.
        EXPECT_TRUE(a.GetAt(99).IsEmpty());
        a.SetSize(3);
        EXPECT_EQ(a.GetMaxSize(), 112);
        // This cuts the capacity to the size. Three strings are 24 bytes, so the new buffer comes
        // from the pool again, unlike the 800 bytes before.
        a.FreeExtra();
        EXPECT_EQ(a.GetMaxSize(), 3);
        EXPECT_EQ(a.GetUpperBound(), 2);
        EXPECT_TRUE(InPoolLayout(a.GetData(), 3 * sizeof(ZtString)));
    }

    ZtStringArray* onHeap = new ZtStringArray;
    EXPECT_TRUE(InPoolLayout(onHeap, sizeof(ZtStringArray)));
    onHeap->Add(ZtString("x"));
    delete onHeap;
    EXPECT_EQ(watch.Delta().allocations, 0u) << "nothing of the arrays lives on the Basecore heap";
    EXPECT_EQ(watch.Delta().frees, 0u);
}

TEST(ZtStringArray, ObjectsAndBuffersComeFromThePool)
{
    // Buffers of 5 strings (40 bytes) and the array objects themselves: a run of pool blocks of one
    // class leaves the C heap's 16-byte alignment where the C heap never does.
    std::vector<ZtStringArray*> arrays;
    // One block off the 16-byte alignment is enough. A single block could lie on it by chance,
    // hence thirty arrays, all kept alive so that their blocks differ.
    bool bufferOff = false;
    for (int i = 0; i < 30; ++i) {
        arrays.push_back(new ZtStringArray);
        for (int k = 0; k < 2; ++k)
            arrays.back()->Add(ZtString("x"));
        // The second Add takes the capacity from 1 to 5, which makes the 40-byte buffer checked
        // next.
        ASSERT_EQ(arrays.back()->GetMaxSize(), 5);
        EXPECT_TRUE(InPoolLayout(arrays.back()->GetData(), 40)) << i;
        bufferOff = bufferOff || OffTheHeapAlignment(arrays.back()->GetData());
    }
    EXPECT_TRUE(bufferOff);
    for (ZtStringArray* a : arrays)
        delete a;
}

TEST(ZtStringArray, ElementsAreReleasedWithTheArray)
{
    // The array's elements share this string's data. IsDetached turns true only when the last of
    // them has let go, which makes released elements visible.
    ZtString shared("shared text");
    {
        ZtStringArray a;
        a.Add(shared);
        a.InsertAt(0, shared, 2);
        EXPECT_FALSE(shared.IsDetached());
        // Three elements shared the text and two go, so one still holds it.
        a.RemoveAt(0, 2);
        EXPECT_FALSE(shared.IsDetached());
        a.RemoveAll();
        EXPECT_TRUE(shared.IsDetached());
        // Added once more so that the array's destructor, and not RemoveAll, has to release it.
        a.Add(shared);
    }
    EXPECT_TRUE(shared.IsDetached());
}

TEST(ZtStringArray, AppendCopyAndInsert)
{
    const ZtStringArray source = Array({ "p", "q", "r" });
    ZtStringArray a = Array({ "a" });
    // The numbers are the first and last index to copy, and -1 stands for the last element. The
    // result is the index where the first new element lands, here 1.
    EXPECT_EQ(a.Append(source, 1, -1), 1);
    EXPECT_EQ(Texts(a), (std::vector<std::string> { "a", "q", "r" }));
    // Both ends are included, so 0 to 0 copies one element.
    EXPECT_EQ(a.Append(source, 0, 0), 3);
    EXPECT_EQ(a.Append(source), 4);
    EXPECT_EQ(Texts(a), (std::vector<std::string> { "a", "q", "r", "p", "p", "q", "r" }));
    EXPECT_EQ(a.Append(ZtStringArray(), 0, -1), 7);

    // Ranges outside the source and appending the array to itself change nothing.
    EXPECT_EQ(a.Append(source, 2, 1), 7);
    // Index 3 is one past the end of the source. The call is refused as a whole and not cut down
    // to the valid part, and the result is the unchanged size.
    EXPECT_EQ(a.Append(source, 0, 3), 7);
    EXPECT_EQ(a.Append(source, -1, 1), 7);
    EXPECT_EQ(a.Append(a), 7);
    EXPECT_EQ(a.Append(a, 0, -1), 7);
    EXPECT_EQ(a.GetSize(), 7);

    ZtStringArray copy;
    copy.Copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_FALSE(copy != source);
    // Changing the copy must not change the source, which the later comparisons still rely on.
    copy.SetAt(1, ZtString("Q"));
    EXPECT_TRUE(copy != source);
    copy = source;
    EXPECT_TRUE(copy == source);
    ZtStringArray constructed(source);
    EXPECT_TRUE(constructed == source);

    ZtStringArray inserted = Array({ "x", "y" });
    ZtStringArray other = Array({ "1", "2" });
    inserted.InsertAt(1, &other);
    EXPECT_EQ(Texts(inserted), (std::vector<std::string> { "x", "1", "2", "y" }));
    // The array holds 4 strings, so inserting at 6 first fills 4 and 5 with empty ones.
    inserted.InsertAt(6, ZtString("z"));
    EXPECT_EQ(Texts(inserted), (std::vector<std::string> { "x", "1", "2", "y", "", "", "z" }));
    // The size is 7 here, so index 7 becomes empty, 8 takes the text and the size is 9.
    inserted.SetAtGrow(8, ZtString("end"));
    EXPECT_EQ(inserted.GetSize(), 9);
    inserted[0] = ZtString("X");
    EXPECT_EQ(inserted.ElementAt(0), "X");
    EXPECT_EQ(inserted.GetData()[8], "end");
}

TEST(ZtStringArray, FindSortAndRemoveDuplicates)
{
    ZtStringArray a = Array({ "b", "a", "b", "c" });
    EXPECT_EQ(a.Find(ZtString("b")), 0);
    // The second argument is the index to start from. A start at the size, as with 4 below, finds
    // nothing.
    EXPECT_EQ(a.Find(ZtString("b"), 1), 2);
    EXPECT_EQ(a.Find(ZtString("b"), 4), -1);
    EXPECT_EQ(a.Find(ZtString("z")), -1);
    // The array comes back sorted as well: keeping the order of first appearance would give b, a,
    // c.
    a.RemoveDuplicates();
    EXPECT_EQ(Texts(a), (std::vector<std::string> { "a", "b", "c" }));

    // Ordering by UTF-16 unit values: capitals before small letters, accents last.
    ZtStringArray sorted = Array({ "\xE9", "b", "B", "a" });
    sorted.Sort();
    EXPECT_EQ(sorted.GetAt(0), "B");
    EXPECT_EQ(sorted.GetAt(3), "\xE9");
    // The comparison receives pointers to two elements. Swapping them in the call to Compare turns
    // the order around, so the accented letter leads.
    sorted.Sort([](const ZtString* x, const ZtString* y) { return y->Compare(*x); });
    EXPECT_EQ(sorted.GetAt(0), "\xE9");
}

TEST(ZtStringArray, IndexOutsideTheArrayTouchesNothing)
{
    ZtStringArray a = Array({ "only" });
    EXPECT_TRUE(a.GetAt(1).IsEmpty());
    EXPECT_TRUE(a.GetAt(-1).IsEmpty());
    // Even a bad index has to yield a reference that can be written to. What is written there must
    // not show up in the array or in a later bad read, as the next line checks.
    a.ElementAt(5) = ZtString("scratch");
    EXPECT_TRUE(a[7].IsEmpty());
    a.SetAt(3, ZtString("no"));
    // Two elements are asked for and one exists, so nothing is removed, not even the valid one.
    a.RemoveAt(0, 2);
    a.RemoveAt(-1, 1);
    a.InsertAt(-1, ZtString("no"));
    a.InsertAt(0, nullptr);
    a.SetSize(-1);
    EXPECT_EQ(Texts(a), (std::vector<std::string> { "only" }));
}

// The test program has its own copy of the handler functions (as the map compiler has its own
// handler); the library's checks must reach only the library's handler.
TEST(ZtStringArray, ChecksReportToTheLibrarysOwnHandler)
{
    struct Counter : AssertionHandler {
        void Report(const char*, int32_t) override { ++count; }
        int count = 0;
    } counter;
    // The setter returns the handler it replaces, which is kept for the end of the test.
    AssertionHandler* previous = SetAssertionHandler(&counter);
    // This direct call proves that the counter is installed and counting. Without it, the
    // unchanged count below would mean nothing.
    AssertionFailed("test", 1);
    EXPECT_EQ(counter.count, 1);
    ZtStringArray a;
    // An index past the end, an array appended to itself and a string index past the end: the
    // counter must see none of them.
    a.GetAt(3);
    a.Append(a);
    ZtString("x").GetAt(9);
    EXPECT_EQ(counter.count, 1);
    // The counter is a local object, so a handler left pointing to it would dangle in later tests.
    SetAssertionHandler(previous);
}

} // namespace

} // namespace zt_string_array_test
