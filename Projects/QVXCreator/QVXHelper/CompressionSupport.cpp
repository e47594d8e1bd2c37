#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"

#include "Projects/WkCommon/BinUtils/OutputStream.h"
#include "Projects/WkCommon/Compression/LZMADecoder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <lzma.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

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

// Blocks up to this size are encoded by the encoder their thread keeps (ThreadEncoder); larger ones
// by an encoder of their own, so that no thread keeps the match finder of a large block.
const uint32_t kKeptDictionary = 128u << 10;

// The encoder's settings for a block of `size` bytes with a dictionary of `dictionary` bytes:
// normal mode, 64 fast bytes, lc 3 / lp 0 / pb 2, a known size and no end marker.
void BlockOptions(lzma_options_lzma& options, uint32_t size, uint32_t dictionary)
{
    options.dict_size = dictionary;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.mode = LZMA_MODE_NORMAL;
    options.nice_len = 64;
    options.mf = LZMA_MF_BT4;
    options.depth = 0;
    options.ext_flags = 0;
    options.ext_size_low = size;
    options.ext_size_high = 0;
}

// One LZMA encoder per thread, set up again for each block: liblzma keeps its match finder's
// buffers and its probability tables when the settings keep their sizes, where a new encoder for
// each block allocated and freed about 2 MiB and faulted its pages in again. Every block up to
// kKeptDictionary bytes is encoded with a dictionary of that size. A block's bytes do not depend on
// it: no match reaches before the block's start, and the match finder's hash (64 Ki heads up to a
// dictionary of 128 KiB) and distance tables are the same as with the block's own size.
class ThreadEncoder {
public:
    ThreadEncoder() = default;
    ~ThreadEncoder() { lzma_end(&m_stream); }
    ThreadEncoder(const ThreadEncoder&) = delete;
    ThreadEncoder& operator=(const ThreadEncoder&) = delete;

    // LZMA_OK with `*written` bytes in `output`, or liblzma's failure.
    lzma_ret Encode(const lzma_filter* filters, const uint8_t* input, uint32_t size, uint8_t* output, size_t capacity,
        size_t* written)
    {
        lzma_ret ret = lzma_raw_encoder(&m_stream, filters);
        if (ret != LZMA_OK)
            return ret;
        m_stream.next_in = input;
        m_stream.avail_in = size;
        m_stream.next_out = output;
        m_stream.avail_out = capacity;
        ret = lzma_code(&m_stream, LZMA_FINISH);
        if (ret != LZMA_STREAM_END)
            return ret == LZMA_OK ? LZMA_BUF_ERROR : ret;
        *written = static_cast<size_t>(m_stream.total_out);
        return LZMA_OK;
    }

private:
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

// Compress without its argument checks and without reports, so that a worker thread may run it:
// 0, or the line of the check that failed, for the caller to report.
int32_t EncodeBlock(uint8_t* output, uint32_t* capacity, const uint8_t* input, uint32_t size)
{
    const uint32_t available = *capacity;
    if (available < kHeaderSize)
        return 202;

    // One window over the whole block; the stored size stays the input size, which is all a
    // decoder needs since no match reaches further back than the block's start.
    const bool kept = size <= kKeptDictionary;
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6) != 0)
        return 202;
    BlockOptions(options, size, kept ? kKeptDictionary : size);
    lzma_filter filters[2];
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    filters[0].options = &options;
    filters[1].id = LZMA_VLI_UNKNOWN;
    filters[1].options = nullptr;

    size_t written = 0;
    static const uint8_t kNothing = 0;
    const uint8_t* from = input != nullptr ? input : &kNothing;
    lzma_ret ret;
    if (kept) {
        thread_local ThreadEncoder encoder;
        ret = encoder.Encode(filters, from, size, output + kHeaderSize, available - kHeaderSize, &written);
    } else {
        ret = lzma_raw_buffer_encode(
            filters, nullptr, from, size, output + kHeaderSize, &written, available - kHeaderSize);
    }
    if (ret != LZMA_OK)
        return 202;
    output[0] = kPropertiesByte;
    for (int i = 0; i < 4; i++)
        output[1 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (int i = 0; i < 8; i++)
        output[5 + i] = i < 4 ? static_cast<uint8_t>(size >> (8 * i)) : 0;
    *capacity = static_cast<uint32_t>(written + kHeaderSize);
    return 0;
}

// Proves the block by decoding it, then writes it: the tail of CompressAndWrite.
uint32_t ProveAndWriteBlock(const uint8_t* block, uint32_t compressed, const uint8_t* input, uint32_t size,
    OutputStream* stream, uint64_t* checksum)
{
    // Proved before it is written: a block that does not decode to its input never lands in the file.
    if (!CompressionSupport::Verify(block, compressed, input, size))
        return 0;
    uint32_t written = 0;
    if (stream->Write(block, compressed, &written) != 0 || written != compressed)
        AssertionFailed(kSource, 278);
    if (checksum != nullptr)
        *checksum = CompressionSupport::XorChecksum64(block, compressed);
    return written;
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
    const int32_t failure = EncodeBlock(output, capacity, input, size);
    if (failure != 0) {
        AssertionFailed(kSource, failure);
        return false;
    }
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
    return ProveAndWriteBlock(work.get(), compressed, input, size, stream, checksum);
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

// --- Pipeline ---

struct Pipeline::Block {
    std::vector<uint8_t> m_input;
    std::unique_ptr<uint8_t[]> m_work;
    uint64_t m_workCapacity = 0;
    uint32_t m_compressed = 0;
    int32_t m_failure = 0; // the check that failed, for the caller to report; 0 when encoded
    bool m_done = false; // under the mutex while the worker runs
    // What becomes of it in WriteUntil: the caller's alone.
    FollowUp m_followUp;
};

namespace {

std::atomic<bool> compressionPipelineWorkers { true };

} // namespace

void Pipeline::SetWorkers(bool workers)
{
    compressionPipelineWorkers.store(workers);
}

Pipeline::Pipeline()
    : Pipeline(compressionPipelineWorkers.load())
{
}

Pipeline::Pipeline(bool withWorker)
{
    if (!withWorker)
        return;
    try {
        m_worker = std::thread(&Pipeline::Work, this);
    } catch (const std::system_error&) {
        // No thread to be had: every block is encoded at Give, which writes the same bytes.
    }
}

Pipeline::~Pipeline()
{
    Drop();
    if (m_worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_worker.join();
    }
}

void Pipeline::Encode(Block& block)
{
    const uint32_t size = static_cast<uint32_t>(block.m_input.size());
    const uint64_t workSize = WorkBufferSize(size);
    block.m_failure = 0;
    if (workSize > UINT32_MAX) {
        block.m_failure = 262;
        return;
    }
    if (block.m_workCapacity < workSize) {
        block.m_work.reset(new (std::nothrow) uint8_t[workSize]);
        block.m_workCapacity = block.m_work ? workSize : 0;
        if (!block.m_work) {
            block.m_failure = 262;
            return;
        }
    }
    block.m_compressed = static_cast<uint32_t>(workSize);
    block.m_failure = EncodeBlock(block.m_work.get(), &block.m_compressed, block.m_input.data(), size);
}

void Pipeline::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Block* block = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        Encode(*block);
        lock.lock();
        block->m_done = true;
        m_ready.notify_one();
    }
}

void Pipeline::Give(const uint8_t* input, uint32_t size, FollowUp followUp)
{
    std::unique_ptr<Block> block;
    if (m_spare.empty()) {
        block.reset(new Block());
    } else {
        block = std::move(m_spare.back());
        m_spare.pop_back();
    }
    block->m_input.assign(input, input + size);
    block->m_done = false;
    block->m_followUp = std::move(followUp);
    Block* given = block.get();
    m_waiting.push_back(std::move(block));
    if (!m_worker.joinable()) {
        Encode(*given);
        given->m_done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(given);
    }
    m_wake.notify_one();
}

uint32_t Pipeline::WriteNext(OutputStream* stream, uint64_t* checksum)
{
    if (m_waiting.empty()) {
        AssertionFailed(kSource, 400);
        return 0;
    }
    if (m_worker.joinable()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        Block* oldest = m_waiting.front().get();
        m_ready.wait(lock, [oldest] { return oldest->m_done; });
    }
    std::unique_ptr<Block> block = std::move(m_waiting.front());
    m_waiting.pop_front();
    uint32_t written = 0;
    if (stream == nullptr) {
        AssertionFailed(kSource, 260);
    } else if (block->m_failure != 0) {
        AssertionFailed(kSource, block->m_failure);
    } else {
        written = ProveAndWriteBlock(block->m_work.get(), block->m_compressed, block->m_input.data(),
            static_cast<uint32_t>(block->m_input.size()), stream, checksum);
    }
    block->m_followUp = nullptr;
    m_spare.push_back(std::move(block));
    return written;
}

bool Pipeline::WriteUntil(size_t keep, OutputStream* stream, const Position& position)
{
    while (m_waiting.size() > keep) {
        const FollowUp followUp = std::move(m_waiting.front()->m_followUp);
        uint32_t offset = 0;
        const bool placed = position(offset);
        const uint32_t written = placed ? WriteNext(stream) : 0;
        const bool kept = !followUp || followUp(placed ? &offset : nullptr, written);
        if (!placed || !kept) {
            // A failed block ends the series: what waits behind it is not written.
            Drop();
            return false;
        }
    }
    return true;
}

void Pipeline::Drop()
{
    if (m_worker.joinable()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Blocks the worker has not taken are forgotten; the one it encodes is waited for.
        for (Block* queued : m_queue)
            queued->m_done = true;
        m_queue.clear();
        m_ready.wait(lock, [this] {
            for (const std::unique_ptr<Block>& block : m_waiting) {
                if (!block->m_done)
                    return false;
            }
            return true;
        });
    }
    while (!m_waiting.empty()) {
        m_waiting.front()->m_followUp = nullptr;
        m_spare.push_back(std::move(m_waiting.front()));
        m_waiting.pop_front();
    }
}

} // namespace CompressionSupport
