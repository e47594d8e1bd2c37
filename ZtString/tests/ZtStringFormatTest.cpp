/*
 * Checks how ZtString turns numbers and texts into strings and reads them back: marker
 * replacement, printf-style formatting, parsing, and number conversion. Cases that depend on the
 * locale replace the process-wide default through a scoped guard, so the change ends with its
 * block and the next test starts from the previous default. Within a test one string or one ok
 * flag is often reused, so a check of either refers to the call just before it.
 */
#include "ZtString/ZtString.h"

#include "ZtTestPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zt_string_format_test {

namespace {

// Makes a locale the library's default locale for the life of the object.
class DefaultLocale {
public:
    // The old default is saved in the initializer list, before the body replaces it.
    explicit DefaultLocale(const QLocale& locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // Nested guards unwind in reverse order: one made while German is the default saves German and
    // gives it back before the outer guard restores the original.
    QLocale m_previous;
};

// Gives the exact UTF-16 units. The length is passed explicitly, so a 0 unit inside the text would
// not cut the copy short.
std::u16string Units(const ZtString& s)
{
    return std::u16string(s.ToUtf16(), static_cast<size_t>(s.GetLength()));
}

TEST(ZtStringArgument, ReplacesTheLowestMarker)
{
    // Only the marker with the lowest number is replaced, wherever it occurs. In "%10 %2" that is
    // %2, because 2 is less than 10, although %10 comes first.
    struct {
        const char* text;
        const char* argument;
        const char* expected;
    } const cases[] = {
        { "%2 %1", "x", "%2 x" },
        { "%1 and %1", "x", "x and x" },
        { "%10 %2", "x", "%10 x" },
        { "%99 %100", "x", "%99 x0" }, // markers have at most two digits
        { "no marker", "x", "no marker" },
        { "100%", "x", "100%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZtString(c.text).Argument(ZtString(c.argument)), c.expected) << c.text;

    // The width is a minimum: 4 puts two fill characters before "ab", and -4 puts them after it.
    EXPECT_EQ(ZtString("[%1]").Argument(ZtString("ab"), 4, ZtChar('.')), "[..ab]");
    EXPECT_EQ(ZtString("[%1]").Argument(ZtString("ab"), -4, ZtChar('.')), "[ab..]");
}

TEST(ZtStringArgument, SeveralStringsInOnePass)
{
    // The replacement text of one marker is not searched for the next one.
    EXPECT_EQ(ZtString("%1%2").Argument(ZtString("%2"), ZtString("y")), "%2y");
    // Arguments go to the markers in ascending order of their numbers, not in order of appearance:
    // a to %1, b to %2, c to %3.
    EXPECT_EQ(ZtString("%3-%1-%2").Argument(ZtString("a"), ZtString("b"), ZtString("c")), "c-a-b");
    EXPECT_EQ(ZtString("%4%3%2%1").Argument(ZtString("a"), ZtString("b"), ZtString("c"), ZtString("d")), "dcba");
    // The numbers need not start at 1 or be contiguous. %5 is the lowest one present and takes the
    // first argument.
    EXPECT_EQ(ZtString("%5 %7").Argument(ZtString("a"), ZtString("b")), "a b");
}

TEST(ZtStringArgument, Numbers)
{
    const ZtString marker("%1");
    // A '0' fill goes between the sign and the digits, giving "-005" and not "00-5".
    EXPECT_EQ(marker.Argument(static_cast<int32_t>(-5), 4, 10, ZtChar('0')), "-005");
    EXPECT_EQ(marker.Argument(static_cast<int32_t>(42), 5), "   42");
    EXPECT_EQ(marker.Argument(static_cast<uint32_t>(255), 0, 16), "ff");
    EXPECT_EQ(marker.Argument(static_cast<uint32_t>(4294967295u)), "4294967295");
    EXPECT_EQ(marker.Argument(static_cast<int16_t>(-32768)), "-32768");
    EXPECT_EQ(marker.Argument(static_cast<uint16_t>(65535), 0, 2), "1111111111111111");
    // The low half comes first and the signed high half second, so { 0, 1 } is 1 * 2^32 =
    // 4294967296.
    EXPECT_EQ(marker.Argument(Int64Win32 { 0u, 1 }), "4294967296");
    EXPECT_EQ(marker.Argument(Int64Win32 { 0xFFFFFFFFu, -1 }), "-1");
    EXPECT_EQ(marker.Argument(Int64Win32 { 0u, INT32_MIN }), "-9223372036854775808");
    EXPECT_EQ(marker.Argument(UInt64Win32 { 0xFFFFFFFFu, 0xFFFFFFFFu }), "18446744073709551615");
    // 2 * 2^32 + 1 is 0x200000001.
    EXPECT_EQ(marker.Argument(UInt64Win32 { 1u, 2u }, 0, 16), "200000001");
    EXPECT_EQ(marker.Argument(1.5, 0, 'f', 2), "1.50");
    EXPECT_EQ(marker.Argument(0.000123, 0, 'e', 1), "1.2e-04");
    // An unsigned char is inserted as a Latin-1 character, not as the number 233.
    EXPECT_EQ(marker.Argument(static_cast<unsigned char>(0xE9)), "\xE9");
    EXPECT_EQ(marker.Argument(ZtChar(static_cast<uint16_t>(0x20AC)), 3, ZtChar('_')), ZtString(u"__\u20AC"));

    // Numbers are C-locale numbers whatever the default locale is.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(marker.Argument(1234.5, 0, 'f', 1), "1234.5");
    EXPECT_EQ(marker.Argument(static_cast<int32_t>(1234567)), "1234567");
}

TEST(ZtStringSprintf, FormatsLikePrintf)
{
    ZtString s;
    EXPECT_EQ(s.sprintf("%d|%5.2f|%x|%X|%o", -12, 3.14159, 255u, 255u, 8u), "-12| 3.14|ff|FF|10");
    EXPECT_EQ(s.sprintf("%+d|% d|%05d|%-4d|", 7, 7, 42, 3), "+7| 7|00042|3   |");
    // Each star takes an int argument ahead of the value it formats: 4 then 1, 3 then 2, and the
    // precision 1 then 2.24.
    EXPECT_EQ(s.sprintf("%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.24), "   1|2  |2.2");
    // The short modifiers narrow the value: 70000 - 65536 = 4464 for %hd, and 300 - 256 = 44 for
    // %hhd.
    EXPECT_EQ(s.sprintf("%lld|%llu|%ld|%hd|%hhd", -9000000000LL, 18446744073709551615ULL, -5L, 70000, 300),
        "-9000000000|18446744073709551615|-5|4464|44");
    EXPECT_EQ(
        s.sprintf("%zu|%e|%g|%G", static_cast<size_t>(12), 12345.678, 0.0001, 1e20), "12|1.234568e+04|0.0001|1E+20");
    EXPECT_EQ(s.sprintf("%%|100%%"), "%|100%");
    EXPECT_EQ(s.sprintf("%#x|%#o", 255u, 8u), "0xff|010");
}

TEST(ZtStringSprintf, TextsAndCharacters)
{
    ZtString s;
    // %s takes UTF-8; the format itself is Latin-1.
    EXPECT_EQ(Units(s.sprintf("%s", "\xC3\xA4")), u"\u00E4");
    // A lone 0xE4 byte is not valid UTF-8, so getting U+00E4 shows that the format is read byte by
    // byte.
    EXPECT_EQ(Units(s.sprintf("\xE4")), u"\u00E4");
    EXPECT_EQ(Units(s.sprintf("\xE4=%s", "\xC3\xA4")), u"\u00E4=\u00E4");
    EXPECT_EQ(s.sprintf("[%5s|%-5s|%.2s]", "ab", "cd", "xyz"), "[   ab|cd   |xy]");
    // A precision counts units of the decoded text, not bytes.
    EXPECT_EQ(Units(s.sprintf("%.1s", "\xC3\xA4\xC3\xB6")), u"\u00E4");
    // %ls takes UTF-16 text here, and its precision counts units as well.
    EXPECT_EQ(Units(s.sprintf("%ls|%.1ls", u"\u03A9\u20AC", u"\u03A9\u20AC")), u"\u03A9\u20AC|\u03A9");
    EXPECT_EQ(Units(s.sprintf("%c%c", 0xE9, 'x')), u"\u00E9x");
    EXPECT_EQ(Units(s.sprintf("%lc", 0x20AC)), u"\u20AC");
    // A null text prints as nothing, not as a placeholder.
    EXPECT_EQ(s.sprintf("[%s]", static_cast<const char*>(nullptr)), "[]");
}

TEST(ZtStringSprintf, UnknownAndUnfinishedDirectivesStayText)
{
    ZtString s;
    EXPECT_EQ(s.sprintf("a%yb"), "a%yb");
    EXPECT_EQ(s.sprintf("a%5"), "a%5");
    // An unknown directive is copied with its flags, width and precision and consumes no argument,
    // so the 4 is still there for %d.
    EXPECT_EQ(s.sprintf("%-3.2k|%d", 4), "%-3.2k|4");
    EXPECT_EQ(s.sprintf("end%"), "end%");

    // Both counters start at -1, a value no count can have, so a store that does not happen shows
    // up.
    int count = -1;
    short shortCount = -1;
    // %n stores the length of the output so far in UTF-16 units: 3 after "abc", then 4, because
    // the two UTF-8 bytes decode to one unit.
    EXPECT_EQ(s.sprintf("abc%n%s%hn", &count, "\xC3\xA4", &shortCount), ZtString(u"abc\u00E4"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shortCount, 4);
}

TEST(ZtStringSprintf, EmptyFormatGivesTheEmptyString)
{
    // The old content must go in both cases. The result is empty but not null, which the Latin-1
    // conversion makes visible.
    ZtString s("old");
    s.sprintf("");
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.ToLatin1().IsNull());
    s = "old";
    s.sprintf(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.ToLatin1().IsNull());
}

TEST(ZtStringSprintf, NumbersUseTheCLocale)
{
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    ZtString s;
    EXPECT_EQ(s.sprintf("%.1f|%d", 1.5, 1234567), "1.5|1234567");
}

// One ParseToInt case. Base 0 lets the prefix of the text choose the base; rows that fail carry
// the value 0, which a failed parse returns.
struct IntCase {
    const char* text;
    int base;
    bool ok;
    int64_t value;
};

TEST(ZtStringParse, Integers)
{
    const IntCase ints[] = {
        { "0x1F", 0, true, 31 },
        { "010", 0, true, 8 },
        { "ff", 16, true, 255 },
        { "-12", 10, true, -12 },
        { "+12", 10, true, 12 },
        { " 7 ", 10, true, 7 },
        { "12a", 10, false, 0 },
        { "", 10, false, 0 },
        { "1,000", 10, false, 0 },
        { "2147483647", 10, true, 2147483647 },
        { "-2147483648", 10, true, INT32_MIN },
        { "2147483648", 10, false, 0 },
    };
    for (const auto& c : ints) {
        // 7 is neither success nor failure, so the check also fails if the parser leaves the flag
        // unwritten.
        signed char ok = 7;
        EXPECT_EQ(ZtString(c.text).ParseToInt(&ok, c.base), c.value) << c.text;
        EXPECT_EQ(ok, c.ok ? 1 : 0) << c.text;
    }

    signed char ok = 7;
    // A value outside the target type gives 0 and a cleared flag. It is not narrowed, which would
    // give 4464.
    EXPECT_EQ(ZtString("70000").ParseToShort(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtString("-32768").ParseToShort(&ok, 10), -32768);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtString("65535").ParseToUShort(&ok, 10), 65535);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtString("65536").ParseToUShort(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtString("4294967295").ParseToUInt(&ok, 10), 4294967295u);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtString("4294967296").ParseToUInt(&ok, 10), 0u);
    EXPECT_EQ(ok, 0);
    // A negative text is refused for an unsigned type instead of wrapping to 4294967295.
    EXPECT_EQ(ZtString("-1").ParseToUInt(&ok, 10), 0u);
    EXPECT_EQ(ok, 0);
    // The flag pointer is optional.
    EXPECT_EQ(ZtString("12").ParseToInt(nullptr, 10), 12);
}

TEST(ZtStringParse, IntegersTryTheDefaultLocaleThenTheCLocale)
{
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    signed char ok = 7;
    EXPECT_EQ(ZtString("-12").ParseToInt(&ok, 10), -12);
    EXPECT_EQ(ok, 1);
    // Group separators are rejected by both.
    EXPECT_EQ(ZtString("1.000").ParseToInt(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtString("1,000").ParseToInt(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtString("0x10").ParseToInt(&ok, 0), 16);
    EXPECT_EQ(ok, 1);

    // A locale with a minus sign of its own: its sign is read, and so is the C one.
    DefaultLocale swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    // The sign comes from Qt's locale data, so this part runs only where that data has something
    // other than the plain hyphen.
    if (QLocale().negativeSign() != QLatin1Char('-')) {
        ZtString minus = ZtString(ZtChar(static_cast<uint16_t>(QLocale().negativeSign().unicode()))) + "5";
        EXPECT_EQ(minus.ParseToInt(&ok, 10), -5);
        EXPECT_EQ(ok, 1);
    }
    EXPECT_EQ(ZtString("-5").ParseToInt(&ok, 10), -5);
    EXPECT_EQ(ok, 1);
}

TEST(ZtStringParse, DecimalsUseTheDefaultLocaleAlone)
{
    signed char ok = 7;
    {
        DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_DOUBLE_EQ(ZtString("1,5").ParseToDouble(&ok), 1.5);
        EXPECT_EQ(ok, 1);
        // Unlike the integer parsers, the decimal ones accept group separators: in German the dot
        // groups and the comma starts the fraction.
        EXPECT_DOUBLE_EQ(ZtString("1.234,5").ParseToDouble(&ok), 1234.5);
        EXPECT_EQ(ok, 1);
        // The C locale would read this, the default locale does not: no second attempt.
        EXPECT_EQ(ZtString("1.5").ParseToDouble(&ok), 0.0);
        EXPECT_EQ(ok, 0);
        EXPECT_FLOAT_EQ(ZtString("2,5").ParseToFloat(&ok), 2.5f);
        EXPECT_EQ(ok, 1);
    }
    {
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_DOUBLE_EQ(ZtString("3.75").ParseToDouble(&ok), 3.75);
        EXPECT_EQ(ok, 1);
        EXPECT_DOUBLE_EQ(ZtString("1,234.5").ParseToDouble(&ok), 1234.5);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(ZtString("abc").ParseToDouble(&ok), 0.0);
        EXPECT_EQ(ok, 0);
        EXPECT_FLOAT_EQ(ZtString("1e38").ParseToFloat(&ok), 1e38f);
        EXPECT_EQ(ok, 1);
        // The largest float is about 3.403e38. A larger value gives 0 and a cleared flag, not
        // infinity, while a double still holds it.
        EXPECT_EQ(ZtString("3.5e38").ParseToFloat(&ok), 0.0f);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(ZtString("-3.5e38").ParseToFloat(&ok), 0.0f);
        EXPECT_EQ(ok, 0);
        EXPECT_DOUBLE_EQ(ZtString("3.5e38").ParseToDouble(nullptr), 3.5e38);
    }
}

TEST(ZtStringNumbers, SetNumAndFromNumber)
{
    // With German as the default, a decimal comma or a group dot in any result below would show
    // that the locale had leaked in.
    DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    ZtString s;
    EXPECT_EQ(s.SetNum(static_cast<int16_t>(-7)), "-7");
    EXPECT_EQ(s.SetNum(static_cast<uint16_t>(255), 16), "ff");
    EXPECT_EQ(s.SetNum(static_cast<int32_t>(-42)), "-42");
    EXPECT_EQ(s.SetNum(static_cast<int32_t>(42), 16), "2a");
    EXPECT_EQ(s.SetNum(static_cast<uint32_t>(4000000000u)), "4000000000");
    // High half -1 and low half 0 make -1 * 2^32 = -4294967296.
    EXPECT_EQ(s.SetNum(Int64Win32 { 0u, -1 }), "-4294967296");
    EXPECT_EQ(s.SetNum(UInt64Win32 { 5u, 1u }), "4294967301");
    EXPECT_EQ(s.SetNum(1.5f), "1.5");
    EXPECT_EQ(s.SetNum(1234.5678, 'f', 2), "1234.57");
    EXPECT_EQ(ZtString::FromNumber(static_cast<int32_t>(-1)), "-1");
    EXPECT_EQ(ZtString::FromNumber(static_cast<uint32_t>(10), 2), "1010");
    // -1 * 2^32 + 4294967294 = -2.
    EXPECT_EQ(ZtString::FromNumber(Int64Win32 { 0xFFFFFFFEu, -1 }), "-2");
    EXPECT_EQ(ZtString::FromNumber(UInt64Win32 { 0u, 0x80000000u }), "9223372036854775808");
    EXPECT_EQ(ZtString::FromNumber(0.1), "0.1");
    EXPECT_EQ(ZtString::FromNumber(2.5, 'e', 3), "2.500e+00");
}

} // namespace

} // namespace zt_string_format_test
