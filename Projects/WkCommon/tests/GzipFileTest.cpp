/*
 * Checks GzipFile in both directions against the gzip command line tool, so the format is judged
 * by a second program and not just by the class itself. One test looks only at the mode text,
 * which is settled by the constructor before a file is opened. The round trip writes with the
 * class and unpacks with the tool, then packs with the tool and reads with the class. The last
 * test makes sure that misuse and damaged data come back as statuses. The tool must be on the path
 * of the shell that std::system starts.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/Compression/GzipFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gzip_file_test {

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 288890 bytes, far more than one read buffer holds. The three high bytes of each line are not
// valid UTF-8, so a text conversion on the way would change them.
std::string Payload()
{
    std::string text;
    for (int i = 0; i < 20000; i++)
        text += "line " + std::to_string(i) + " \xE4\xF6\xFC\n";
    return text;
}

} // namespace

TEST(GzipFile, ModeTextFollowsAccessAndDisposition)
{
    struct Case {
        uint32_t access;
        uint32_t disposition;
        const char* mode;
    };
    // Access picks the mode: reading alone stays "rb" even with CREATE_ALWAYS.
    const Case cases[] = {
        { GENERIC_READ, CREATE_ALWAYS, "rb" }, { GENERIC_WRITE, CREATE_ALWAYS, "wb" },
        { GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, "w+b" },
        { GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, "w+b" }, // the default mode 2 stays
        { GENERIC_READ | GENERIC_WRITE | 0x10000000u, TRUNCATE_EXISTING, "w+b" },
        { 0x10000000u, CREATE_ALWAYS, "rb" }, // neither read nor write: the default read access stays
    };
    for (const Case& c : cases) {
        GzipFile file(ZtString("x.gz"), c.access, c.disposition);
        EXPECT_STREQ(file.GetModeText(), c.mode) << c.access << " " << c.disposition;
    }
}

TEST(GzipFile, RoundTripWithTheGzipTool)
{
    TempFolder folder;
    const std::string payload = Payload();
    std::string written = folder.file("out.txt.gz");
    {
        GzipFile file(ZtString(written.c_str()), GENERIC_WRITE, CREATE_ALWAYS, 9);
        ASSERT_EQ(file.Open(), WK_STREAM_OK);
        EXPECT_EQ(file.Open(), WK_STREAM_ALREADY_OPEN);
        uint32_t count = 0;
        EXPECT_EQ(file.Write(payload.data(), static_cast<uint32_t>(payload.size()), &count), WK_STREAM_OK);
        EXPECT_EQ(count, payload.size());
        EXPECT_EQ(file.Flush(), WK_STREAM_OK);
        // Closing writes the checksum and length that end a gzip file, and the tool checks both.
        // Flush alone does not, so this has to come before the command runs.
        EXPECT_EQ(file.CloseStream(), 0);
    }
    std::string command = "gzip -dc '" + written + "' > '" + folder.file("plain.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(folder.file("plain.txt")), payload);

    // And back: a file made by the tool reads through the stream.
    std::string fromTool = folder.file("tool.txt");
    {
        std::ofstream(fromTool, std::ios::binary) << payload;
    }
    // The tool replaces tool.txt with tool.txt.gz, hence the name opened below.
    ASSERT_EQ(std::system(("gzip -9 '" + fromTool + "'").c_str()), 0);
    GzipFile reader(ZtString((fromTool + ".gz").c_str()), GENERIC_READ, OPEN_EXISTING);
    ASSERT_EQ(reader.Open(), WK_STREAM_OK);
    std::string back;
    char buffer[4096];
    uint32_t got = 0;
    int32_t status;
    while ((status = reader.Read(buffer, sizeof buffer, &got)) == WK_STREAM_OK)
        back.append(buffer, got);
    EXPECT_EQ(status, WK_STREAM_END_OF_INPUT);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(back, payload);
    uint64_t position = 0;
    EXPECT_EQ(reader.GetPosition(position), WK_STREAM_OK);
    // Positions count unpacked bytes, not bytes of the .gz file.
    EXPECT_EQ(position, payload.size());
    // Going back from the end must also lift the end-of-input state, or the next read would
    // deliver nothing.
    EXPECT_EQ(reader.Seek(5, FILE_BEGIN), WK_STREAM_OK);
    EXPECT_EQ(reader.Read(buffer, 3, &got), WK_STREAM_OK);
    EXPECT_EQ(std::string(buffer, got), payload.substr(5, 3));
}

TEST(GzipFile, FailuresAreStatuses)
{
    TempFolder folder;
    GzipFile closed(ZtString(folder.file("a.gz").c_str()), GENERIC_READ, OPEN_EXISTING);
    char buffer[4];
    uint32_t got = 0;
    EXPECT_EQ(closed.Read(buffer, 4, &got), WK_STREAM_GZIP_NOT_OPEN);
    // The object was made for reading, but not being open is reported first.
    EXPECT_EQ(closed.Write(buffer, 4, &got), WK_STREAM_GZIP_NOT_OPEN);
    EXPECT_EQ(closed.Open(), WK_STREAM_GZIP_NOT_OPEN) << "no such file";

    GzipFile both(ZtString(folder.file("b.gz").c_str()), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_EQ(both.Open(), WK_STREAM_GZIP_NOT_OPEN) << "zlib opens no file for reading and writing";

    // Damaged data: a gzip header followed by garbage.
    std::string damaged = folder.file("damaged.gz");
    {
        // The length is given because the header holds zero bytes, at the first of which a plain C
        // string would stop: 10 bytes of header and 8 of text.
        std::ofstream(damaged, std::ios::binary) << std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03garbage!", 18);
    }
    GzipFile broken(ZtString(damaged.c_str()), GENERIC_READ, OPEN_EXISTING);
    // The header is sound, so Open succeeds. The first read meets 'g' (0x67), whose low bits 111
    // announce a last block of type 3, which deflate does not have.
    ASSERT_EQ(broken.Open(), WK_STREAM_OK);
    EXPECT_EQ(broken.Read(buffer, 4, &got), WK_STREAM_ERROR);
}

} // namespace gzip_file_test
