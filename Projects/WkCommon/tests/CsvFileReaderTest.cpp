#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/tests/MemoryInputStream.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace csv_file_reader_test {

namespace {

// The user-visible lines of the process logger while it lives, without their time prefix.
class UserLines : public LogConsoleCallback {
public:
    UserLines()
    {
        GetLogger()->SetMasks(0x10001000, 0x10000000);
        GetLogger()->Open(this, ZtString());
    }
    ~UserLines() override { GetLogger()->Open(nullptr, ZtString()); }
    void WriteLine(const char16_t* line) override
    {
        const std::string text = Utf16ToUtf8(line, std::char_traits<char16_t>::length(line));
        lines.push_back(text.substr(text.find(' ') + 1));
    }
    std::vector<std::string> lines;
};

std::vector<std::string> Fields(const CsvLine& line)
{
    std::vector<std::string> fields;
    for (int32_t i = 0; i < line.GetFieldCount(); i++)
        fields.push_back(line.GetField(i).ToUtf8().GetConstData());
    return fields;
}

// Every line of the text: its fields, or "<empty>" for a blank line.
std::vector<std::vector<std::string>> ReadAll(const std::string& bytes, char separator, int32_t encoding)
{
    MemoryInputStream stream(bytes);
    CsvFileReader reader(&stream, ZtChar(separator), encoding);
    std::vector<std::vector<std::string>> lines;
    while (CsvLine* line = reader.ReadLine())
        lines.push_back(reader.IsEmptyLine() ? std::vector<std::string> { "<empty>" } : Fields(*line));
    return lines;
}

} // namespace

TEST(CsvFileReader, SplitsQuotedFieldsAndKeepsBlankLinesApart)
{
    const auto lines
        = ReadAll("a;\"b;c\";d\n  \n\"say \"\"hi\"\"\";x\nno separator\n;;\nlast", ';', CsvFileReader::Latin1);
    const std::vector<std::vector<std::string>> expected = {
        { "a", "b;c", "d" },
        { "<empty>" },
        { "say \"hi\"", "x" },
        { "no separator" },
        { "", "", "" },
        { "last" },
    };
    EXPECT_EQ(lines, expected);

    CsvLine line;
    line.Split(ZtString("a,b,c"), ZtChar(','));
    EXPECT_EQ(line.GetField(5), "") << "a field the line does not have";
    EXPECT_EQ(line.GetField(-1), "");
}

TEST(CsvFileReader, ReadsTheThreeEncodings)
{
    // UTF-8 with a byte-order mark, a two-byte and a four-byte character.
    auto lines = ReadAll("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,\xF0\x9F\x98\x80\n", ',', CsvFileReader::Utf8);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<std::string> { "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80" }));

    // UTF-16 big-endian after its mark, little-endian without one.
    const std::string bigEndian("\xFE\xFF\x00"
                                "a\x00,\x00"
                                "b\x00\n",
        10);
    lines = ReadAll(bigEndian, ',', CsvFileReader::Utf16);
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "a", "b" } }));
    const std::string littleEndian("a\x00;\x00\xE9\x00", 6);
    lines = ReadAll(littleEndian, ';', CsvFileReader::Utf16);
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "a", "\xC3\xA9" } }));

    // Latin-1 bytes are characters of their own.
    lines = ReadAll("\xE9;\xFC", ';', CsvFileReader::Latin1);
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "\xC3\xA9", "\xC3\xBC" } }));

    MemoryInputStream stream("a;b");
    CsvFileReader unknown(&stream, ZtChar(';'), 3);
    EXPECT_EQ(unknown.ReadLine(), nullptr);
}

TEST(CsvFileReader, ALineOfTooManyFieldsKeepsTheRestInItsLast)
{
    std::string text;
    for (int i = 0; i < 600; i++)
        text += std::to_string(i) + ",";
    CsvLine line;
    line.Split(ZtString(text.c_str()), ZtChar(','));
    ASSERT_EQ(line.GetFieldCount(), CsvLine::kMaxFields);
    EXPECT_EQ(line.GetField(510), "510");
    EXPECT_EQ(std::string(line.GetField(511).ToUtf8().GetConstData()).substr(0, 8), "511,512,");
}

TEST(CsvFileReader, ALineOverTheLimitEndsTheReadingWithAnError)
{
    const uint32_t limit = CsvFileReader::kMaxLineBytes;
    const std::string full(limit - 1, 'x'); // with its line feed, a line of exactly the limit
    const std::string over(limit, 'x');
    const std::string umlauts((limit - 1) / 2 + 1, 'u'); // replaced by two-byte characters below
    std::string utf8;
    for (size_t i = 0; i < umlauts.size(); i++)
        utf8 += "\xC3\xBC"; // one byte more than the limit with its line feed
    struct {
        const char* name;
        std::string text;
        int32_t encoding;
        size_t lines;     // lines returned
        bool tooLong;
        std::string message;
    } const cases[] = {
        { "at the limit", "a\n" + full + "\nb\n", CsvFileReader::Latin1, 3, false, "" },
        { "last line at the limit", "a\n" + over, CsvFileReader::Latin1, 2, false, "" },
        { "over the limit", "a\n" + over + "\nb\n", CsvFileReader::Latin1, 1, true,
            "ERROR: line 2 is longer than 1048576 bytes!" },
        { "blank lines count", "\n\n" + over + "x", CsvFileReader::Latin1, 2, true,
            "ERROR: line 3 is longer than 1048576 bytes!" },
        { "bytes, not characters", utf8 + "\n", CsvFileReader::Utf8, 0, true,
            "ERROR: line 1 is longer than 1048576 bytes!" },
    };
    for (const auto& c : cases) {
        UserLines log;
        MemoryInputStream stream(c.text, 65536);
        CsvFileReader reader(&stream, ZtChar(';'), c.encoding);
        size_t lines = 0;
        while (reader.ReadLine() != nullptr)
            lines++;
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(reader.IsLineTooLong(), c.tooLong) << c.name;
        EXPECT_EQ(reader.ReadLine(), nullptr) << c.name << ": nothing more after the end";
        if (c.message.empty())
            EXPECT_TRUE(log.lines.empty()) << c.name;
        else
            EXPECT_EQ(log.lines, std::vector<std::string> { c.message }) << c.name;
    }
}

TEST(CsvFileReader, TheLineLimitHoldsForEachUtf16Line)
{
    // Lines of 200 bytes make far more than the limit in all; one line of more than the limit stops
    // the reading there, unread, and is named.
    const uint32_t limit = CsvFileReader::kMaxLineBytes;
    struct Case {
        const char* name;
        int32_t lines;
        int32_t longLine; // 0-based index of a line of limit / 2 + 1 units, or -1
        int32_t linesRead;
        std::string message;
    };
    const Case cases[] = {
        { "short lines", 8000, -1, 8000, "" },
        { "a long line after many", 8000, 6000, 6000, "ERROR: line 6001 is longer than 1048576 bytes!" },
    };
    for (const Case& c : cases) {
        std::string bytes("\xFF\xFE", 2);
        for (int32_t i = 0; i < c.lines; ++i) {
            const std::string text = std::string(i == c.longLine ? limit / 2 + 1 : 99, 'x') + "\n";
            for (char ch : text)
                bytes += std::string { ch, '\0' };
        }
        UserLines log;
        MemoryInputStream stream(bytes, 65536);
        CsvFileReader reader(&stream, ZtChar(';'), CsvFileReader::Utf16);
        ZtString line;
        int32_t units = 0;
        int32_t read = 0;
        while (reader.ReadUtf16Line(line, units) == WK_STREAM_OK) {
            EXPECT_EQ(units, 100) << c.name << ": the long line is not delivered";
            ++read;
        }
        EXPECT_EQ(read, c.linesRead) << c.name;
        EXPECT_EQ(reader.IsLineTooLong(), !c.message.empty()) << c.name;
        if (c.message.empty())
            EXPECT_TRUE(log.lines.empty()) << c.name;
        else
            EXPECT_EQ(log.lines, std::vector<std::string> { c.message }) << c.name;
    }
}

} // namespace csv_file_reader_test
