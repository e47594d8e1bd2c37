/*
 * Feeds known inputs to the character class and compares the answers with written-out 16-bit
 * values. The code page checks are a table: a row carries a pointer to a conversion function, one
 * input byte and the expected unit, and a single parameterised body runs once per row. The other
 * tests are plain and build their own characters. They cover construction, Latin-1 conversion,
 * comparison, letter case and Unicode properties. No state is carried from one test to the next,
 * so their order does not matter.
 */
#include "ZtString/ZtString.h"

#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

namespace zt_char_test {

namespace {

// The byte is unsigned so that a row can say 0xA1 directly. Where char is signed, that constant
// inside the braces would be a narrowing error.
struct CodePageCase {
    const char* name;
    ZtChar (*convert)(char);
    unsigned char byte;
    unsigned short expected;
};

class CodePages : public ::testing::TestWithParam<CodePageCase> { };

// The body knows nothing of the code page. It calls through the row's function pointer, so a new
// code page needs only new rows.
TEST_P(CodePages, ConvertOneByte)
{
    const CodePageCase& c = GetParam();
    // Where char is signed, 0xA1 arrives as -95, and a conversion that used it unmasked as an
    // index would miss its table. The byte is printed as int because an unsigned char would be
    // streamed as a raw character.
    EXPECT_EQ(c.convert(static_cast<char>(c.byte)).Unicode(), c.expected) << c.name << " byte " << int(c.byte);
}

// The rows are numbered by position in the test names, so a row put in the middle renumbers those
// behind it.
INSTANTIATE_TEST_SUITE_P(ZtChar, CodePages,
    ::testing::Values(
        // Bytes below 0xA0 stand for themselves in every code page.
        CodePageCase { "Latin2", &ZtChar::FromLatin2, 0x41, 0x0041 },
        CodePageCase { "Latin2", &ZtChar::FromLatin2, 0x9F, 0x009F },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0x80, 0x0080 },
        CodePageCase { "Latin2", &ZtChar::FromLatin2, 0xA0, 0x00A0 },
        CodePageCase { "Latin2", &ZtChar::FromLatin2, 0xA1, 0x0104 },
        CodePageCase { "Latin2", &ZtChar::FromLatin2, 0xFF, 0x02D9 },
        // Latin-4 has combining marks for the spacing accents, the cedilla at B0, hyphen-minus at AD.
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xA8, 0x0308 },
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xAD, 0x002D },
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xB0, 0x00B8 },
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xB2, 0x0322 },
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xFF, 0x0307 },
        CodePageCase { "Latin4", &ZtChar::FromLatin4, 0xA1, 0x0104 },
        CodePageCase { "Cyrillic", &ZtChar::FromCyrillic, 0xA1, 0x00CB },
        CodePageCase { "Cyrillic", &ZtChar::FromCyrillic, 0xAD, 0x002D },
        CodePageCase { "Cyrillic", &ZtChar::FromCyrillic, 0xB0, 0x0410 },
        CodePageCase { "Cyrillic", &ZtChar::FromCyrillic, 0xF0, 0x2116 },
        // Greek follows ISO 8859-7:2003 with its own departures; undefined bytes give 0.
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xA4, 0x20AC },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xA5, 0x20AF },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xA6, 0x01C0 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xAA, 0x037A },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xAF, 0x2014 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xB7, 0x0387 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xC1, 0x0391 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xAE, 0x0000 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xD2, 0x0000 },
        CodePageCase { "Greek", &ZtChar::FromGreek, 0xFF, 0x0000 },
        CodePageCase { "Turkish", &ZtChar::FromTurkish, 0xDD, 0x0130 },
        CodePageCase { "Turkish", &ZtChar::FromTurkish, 0xD0, 0x011E },
        CodePageCase { "Turkish", &ZtChar::FromTurkish, 0xFD, 0x0131 },
        CodePageCase { "Turkish", &ZtChar::FromTurkish, 0xE9, 0x00E9 }));

// The casts choose the constructor overload. Wider arguments lose their upper bits without an
// error: 0x12345 becomes 0x2345.
TEST(ZtChar, ConstructorsKeepTheLow16Bits)
{
    EXPECT_EQ(ZtChar().Unicode(), 0);
    EXPECT_TRUE(ZtChar().IsNull());
    EXPECT_EQ(ZtChar(static_cast<char>(0xE9)).Unicode(), 0x00E9); // a char is Latin-1, never negative
    // The unit reads back as 65535, not -1, so it has to be held and returned unsigned.
    EXPECT_EQ(ZtChar(static_cast<int16_t>(-1)).Unicode(), 0xFFFF);
    EXPECT_EQ(ZtChar(static_cast<int32_t>(0x12345)).Unicode(), 0x2345);
    EXPECT_EQ(ZtChar(static_cast<uint32_t>(0xFFFF0041u)).Unicode(), 0x0041);
    EXPECT_EQ(ZtChar(ZtChar::ByteOrderMark).Unicode(), 0xFEFF);

    // The low byte comes first: cell 0x41 and row 0x01 give 0x01 * 256 + 0x41 = 0x0141.
    ZtChar c(static_cast<unsigned char>(0x41), static_cast<unsigned char>(0x01));
    EXPECT_EQ(c.Unicode(), 0x0141);
    EXPECT_EQ(c.Cell(), 0x41);
    EXPECT_EQ(c.Row(), 0x01);
    // Setting one half must leave the other alone: 0x0141 becomes 0x2041 with the new row, then
    // 0x20AC with the new cell.
    c.SetRow(0x20);
    c.SetCell(0xAC);
    EXPECT_EQ(c.Unicode(), 0x20AC);
    // On a non-const character, Unicode() gives a reference to the stored unit, so assigning to it
    // changes the character.
    c.Unicode() = 0x0042;
    EXPECT_EQ(c, 'B');
}

TEST(ZtChar, Latin1ConversionsGiveZeroAbove255)
{
    // The zero cannot be told from the conversion of a real null character, so a caller who cares
    // has to look at the unit first.
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x0141)).ToLatin1(), 0);
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x0141)).ToAscii(), 0);
    // Without the cast, a signed char holding 0xE9 would compare as -23 and not match 233.
    EXPECT_EQ(static_cast<unsigned char>(ZtChar(static_cast<uint16_t>(0x00E9)).ToAscii()), 0xE9);
    EXPECT_EQ(ZtChar::FromLatin1(static_cast<char>(0xFF)).Unicode(), 0x00FF);
    EXPECT_EQ(ZtChar::FromAscii(static_cast<char>(0xE9)).Unicode(), 0x00E9);
}

TEST(ZtChar, ComparisonsUseUnsignedUnits)
{
    const ZtChar eAcute(static_cast<uint16_t>(0x00E9));
    // The char operand has to be widened as an unsigned byte. Sign extension would turn 0xE9 into
    // 0xFFE9 and the two would differ.
    EXPECT_TRUE(eAcute == static_cast<char>(0xE9));
    EXPECT_FALSE(eAcute != static_cast<char>(0xE9));
    EXPECT_TRUE(ZtChar('z') < ZtChar(static_cast<uint16_t>(0x00E9)));
    EXPECT_TRUE(ZtChar('z') <= static_cast<char>(0xE9)); // 0xE9 is above 'z' as Latin-1
    EXPECT_TRUE(eAcute >= 'a');
    // These are neighbouring values on both sides of the Latin-1 limit, 256 against 255.
    EXPECT_TRUE(ZtChar(static_cast<uint16_t>(0x0100)) > static_cast<char>(0xFF));
    EXPECT_FALSE(ZtChar('a') > ZtChar('b'));
}

TEST(ZtChar, CaseQueriesAnswerByTheUnicodeData)
{
    struct {
        uint16_t unit;
        bool upper;
        bool lower;
    } const cases[] = { { 'A', true, false }, { 'a', false, true }, { 0x00C9, true, false }, { 0x00DF, false, true },
        { '1', false, false }, { ' ', false, false } };
    for (const auto& c : cases) {
        ZtChar ch(c.unit);
        // Comparing with 0 first lets any nonzero answer count as true before it meets the bool of
        // the table.
        EXPECT_EQ(ch.IsUpper() != 0, c.upper) << c.unit;
        EXPECT_EQ(ch.IsLower() != 0, c.lower) << c.unit;
    }
    ZtChar a('a');
    EXPECT_EQ(a.ToUpper(), 'A');
    // MakeUpper changes the character itself. Its return value alone would not show that, so the
    // variable is read again afterwards.
    EXPECT_EQ(a.MakeUpper(), 'A');
    EXPECT_EQ(a, 'A');
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x00C4)).ToLower().Unicode(), 0x00E4);
}

TEST(ZtChar, PropertyQueries)
{
    EXPECT_EQ(ZtChar('7').GetDigitValue(), 7);
    // No digit value is reported as -1, since 0 is the proper answer for '0'.
    EXPECT_EQ(ZtChar('x').GetDigitValue(), -1);
    EXPECT_TRUE(ZtChar('7').IsDigit());
    EXPECT_TRUE(ZtChar(static_cast<uint16_t>(0x00BD)).IsNumber()); // one half
    // IsNumber is wider than IsDigit: a fraction is a number but not a decimal digit.
    EXPECT_FALSE(ZtChar(static_cast<uint16_t>(0x00BD)).IsDigit());
    EXPECT_TRUE(ZtChar('\t').IsSpace());
    EXPECT_TRUE(ZtChar(static_cast<uint16_t>(0x00A0)).IsSpace());
    EXPECT_TRUE(ZtChar(static_cast<uint16_t>(0x00FC)).IsLetter());
    EXPECT_TRUE(ZtChar('!').IsPunct());
    EXPECT_TRUE(ZtChar('+').IsSymbol());
    EXPECT_TRUE(ZtChar(static_cast<uint16_t>(0x0301)).IsMark());
    EXPECT_EQ(ZtChar('A').GetCategory(), ZtChar::Letter_Uppercase);
    // Half of a surrogate pair is classified as a unit of its own, because the class holds a
    // single 16-bit unit.
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0xD834)).GetCategory(), ZtChar::Other_Surrogate);
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x05D0)).GetDirection(), ZtChar::DirR);
    // Arabic beh connects on both sides, alef only to the letter on its right, and a Latin letter
    // does not connect at all.
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x0628)).GetJoining(), ZtChar::Dual);
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x0627)).GetJoining(), ZtChar::Right);
    EXPECT_EQ(ZtChar('a').GetJoining(), ZtChar::OtherJoining);
    // 230 is the Unicode combining class of marks placed above their base letter.
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x0301)).CombiningClass(), 230);
    EXPECT_TRUE(ZtChar('(').HasMirrored());
    EXPECT_EQ(ZtChar('(').MirroredChar(), ')');
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x00E9)).DecompositionTag(), ZtChar::Canonical);
    // The decomposition is the base letter followed by the combining acute accent, two units for
    // the one character.
    EXPECT_EQ(ZtChar(static_cast<uint16_t>(0x00E9)).GetDecomposition(), ZtString(u"e\u0301"));
    EXPECT_EQ(ZtChar('a').GetUnicodeVersion(), ZtChar::Unicode_1_1);
}

} // namespace

} // namespace zt_char_test
