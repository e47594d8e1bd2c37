/*
 * Tests house number ranges: parsing of the number texts, type and direction, overlap, merging of
 * neighbours and ownership of the texts. Most tests run a table of ranges made by one helper and
 * compare the resulting texts or flags with the expected ones. Numbers are kept as texts and
 * compared by value, so parsing underlies the direction, overlap and merge results. Recorders
 * check that malformed numbers are reported and that the merge cases report nothing.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace house_number_range_test {

namespace {

// The defaults give an unmixed range on the left side with type 1, the type for which the tables
// below expect overlaps and merges.
DbHouseNumberRange Range(const char* first, const char* last, bool mixed = false, bool left = true, int32_t type = 1)
{
    DbHouseNumberRange range;
    range.SetNumbers(ZtString(first), ZtString(last));
    range.m_mixed = mixed;
    range.m_leftSide = left;
    range.m_type = type;
    return range;
}

// Also called with the null text of a range that was never filled, when a merge has not taken
// place. The std::string is made before the temporaries it copies from are destroyed.
std::string Text(const char16_t* text)
{
    return DbTextToZt(text).ToLatin1().GetConstData();
}

} // namespace

TEST(HouseNumberRanges, NumberValuesTypesAndDirections)
{
    // The whole text has to be a number within int32_t: "12a", "4-6" and the empty text give 0 and
    // one report. 2147483647 is still read, 2147483648 is refused. Digits alone do not decide:
    // "0000000001" has ten of them and is 1.
    struct Case {
        const char* text;
        int32_t value;
        size_t reports;
    } numbers[] = { { "12", 12, 0 }, { "-3", -3, 0 }, { "007", 7, 0 }, { "12a", 0, 1 }, { "", 0, 1 }, { "4-6", 0, 1 },
        { "123456789", 123456789, 0 }, { "2147483647", 2147483647, 0 }, { "2147483648", 0, 1 },
        { "0000000001", 1, 0 } };
    for (const Case& c : numbers) {
        AssertionRecorder recorder;
        EXPECT_EQ(DbHouseNumberRange::ParseNumber(ZtString(c.text).ToUtf16()), c.value) << c.text;
        EXPECT_EQ(recorder.Count(), c.reports) << c.text;
    }
    AssertionRecorder recorder;
    // A null text is treated like an empty one.
    EXPECT_EQ(DbHouseNumberRange::ParseNumber(nullptr), 0);
    EXPECT_EQ(recorder.Count(), 1u);

    // A stored type outside the known range reads as 0: 6 comes back unchanged, while 7, 9 and -1
    // do not.
    struct TypeCase {
        int32_t stored, type;
    } types[] = { { 0, 0 }, { 1, 1 }, { 6, 6 }, { 7, 0 }, { 9, 0 }, { -1, 0 } };
    for (const TypeCase& c : types)
        EXPECT_EQ(Range("1", "3", false, true, c.stored).GetType(), c.type) << c.stored;

    // The direction is the sign of last minus first, and 0 for a single number.
    EXPECT_EQ(Range("2", "10").GetDirection(), 1);
    EXPECT_EQ(Range("10", "2").GetDirection(), -1);
    EXPECT_EQ(Range("7", "7").GetDirection(), 0);
    EXPECT_EQ(Range("9", "10").GetDirection(), 1); // by value, not by text
}

// Two ranges overlap when both have type 1, lie on the same side, agree in parity unless one is
// mixed, and their closed intervals meet. 10-2 covers 2 to 10 and so contains 4-6.
TEST(HouseNumberRanges, Overlaps)
{
    // The row with -3 guards the parity test: in C++ -3 % 2 is -1, so comparing the remainder with
    // 1 would take -3 for even.
    struct Case {
        DbHouseNumberRange a, b;
        bool overlap;
    } cases[] = {
        { Range("2", "10"), Range("10", "20"), true }, // touching ends
        { Range("2", "10"), Range("12", "20"), false },
        { Range("10", "2"), Range("4", "6"), true }, // a descending range holds its interval too
        { Range("2", "10"), Range("3", "9"), false }, // even against odd
        { Range("2", "10", true), Range("3", "9"), true }, // a mixed range fits any parity
        { Range("2", "10"), Range("3", "9", true), true },
        { Range("2", "10"), Range("4", "8", false, false), false }, // other side
        { Range("2", "10", false, true, 2), Range("4", "8", false, true, 2), false }, // only kind 1
        { Range("-3", "5"), Range("1", "1"), true }, // odd below zero is odd
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap)
            << Text(c.a.m_firstNumber) << "-" << Text(c.a.m_lastNumber) << " / " << Text(c.b.m_firstNumber);
    }
}

// Ranges join when one ends a single step before the other begins, the step being 2 for an even or
// odd range and 1 for a mixed one: 10 + 2 = 12 joins 2-10 and 12-20 to 2-20, and 9 + 1 = 10 joins
// the mixed 1-9 and 10-15. The order of q and p does not matter for this.
TEST(HouseNumberRanges, TryMergeJoinsNeighbouringRanges)
{
    struct Case {
        DbHouseNumberRange q, p;
        // The return value and the merged flag are separate answers: the return value is true just
        // for the pair on different sides, where nothing is merged.
        bool result, merged;
        const char* first;
        const char* last;
    } cases[] = {
        { Range("2", "10"), Range("12", "20"), false, true, "2", "20" },
        { Range("12", "20"), Range("2", "10"), false, true, "2", "20" },
        { Range("2", "10"), Range("14", "20"), false, false, "", "" }, // a gap wider than the step of 2
        { Range("1", "9", true), Range("10", "15", true), false, true, "1", "15" },
        { Range("1", "9", true), Range("11", "15", true), false, false, "", "" },
        { Range("10", "2"), Range("20", "12"), false, true, "20", "2" }, // descending
        { Range("7", "7"), Range("5", "5"), false, true, "7", "5" }, // single numbers
        { Range("5", "5"), Range("7", "7"), false, true, "5", "7" },
        { Range("7", "7"), Range("3", "3"), false, false, "", "" },
        { Range("7", "7"), Range("9", "1"), false, true, "9", "1" }, // a single q takes p's direction
        { Range("2", "10"), Range("20", "12"), false, false, "", "" }, // opposite directions
        { Range("2", "10"), Range("11", "21"), false, false, "", "" }, // even and odd
        { Range("2", "10", true), Range("12", "20"), false, false, "", "" }, // mixed and not
        { Range("2", "10", false, true, 3), Range("12", "20", false, true, 3), false, false, "", "" },
        { Range("2", "10"), Range("12", "20", false, false), true, false, "", "" }, // different sides
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        DbHouseNumberRange out;
        // The output starts with a marker, the wrong side and the opposite of the expected flag,
        // so a value that TryMerge fails to set, or sets without need, is noticed.
        out.m_offsetLengthFromPointA = 77;
        out.m_leftSide = !c.q.m_leftSide;
        bool merged = !c.merged;
        EXPECT_EQ(DbHouseNumberRange::TryMerge(c.q, c.p, out, merged), c.result) << Text(c.q.m_firstNumber);
        EXPECT_EQ(merged, c.merged) << Text(c.q.m_firstNumber) << " " << Text(c.p.m_firstNumber);
        if (c.merged) {
            EXPECT_EQ(Text(out.m_firstNumber), c.first);
            EXPECT_EQ(Text(out.m_lastNumber), c.last);
            EXPECT_EQ(out.m_type, 1);
            EXPECT_EQ(out.m_leftSide, c.q.m_leftSide);
            EXPECT_EQ(out.m_mixed, c.q.m_mixed);
            EXPECT_EQ(out.m_offsetLengthFromPointA, 77); // other fields keep their value
        } else {
            // Without a merge the output's texts stay untouched.
            EXPECT_EQ(out.m_firstNumber, nullptr);
        }
        // The same with the numbers parsed beforehand.
        DbHouseNumberRange given;
        given.m_offsetLengthFromPointA = 77;
        given.m_leftSide = !c.q.m_leftSide;
        bool givenMerged = !c.merged;
        // The overload with parsed numbers has to agree with the one above in both answers and in
        // the range it writes.
        EXPECT_EQ(
            DbHouseNumberRange::TryMerge(c.q, c.q.GetNumbers(), c.p, c.p.GetNumbers(), given, givenMerged), c.result);
        EXPECT_EQ(givenMerged, c.merged);
        EXPECT_EQ(Text(given.m_firstNumber), Text(out.m_firstNumber));
        EXPECT_EQ(Text(given.m_lastNumber), Text(out.m_lastNumber));
        EXPECT_EQ(given.m_leftSide, out.m_leftSide);
        EXPECT_EQ(given.m_offsetLengthFromPointA, 77);
        // Covers both calls: merging well-formed numbers reports nothing.
        EXPECT_EQ(recorder.Count(), 0u);
    }
}

TEST(HouseNumberRanges, CloneOwnsItsTexts)
{
    DbHouseNumberRange original;
    std::u16string first = u"12";
    std::u16string last = u"30";
    original.m_firstNumber = first.c_str(); // as read from the database: texts of someone else
    original.m_lastNumber = last.c_str();
    original.m_type = 1;
    original.m_offsetLengthFromPointA = 40;
    original.m_refRoutingEdge = dbReference<DbRoutingEdge>(9);
    DbHouseNumberRange copy;
    original.Clone(copy);
    // Changes the buffers behind the original's pointers. A clone that had copied the pointers
    // could not still read "12" and "30".
    first = u"99";
    last.clear();
    EXPECT_EQ(Text(copy.m_firstNumber), "12");
    EXPECT_EQ(Text(copy.m_lastNumber), "30");
    EXPECT_EQ(copy.m_type, 1);
    EXPECT_EQ(copy.m_offsetLengthFromPointA, 40);
    EXPECT_EQ(copy.m_refRoutingEdge, original.m_refRoutingEdge);

    // Copies of a range built in memory keep valid texts when the original goes.
    std::vector<DbHouseNumberRange> ranges;
    // Each range is a temporary, and growing the vector without a reserve moves the earlier
    // elements to new storage, so the texts have to survive both.
    for (int i = 0; i < 20; ++i)
        ranges.push_back(Range(std::to_string(i).c_str(), "100"));
    EXPECT_EQ(Text(ranges[3].m_firstNumber), "3");
    EXPECT_EQ(Text(ranges[19].m_lastNumber), "100");
}

} // namespace house_number_range_test
