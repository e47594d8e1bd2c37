// UTF-16 lines of text files, as the signpost pictogram files hold them.
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileAccess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace csv_file_reader_utf16_test {

TEST(CsvFileReader, ReadsUtf16LinesInTheByteOrderOfTheMark)
{
    struct Case {
        std::string bytes;
        std::vector<std::u16string> lines; // as read, line feeds included
    };
    const Case cases[] = {
        // No mark: little-endian; the last line needs no line feed.
        { std::string("A\0\n\0B\0\r\0\n\0C\0", 12), { u"A\n", u"B\r\n", u"C" } },
        { std::string("\xFF\xFE\x1F\x04\n\0", 6), { u"\u041F\n" } },
        { std::string("\xFE\xFF\x04\x1F\0\n\0\n", 8), { u"\u041F\n", u"\n" } },
        // A mark later in the file is text; a last odd byte is dropped.
        { std::string("x\0\xFF\xFE\n\0y", 7), { u"x\uFEFF\n" } },
        { std::string("", 0), {} },
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.file("lines.txt");
        std::ofstream(path, std::ios::binary) << c.bytes;
        File file(ZtString(path.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(file.Open(), WK_STREAM_OK);
        CsvFileReader reader(&file, ZtChar(';'), CsvFileReader::Utf8);
        std::vector<std::u16string> lines;
        ZtString line("stale");
        int32_t units = -1;
        while (reader.ReadUtf16Line(line, units) == WK_STREAM_OK) {
            lines.emplace_back(line.ToUtf16(), line.GetLength());
            EXPECT_EQ(units, line.GetLength());
        }
        EXPECT_EQ(units, 0);
        EXPECT_TRUE(line.IsEmpty());
        EXPECT_EQ(lines, c.lines) << c.bytes.size();
    }
}

TEST(CsvFileReader, ReadsLatin1LinesUpToTheirLineFeed)
{
    struct Case {
        std::string bytes;
        std::vector<std::u16string> lines; // complete lines, line feeds included
        std::u16string rest; // the last line without a line feed
    };
    const Case cases[] = {
        { "a\tb\n\xE4\xFC\r\n", { u"a\tb\n", u"\u00E4\u00FC\r\n" }, u"" },
        { "\n\nlast", { u"\n", u"\n" }, u"last" },
        { "", {}, u"" },
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.file("latin1.txt");
        std::ofstream(path, std::ios::binary) << c.bytes;
        File file(ZtString(path.c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(file.Open(), WK_STREAM_OK);
        CsvFileReader reader(&file, ZtChar(';'), CsvFileReader::Utf8);
        std::vector<std::u16string> lines;
        ZtString line("stale");
        while (reader.ReadLatin1Line(line) == WK_STREAM_OK)
            lines.emplace_back(line.ToUtf16(), line.GetLength());
        EXPECT_EQ(lines, c.lines) << c.bytes;
        EXPECT_EQ(std::u16string(line.ToUtf16(), line.GetLength()), c.rest);
    }
}

} // namespace csv_file_reader_utf16_test
