/*
 * Checks the copy-on-write string, the extractors that take text off its front, the number
 * routines that ignore the locale, and the line reader. Results are compared through text(),
 * messages through reportsOf(), and sharing through InspectableStr, which reaches the descriptor.
 * Tests about decimal points run inside a DecimalCommaLocale, whose destructor puts the
 * process-wide setting back even when an ASSERT leaves the test early.
 */
#include "geometry/containers/C_Str.h"
#include "geometry/containers/CNumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace c_str_test {

namespace {

// Exposes the descriptor so that sharing can be checked.
class InspectableStr : public C_Str {
public:
    using C_Str::C_Str;
    // Inherited constructors leave out the base's copy constructor, so a plain C_Str needs this
    // one to become inspectable.
    InspectableStr(const C_Str& s)
        : C_Str(s)
    {
    }
    const C_StrDescriptor* descriptor() const { return dp; }
};

std::string text(const C_Str& s)
{
    // The length comes from the string itself, not from a search for the terminator, so a stale
    // length shows up as a mismatch.
    return std::string(s.c_str(), s.getLength());
}

// Runs a piece of code with stderr captured and returns what it reported.
template<class F> std::string reportsOf(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

// Switches the numeric locale to one with a decimal comma for the duration of a test.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a std::string because a later setlocale may overwrite the text that the
        // pointer refers to.
        saved = current ? current : "C";
        // A locale that isn't installed gives null and leaves the setting as it was; active is
        // then false, and the tests assert on it.
        active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
    bool active = false;

private:
    std::string saved;
};

} // namespace

TEST(C_StrTest, CopiesShareTheBufferAndChangesCopyOnWrite)
{
    InspectableStr a("abc");
    InspectableStr b(a);
    InspectableStr c("xyz");
    c = b;
    ASSERT_EQ(a.descriptor(), b.descriptor());
    ASSERT_EQ(a.descriptor(), c.descriptor());
    EXPECT_EQ(a.descriptor()->refCount, 3u);

    // Writing to b must detach it first: the shared count falls from 3 to 2, and b gets a
    // descriptor of its own with count 1.
    b.toUpper();
    EXPECT_EQ(text(b), "ABC");
    EXPECT_EQ(text(a), "abc");
    EXPECT_EQ(text(c), "abc");
    EXPECT_NE(b.descriptor(), a.descriptor());
    EXPECT_EQ(a.descriptor()->refCount, 2u);
    EXPECT_EQ(b.descriptor()->refCount, 1u);

    // Assigning a string its own text, or a part of it, is safe.
    c = c.c_str();
    EXPECT_EQ(text(c), "abc");
    // The source lies inside c's own buffer, one past its start, so the text has to be copied
    // before that buffer is given up.
    c = c.c_str() + 1;
    EXPECT_EQ(text(c), "bc");
    EXPECT_EQ(text(a), "abc");
    EXPECT_EQ(a.descriptor()->refCount, 1u);
}

TEST(C_StrTest, ConstructionComparisonAndConcatenation)
{
    EXPECT_EQ(text(C_Str()), "");
    EXPECT_EQ(text(C_Str("abcdef", 3)), "abc");
    EXPECT_EQ(text(C_Str("ab", 10)), "ab");
    EXPECT_EQ(text(C_Str(nullptr)), "");

    C_Str s("map");
    EXPECT_EQ(s == "map", 1);
    EXPECT_EQ(s == "Map", 0);
    EXPECT_EQ(s != "Map", 1);
    EXPECT_EQ(s == C_Str("map"), 1);
    EXPECT_EQ(s == C_Str("maps"), 0);
    EXPECT_EQ(s != C_Str("maps"), 1);

    C_Str joined = s + ".txt";
    EXPECT_EQ(text(joined), "map.txt");
    EXPECT_EQ(text(s), "map");

    char* value = s.getValue();
    EXPECT_STREQ(value, "map");
    EXPECT_NE(value, s.c_str());
    delete[] value;
}

TEST(C_StrTest, IndexAtOrBeyondTheLengthIsReportedAndGivesZero)
{
    C_Str s("abc");
    EXPECT_EQ(s[2], 'c');
    char c = 'x';
    // Index 3 equals the length, so even the terminator's place counts as out of range. c starts
    // as 'x' so that the 0 must come from this access.
    EXPECT_EQ(reportsOf([&] { c = s[3]; }), "\nFatal Error in C_Str::operator[](size_t i): expr\n");
    EXPECT_EQ(c, 0);
}

TEST(C_StrTest, PosDelAndIns)
{
    const size_t notFound = static_cast<size_t>(-1);
    C_Str s("abcabc");
    EXPECT_EQ(s.pos(""), 0u);
    EXPECT_EQ(s.pos("ca"), 2u);
    EXPECT_EQ(s.pos("abcabcx"), notFound);
    EXPECT_EQ(s.pos("x"), notFound);
    EXPECT_EQ(C_Str().pos(""), 0u);

    // num matters to del alone. A deletion past the end is cut short (3 and 100 leave abc), while
    // position 6, the length, deletes nothing. Inserting at 6 appends, and at 7 changes nothing.
    struct Case {
        const char* op;
        size_t pos;
        size_t num;
        const char* expected;
    } cases[] = {
        { "del", 3, 100, "abc" },
        { "del", 6, 1, "abcdef" },
        { "del", 0, 0, "abcdef" },
        { "del", 1, 2, "adef" },
        { "ins", 6, 0, "abcdefxy" },
        { "ins", 7, 0, "abcdef" },
        { "ins", 0, 0, "xyabcdef" },
        { "ins", 3, 0, "abcxydef" },
    };
    for (const Case& c : cases) {
        C_Str t("abcdef");
        if (std::strcmp(c.op, "del") == 0)
            t.del(c.pos, c.num);
        else
            t.ins("xy", c.pos);
        EXPECT_EQ(text(t), c.expected) << c.op << " " << c.pos;
    }
    C_Str t("abc");
    t.ins("", 1);
    EXPECT_EQ(text(t), "abc");
}

TEST(C_StrTest, RemovingCharactersBlanksAndSeparators)
{
    C_Str a("a\nb\nc\n");
    a.rmAll('\n');
    EXPECT_EQ(text(a), "abc");

    C_Str b(" \t\r\n x y");
    b.rmLeadingBlank();
    EXPECT_EQ(text(b), "x y");

    C_Str c("..\\-/path");
    c.rmLeadingSeparator();
    EXPECT_EQ(text(c), "/path");
}

TEST(C_StrTest, WordsAndFileNames)
{
    C_Str s("  (alpha_1, beta)");
    EXPECT_EQ(text(s.getWord()), "alpha_1");
    EXPECT_EQ(text(s), "  (alpha_1, beta)");
    // Unlike getWord, this also removes the word from the string, together with the blanks and
    // bracket skipped before it.
    EXPECT_EQ(text(s.extractWord()), "alpha_1");
    EXPECT_EQ(text(s), ", beta)");

    C_Str dashes("---");
    EXPECT_EQ(text(dashes.extractWord()), "");
    EXPECT_EQ(text(dashes), "");

    C_Str file("  ..\\data\\map.txt more words");
    EXPECT_EQ(text(file.extractFilename()), "data\\map.txt");
    EXPECT_EQ(text(file), " more words");

    C_Str unixPath("= /srv/maps/a+b-c:1.img\n");
    EXPECT_EQ(text(unixPath.extractFilename()), "/srv/maps/a+b-c:1.img");
    EXPECT_EQ(text(unixPath), "\n");
}

TEST(C_StrTest, ExtractIntTakesAnOptionallySignedRunOfDigits)
{
    // On failure the leading blanks are gone but a sign stays, as in -a. Too many digits give the
    // largest int with ok still true, and the whole run is consumed.
    struct Case {
        const char* input;
        int value;
        bool ok;
        const char* rest;
    } cases[] = {
        { "  -42abc", -42, true, "abc" },
        { "+7 8", 7, true, " 8" },
        { "12", 12, true, "" },
        { "  -a", 0, false, "-a" },
        { "+", 0, false, "+" },
        { "", 0, false, "" },
        { "   ", 0, false, "" },
        { "x1", 0, false, "x1" },
        { "99999999999 z", 2147483647, true, " z" },
        { "-2147483648", -2147483647 - 1, true, "" },
    };
    for (const Case& c : cases) {
        C_Str s(c.input);
        // Begins as the opposite of the expected answer, so a call that leaves it unset fails.
        bool ok = !c.ok;
        EXPECT_EQ(s.extractInt(ok), c.value) << c.input;
        EXPECT_EQ(ok, c.ok) << c.input;
        EXPECT_EQ(text(s), c.rest) << c.input;
    }
}

TEST(C_StrTest, ExtractDoubleAcceptsADecimalCommaAndNoExponent)
{
    // A lone dot counts as the number 0 and is consumed, while a sign without digits is refused
    // and kept. 1e5 gives 1 and leaves e5.
    struct Case {
        const char* input;
        double value;
        bool ok;
        const char* rest;
    } cases[] = {
        { "3,25 m", 3.25, true, " m" },
        { "1e5", 1.0, true, "e5" },
        { " -0.5;", -0.5, true, ";" },
        { "+.25", 0.25, true, "" },
        { ".", 0.0, true, "" },
        { "-x", 0.0, false, "-x" },
        { "abc", 0.0, false, "abc" },
    };
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.active) << "de_DE.UTF-8 is not generated";
    for (const Case& c : cases) {
        C_Str s(c.input);
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(s.extractDouble(ok), c.value) << c.input;
        EXPECT_EQ(ok, c.ok) << c.input;
        EXPECT_EQ(text(s), c.rest) << c.input;
    }
}

TEST(CNumberTextTest, FixedTextRoundTripsUnderADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.active);
    char buffer[64];
    ASSERT_EQ(formatCFixed(buffer, sizeof buffer, -1234.5678125, 6), 12);
    EXPECT_STREQ(buffer, "-1234.567812");
    EXPECT_EQ(formatCFixed(buffer, 4, 1234.5, 6), -1);

    float f = 0;
    // Reads the text of the first formatting call, so the refused one with 4 bytes must leave the
    // buffer untouched.
    const char* rest = scanCFloat(buffer, f);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(*rest, '\0');
    EXPECT_FLOAT_EQ(f, -1234.567812f);
    const char withExponent[] = "  1.5e2 x";
    // Two blanks and the five characters of 1.5e2 give offset 7; the exponent is taken here,
    // unlike in extractDouble.
    EXPECT_EQ(scanCFloat(withExponent, f), withExponent + 7);
    EXPECT_FLOAT_EQ(f, 150.0f);
    EXPECT_EQ(scanCFloat("abc", f), nullptr);
    EXPECT_DOUBLE_EQ(strtodC("2.5", nullptr), 2.5);
}

TEST(C_StrTest, ReadNextLineSkipsEmptyBlankAndCommentLines)
{
    const char content[] = "\n   \t\n# a comment\n  VERTICES 4\nlast";
    // The size leaves out the closing zero byte, so the last line ends at the end of the file
    // without a newline.
    FILE* f = fmemopen(const_cast<char*>(content), sizeof content - 1, "r");
    ASSERT_NE(f, nullptr);
    C_Str line("before");
    EXPECT_EQ(readNextLine(f, line), 1);
    EXPECT_EQ(text(line), "VERTICES 4\n");
    EXPECT_EQ(readNextLine(f, line), 1);
    EXPECT_EQ(text(line), "last");
    // At the end of the file the string keeps its earlier text, so only the return value tells
    // that nothing was read.
    EXPECT_EQ(readNextLine(f, line), 0);
    EXPECT_EQ(text(line), "last");
    std::fclose(f);
}

TEST(C_StrTest, ReadNextLineSplitsLinesLongerThan499Characters)
{
    // The 601 characters come back as 499 and then 102, newline included; a caller sees the
    // remainder as a line of its own.
    std::string content = std::string(600, 'a') + "\n";
    FILE* f = fmemopen(const_cast<char*>(content.data()), content.size(), "r");
    ASSERT_NE(f, nullptr);
    C_Str line;
    EXPECT_EQ(readNextLine(f, line), 1);
    EXPECT_EQ(line.getLength(), 499u);
    EXPECT_EQ(readNextLine(f, line), 1);
    EXPECT_EQ(text(line), std::string(101, 'a') + "\n");
    EXPECT_EQ(readNextLine(f, line), 0);
    std::fclose(f);
}

} // namespace c_str_test
