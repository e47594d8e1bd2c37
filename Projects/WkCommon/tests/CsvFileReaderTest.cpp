#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A stream over bytes in memory, handing them out in pieces of at most chunk bytes.
class MemoryStream : public InputStream {
public:
    explicit MemoryStream(std::string bytes, uint32_t chunk = 3)
        : m_bytes(std::move(bytes))
        , m_chunk(chunk)
    {
    }
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        const size_t n = std::min<size_t>({ count, m_chunk, m_bytes.size() - m_position });
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        *bytesRead = static_cast<uint32_t>(n);
        return n == 0 ? WK_STREAM_END_OF_INPUT : WK_STREAM_OK;
    }
    int32_t Flush() override { return 0; }
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

private:
    std::string m_bytes;
    uint32_t m_chunk;
    size_t m_position = 0;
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
    MemoryStream stream(bytes);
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

    MemoryStream stream("a;b");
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
