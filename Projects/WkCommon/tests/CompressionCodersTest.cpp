/*
 * Checks the LZMA decoder against blocks made with liblzma, and the telephone number coder against
 * hand-written byte sequences. The LZMA tests build a block from generated data, decode it into a
 * buffer of known capacity and compare the output; damaged copies of such a block must fail with a
 * report. The telephone tests run the same table in both directions and then probe the exact
 * buffer sizes at which coding starts to fail.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/Compression/LZMADecoder.h"
#include "Projects/WkCommon/Compression/TelephoneNumberCoder.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstring>
#include <string>
#include <vector>

namespace compression_coders_test {

namespace {

// Gives the same bytes on every run: a pattern that repeats after 13 bytes, raised by 1 after each
// 100 bytes and wrapped to 8 bits. It compresses well without being constant.
std::vector<uint8_t> SampleData(size_t size)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; i++)
        data[i] = static_cast<uint8_t>((i * 7) % 13 + (i / 100));
    return data;
}

// An LZMA-alone buffer written by liblzma's own ".lzma" encoder: size "unknown" and an end marker.
std::vector<uint8_t> AloneWithEndMarker(const std::vector<uint8_t>& data)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
    // Twice the input plus 100 bytes leaves room even for tiny input that grows when encoded (102
    // bytes for 1). The single LZMA_FINISH call below can reach the stream end only if the output
    // does not fill up.
    std::vector<uint8_t> out(data.size() * 2 + 100);
    stream.next_in = data.data();
    stream.avail_in = data.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(stream.total_out);
    lzma_end(&stream);
    return out;
}

// The same data with a known size and no end marker, as the exporters write blocks.
std::vector<uint8_t> AloneWithKnownSize(const std::vector<uint8_t>& data)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    // Without the flag that allows an end marker the encoder writes none, so it must be told the
    // size in the two ext_size fields.
    options.ext_flags = 0;
    options.ext_size_low = static_cast<uint32_t>(data.size());
    options.ext_size_high = 0;
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    std::vector<uint8_t> out(data.size() * 2 + 100);
    size_t written = 0;
    // The raw encoder writes no header. Its output goes to offset 13, leaving space for the header
    // that is filled in afterwards.
    EXPECT_EQ(
        lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data() + 13, &written, out.size() - 13),
        LZMA_OK);
    // The properties byte of the preset's settings lc 3, lp 0, pb 2: (2 * 5 + 0) * 9 + 3 = 93 =
    // 0x5D. Another preset or changed options could need a different byte.
    out[0] = 0x5D;
    const uint32_t size = static_cast<uint32_t>(data.size());
    // The data size serves both as dictionary size (bytes 1 to 4) and as the low half of the
    // uncompressed size (bytes 5 to 8), low byte first: 1000 becomes E8 03 00 00. A dictionary of
    // that size is enough, since no match can reach back further than the data.
    for (int i = 0; i < 4; i++)
        out[1 + i] = out[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (int i = 9; i < 13; i++)
        out[i] = 0;
    out.resize(written + 13);
    return out;
}

} // namespace

TEST(LZMADecoder, DecodesBlocksWithAndWithoutEndMarker)
{
    for (size_t size : { size_t(1), size_t(1000), size_t(70000) }) {
        const std::vector<uint8_t> data = SampleData(size);
        for (const std::vector<uint8_t>& block : { AloneWithEndMarker(data), AloneWithKnownSize(data) }) {
            AssertionRecorder recorder;
            std::vector<uint8_t> out(size);
            // Passed in as the capacity of the output and changed by Decode to the number of bytes
            // written.
            uint32_t produced = static_cast<uint32_t>(out.size());
            EXPECT_TRUE(LZMADecoder::Decode(block.data(), static_cast<uint32_t>(block.size()), out.data(), produced));
            EXPECT_EQ(produced, size);
            EXPECT_EQ(out, data);
            EXPECT_EQ(recorder.Count(), 0u);
        }
        const std::vector<uint8_t> known = AloneWithKnownSize(data);
        // The size query is made on the known-size block, because the header of the other form
        // says "unknown".
        EXPECT_EQ(LZMADecoder::GetUncompressedSize(known.data(), static_cast<uint32_t>(known.size())), size);
    }
}

TEST(LZMADecoder, RejectsShortDamagedAndOversizedInput)
{
    const std::vector<uint8_t> data = SampleData(5000);
    const std::vector<uint8_t> block = AloneWithKnownSize(data);
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        uint32_t capacity;
    };
    std::vector<uint8_t> truncated(block.begin(), block.begin() + static_cast<long>(block.size() / 2));
    std::vector<uint8_t> badProperties = block;
    // The largest valid properties byte is (4 * 5 + 4) * 9 + 8 = 224, so 0xFF cannot be split into
    // settings.
    badProperties[0] = 0xFF;
    std::vector<uint8_t> hugeDictionary = block;
    hugeDictionary[1] = hugeDictionary[2] = hugeDictionary[3] = hugeDictionary[4] = 0xFF;
    std::vector<uint8_t> garbage = block;
    // Starts after the 13-byte header, so that the header stays valid and the failure has to come
    // from the stream itself.
    for (size_t i = 13; i < garbage.size(); i++)
        garbage[i] = static_cast<uint8_t>(i * 31);
    const Case cases[] = {
        { "twelve bytes", std::vector<uint8_t>(block.begin(), block.begin() + 12), 5000 },
        { "truncated stream", truncated, 5000 },
        { "bad properties", badProperties, 5000 },
        { "garbage stream", garbage, 5000 },
        { "output too small", block, 4999 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        std::vector<uint8_t> out(5000);
        // The buffer has 5000 bytes in all cases; the last one merely claims 4999, one less than
        // the data needs.
        uint32_t produced = c.capacity;
        EXPECT_FALSE(LZMADecoder::Decode(c.input.data(), static_cast<uint32_t>(c.input.size()), out.data(), produced))
            << c.name;
        EXPECT_GE(recorder.Count(), 1u) << c.name;
    }
    // A damaged dictionary size never leads to a huge allocation: the dictionary is bounded by the output.
    std::vector<uint8_t> out(5000);
    uint32_t produced = 5000;
    EXPECT_TRUE(
        LZMADecoder::Decode(hugeDictionary.data(), static_cast<uint32_t>(hugeDictionary.size()), out.data(), produced));
    EXPECT_EQ(out, data);

    AssertionRecorder recorder;
    // Twelve bytes are one short of a full header, so the size is 0 and one report is made.
    EXPECT_EQ(LZMADecoder::GetUncompressedSize(block.data(), 12), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(TelephoneNumberCoder, EncodesAndDecodesNibbles)
{
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    // Characters become nibbles, low nibble first, closed by 0xF. "12" gives 1, 2, F and a zero
    // filler: 0x21, 0x0F. "5" needs no filler: 0xF5. In the first row '+' is C, space E, '(' A,
    // ')' B and '-' D.
    const Case cases[] = {
        { "+49 (0)711-1", { 0x4C, 0xE9, 0x0A, 0x7B, 0x11, 0x1D, 0x0F } },
        { "", { 0x0F } },
        { "5", { 0xF5 } },
        { "12", { 0x21, 0x0F } },
    };
    for (const Case& c : cases) {
        uint8_t buffer[16] = {};
        uint32_t used = 0;
        EXPECT_TRUE(TelephoneNumberCoder::Encode(c.text, buffer, sizeof buffer, used)) << c.text;
        EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + used), c.bytes) << c.text;
        char text[32];
        uint32_t read = 0;
        EXPECT_TRUE(TelephoneNumberCoder::Decode(c.bytes.data(), text, sizeof text, read)) << c.text;
        EXPECT_STREQ(text, c.text);
        // The count of bytes read includes the byte that holds the end code.
        EXPECT_EQ(read, c.bytes.size()) << c.text;
    }
}

TEST(TelephoneNumberCoder, FailsOnLettersFullBuffersAndShortTexts)
{
    AssertionRecorder recorder;
    uint8_t buffer[4] = {};
    uint32_t used = 0;
    EXPECT_FALSE(TelephoneNumberCoder::Encode("089 A", buffer, sizeof buffer, used));
    EXPECT_EQ(recorder.Count(), 1u);
    // Eight digits and the end code are nine nibbles, or five bytes; seven digits and the end code
    // fill the four bytes exactly.
    EXPECT_FALSE(TelephoneNumberCoder::Encode("12345678", buffer, 4, used)) << "no room for the end code";
    EXPECT_TRUE(TelephoneNumberCoder::Encode("1234567", buffer, 4, used));
    EXPECT_EQ(used, 4u);

    char text[4];
    uint32_t read = 0;
    const uint8_t codes[] = { 0x21, 0x43, 0xF5 };
    EXPECT_FALSE(TelephoneNumberCoder::Decode(codes, text, 0, read));
    EXPECT_FALSE(TelephoneNumberCoder::Decode(codes, text, 4, read)) << "five digits do not fit four characters";
    char wide[8];
    // Five digits and the terminating zero need six characters, so this is the smallest size that
    // works.
    EXPECT_TRUE(TelephoneNumberCoder::Decode(codes, wide, 6, read));
    EXPECT_STREQ(wide, "12345");
}

} // namespace compression_coders_test
