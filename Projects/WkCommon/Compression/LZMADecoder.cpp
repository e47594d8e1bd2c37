/*
 * Translates the 13-byte header into options for liblzma's raw decoder, then runs the rest of the
 * input through it in one pass. GetUncompressedSize reads only the header, so a caller can size
 * the output before calling Decode.
 */
#include "Projects/WkCommon/Compression/LZMADecoder.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <lzma.h>

#include <cstdlib>

namespace {

const char* const kLZMADecoderSource = "LZMADecoder";
const uint32_t kHeaderSize = 13;

uint64_t ReadUInt64(const uint8_t* bytes)
{
    uint64_t value = 0;
    // Starting at the highest byte makes the result little-endian on every host.
    for (int i = 7; i >= 0; i--)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

uint32_t LZMADecoder::GetUncompressedSize(const uint8_t* buffer, uint32_t length)
{
    if (buffer == nullptr || length <= 12) {
        AssertionFailed(kLZMADecoderSource, 40);
        return 0;
    }
    return static_cast<uint32_t>(ReadUInt64(buffer + 5) & 0xFFFFFFFFu);
}

bool LZMADecoder::Decode(const uint8_t* input, uint32_t inputLength, uint8_t* output, uint32_t& outputSize)
{
    // outputSize is both input and result, so the capacity is saved before it is cleared for the
    // early returns.
    const uint32_t capacity = outputSize;
    outputSize = 0;
    if (input == nullptr)
        AssertionFailed(kLZMADecoderSource, 60);
    if (output == nullptr && capacity > 0)
        AssertionFailed(kLZMADecoderSource, 61);
    if (inputLength < kHeaderSize)
        AssertionFailed(kLZMADecoderSource, 62);
    if (input == nullptr || (output == nullptr && capacity > 0) || inputLength < kHeaderSize)
        return false;

    lzma_filter filters[2];
    filters[0].id = LZMA_FILTER_LZMA1;
    filters[0].options = nullptr;
    // The call allocates the options with malloc, as no allocator is passed; they are released
    // with free once the decoder has been set up from them.
    if (lzma_properties_decode(&filters[0], nullptr, input, 5) != LZMA_OK) {
        AssertionFailed(kLZMADecoderSource, 70);
        return false;
    }
    lzma_options_lzma* options = static_cast<lzma_options_lzma*>(filters[0].options);
    const uint64_t storedSize = ReadUInt64(input + 5);
    // A dictionary larger than the whole output is never needed.
    const uint32_t dictionaryLimit = capacity < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : capacity;
    // The size is raised to liblzma's minimum first and capped second: with a capacity of 10000, a
    // header asking for 64 MiB gets 10000.
    if (options->dict_size < LZMA_DICT_SIZE_MIN)
        options->dict_size = LZMA_DICT_SIZE_MIN;
    if (options->dict_size > dictionaryLimit)
        options->dict_size = dictionaryLimit;
    // The plain LZMA1 filter would insist on an end marker. The extended one also takes the stored
    // size as the end, and the flag still permits a marker.
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    if (storedSize == UINT64_MAX) {
        // "Size unknown": the stream must end with its marker.
        options->ext_size_low = UINT32_MAX;
        options->ext_size_high = UINT32_MAX;
    } else {
        options->ext_size_low = static_cast<uint32_t>(storedSize & 0xFFFFFFFFu);
        options->ext_size_high = static_cast<uint32_t>(storedSize >> 32);
    }
    filters[1].id = LZMA_VLI_UNKNOWN;
    filters[1].options = nullptr;

    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret ret = lzma_raw_decoder(&stream, filters);
    free(options);
    if (ret != LZMA_OK) {
        AssertionFailed(kLZMADecoderSource, 90);
        lzma_end(&stream);
        return false;
    }
    uint8_t spare = 0;
    stream.next_in = input + kHeaderSize;
    stream.avail_in = inputLength - kHeaderSize;
    // With no capacity avail_out is 0, so nothing is written to spare; it only supplies a valid
    // pointer.
    stream.next_out = capacity > 0 ? output : &spare;
    stream.avail_out = capacity;
    ret = LZMA_OK;
    while (ret == LZMA_OK) {
        const size_t before = stream.avail_in + stream.avail_out;
        ret = lzma_code(&stream, LZMA_FINISH);
        // Leaves on a full output or when a call moved neither input nor output. ret is still
        // LZMA_OK then, which the check after the loop treats as failure.
        if (ret == LZMA_OK && (stream.avail_out == 0 || stream.avail_in + stream.avail_out == before))
            break;
    }
    // Set before that check, so a failed decode also tells how many bytes it produced.
    outputSize = static_cast<uint32_t>(stream.total_out);
    lzma_end(&stream);
    if (ret != LZMA_STREAM_END) {
        AssertionFailed(kLZMADecoderSource, 110);
        return false;
    }
    return true;
}
