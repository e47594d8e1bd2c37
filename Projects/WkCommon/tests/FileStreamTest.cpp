/*
 * Checks File and BufferedInputStream against real files on disk and against a source made to
 * stall. WriteFile and ReadFile go round the classes under test with standard streams, so a
 * mistake in File cannot cancel itself out by being made in both directions. ReadAll drains an
 * InputStream and gives back the last status beside the bytes, which lets it serve both classes.
 * TricklingStream plays the slow source and records the flush and the timeout that reach it. A
 * File has to be opened before it is read: a closed one answers with an error.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace file_stream_test {

namespace {

// Letters that depend on their place, so a block lost, doubled or moved changes the result. The i
// / 251 term keeps them from repeating every 26 bytes: at i = 2048 it is 8, giving (14336 + 8) %
// 26 = 18, an 's', where the first byte is an 'a'.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i++)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

// The stream closes on return, so the bytes are in the file before a test opens it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A missing file and an empty one both give an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the stream to its end in pieces of chunk bytes; status is the last status seen.
std::string ReadAll(InputStream& stream, uint32_t chunk, int32_t& status)
{
    std::string all;
    std::vector<char> buffer(chunk);
    for (int guard = 0; guard < 100000; guard++) {
        // Starts at nonsense, so a Read that reports success without setting the count does not
        // pass for an empty one.
        uint32_t got = 12345;
        status = stream.Read(buffer.data(), chunk, &got);
        // Bytes count only when they come with OK. A stream must therefore deliver its last bytes
        // with OK and report the end on a later call.
        if (status != WK_STREAM_OK)
            return all;
        all.append(buffer.data(), got);
    }
    ADD_FAILURE() << "the stream never ended";
    return all;
}

// A source that delivers its bytes in small pieces and, before each piece, a few empty reads.
class TricklingStream : public InputStream {
public:
    explicit TricklingStream(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        *bytesRead = 0;
        // Tested before the call is counted, so the end is reported at once, with no empty reads
        // ahead of it.
        if (m_position >= m_bytes.size())
            return WK_STREAM_END_OF_INPUT;
        // Calls 1 and 2 return OK with no bytes, call 3 delivers, and so on. OK with a count of
        // zero means "nothing yet", not the end.
        if (++m_calls % 3 != 0)
            return WK_STREAM_OK;
        // At most 5 bytes, fewer if the caller asks for fewer or the source runs out.
        uint32_t n = std::min<uint32_t>({ count, 5u, static_cast<uint32_t>(m_bytes.size() - m_position) });
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        *bytesRead = n;
        return WK_STREAM_OK;
    }
    int32_t Flush() override
    {
        flushed = true;
        return WK_STREAM_OK;
    }
    void SetTimeout(uint32_t milliseconds) override { timeout = milliseconds; }
    uint32_t GetTimeout() const override { return timeout; }

    bool flushed = false;
    uint32_t timeout = 0;

private:
    std::string m_bytes;
    size_t m_position = 0;
    int m_calls = 0;
};

} // namespace

TEST(File, OpenStatuses)
{
    TempFolder folder;
    File unnamed;
    EXPECT_EQ(unnamed.Open(), WK_STREAM_ERROR) << "no name";

    File missing(ZtString(folder.file("missing.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(missing.Open(), WK_STREAM_OPEN_FAILED);

    File directory(
        ZtString(folder.path().c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(directory.Open(), WK_STREAM_OPEN_FAILED) << "a folder is no file";

    File created(ZtString(folder.file("new.bin").c_str()), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(created.Open(), WK_STREAM_OK);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_EQ(created.Open(), WK_STREAM_ALREADY_OPEN);
    // Closing leaves the file on disk, which is what the second CREATE_NEW has to refuse.
    created.Close();
    EXPECT_FALSE(created.IsOpen());
    File again(ZtString(folder.file("new.bin").c_str()), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(again.Open(), WK_STREAM_OPEN_FAILED) << "create-new on an existing file";
}

TEST(File, WriteSeekAndReadBack)
{
    TempFolder folder;
    ZtString name(folder.file("data.bin").c_str());
    File file(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(file.Open(), WK_STREAM_OK);
    uint32_t written = 0;
    EXPECT_EQ(file.Write("0123456789", 10, &written), WK_STREAM_OK);
    EXPECT_EQ(written, 10u);

    struct Case {
        int64_t distance;
        uint32_t origin;
        uint64_t position;
        const char* next;
    };
    // The order matters, as each case starts where the last one stopped. Reading "234" from 2
    // leaves the position at 5, so 1 from there is 6; four back from the end of ten bytes is 6
    // again.
    const Case cases[] = {
        { 2, FILE_BEGIN, 2, "234" }, { 1, FILE_CURRENT, 6, "678" }, // from 5, after reading three bytes
        { -4, FILE_END, 6, "678" }, { 3, 77, 3, "345" }, // an unknown origin counts as the beginning
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.Seek(c.distance, c.origin), WK_STREAM_OK);
        uint64_t position = 0;
        EXPECT_EQ(file.GetPosition(position), WK_STREAM_OK);
        EXPECT_EQ(position, c.position);
        char bytes[3];
        uint32_t got = 0;
        EXPECT_EQ(file.Read(bytes, 3, &got), WK_STREAM_OK);
        EXPECT_EQ(std::string(bytes, got), c.next);
    }
    // The last case left the position at 6, so this would land at -14, before the start of the
    // file.
    EXPECT_EQ(file.Seek(-20, FILE_CURRENT), WK_STREAM_ERROR);

    // SetEndOfFile cuts at the current position, so the seek decides the new size: bytes 0 to 3
    // stay. The position is then the end itself, which the read below relies on.
    file.Seek(4, FILE_BEGIN);
    EXPECT_EQ(file.SetEndOfFile(), WK_STREAM_OK);
    uint64_t size = 0;
    EXPECT_EQ(file.GetSize(size), WK_STREAM_OK);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(file.Flush(), WK_STREAM_OK);

    char rest[8];
    uint32_t got = 99;
    EXPECT_EQ(file.Read(rest, sizeof rest, &got), WK_STREAM_END_OF_INPUT) << "at the end of the file";
    EXPECT_EQ(got, 0u);
    file.Close();
    EXPECT_EQ(ReadFile(folder.file("data.bin")), "0123");
    EXPECT_EQ(file.Read(rest, 1, &got), WK_STREAM_ERROR) << "closed";
}

TEST(File, UnbufferedReadsDeliverEverythingAndEnd)
{
    TempFolder folder;
    const std::string bytes = Pattern(10000);
    WriteFile(folder.file("sectors.bin"), bytes);

    // Pieces from one byte to twice the file, with 2047 and 2048 side by side. The size is uneven
    // as well: 19 sectors of 512 bytes make 9728, which leaves 272 bytes in a last, partial one.
    // None of this may show in what the caller gets.
    for (uint32_t chunk : { 1u, 100u, 2047u, 2048u, 3000u, 5000u, 9000u, 20000u }) {
        File file(ZtString(folder.file("sectors.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
            FILE_FLAG_NO_BUFFERING, true);
        ASSERT_EQ(file.Open(), WK_STREAM_OK);
        int32_t status = WK_STREAM_OK;
        EXPECT_EQ(ReadAll(file, chunk, status), bytes) << "chunk " << chunk;
        EXPECT_EQ(status, WK_STREAM_END_OF_INPUT) << "chunk " << chunk;
    }

    File file(ZtString(folder.file("sectors.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
        FILE_FLAG_NO_BUFFERING, true);
    ASSERT_EQ(file.Open(), WK_STREAM_OK);
    struct Case {
        int64_t distance;
        uint32_t origin;
        uint64_t position;
    };
    // The first piece runs from 4090 to 4099, across the 4096 boundary. The last starts 5 bytes
    // before the end, so both the read and substr give only 5.
    const Case cases[] = { { 4090, FILE_BEGIN, 4090 }, { 110, FILE_CURRENT, 4200 }, { -5, FILE_END, 9995 } };
    for (const Case& c : cases) {
        ASSERT_EQ(file.Seek(c.distance, c.origin), WK_STREAM_OK);
        uint64_t position = 0;
        file.GetPosition(position);
        EXPECT_EQ(position, c.position);
        char piece[10];
        uint32_t got = 0;
        file.Read(piece, 10, &got);
        EXPECT_EQ(std::string(piece, got), bytes.substr(c.position, 10));
        // Goes back over what was read, so that the next FILE_CURRENT counts from the checked
        // position: 4090 + 110 = 4200, not 4210.
        file.Seek(-static_cast<int64_t>(got), FILE_CURRENT);
    }
}

TEST(File, LargeOffsetsAreNotCutTo32Bits)
{
    TempFolder folder;
    File file(ZtString(folder.file("sparse.bin").c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, true);
    ASSERT_EQ(file.Open(), WK_STREAM_OK);
    // 4294971399; cut to 32 bits it would be 4103, and the size below would come out as 4106. The
    // bytes skipped by the seek are never written, so where the file system keeps holes the file
    // takes little room.
    const int64_t far = (int64_t(1) << 32) + 4096 + 7;
    ASSERT_EQ(file.Seek(far, FILE_BEGIN), WK_STREAM_OK);
    uint32_t written = 0;
    ASSERT_EQ(file.Write("xyz", 3, &written), WK_STREAM_OK);
    uint64_t size = 0;
    file.GetSize(size);
    EXPECT_EQ(size, static_cast<uint64_t>(far) + 3);
    ASSERT_EQ(file.Seek(-3, FILE_END), WK_STREAM_OK);
    char back[3];
    uint32_t got = 0;
    EXPECT_EQ(file.Read(back, 3, &got), WK_STREAM_OK);
    EXPECT_EQ(std::string(back, got), "xyz");
}

TEST(BufferedInputStream, ReadsTheWholeSourceThroughASmallRing)
{
    TempFolder folder;
    const std::string bytes = Pattern(5000);
    WriteFile(folder.file("in.bin"), bytes);
    File file(
        ZtString(folder.file("in.bin").c_str()), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(file.Open(), WK_STREAM_OK);
    // The ring is far smaller than the 5000 bytes, so it has to be refilled many times. Reads of
    // 50 do not divide 64 evenly, so they do not keep starting at the same place in it.
    BufferedInputStream buffered(&file, 64);
    int32_t status = WK_STREAM_OK;
    EXPECT_EQ(ReadAll(buffered, 50, status), bytes);
    EXPECT_EQ(status, WK_STREAM_END_OF_INPUT);

    uint32_t got = 0;
    // The source is already at its end here, yet a null buffer or a null count is still an error
    // and not the end of input.
    EXPECT_EQ(buffered.Read(nullptr, 1, &got), WK_STREAM_ERROR);
    char c;
    EXPECT_EQ(buffered.Read(&c, 1, nullptr), WK_STREAM_ERROR);
}

TEST(BufferedInputStream, RetriesEmptyReadsAndPassesOnTheTimeout)
{
    TricklingStream source("hello, trickling world");
    BufferedInputStream buffered(&source, 8);
    EXPECT_EQ(buffered.GetTimeout(), 1000u);
    buffered.SetTimeout(300);
    EXPECT_EQ(buffered.GetTimeout(), 300u);
    // The source gets a timeout of its own, shorter than the 300 the buffered stream reports to
    // its caller.
    EXPECT_EQ(source.timeout, 50u);
    int32_t status = WK_STREAM_OK;
    // The 22 bytes need at least five pieces, each after two empty reads; taking one of those for
    // the end would cut the text short.
    EXPECT_EQ(ReadAll(buffered, 3, status), "hello, trickling world");
    EXPECT_EQ(status, WK_STREAM_END_OF_INPUT);
    EXPECT_EQ(buffered.Flush(), WK_STREAM_OK);
    EXPECT_TRUE(source.flushed);
}

} // namespace file_stream_test
