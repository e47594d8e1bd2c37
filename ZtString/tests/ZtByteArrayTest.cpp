#include "ZtString/ZtString.h"

#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace zt_byte_array_test {

namespace {

std::string Bytes(const ZtByteArray& a)
{
    return std::string(a.GetConstData(), static_cast<size_t>(a.GetSize()));
}

TEST(ZtByteArray, PartsEndBeforeTheFirstZeroByte)
{
    const ZtByteArray a("a\0bc", 4);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(Bytes(a.Left(3)), "a");
    EXPECT_EQ(a.Left(3).GetSize(), 1);
    EXPECT_EQ(Bytes(a.Right(2)), "bc");
    EXPECT_EQ(Bytes(a.Mid(1)), "");
    EXPECT_EQ(Bytes(a.Mid(2, 1)), "b");
    EXPECT_EQ(Bytes(ZtByteArray("xyz").Mid(1)), "yz");
}

TEST(ZtByteArray, EqualityWithByteArraysAndCStrings)
{
    const char* const nullText = nullptr;
    EXPECT_TRUE(ZtByteArray("abc") == "abc");
    EXPECT_TRUE("abc" == ZtByteArray("abc"));
    EXPECT_TRUE(ZtByteArray("") == nullText);
    EXPECT_TRUE(ZtByteArray() == nullText);
    EXPECT_TRUE(ZtByteArray() == "");
    EXPECT_FALSE(ZtByteArray("a") == nullText);
    EXPECT_TRUE(ZtByteArray("a") != nullText);
    // With a C string the contents count as a C string; between byte arrays every byte counts.
    EXPECT_TRUE(ZtByteArray("ab\0c", 4) == "ab");
    EXPECT_FALSE(ZtByteArray("ab\0c", 4) == ZtByteArray("ab"));
    EXPECT_TRUE(ZtByteArray("ab\0c", 4) != ZtByteArray("ab\0d", 4));
    EXPECT_TRUE(ZtByteArray("ab\0c", 4) == ZtByteArray("ab\0c", 4));
}

TEST(ZtByteArray, OrderingComparesCStrings)
{
    const char* const nullText = nullptr;
    EXPECT_TRUE(ZtByteArray("ab") < ZtByteArray("abc"));
    EXPECT_FALSE(ZtByteArray("b") < ZtByteArray("abc"));
    EXPECT_TRUE(ZtByteArray("b") > "abc");
    EXPECT_TRUE(ZtByteArray("\xE9") > "z"); // bytes are unsigned
    EXPECT_TRUE("z" < ZtByteArray("\xE9"));
    EXPECT_TRUE(nullText < ZtByteArray(""));
    EXPECT_FALSE(ZtByteArray("") < nullText);
    EXPECT_TRUE(ZtByteArray("") >= nullText);
    EXPECT_TRUE(ZtByteArray("ab\0z", 4) <= ZtByteArray("ab"));
    EXPECT_TRUE(ZtByteArray("ab") >= ZtByteArray("ab\0z", 4));
}

TEST(ZtByteArray, StringArgumentsAreLatin1)
{
    ZtByteArray a("x");
    a.Append(ZtString(u"\u0141\u00E9"));
    EXPECT_EQ(Bytes(a), "x?\xE9");
    a += ZtString::FromUtf16(u"1\u00002", 3);
    EXPECT_EQ(Bytes(a),
        "x?\xE9"
        "1");
    a.Prepend(ZtString("<"));
    a.Insert(1, ZtString("|"));
    EXPECT_EQ(Bytes(a),
        "<|x?\xE9"
        "1");
    EXPECT_EQ(a.IndexOf(ZtString(u"\u00E9")), 4);
    EXPECT_EQ(a.LastIndexOf(ZtString("x")), 2);
    a.Replace(ZtString("x"), "y").Replace('1', ZtString("22"));
    EXPECT_EQ(Bytes(a),
        "<|y?\xE9"
        "22");

    // == compares length and content with the converted string; the orderings compare C strings.
    EXPECT_TRUE(ZtByteArray("\xE9?") == ZtString(u"\u00E9\u0141"));
    EXPECT_TRUE(ZtByteArray("ab\0c", 4) == ZtString::FromUtf16(u"ab\u0000c", 4));
    EXPECT_FALSE(ZtByteArray("ab\0c", 4) == ZtString("ab"));
    EXPECT_TRUE(ZtByteArray("ab\0c", 4) != ZtString("ab"));
    EXPECT_FALSE(ZtByteArray("ab\0c", 4) < ZtString("ab"));
    EXPECT_TRUE(ZtByteArray("ab") < ZtString("b"));
    EXPECT_TRUE(ZtByteArray("b") >= ZtString("ab"));
}

TEST(ZtByteArray, CaseAndWhiteSpace)
{
    EXPECT_EQ(Bytes(ZtByteArray("aB\xE4\xC4\xFF\xB5").ToUpper()), "AB\xC4\xC4\xFF\xB5");
    EXPECT_EQ(Bytes(ZtByteArray("aB\xE4\xC4\xFF\xB5").ToLower()), "ab\xE4\xE4\xFF\xB5");
    ZtByteArray a("Mixed");
    EXPECT_EQ(Bytes(a.MakeLower()), "mixed");
    EXPECT_EQ(Bytes(a.MakeUpper()), "MIXED");
    EXPECT_EQ(Bytes(ZtByteArray(" \t a  b \n").Trimmed()), "a  b");
    EXPECT_EQ(Bytes(ZtByteArray(" \t a  b \n").Simplified()), "a b");
    EXPECT_EQ(Bytes(ZtByteArray("abcdef").LeftJustified(3, '.', 1)), "abc");
    EXPECT_EQ(Bytes(ZtByteArray("abcdef").LeftJustified(3, '.', 0)), "abcdef");
    EXPECT_EQ(Bytes(ZtByteArray("ab").RightJustified(4, '0', 0)), "00ab");
}

TEST(ZtByteArray, Numbers)
{
    signed char ok = 7;
    EXPECT_EQ(ZtByteArray("ff").ParseToInt(&ok, 16), 255);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtByteArray("0x1F").ParseToUInt(&ok, 0), 31u);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtByteArray("70000").ParseToShort(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtByteArray("65535").ParseToUShort(&ok, 10), 65535);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtByteArray("4294967296").ParseToUInt(&ok, 10), 0u);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtByteArray("-2147483649").ParseToInt(&ok, 10), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_DOUBLE_EQ(ZtByteArray("2.5").ParseToDouble(&ok), 2.5);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ZtByteArray("2,5").ParseToDouble(&ok), 0.0); // C locale only
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(ZtByteArray("1e39").ParseToFloat(&ok), 0.0f);
    EXPECT_EQ(ok, 0);

    ZtByteArray n;
    EXPECT_EQ(Bytes(n.SetNum(static_cast<int32_t>(-255))), "-255");
    EXPECT_EQ(Bytes(n.SetNum(static_cast<int32_t>(255), 16)), "ff");
    EXPECT_EQ(Bytes(n.SetNum(Int64Win32 { 0u, 1 })), "4294967296");
    EXPECT_EQ(Bytes(n.SetNum(UInt64Win32 { 0xFFFFFFFFu, 0xFFFFFFFFu })), "18446744073709551615");
    EXPECT_EQ(Bytes(n.SetNum(0.5f)), "0.5");
    EXPECT_EQ(Bytes(ZtByteArray::FromNumber(static_cast<uint32_t>(8), 8)), "10");
    EXPECT_EQ(Bytes(ZtByteArray::FromNumber(Int64Win32 { 0xFFFFFFFFu, -1 })), "-1");
    EXPECT_EQ(Bytes(ZtByteArray::FromNumber(1.26, 'f', 1)), "1.3");
}

TEST(ZtByteArray, AccessOutsideTheArray)
{
    const ZtByteArray a("ab");
    EXPECT_EQ(a.GetAt(1), 'b');
    EXPECT_EQ(a[static_cast<uint32_t>(0)], 'a');
    EXPECT_EQ(a.GetAt(2), 0);
    EXPECT_EQ(a.GetAt(-1), 0);
    EXPECT_EQ(a[static_cast<uint32_t>(0x80000000u)], 0);
    EXPECT_EQ(ZtByteArray().GetAt(0), 0);
}

TEST(ZtByteArray, SharingAndRawData)
{
    ZtByteArray a("data");
    ZtByteArray b(a);
    EXPECT_FALSE(a.IsDetached());
    b.GetData()[0] = 'D';
    EXPECT_EQ(Bytes(a), "data");
    EXPECT_EQ(Bytes(b), "Data");
    EXPECT_EQ(b.End() - b.Begin(), 4);
    EXPECT_EQ(static_cast<const char*>(b), b.GetConstData());

    static const char raw[] = "raw bytes";
    ZtByteArray view = ZtByteArray::FromRawData(raw, 3);
    EXPECT_EQ(view.GetConstData(), raw);
    EXPECT_EQ(Bytes(view), "raw");
    EXPECT_TRUE(ZtByteArray::FromRawData(nullptr, 3).IsNull());

    EXPECT_TRUE(ZtByteArray().IsNull());
    EXPECT_TRUE(ZtByteArray().IsEmpty());
    EXPECT_FALSE(ZtByteArray("").IsNull());
    EXPECT_TRUE(ZtByteArray(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_EQ(Bytes(ZtByteArray(3, 'z')), "zzz");
}

TEST(ZtByteArray, EditingAndSearching)
{
    ZtByteArray a("hello");
    a.Append('!').Prepend("<").Insert(1, 'H').Remove(2, 1);
    EXPECT_EQ(Bytes(a), "<Hello!");
    a.Replace(0, 1, "[").Replace('!', ']').Replace("ll", "LL");
    EXPECT_EQ(Bytes(a), "[HeLLo]");
    a.Replace(ZtByteArray("LL"), ZtByteArray("l"));
    EXPECT_EQ(Bytes(a), "[Helo]");
    EXPECT_EQ(a.IndexOf('l'), 3);
    EXPECT_EQ(a.IndexOf("lo"), 3);
    EXPECT_EQ(a.LastIndexOf(']'), 5);
    EXPECT_EQ(a.IndexOf("zz"), -1);
    EXPECT_TRUE(a.Contains("He"));
    EXPECT_EQ(ZtByteArray("aaa").Count("aa"), 2);
    EXPECT_EQ(a.Count('l'), 1);
    EXPECT_TRUE(a.StartsWith('['));
    EXPECT_TRUE(a.EndsWith("o]"));
    EXPECT_FALSE(a.StartsWith("[h"));

    EXPECT_EQ(Bytes(ZtByteArray("a") + ZtByteArray("b") + "c" + 'd'), "abcd");
    EXPECT_EQ(Bytes("x" + ZtByteArray("y")), "xy");
    EXPECT_EQ(Bytes('x' + ZtByteArray("y")), "xy");

    const ZtByteArray text("Zeichen \xE4\xF6\xFC");
    EXPECT_EQ(Bytes(ZtByteArray::FromBase64(text.ParseToBase64())), Bytes(text));
    EXPECT_EQ(Bytes(ZtByteArray("Ma").ParseToBase64()), "TWE=");
}

} // namespace

} // namespace zt_byte_array_test
