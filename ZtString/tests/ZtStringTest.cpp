/*
 * Checks the basic behaviour of ZtString: null against empty, conversions between encodings,
 * sharing, comparison, search, editing and capacity. Three small helpers expose the exact units,
 * the exact bytes and the null state, because the string's own comparison treats null and empty as
 * equal. Each test builds its own strings, but inside a test many steps work on the same object,
 * so a step relies on the content left by the one before it.
 */
#include "ZtString/ZtString.h"

#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt_string_test {

namespace {

std::u16string Units(const ZtString& s)
{
    return std::u16string(s.ToUtf16(), static_cast<size_t>(s.GetLength()));
}

// The size is passed explicitly, so a zero byte inside the array counts in the comparison.
std::string Bytes(const ZtByteArray& a)
{
    return std::string(a.GetConstData(), static_cast<size_t>(a.GetSize()));
}

// The null state is read from the Latin-1 conversion, which is null for a null string and not null
// for an empty one.
bool IsNull(const ZtString& s)
{
    return s.ToLatin1().IsNull();
}

TEST(ZtString, NullAndEmptyStrings)
{
    ZtString defaulted;
    EXPECT_TRUE(IsNull(defaulted));
    EXPECT_TRUE(defaulted.IsEmpty());
    EXPECT_TRUE(IsNull(NULLString));
    EXPECT_TRUE(NULLString.IsEmpty());
    EXPECT_TRUE(IsNull(ZtString(static_cast<const char*>(nullptr))));
    EXPECT_TRUE(IsNull(ZtString::FromLatin1(nullptr)));
    EXPECT_TRUE(IsNull(ZtString::FromUtf16(nullptr)));
    EXPECT_TRUE(IsNull(ZtString(static_cast<const char16_t*>(nullptr))));

    ZtString empty("");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(IsNull(empty));
    EXPECT_EQ(empty.GetLength(), 0);
    // Taking zero characters from a text gives an empty string, not a null one.
    EXPECT_FALSE(IsNull(ZtString("abc").Left(0)));

    ZtString text("abc");
    // Clear makes the string null, not merely empty.
    text.Clear();
    EXPECT_TRUE(IsNull(text));
    EXPECT_TRUE(defaulted == empty); // null and empty compare equal
}

TEST(ZtString, CStringsAreLatin1)
{
    ZtString s("A\xE9\xFF");
    EXPECT_EQ(Units(s), u"A\u00E9\u00FF");
    EXPECT_TRUE(s == "A\xE9\xFF");
    EXPECT_TRUE("A\xE9\xFF" == s);
    EXPECT_EQ(ZtString::FromAscii("\xE9").GetAt(0).Unicode(), 0x00E9);
    EXPECT_EQ(ZtString::FromLatin1("abcdef", 3), "abc");

    // Units above 255 become a question mark in Latin-1 and ASCII.
    ZtString oe(u"\u0152x");
    EXPECT_EQ(Bytes(oe.ToLatin1()), "?x");
    EXPECT_EQ(Bytes(oe.ToAscii()), "?x");

    s = "\xE4";
    EXPECT_EQ(Units(s), u"\u00E4");
    // Where char is signed, 0xFC is a negative value. It must still become U+00FC and not be
    // sign-extended to U+FFFC.
    s = static_cast<char>(0xFC);
    EXPECT_EQ(Units(s), u"\u00FC");
    s += static_cast<char>(0xDF);
    EXPECT_EQ(Units(s), u"\u00FC\u00DF");
}

TEST(ZtString, ByteArraysBuildUpToTheFirstZeroButCompareWhole)
{
    // The explicit size 4 keeps the zero byte and the 'c' behind it in the array.
    const ZtByteArray bytes("ab\0c", 4);
    ZtString s(bytes);
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s, "ab");
    EXPECT_FALSE(s == bytes); // the comparison sees all four bytes
    EXPECT_TRUE(s != bytes);
    EXPECT_TRUE(s == ZtByteArray("ab"));
    EXPECT_TRUE(ZtString(u"ab\u0000c").GetLength() == 2);
    // With an explicit length FromLatin1 copies past the zero, so this string has all four
    // characters and equals the array.
    EXPECT_TRUE(ZtString::FromLatin1("ab\0c", 4) == bytes);

    ZtString appended("x");
    // Appending stops at the first zero too and adds only "ab".
    appended.Append(bytes);
    appended += ZtByteArray("\xE9");
    appended.Prepend(ZtByteArray("<"));
    EXPECT_EQ(Units(appended), u"<xab\u00E9");
    EXPECT_EQ(Units(ZtString("1") + bytes), u"1ab");
    EXPECT_EQ(Units(bytes + ZtString("1")), u"ab1");
}

TEST(ZtString, Utf8Conversions)
{
    EXPECT_EQ(Units(ZtString::FromUtf8("\xC3\xA4")), u"\u00E4");
    // Length 3 covers just the bytes of U+20AC, so the x is not decoded.
    EXPECT_EQ(Units(ZtString::FromUtf8("\xE2\x82\xAC"
                                       "x",
                  3)),
        u"\u20AC");
    EXPECT_EQ(Bytes(ZtString(u"\u20AC").ToUtf8()), "\xE2\x82\xAC");
    // Characters above U+FFFF are surrogate pairs in both directions.
    const char32_t grin[] = { 0x1F600, 0x41, 0 };
    // 0x1F600 becomes the two units D83D and DE00; with the A that makes a length of 3.
    ZtString pair = ZtString::FromUcs4(grin);
    EXPECT_EQ(Units(pair), u"\U0001F600A");
    EXPECT_EQ(pair.GetLength(), 3);
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    EXPECT_EQ(Bytes(pair.ToUtf8()),
        "\xF0\x9F\x98\x80"
        "A");
    EXPECT_EQ(Units(ZtString::FromUtf8("\xF0\x9F\x98\x80")), u"\U0001F600");
    EXPECT_TRUE(pair.ContainsSurrogatePair());
}

TEST(ZtString, Utf16UnitsAreCopiedAsTheyAre)
{
    // A leading byte order mark is kept as an ordinary unit, neither dropped nor used to swap
    // bytes.
    const char16_t withMark[] = { 0xFEFF, 0x0041, 0 };
    ZtString s = ZtString::FromUtf16(withMark);
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(s.GetAt(0).Unicode(), 0xFEFF);
    EXPECT_EQ(ZtString::FromWCharArray(withMark).GetLength(), 2);
    EXPECT_EQ(ZtString(withMark).GetLength(), 2);

    const char16_t withZero[] = { u'a', 0, u'b' };
    // An explicit length copies the zero unit as well; -1 means up to the first zero.
    EXPECT_EQ(ZtString::FromUtf16(withZero, 3).GetLength(), 3);
    EXPECT_EQ(ZtString::FromUtf16(withZero, -1).GetLength(), 1);

    ZtString text(u"xyz");
    EXPECT_EQ(text.ToUtf16()[3], 0);
    // The filler shows which units were written: the three of the text, with the last two
    // untouched.
    char16_t buffer[5] = { u'#', u'#', u'#', u'#', u'#' };
    EXPECT_EQ(text.ToWCharArray(buffer), 3);
    EXPECT_EQ(std::u16string(buffer, 5), u"xyz##"); // no terminator written
    EXPECT_EQ(text.ToWCharArray(nullptr), 0);

    ZtString set;
    set.SetUtf16(withMark, 2);
    EXPECT_EQ(set, s);
}

TEST(ZtString, Local8BitIsWindows1252)
{
    // Byte 0x80 tells the two encodings apart: it is the euro sign in Windows-1252 but U+0080 in
    // Latin-1.
    EXPECT_EQ(Units(ZtString::FromLocal8Bit("\x80\xE4")), u"\u20AC\u00E4");
    EXPECT_EQ(Bytes(ZtString(u"\u20AC\u0152\u00E4").ToLocal8Bit()), "\x80\x8C\xE4");
    EXPECT_EQ(Bytes(ZtString(u"\u0141").ToLocal8Bit()), "?");
}

TEST(ZtString, SetAtExtendsWithBlanks)
{
    ZtString s("ab");
    // This copy shares the text, so the write below must detach first and leave the copy as "ab".
    ZtString shared(s);
    // Index 5 lies beyond the length 2, so positions 2 to 4 are filled with blanks and the length
    // becomes 6. The result 1 reports success.
    EXPECT_EQ(s.SetAt(5, ZtChar('x')), 1);
    EXPECT_EQ(s, "ab   x");
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(shared, "ab");
    EXPECT_EQ(s.SetAt(0, ZtChar('A')), 1);
    EXPECT_EQ(s, "Ab   x");

    // A negative index is refused with 0 and changes nothing.
    EXPECT_EQ(s.SetAt(-1, ZtChar('y')), 0);
    EXPECT_EQ(s, "Ab   x");
}

TEST(ZtString, IndexOutsideTheStringGivesTheNullCharacter)
{
    ZtString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[static_cast<uint32_t>(0)], 'a');
    EXPECT_TRUE(s.GetAt(2).IsNull());
    EXPECT_TRUE(s.GetAt(-1).IsNull());
    // As a signed 32-bit number this index would be -1; it too must give the null character.
    EXPECT_TRUE(s[static_cast<uint32_t>(0xFFFFFFFFu)].IsNull());
    EXPECT_TRUE(ZtString().GetAt(0).IsNull());
}

TEST(ZtString, CopiesShareUntilChanged)
{
    ZtString a("shared");
    ZtString b(a);
    EXPECT_FALSE(a.IsDetached());
    EXPECT_EQ(a.GetConstData(), b.GetConstData());
    // Non-const access detaches b before the write. That leaves a as the sole owner of the old
    // text, as the last check of this block shows.
    b.GetData()[0] = ZtChar('S');
    EXPECT_EQ(a, "shared");
    EXPECT_EQ(b, "Shared");
    EXPECT_TRUE(a.IsDetached());

    ZtString moved(std::move(b));
    EXPECT_EQ(moved, "Shared");
    ZtString assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned, "Shared");

    const ZtChar raw[] = { ZtChar('r'), ZtChar('a'), ZtChar('w') };
    // The view points straight at the array without copying it, so the array must outlive the
    // view. Append has to move the text to storage of its own before it changes anything.
    ZtString view = ZtString::FromRawData(raw, 3);
    EXPECT_EQ(view.GetConstData(), raw);
    view.Append(ZtChar('!'));
    EXPECT_EQ(view, "raw!");
    EXPECT_EQ(raw[0], 'r');
}

TEST(ZtString, CompareAndOrder)
{
    // Only the sign of the result is checked; its size carries no promise here.
    EXPECT_GT(ZtString::Compare("b", ZtString("a"), ZtString::CaseSensitive), 0);
    EXPECT_LT(ZtString::Compare(ZtString("a"), "b", ZtString::CaseSensitive), 0);
    EXPECT_EQ(ZtString("ABC").Compare("abc", ZtString::CaseInsensitive), 0);
    EXPECT_NE(ZtString("ABC").Compare(ZtString("abc"), ZtString::CaseSensitive), 0);
    EXPECT_EQ(ZtString::Compare(ZtString("x"), ZtString("x")), 0);
    // Ordering by UTF-16 unit values: every unit above 'z' sorts after it.
    EXPECT_TRUE(ZtString("z") < ZtString("\xE9"));
    EXPECT_TRUE(ZtString("\xE9") > "z");
    EXPECT_TRUE("a" < ZtString("b"));
    EXPECT_TRUE("b" >= ZtString("b"));
    EXPECT_TRUE(ZtString("ab") <= ZtString("abc"));
    EXPECT_EQ(ZtString::LocaleAwareCompare(ZtString("same"), ZtString("same")), 0);
}

TEST(ZtString, SearchAndCount)
{
    ZtString s("Abcabcab");
    // The search is case-sensitive by default and so skips the A at 0.
    EXPECT_EQ(s.IndexOf(ZtChar('a')), 3);
    EXPECT_EQ(s.IndexOf(ZtChar('a'), 0, ZtString::CaseInsensitive), 0);
    // "cab" also occurs at 2, but the search starts at 3 and finds the one at 5.
    EXPECT_EQ(s.IndexOf(ZtString("cab"), 3), 5);
    EXPECT_EQ(s.LastIndexOf(ZtString("ab")), 6);
    EXPECT_EQ(s.IndexOf(ZtString("zz")), -1);
    // The matches start at 0, 1 and 2.
    EXPECT_EQ(ZtString("aaaa").Count(ZtString("aa")), 3); // overlapping
    EXPECT_EQ(s.Count(ZtChar('a'), ZtString::CaseInsensitive), 3);
    EXPECT_TRUE(s.Contains(ZtString("BCA"), ZtString::CaseInsensitive));
    EXPECT_TRUE(s.StartsWith("abc", ZtString::CaseInsensitive));
    EXPECT_FALSE(s.StartsWith("abc", ZtString::CaseSensitive));
    EXPECT_TRUE(s.EndsWith(ZtChar('b')));
    EXPECT_TRUE(ZtString("\xE9t\xE9").EndsWith("t\xE9"));

    // A trailing half alone does not count as a pair, while a leading half does, even with no
    // partner after it.
    const char16_t trailing[] = { 0xDC00, 0 };
    const char16_t leading[] = { u'a', 0xD834, 0 };
    EXPECT_FALSE(ZtString(trailing).ContainsSurrogatePair());
    EXPECT_TRUE(ZtString(leading).ContainsSurrogatePair());
    EXPECT_FALSE(ZtString("").ContainsSurrogatePair());
}

TEST(ZtString, Modification)
{
    ZtString s("b");
    // The editing calls return the string itself, so a chain changes s step by step.
    s.Append("c").Prepend("a").Insert(3, ZtChar('d')).Append(ZtChar::Nbsp);
    EXPECT_EQ(Units(s), u"abcd\u00A0");
    // Takes the no-break space off again, leaving length 4, so the insertion at 6 needs two
    // blanks.
    s.Remove(4, 1);
    s.Insert(6, "x"); // beyond the end: the gap is filled with blanks
    EXPECT_EQ(s, "abcd  x");
    s.Replace(ZtString(" "), ZtString(""));
    EXPECT_EQ(s, "abcdx");
    // The first call replaces by position and length, the second by character: "abcdx" becomes
    // "ABcdx", then "ABcdyz".
    s.Replace(0, 2, ZtString("AB")).Replace(ZtChar('x'), ZtString("yz"));
    EXPECT_EQ(s, "ABcdyz");
    s.Remove(ZtString("ab"), ZtString::CaseInsensitive);
    EXPECT_EQ(s, "cdyz");
    // MakeUpper changes s itself; the chopped text below is upper case.
    EXPECT_EQ(s.MakeUpper(), "CDYZ");
    s.Chop(2);
    // A negative count removes nothing.
    s.Chop(-3);
    EXPECT_EQ(s, "CD");
    s.Truncate(1);
    EXPECT_EQ(s, "C");

    // A writable array passes a char* instead of a const char*; it must be read as Latin-1 as
    // well.
    char buffer[] = "\xE9!";
    ZtString t;
    t.Append(buffer);
    t += "\xFC";
    EXPECT_EQ(Units(t), u"\u00E9!\u00FC");
    EXPECT_EQ(Units(ZtString("a") + 'b' + "\xE9" + ZtChar('c')), u"ab\u00E9c");
    EXPECT_EQ(Units('<' + ZtString("a") + ZtString(">")), u"<a>");
    EXPECT_EQ(Units("x" + ZtString("y")), u"xy");
    EXPECT_EQ(Units(ZtChar('x') + ZtString("y")), u"xy");
}

TEST(ZtString, DerivedStrings)
{
    ZtString s("  Hello  World ");
    EXPECT_EQ(s.Trimmed(), "Hello  World");
    // Trimmed touches only the ends, while Simplified also reduces inner runs of blanks to one.
    EXPECT_EQ(s.Simplified(), "Hello World");
    EXPECT_EQ(s.Trimmed().Left(5), "Hello");
    EXPECT_EQ(s.Trimmed().Right(5), "World");
    // In the trimmed text the two inner blanks are at 5 and 6, so "World" starts at 7.
    EXPECT_EQ(s.Trimmed().Mid(7), "World");
    EXPECT_EQ(s.Trimmed().Mid(7, 2), "Wo");
    EXPECT_EQ(ZtString("\xC4Xy").ToLower(), "\xE4xy");
    // Fields count from 0, and the end field is included. Without an end the section runs to the
    // last field and keeps the separators between them.
    EXPECT_EQ(ZtString("a,b,c").Section(ZtChar(','), 1, 1), "b");
    EXPECT_EQ(ZtString("a::b::c").Section(ZtString("::"), 1), "b::c");

    // A string longer than the width comes back whole, whatever the flag says.
    EXPECT_EQ(ZtString("abc").LeftJustified(2, ZtChar('.'), 1), "abc");
    EXPECT_EQ(ZtString("abc").RightJustified(2, ZtChar('.'), 0), "abc");
    EXPECT_EQ(ZtString("abc").LeftJustified(5, ZtChar('.'), 1), "abc..");
    EXPECT_EQ(ZtString("abc").RightJustified(5, ZtChar('*'), 0), "**abc");

    // An e followed by a combining acute accent composes to one unit in form C. The source string
    // keeps its two units.
    ZtString decomposed(u"e\u0301");
    EXPECT_EQ(Units(decomposed.Normalized(ZtString::NormalizationForm_C)), u"\u00E9");
    EXPECT_EQ(decomposed.GetLength(), 2);
}

TEST(ZtString, SizeAndCapacity)
{
    ZtString s(3, ZtChar('x'));
    EXPECT_EQ(s, "xxx");
    s.Reserve(100);
    EXPECT_GE(s.GetCapacity(), 100);
    // Squeeze gives up the reserved space, down to the length of the text.
    s.Squeeze();
    EXPECT_EQ(s.GetCapacity(), 3);
    // The second argument also sets a new length, here shortening three characters to two.
    s.Fill(ZtChar('y'), 2);
    EXPECT_EQ(s, "yy");
    s.Resize(1);
    EXPECT_EQ(s.GetSize(), 1);
    EXPECT_EQ(s.GetCount(), 1);
    const ZtChar units[] = { ZtChar('p'), ZtChar('q') };
    EXPECT_EQ(ZtString(units, 2), "pq");
    EXPECT_EQ(ZtString(ZtChar('z')), "z");
}

} // namespace

} // namespace zt_string_test
