// ".lzma" files made by the xz program decode: every property byte it may write, a dictionary smaller
// than the data, the empty file; a damaged or cut file fails without a byte written past the output.
#include "AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/Compression/LZMADecoder.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawnp so
// that xz runs with the environment of the test.
extern char** environ;

namespace lzma_file_test {

namespace {

// Text-like data: repeated words with a counter, so that every match length and distance occurs.
std::vector<uint8_t> SampleText(size_t size)
{
    // The step of 7 takes the words in the order 0, 2, 4, 1, 3. Together with the 977 counter
    // values a line recurs after 4885 lines, or 68817 bytes, so a sample of 300000 bytes repeats
    // as a whole more than four times.
    static const char* const kWords[] = { "Hauptstrasse ", "Bahnhof ", "Kirchplatz ", "Am Markt ", "Lindenweg " };
    std::vector<uint8_t> data;
    data.reserve(size);
    for (size_t i = 0; data.size() < size; i++) {
        const std::string word = std::string(kWords[(i * 7) % 5]) + std::to_string(i % 977) + "\n";
        data.insert(data.end(), word.begin(), word.end());
    }
    // The loop may overshoot by part of a line; the cut makes the length exact. Size 0 skips the
    // loop and gives an empty vector.
    data.resize(size);
    return data;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compresses path into path + ".lzma" with the xz program and the given options; the file's bytes,
// empty when xz failed.
std::vector<uint8_t> XzLzma(const std::string& path, const std::vector<std::string>& options)
{
    // --force is needed when a test compresses several samples under one path, because the .lzma
    // file of the case before is still there.
    std::vector<std::string> arguments { "xz", "--format=lzma", "--keep", "--force" };
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(path);
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that vector must be complete by now: a
    // later push_back could move the strings and leave argv dangling.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xz", nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    // The wait also reaps the child. A death by signal counts as a failure just like a nonzero
    // exit code.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return ReadFile(path + ".lzma");
}

// Decodes into a buffer of the given capacity followed by a guard of 64 bytes; false when anything
// was written into the guard.
bool DecodeGuarded(const std::vector<uint8_t>& input, uint32_t capacity, std::vector<uint8_t>& output, bool& decoded)
{
    std::vector<uint8_t> buffer(capacity + 64, 0xEE);
    // Goes in as the room in the buffer and comes back as the number of bytes decoded.
    uint32_t produced = capacity;
    decoded = LZMADecoder::Decode(input.data(), static_cast<uint32_t>(input.size()), buffer.data(), produced);
    for (size_t i = capacity; i < buffer.size(); i++) {
        if (buffer[i] != 0xEE)
            return false;
    }
    // A reported size above the capacity is clamped here, so that the copy stays inside the
    // buffer, and then turned into a false result below.
    output.assign(buffer.begin(), buffer.begin() + (produced <= capacity ? produced : capacity));
    return produced <= capacity;
}

} // namespace

TEST(LZMAFile, FilesOfTheXzProgramDecode)
{
    TempFolder folder;
    struct Case {
        const char* name;
        size_t size;
        std::vector<std::string> options;
    };
    // The property byte is (pb * 5 + lp) * 9 + lc, so the two rows that set lc, lp and pb give 0 *
    // 9 + 2 * 9 + 0 = 18 and 20 * 9 + 4 = 184.
    const Case cases[] = {
        { "default preset", 300000, {} },
        { "fastest preset", 300000, { "-0" } },
        { "extreme preset", 100000, { "-9e" } },
        { "lc 0, lp 2, pb 0", 100000, { "--lzma1=preset=6,lc=0,lp=2,pb=0" } },
        { "lc 4, lp 0, pb 4", 100000, { "--lzma1=preset=6,lc=4,lp=0,pb=4" } },
        { "dictionary smaller than the data", 200000, { "--lzma1=preset=6,dict=4KiB" } },
        { "one byte", 1, {} },
        { "empty file", 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> data = SampleText(c.size);
        const std::string path = folder.file("data.txt");
        WriteFile(path, data);
        const std::vector<uint8_t> file = XzLzma(path, c.options);
        // A .lzma header has 13 bytes: the property byte, four for the dictionary size and eight
        // for the uncompressed size. The assertion ends the test before a shorter result is read.
        ASSERT_GE(file.size(), 13u) << "xz --format=lzma did not run";
        // The program streams: the size is stored as unknown and the stream ends with its marker.
        EXPECT_EQ(LZMADecoder::GetUncompressedSize(file.data(), static_cast<uint32_t>(file.size())), 0xFFFFFFFFu);

        AssertionRecorder recorder;
        // With the exact capacity the marker must still be accepted once the buffer is full; with
        // 1000 bytes to spare the reported size must come down to the real one.
        for (const uint32_t capacity : { static_cast<uint32_t>(c.size), static_cast<uint32_t>(c.size + 1000) }) {
            std::vector<uint8_t> output;
            bool decoded = false;
            EXPECT_TRUE(DecodeGuarded(file, capacity, output, decoded)) << "written past the output";
            EXPECT_TRUE(decoded) << "capacity " << capacity;
            EXPECT_TRUE(output == data) << "capacity " << capacity;
        }
        EXPECT_EQ(recorder.Count(), 0u);
    }
}

TEST(LZMAFile, DamagedFilesFailWithinTheOutput)
{
    TempFolder folder;
    const std::vector<uint8_t> data = SampleText(150000);
    const std::string path = folder.file("data.txt");
    WriteFile(path, data);
    const std::vector<uint8_t> file = XzLzma(path, {});
    ASSERT_GE(file.size(), 1000u);

    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    // The capacity of this case is exactly the size of the data, so a full buffer alone must not
    // pass for success.
    std::vector<uint8_t> noMarker(file.begin(), file.end() - 6);
    std::vector<uint8_t> flipped = file;
    // Starting at 200 leaves the header intact, so the damage lies in the compressed stream. XOR
    // with a nonzero value changes each byte it touches.
    for (size_t i = 200; i < flipped.size(); i += 97)
        flipped[i] = static_cast<uint8_t>(flipped[i] ^ 0x5A);
    // The input is a reference, so the vectors above have to outlive the table.
    struct Case {
        const char* name;
        const std::vector<uint8_t>& input;
        uint32_t capacity;
    };
    const Case cases[] = {
        { "cut in the middle", cut, 150000 },
        { "end marker missing", noMarker, 150000 },
        { "bytes flipped", flipped, 150000 },
        { "output one byte short", file, 149999 },
        { "output much too small", file, 4096 },
        { "no output at all", file, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssertionRecorder recorder;
        std::vector<uint8_t> output;
        bool decoded = true;
        EXPECT_TRUE(DecodeGuarded(c.input, c.capacity, output, decoded)) << "written past the output";
        EXPECT_FALSE(decoded);
        EXPECT_GE(recorder.Count(), 1u) << "a failure is reported before the result";
    }
}

TEST(LZMAFile, MissingBuffersAreReported)
{
    const std::vector<uint8_t> input(64, 0x5D);
    uint8_t output[16] = {};
    struct Case {
        const char* name;
        const uint8_t* input;
        uint8_t* output;
        uint32_t capacity;
    };
    const Case cases[] = {
        { "no input", nullptr, output, sizeof output },
        { "no output", input.data(), nullptr, sizeof output },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        // Goes in as 16 and has to come back as 0, so a caller that ignores the result still sees
        // no output.
        uint32_t produced = c.capacity;
        EXPECT_FALSE(LZMADecoder::Decode(c.input, 64, c.output, produced)) << c.name;
        EXPECT_EQ(produced, 0u) << c.name;
        EXPECT_EQ(recorder.Count(), 1u) << c.name;
    }
}

} // namespace lzma_file_test
