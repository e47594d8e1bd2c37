/*
 * Runs byte strings through CsvFileReader and compares the decoded lines, as UTF-8, with expected
 * tables. Most tests go through ReadValidity or ReadAll, which wrap the bytes in a
 * MemoryInputStream, build a reader for one encoding and call ReadLine until it returns null; the
 * detection tests write real files, because those functions take a path. What the reader says
 * about a line (blank, invalid, position of the stray byte) belongs to the line just returned, so
 * it is asked before the next ReadLine. Tests that expect an error message hold a UserLines, which
 * takes over the shared process logger for as long as it lives.
 */
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/tests/MemoryInputStream.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace csv_file_reader_test {

namespace {

// The user-visible lines of the process logger while it lives, without their time prefix.
class UserLines : public LogConsoleCallback {
public:
    // Opens the process logger on this object, so a message logged during the test arrives in
    // WriteLine. The logger keeps using the object until another Open, which is why the destructor
    // has to detach it.
    UserLines()
    {
        GetLogger()->SetMasks(0x10001000, 0x10000000);
        GetLogger()->Open(this, ZtString());
    }
    // Opening with a null callback takes the object out of the logger before its vector is
    // destroyed; a later message would otherwise reach a dead object.
    ~UserLines() override { GetLogger()->Open(nullptr, ZtString()); }
    void WriteLine(const char16_t* line) override
    {
        // The length is counted up to the terminating zero, since the line comes as a bare
        // pointer.
        const std::string text = Utf16ToUtf8(line, std::char_traits<char16_t>::length(line));
        // Cuts through the first space, which ends the time prefix. In a text without a space,
        // find gives npos, and npos + 1 wraps to 0, so the whole line is kept.
        lines.push_back(text.substr(text.find(' ') + 1));
    }
    // In the order logged. A test compares the whole vector, so one message too many fails it as
    // well.
    std::vector<std::string> lines;
};

// Copies the fields out as UTF-8, so the result stays usable after the reader moves on to its next
// line.
std::vector<std::string> Fields(const CsvLine& line)
{
    std::vector<std::string> fields;
    // The byte array from ToUtf8 is a temporary that lives until the end of the statement;
    // push_back makes its std::string from the pointer before that.
    for (int32_t i = 0; i < line.GetFieldCount(); i++)
        fields.push_back(line.GetField(i).ToUtf8().GetConstData());
    return fields;
}

// Every line of the text: its fields, or "<empty>" for a blank line.
// Per line: its text (fields joined by ',') and whether it is valid in the encoding.
std::vector<std::pair<std::string, bool>> ReadValidity(const std::string& bytes, int32_t encoding)
{
    MemoryInputStream stream(bytes);
    CsvFileReader reader(&stream, ZtChar(','), encoding);
    std::vector<std::pair<std::string, bool>> lines;
    // The line is not deleted here: the pointer is only used until the next ReadLine, and null
    // ends the loop.
    while (CsvLine* line = reader.ReadLine()) {
        std::string text;
        // The comma is added only when there is text before it, so "a" and "b" give "a,b", while
        // an empty first field leaves no trace. Tests about empty fields use ReadAll, which keeps
        // the fields apart.
        for (const std::string& field : Fields(*line))
            text += (text.empty() ? "" : ",") + field;
        // The flag is turned round: true in the pair means that the line is valid.
        lines.emplace_back(reader.IsEmptyLine() ? "<empty>" : text, !reader.IsInvalidLine());
    }
    return lines;
}

// Keeps the fields of a line as a vector, so a line of empty fields stays different from a blank
// one, which becomes the single entry "<empty>".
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
    // A separator inside quotes belongs to the field, and a doubled quote inside them stands for
    // one. The line of two spaces counts as blank, but ";;" does not: two separators make three
    // empty fields. The last line needs no line feed.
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
    // Split also works on a line that no reader made. Three fields have the indexes 0 to 2, so 5
    // and -1 test both sides of the range; each gives an empty string.
    line.Split(ZtString("a,b,c"), ZtChar(','));
    EXPECT_EQ(line.GetField(5), "") << "a field the line does not have";
    EXPECT_EQ(line.GetField(-1), "");
}

TEST(CsvFileReader, ReadsTheThreeEncodings)
{
    // UTF-8 with a byte-order mark, a two-byte and a four-byte character.
    auto lines = ReadAll("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,\xF0\x9F\x98\x80\n", ',', CsvFileReader::Utf8);
    // Stops the test here if the count is wrong, because the next check indexes lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<std::string> { "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80" }));

    // UTF-16 big-endian after its mark, little-endian without one.
    const std::string bigEndian("\xFE\xFF\x00"
                                "a\x00,\x00"
                                "b\x00\n",
        10);
    // The length of 10 is passed because a zero byte would end the literal early: two bytes of
    // mark, then four units of two bytes. The literal is split after \x00 since a hex escape would
    // take a following "a" or "b" as another digit.
    lines = ReadAll(bigEndian, ',', CsvFileReader::Utf16);
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "a", "b" } }));
    // Six bytes for three units, low byte first: "a", ";" and U+00E9, which comes out as the UTF-8
    // bytes C3 A9.
    const std::string littleEndian("a\x00;\x00\xE9\x00", 6);
    lines = ReadAll(littleEndian, ';', CsvFileReader::Utf16);
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "a", "\xC3\xA9" } }));

    // Latin-1 bytes are characters of their own.
    lines = ReadAll("\xE9;\xFC", ';', CsvFileReader::Latin1);
    // The byte value is the code point: E9 becomes U+00E9, in UTF-8 C3 A9, and FC becomes U+00FC,
    // in UTF-8 C3 BC.
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>> { { "\xC3\xA9", "\xC3\xBC" } }));

    MemoryInputStream stream("a;b");
    // With an encoding number the reader does not know, the first ReadLine already gives null,
    // although the stream holds text.
    CsvFileReader unknown(&stream, ZtChar(';'), 4);
    EXPECT_EQ(unknown.ReadLine(), nullptr);
}

TEST(CsvFileReader, ALineOfTooManyFieldsKeepsTheRestInItsLast)
{
    // 600 numbers, each followed by a comma, would make 601 fields, more than a line can hold.
    std::string text;
    for (int i = 0; i < 600; i++)
        text += std::to_string(i) + ",";
    CsvLine line;
    line.Split(ZtString(text.c_str()), ZtChar(','));
    ASSERT_EQ(line.GetFieldCount(), CsvLine::kMaxFields);
    EXPECT_EQ(line.GetField(510), "510");
    // Index 511 is the last field. It takes the rest of the line unsplit, separators included, so
    // it begins with "511,512,"; field 510 before it is still split as usual.
    EXPECT_EQ(std::string(line.GetField(511).ToUtf8().GetConstData()).substr(0, 8), "511,512,");
}

TEST(CsvFileReader, ALineOverTheLimitEndsTheReadingWithAnError)
{
    // The line feed counts towards the limit. With 1048576 bytes, full has 1048575 and reaches the
    // limit with its line feed, while over has 1048576 and fits only as a last line without one.
    const uint32_t limit = CsvFileReader::kMaxLineBytes;
    const std::string full(limit - 1, 'x'); // with its line feed, a line of exactly the limit
    const std::string over(limit, 'x');
    // (1048576 - 1) / 2 + 1 is 524288 characters. At two bytes each they fill the limit, and the
    // line feed makes 1048577 bytes, though the line has only about half as many characters as the
    // limit has bytes.
    const std::string umlauts((limit - 1) / 2 + 1, 'u'); // replaced by two-byte characters below
    std::string utf8;
    for (size_t i = 0; i < umlauts.size(); i++)
        utf8 += "\xC3\xBC"; // one byte more than the limit with its line feed
    // The field lines counts what ReadLine returns before its first null. An overlong line is not
    // among them, so in "over the limit" only "a" counts, and the "b" after the long line is not
    // reached.
    struct {
        const char* name;
        std::string text;
        int32_t encoding;
        size_t lines; // lines returned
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
        // A new log for each case keeps messages apart. Declared before the reader, it is
        // destroyed after it.
        UserLines log;
        MemoryInputStream stream(c.text, 65536);
        CsvFileReader reader(&stream, ZtChar(';'), c.encoding);
        size_t lines = 0;
        while (reader.ReadLine() != nullptr)
            lines++;
        EXPECT_EQ(lines, c.lines) << c.name;
        // Null from ReadLine means either the end of the input or a line over the limit;
        // IsLineTooLong tells the two apart.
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
            // The long line has 524289 letters and a line feed, 524290 units or 1048580 bytes,
            // just over the limit.
            const std::string text = std::string(i == c.longLine ? limit / 2 + 1 : 99, 'x') + "\n";
            // Each letter is written low byte first with a zero after it, which fits the FF FE
            // mark at the start. The braces make a string of exactly these two characters.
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
            // The line feed is part of the delivered line: 99 letters and it make 100 units.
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

TEST(CsvFileReader, Windows1252ReadsTheLettersAndSignsOfItsUpperHalf)
{
    // 80, 9A and 84 stand for the euro sign, U+0161 and U+201E, which Latin-1 does not have. 81
    // has no character in Windows-1252 and passes through as U+0081; FC is the same letter as in
    // Latin-1.
    const auto lines = ReadAll("\x80;\x9A;\x84;\x81;\xFC", ';', CsvFileReader::Windows1252);
    EXPECT_EQ(lines,
        (std::vector<std::vector<std::string>> {
            { "\xE2\x82\xAC", "\xC5\xA1", "\xE2\x80\x9E", "\xC2\x81", "\xC3\xBC" } }));
}

TEST(CsvFileReader, LinesNotValidInTheirEncodingAreMarked)
{
    // A character that does not decode shows as '?' here.
    using Lines = std::vector<std::pair<std::string, bool>>;
    struct Case {
        const char* name;
        std::string bytes;
        int32_t encoding;
        Lines lines;
    };
    // In UTF-8 a faulty sequence is dropped and its line marked, while the text around it stays:
    // "a", 80, "b" gives "ab". In UTF-16 a lone surrogate stays in the line and shows as '?', and
    // an odd last byte is dropped but marks the line. The mark covers one line only, so the line
    // after a faulty one is valid again. The UTF-16 texts pass their length because they contain
    // zero bytes.
    const Case cases[] = {
        { "UTF-8 letters", "a,\xC3\xA9\n", CsvFileReader::Utf8, { { "a,\xC3\xA9", true } } },
        { "UTF-8 stray continuation byte",
            "a\x80"
            "b\n",
            CsvFileReader::Utf8, { { "ab", false } } },
        { "UTF-8 sequence cut by the line feed", "a\xC3\nb\n", CsvFileReader::Utf8, { { "a", false }, { "b", true } } },
        // A sequence that is no UTF-8 gives no character: an overlong slash is no slash, an overlong
        // line feed ends no line.
        { "UTF-8 overlong",
            "\xC0\xAF"
            "x\n",
            CsvFileReader::Utf8, { { "x", false } } },
        { "UTF-8 overlong line feed",
            "a\xC0\x8A"
            "b,\xE0\x80\x8A"
            "c\nd\n",
            CsvFileReader::Utf8, { { "ab,c", false }, { "d", true } } },
        { "UTF-8 surrogate", "\xED\xA0\x80x\n", CsvFileReader::Utf8, { { "x", false } } },
        { "UTF-8 beyond U+10FFFF", "\xF4\x90\x80\x80x\ny\n", CsvFileReader::Utf8, { { "x", false }, { "y", true } } },
        { "UTF-8 cut at the end", "a\nb\xE2\x82", CsvFileReader::Utf8, { { "a", true }, { "b", false } } },
        { "UTF-16 pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE\n\x00", 8), CsvFileReader::Utf16,
            { { "\xF0\x9F\x98\x80", true } } },
        { "UTF-16 lone high surrogate",
            std::string("\xFF\xFE"
                        "a\x00\x00\xD8\n\x00"
                        "b\x00",
                10),
            CsvFileReader::Utf16, { { "a?", false }, { "b", true } } },
        { "UTF-16 lone low surrogate",
            std::string("\xFF\xFE\x00\xDC"
                        "a\x00",
                6),
            CsvFileReader::Utf16, { { "?a", false } } },
        { "UTF-16 odd last byte",
            std::string("\xFF\xFE"
                        "a\x00"
                        "b",
                5),
            CsvFileReader::Utf16, { { "a", false } } },
        { "Windows-1252 every byte", "\x81\x8D\x8F\x90\x9D\n", CsvFileReader::Windows1252,
            { { "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", true } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadValidity(c.bytes, c.encoding), c.lines) << c.name;
}

// A UTF-8 file into which a line was typed in Windows-1252: the UTF-8 lines read as UTF-8, that
// line from its bytes as Windows-1252, marked, with where its first stray byte stands.
TEST(CsvFileReader, LinesThatAreNoUtf8AreReadAsWindows1252InAMixedFile)
{
    // FC is the second byte of its line, so the position is 2, counted from 1. The whole line is
    // then read as Windows-1252, which turns its 80 into the euro sign. In "ab" and C3 the line
    // feed cuts the sequence short, and C3 becomes U+00C3, in UTF-8 C3 83.
    MemoryInputStream stream("M\xC3\xBCnchen\nM\xFCller \x80\nab\xC3\nK\xC3\xB6ln");
    CsvFileReader reader(&stream, ZtChar(';'), CsvFileReader::Utf8WithWindows1252Lines);
    // For a valid line, byte and value are both 0; since positions start at 1, a byte of 0 cannot
    // be mistaken for the first one.
    struct Line {
        std::string text;
        bool valid;
        uint32_t byte;
        uint8_t value;
    };
    std::vector<Line> lines;
    while (CsvLine* line = reader.ReadLine())
        lines.push_back({ line->GetField(0).ToUtf8().GetConstData(), !reader.IsInvalidLine(), reader.GetInvalidByte(),
            reader.GetInvalidByteValue() });
    const std::vector<Line> expected = {
        { "M\xC3\xBCnchen", true, 0, 0 },
        { "M\xC3\xBCller \xE2\x82\xAC", false, 2, 0xFC },
        { "ab\xC3\x83", false, 3, 0xC3 }, // a sequence cut short by the line's end
        { "K\xC3\xB6ln", true, 0, 0 },
    };
    // The loop indexes both vectors by the size of lines, so a different count has to end the test
    // here.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); i++) {
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
        EXPECT_EQ(lines[i].valid, expected[i].valid) << i;
        EXPECT_EQ(lines[i].byte, expected[i].byte) << i;
        EXPECT_EQ(lines[i].value, expected[i].value) << i;
    }
}

// Without a byte-order mark the file's bytes decide: UTF-8, UTF-8 with a few 8-bit lines, or
// Windows-1252, and the first byte that is no UTF-8 is found with its line.
TEST(CsvFileReader, AFileWithoutAMarkIsToldByItsBytes)
{
    const TempFolder temp;
    // Twenty valid lines with a two-byte letter each: they outweigh one stray line, and they make
    // the line after them number 21.
    std::string many;
    for (int i = 0; i < 20; i++)
        many += "M\xC3\xBCnchen\n";
    // Line and byte count from 1, and 0 in both means that no invalid byte was found. The byte is
    // where the faulty sequence begins, not where it breaks off.
    struct Case {
        const char* name;
        std::string bytes;
        int32_t encoding;
        int64_t line;
        uint32_t byte;
        uint8_t value;
        int64_t invalidLines;
    };
    // Plain ASCII gives no evidence, so the default passed in comes back. Valid multi-byte letters
    // alone give UTF-8; one stray line against twenty good ones gives the mixed encoding. With one
    // good and one stray line, or only stray ones, the answer is Windows-1252.
    const Case cases[] = {
        { "ascii", "a;b\nc\n", CsvFileReader::Windows1252, 0, 0, 0, 0 },
        { "utf8", many, CsvFileReader::Utf8, 0, 0, 0, 0 },
        { "one stray byte", many + "ab\xE9z\n" + many, CsvFileReader::Utf8WithWindows1252Lines, 21, 3, 0xE9, 1 },
        { "cut at the end", many + "x\xC3", CsvFileReader::Utf8WithWindows1252Lines, 21, 2, 0xC3, 1 },
        { "cut by a line feed", many + "x\xE2\x82\ny\n", CsvFileReader::Utf8WithWindows1252Lines, 21, 2, 0xE2, 1 },
        { "overlong", many + "\xC0\xAF\n", CsvFileReader::Utf8WithWindows1252Lines, 21, 1, 0xC0, 1 },
        { "overlong line feed",
            many
                + "a\xC0\x8A"
                  "b\nc\n",
            CsvFileReader::Utf8WithWindows1252Lines, 21, 2, 0xC0, 1 },
        { "8-bit",
            "M\xFCller\nStra\xDF"
            "e\n",
            CsvFileReader::Windows1252, 1, 2, 0xFC, 2 },
        { "as many stray as good", "M\xC3\xBCnchen\nM\xFCller\n", CsvFileReader::Windows1252, 2, 2, 0xFC, 1 },
    };
    for (const Case& c : cases) {
        const std::string path = temp.file(std::string(c.name) + ".csv");
        // Binary mode keeps each "\n" a single byte, so the file holds exactly the bytes of the
        // case.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        // Closing writes out what stdio still buffers; the detection opens the file by its path
        // and has to find it complete.
        std::fclose(file);
        CsvFileReader::Utf8Evidence evidence;
        EXPECT_EQ(CsvFileReader::DetectEncodingOfFile(
                      ZtString::FromUtf8(path.c_str()), CsvFileReader::Windows1252, &evidence),
            c.encoding)
            << c.name;
        EXPECT_EQ(evidence.firstInvalidLine, c.line) << c.name;
        EXPECT_EQ(evidence.firstInvalidByte, c.byte) << c.name;
        EXPECT_EQ(evidence.firstInvalidValue, c.value) << c.name;
        EXPECT_EQ(evidence.invalidLines, c.invalidLines) << c.name;
        // The reader cuts the file into the lines the detection counted: the line it finds first
        // invalid is the one the detection named.
        MemoryInputStream in(c.bytes);
        // Reads as strict UTF-8 whatever was detected, since Windows-1252 takes every byte and
        // would mark no line.
        CsvFileReader reader(&in, ZtChar(';'), CsvFileReader::Utf8);
        int64_t line = 0;
        int64_t firstInvalid = 0;
        while (reader.ReadLine() != nullptr) {
            line++;
            // Keeps only the first invalid line. Without one it stays 0, the value the evidence
            // has in that case too.
            if (reader.IsInvalidLine() && firstInvalid == 0)
                firstInvalid = line;
        }
        EXPECT_EQ(firstInvalid, c.line) << c.name;
    }
}

TEST(CsvFileReader, AByteOrderMarkChoosesTheEncodingOfAFile)
{
    const TempFolder temp;
    const std::string folder = temp.path().string();
    struct Case {
        const char* name;
        std::string bytes;
        int32_t encoding;
    };
    // Both UTF-16 marks give the same encoding, as the byte order is no part of it. "plain" has no
    // mark, and "short" has only two of the three bytes of the UTF-8 one, so both get the default
    // from the second argument.
    const Case cases[] = {
        { "utf8", "\xEF\xBB\xBFx", CsvFileReader::Utf8 },
        { "utf16le", "\xFF\xFEx\x00", CsvFileReader::Utf16 },
        { "utf16be", "\xFE\xFF\x00x", CsvFileReader::Utf16 },
        { "plain", "x;y", CsvFileReader::Windows1252 },
        { "short", "\xEF\xBB", CsvFileReader::Windows1252 },
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/bom-" + c.name + ".csv";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        EXPECT_EQ(
            CsvFileReader::EncodingOfFile(ZtString::FromUtf8(path.c_str()), CsvFileReader::Windows1252), c.encoding)
            << c.name;
    }
    // A file that does not exist gives the default as well. Latin1 instead of the Windows1252 used
    // above shows that the caller's value comes back and not a fixed one.
    EXPECT_EQ(CsvFileReader::EncodingOfFile(ZtString::FromUtf8((folder + "/none.csv").c_str()), CsvFileReader::Latin1),
        CsvFileReader::Latin1);
}

} // namespace csv_file_reader_test
