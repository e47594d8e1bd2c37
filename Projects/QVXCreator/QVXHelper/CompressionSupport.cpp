#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"

#include "Projects/WkCommon/BinUtils/OutputStream.h"
#include "Projects/WkCommon/Compression/LZMADecoder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <lzma.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

const char* const kSource = "CompressionSupport";
const uint32_t kHeaderSize = 13;
const uint8_t kPropertiesByte = 0x5D; // (pb 2 * 5 + lp 0) * 9 + lc 3

// The work buffer for one block: three times the input plus 100 bytes, so that incompressible
// input never overflows it.
uint64_t WorkBufferSize(uint32_t size)
{
    return 3ull * size + 100;
}

} // namespace

namespace CompressionSupport {

bool Compress(uint8_t* output, uint32_t* capacity, const uint8_t* input, uint32_t size)
{
    if (output == nullptr)
        AssertionFailed(kSource, 188);
    if (capacity == nullptr)
        AssertionFailed(kSource, 189);
    if (output == nullptr || capacity == nullptr || (input == nullptr && size > 0))
        return false;
    const uint32_t available = *capacity;
    if (available < kHeaderSize) {
        AssertionFailed(kSource, 202);
        return false;
    }

    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6) != 0) {
        AssertionFailed(kSource, 202);
        return false;
    }
    // Normal mode, 64 fast bytes, lc 3 / lp 0 / pb 2, one window over the whole block. The
    // encoder needs a dictionary of at least 4 KiB; the stored size stays the input size, which
    // is all a decoder needs since no match reaches further back than the block's start.
    options.dict_size = size < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : size;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.mode = LZMA_MODE_NORMAL;
    options.nice_len = 64;
    options.mf = LZMA_MF_BT4;
    options.depth = 0;
    // A known size and no end marker.
    options.ext_flags = 0;
    options.ext_size_low = size;
    options.ext_size_high = 0;
    lzma_filter filters[2];
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    filters[0].options = &options;
    filters[1].id = LZMA_VLI_UNKNOWN;
    filters[1].options = nullptr;

    size_t written = 0;
    static const uint8_t kNothing = 0;
    const lzma_ret ret = lzma_raw_buffer_encode(filters, nullptr, input != nullptr ? input : &kNothing, size,
        output + kHeaderSize, &written, available - kHeaderSize);
    if (ret != LZMA_OK) {
        AssertionFailed(kSource, 202);
        return false;
    }
    output[0] = kPropertiesByte;
    for (int i = 0; i < 4; i++)
        output[1 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (int i = 0; i < 8; i++)
        output[5 + i] = i < 4 ? static_cast<uint8_t>(size >> (8 * i)) : 0;
    *capacity = static_cast<uint32_t>(written + kHeaderSize);
    return true;
}

bool Decompress(uint8_t* output, uint32_t* expectedSize, const uint8_t* block, uint32_t blockSize)
{
    if (output == nullptr && expectedSize != nullptr && *expectedSize > 0)
        AssertionFailed(kSource, 216);
    if (expectedSize == nullptr)
        AssertionFailed(kSource, 217);
    if (block == nullptr)
        AssertionFailed(kSource, 218);
    if ((output == nullptr && expectedSize != nullptr && *expectedSize > 0) || expectedSize == nullptr
        || block == nullptr)
        return false;
    const uint32_t stored = LZMADecoder::GetUncompressedSize(block, blockSize);
    if (blockSize <= 12 || stored != *expectedSize) {
        AssertionFailed(kSource, 220);
        return false;
    }
    uint32_t produced = *expectedSize;
    uint8_t spare = 0;
    if (!LZMADecoder::Decode(block, blockSize, output != nullptr ? output : &spare, produced)
        || produced != *expectedSize) {
        AssertionFailed(kSource, 224);
        return false;
    }
    return true;
}

bool Verify(const uint8_t* block, uint32_t blockSize, const uint8_t* data, uint32_t size)
{
    std::unique_ptr<uint8_t[]> decoded(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!decoded) {
        AssertionFailed(kSource, 307);
        return false;
    }
    if (blockSize <= 12 || LZMADecoder::GetUncompressedSize(block, blockSize) != size) {
        AssertionFailed(kSource, 310);
        return false;
    }
    uint32_t produced = size;
    if (!LZMADecoder::Decode(block, blockSize, decoded.get(), produced)) {
        AssertionFailed(kSource, 307);
        return false;
    }
    if (produced != size) {
        AssertionFailed(kSource, 310);
        return false;
    }
    if (size > 0 && memcmp(decoded.get(), data, size) != 0) {
        AssertionFailed(kSource, 314);
        return false;
    }
    return true;
}

uint32_t CompressAndWrite(const uint8_t* input, uint32_t size, OutputStream* stream, uint64_t* checksum)
{
    if (stream == nullptr) {
        AssertionFailed(kSource, 260);
        return 0;
    }
    const uint64_t workSize = WorkBufferSize(size);
    if (workSize > UINT32_MAX) {
        AssertionFailed(kSource, 262);
        return 0;
    }
    std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[workSize]);
    if (!work) {
        AssertionFailed(kSource, 262);
        return 0;
    }
    uint32_t compressed = static_cast<uint32_t>(workSize);
    if (!Compress(work.get(), &compressed, input, size))
        return 0;
    // Proved before it is written: a block that does not decode to its input never lands in the file.
    if (!Verify(work.get(), compressed, input, size))
        return 0;
    uint32_t written = 0;
    if (stream->Write(work.get(), compressed, &written) != 0 || written != compressed)
        AssertionFailed(kSource, 278);
    if (checksum != nullptr)
        *checksum = XorChecksum64(work.get(), compressed);
    return written;
}

bool CompressArray(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    output.clear();
    const uint64_t workSize = WorkBufferSize(static_cast<uint32_t>(input.size()));
    if (input.size() > UINT32_MAX || workSize > UINT32_MAX)
        return false;
    try {
        output.resize(workSize);
    } catch (const std::bad_alloc&) {
        output.clear();
        return false;
    }
    uint32_t compressed = static_cast<uint32_t>(workSize);
    const uint32_t size = static_cast<uint32_t>(input.size());
    if (!Compress(output.data(), &compressed, input.data(), size)) {
        output.clear();
        return false;
    }
    output.resize(compressed);
    if (!Verify(output.data(), compressed, input.data(), size)) {
        AssertionFailed(kSource, 340);
        output.clear();
        return false;
    }
    return true;
}

bool DecompressArray(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    output.clear();
    const uint32_t blockSize = static_cast<uint32_t>(input.size());
    const uint32_t size = LZMADecoder::GetUncompressedSize(input.data(), blockSize);
    if (blockSize <= 12) {
        AssertionFailed(kSource, 358);
        return false;
    }
    try {
        output.resize(size);
    } catch (const std::bad_alloc&) {
        AssertionFailed(kSource, 358);
        return false;
    }
    uint32_t produced = size;
    if (!LZMADecoder::Decode(input.data(), blockSize, output.data(), produced)) {
        AssertionFailed(kSource, 358);
        output.clear();
        return false;
    }
    if (produced != size) {
        AssertionFailed(kSource, 360);
        output.clear();
        return false;
    }
    return true;
}

uint64_t XorChecksum64(const uint8_t* data, uint32_t length)
{
    uint64_t value = 0;
    for (uint32_t i = 0; i < length; i++)
        value ^= static_cast<uint64_t>(data[i]) << (8 * (i % 8));
    return value;
}

} // namespace CompressionSupport
