// CompressionSupport::Pipeline: the blocks it writes, with its worker thread and without, against
// CompressAndWrite on each block in turn, and where its failures are reported.
#include "MemoryStream.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace compression_pipeline_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Records each report with the thread that made it.
class ThreadRecorder : public AssertionHandler {
public:
    struct Entry {
        int32_t line;
        std::thread::id thread;
    };
    ThreadRecorder() { m_previous = SetAssertionHandler(this); }
    ~ThreadRecorder() override { SetAssertionHandler(m_previous); }
    void Report(const char*, int32_t line) override { m_entries.push_back({ line, std::this_thread::get_id() }); }

    std::vector<Entry> m_entries;

private:
    AssertionHandler* m_previous = nullptr;
};

// Blocks of the kinds the exporters give: empty, tiny, text-like clusters of a few KiB, one larger
// than most, and random bytes that do not compress.
std::vector<Bytes> Blocks()
{
    std::vector<Bytes> blocks { Bytes(), Bytes(1, 7) };
    for (size_t size : { size_t(2600), size_t(6000), size_t(300000) }) {
        Bytes block(size);
        for (size_t i = 0; i < size; i++)
            block[i] = static_cast<uint8_t>("Ringstrasse 12a Bahnhofweg "[i % 27] + (i / 997) % 3);
        blocks.push_back(block);
    }
    std::mt19937 random(75);
    Bytes noise(4096);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    blocks.push_back(noise);
    // Enough of them that several wait while others are given.
    for (int copy = 0; copy < 3; copy++)
        blocks.push_back(blocks[2 + copy]);
    return blocks;
}

struct Written {
    Bytes stream;
    std::vector<uint32_t> sizes;
    std::vector<uint64_t> checksums;
};

// Each block through CompressAndWrite, one after the other.
Written OneByOne(const std::vector<Bytes>& blocks)
{
    Written written;
    MemoryStream stream;
    for (const Bytes& block : blocks) {
        uint64_t checksum = 0;
        written.sizes.push_back(CompressionSupport::CompressAndWrite(
            block.data(), static_cast<uint32_t>(block.size()), &stream, &checksum));
        written.checksums.push_back(checksum);
    }
    written.stream = stream.m_bytes;
    return written;
}

// The blocks through a pipeline that writes the oldest whenever more than waiting wait.
Written Piped(const std::vector<Bytes>& blocks, bool worker, size_t waiting)
{
    Written written;
    MemoryStream stream;
    CompressionSupport::Pipeline pipeline(worker);
    auto writeNext = [&]() {
        uint64_t checksum = 0;
        written.sizes.push_back(pipeline.WriteNext(&stream, &checksum));
        written.checksums.push_back(checksum);
    };
    for (const Bytes& block : blocks) {
        pipeline.Give(block.data(), static_cast<uint32_t>(block.size()));
        while (pipeline.Waiting() > waiting)
            writeNext();
    }
    while (pipeline.Waiting() > 0)
        writeNext();
    written.stream = stream.m_bytes;
    return written;
}

// What each block was before its thread kept one encoder for all: a new encoder with a
// dictionary of the block's own size (4 KiB at least), and the 13 bytes of the header.
Bytes EncodedAlone(const Bytes& block)
{
    const uint32_t size = static_cast<uint32_t>(block.size());
    lzma_options_lzma options;
    EXPECT_EQ(lzma_lzma_preset(&options, 6), 0);
    options.dict_size = std::max<uint32_t>(size, LZMA_DICT_SIZE_MIN);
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
    const lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    Bytes encoded(13 + 3 * block.size() + 100);
    size_t written = 0;
    static const uint8_t kNothing = 0;
    EXPECT_EQ(lzma_raw_buffer_encode(filters, nullptr, block.empty() ? &kNothing : block.data(), size,
                  encoded.data() + 13, &written, encoded.size() - 13),
        LZMA_OK);
    encoded[0] = 0x5D;
    for (int i = 0; i < 4; i++)
        encoded[1 + i] = encoded[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    encoded.resize(13 + written);
    return encoded;
}

// Each block compressed on one thread, small and large ones in turn.
std::vector<Bytes> CompressedInTurn(const std::vector<Bytes>& blocks)
{
    std::vector<Bytes> compressed;
    for (const Bytes& block : blocks) {
        Bytes output(13 + 3 * block.size() + 100);
        uint32_t capacity = static_cast<uint32_t>(output.size());
        EXPECT_TRUE(
            CompressionSupport::Compress(output.data(), &capacity, block.data(), static_cast<uint32_t>(block.size())));
        output.resize(capacity);
        compressed.push_back(output);
    }
    return compressed;
}

} // namespace

// The encoder a thread keeps leaves nothing of one block in the next, and its dictionary of
// 128 KiB for every smaller block gives the bytes of the block's own: the stored map files stay
// those of the encoder made anew for each block.
TEST(CompressionPipeline, EveryBlockHasTheBytesOfAnEncoderOfItsOwn)
{
    std::vector<Bytes> blocks = Blocks();
    for (size_t size : { size_t(128) << 10, (size_t(128) << 10) + 1, size_t(64) << 10 }) {
        Bytes block(size);
        for (size_t i = 0; i < size; i++)
            block[i] = static_cast<uint8_t>("Am Anger 3 Lindenallee 41 "[i % 26] + (i / 4093) % 5);
        blocks.push_back(block);
    }
    const std::vector<Bytes> order = { blocks[1], blocks[4], blocks[0], blocks[5], blocks[2], blocks[9], blocks[3],
        blocks[10], blocks[1], blocks[11], blocks[5], blocks[2] };
    std::vector<Bytes> expected;
    for (const Bytes& block : order)
        expected.push_back(EncodedAlone(block));
    ThreadRecorder reports;
    const std::vector<Bytes> here = CompressedInTurn(order);
    std::vector<Bytes> there;
    std::thread other([&]() { there = CompressedInTurn(order); });
    other.join();
    ASSERT_EQ(here.size(), expected.size());
    for (size_t i = 0; i < order.size(); i++) {
        EXPECT_EQ(here[i], expected[i]) << "block " << i << ", " << order[i].size() << " bytes";
        EXPECT_EQ(there[i], expected[i]) << "block " << i << " on another thread";
    }
    EXPECT_TRUE(reports.m_entries.empty());
}

TEST(CompressionPipeline, WritesTheBytesOfCompressAndWriteInTheOrderGivenWithOrWithoutItsWorker)
{
    const std::vector<Bytes> blocks = Blocks();
    ThreadRecorder reports;
    const Written expected = OneByOne(blocks);
    ASSERT_EQ(expected.sizes.size(), blocks.size());
    for (uint32_t size : expected.sizes)
        ASSERT_GT(size, 13u);
    const struct {
        bool worker;
        size_t waiting;
    } runs[] = { { false, 0 }, { false, 2 }, { true, 0 }, { true, 1 }, { true, 2 }, { true, 100 } };
    for (const auto& run : runs) {
        const std::string where
            = std::string(run.worker ? "worker" : "no worker") + ", " + std::to_string(run.waiting) + " waiting";
        const Written piped = Piped(blocks, run.worker, run.waiting);
        EXPECT_EQ(piped.stream, expected.stream) << where;
        EXPECT_EQ(piped.sizes, expected.sizes) << where;
        EXPECT_EQ(piped.checksums, expected.checksums) << where;
    }
    EXPECT_TRUE(reports.m_entries.empty());

    // The process-wide choice decides for pipelines made without one of their own.
    CompressionSupport::Pipeline::SetWorkers(false);
    {
        MemoryStream stream;
        CompressionSupport::Pipeline pipeline;
        pipeline.Give(blocks[2].data(), static_cast<uint32_t>(blocks[2].size()));
        EXPECT_EQ(pipeline.WriteNext(&stream), expected.sizes[2]);
    }
    CompressionSupport::Pipeline::SetWorkers(true);
}

TEST(CompressionPipeline, FailuresAreReportedOnTheCallersThreadAsCompressAndWriteReportsThem)
{
    const Bytes block = Blocks()[3];
    const uint32_t size = static_cast<uint32_t>(block.size());
    struct Case {
        const char* name;
        uint32_t limit; // of the stream's writes
        bool stream; // false: WriteNext is given none
        bool give; // false: WriteNext finds no block waiting
        uint32_t written; // UINT32_MAX: as CompressAndWrite
        int32_t line;
    };
    const Case cases[] = {
        { "a short write", 10, true, true, 10, 278 },
        { "no stream", UINT32_MAX, false, true, 0, 260 },
        { "no block waiting", UINT32_MAX, true, false, 0, 400 },
    };
    for (const Case& c : cases) {
        for (bool worker : { false, true }) {
            const std::string where = std::string(c.name) + (worker ? ", worker" : ", no worker");
            ThreadRecorder reports;
            MemoryStream stream(c.limit);
            CompressionSupport::Pipeline pipeline(worker);
            if (c.give)
                pipeline.Give(block.data(), size);
            EXPECT_EQ(pipeline.WriteNext(c.stream ? &stream : nullptr), c.written) << where;
            EXPECT_EQ(pipeline.Waiting(), 0u) << where;
            ASSERT_EQ(reports.m_entries.size(), 1u) << where;
            EXPECT_EQ(reports.m_entries[0].line, c.line) << where;
            EXPECT_EQ(reports.m_entries[0].thread, std::this_thread::get_id()) << where;
            if (c.line == 278) {
                ThreadRecorder alone;
                MemoryStream direct(c.limit);
                EXPECT_EQ(CompressionSupport::CompressAndWrite(block.data(), size, &direct), c.written) << where;
                ASSERT_EQ(alone.m_entries.size(), 1u) << where;
                EXPECT_EQ(alone.m_entries[0].line, c.line) << where;
            }
        }
    }
}

TEST(CompressionPipeline, DroppedBlocksAreNeverWritten)
{
    const std::vector<Bytes> blocks = Blocks();
    for (bool worker : { false, true }) {
        MemoryStream stream;
        CompressionSupport::Pipeline pipeline(worker);
        for (size_t i = 2; i < 6; i++)
            pipeline.Give(blocks[i].data(), static_cast<uint32_t>(blocks[i].size()));
        const uint32_t first = pipeline.WriteNext(&stream);
        ASSERT_GT(first, 0u);
        pipeline.Drop();
        EXPECT_EQ(pipeline.Waiting(), 0u);
        // The next block given is the next one written.
        pipeline.Give(blocks[6].data(), static_cast<uint32_t>(blocks[6].size()));
        const uint32_t second = pipeline.WriteNext(&stream);
        ASSERT_EQ(stream.m_bytes.size(), static_cast<size_t>(first) + second);
        Bytes decoded;
        ASSERT_TRUE(CompressionSupport::DecompressArray(
            Bytes(stream.m_bytes.begin(), stream.m_bytes.begin() + first), decoded));
        EXPECT_EQ(decoded, blocks[2]);
        ASSERT_TRUE(
            CompressionSupport::DecompressArray(Bytes(stream.m_bytes.begin() + first, stream.m_bytes.end()), decoded));
        EXPECT_EQ(decoded, blocks[6]);
    }
}

TEST(CompressionPipeline, WriteUntilRunsEachFollowUpInOrderAndDropsWhatWaitsBehindAFailure)
{
    const std::vector<Bytes> blocks = Blocks();
    const Written expected = OneByOne(blocks);
    struct Case {
        const char* name;
        size_t failAt; // the block whose follow-up says false; SIZE_MAX: none
        size_t noPlaceAt; // the block the position has no offset for; SIZE_MAX: none
    };
    const Case cases[] = {
        { "all written", SIZE_MAX, SIZE_MAX },
        { "a follow-up fails", 3, SIZE_MAX },
        { "no position", SIZE_MAX, 4 },
    };
    for (const Case& c : cases) {
        for (bool worker : { false, true }) {
            const std::string where = std::string(c.name) + (worker ? ", worker" : ", no worker");
            MemoryStream stream;
            CompressionSupport::Pipeline pipeline(worker);
            size_t turn = 0;
            std::vector<uint32_t> offsets;
            std::vector<uint32_t> sizes;
            std::vector<size_t> followed; // the blocks whose follow-up ran, null offset included
            const CompressionSupport::Pipeline::Position position = [&](uint32_t& offset) {
                offset = static_cast<uint32_t>(stream.m_bytes.size());
                return turn++ != c.noPlaceAt;
            };
            bool kept = true;
            for (size_t i = 0; i < blocks.size() && kept; i++) {
                pipeline.Give(blocks[i].data(), static_cast<uint32_t>(blocks[i].size()),
                    [&, i](const uint32_t* offset, uint32_t written) {
                        followed.push_back(i);
                        if (offset == nullptr)
                            return false;
                        offsets.push_back(*offset);
                        sizes.push_back(written);
                        return i != c.failAt;
                    });
                kept = pipeline.WriteUntil(CompressionSupport::Pipeline::kAhead, &stream, position);
            }
            if (kept)
                kept = pipeline.WriteUntil(0, &stream, position);
            EXPECT_EQ(pipeline.Waiting(), 0u) << where;
            const size_t last = std::min(std::min(c.failAt, c.noPlaceAt), blocks.size() - 1);
            EXPECT_EQ(kept, last == blocks.size() - 1 && c.failAt == SIZE_MAX && c.noPlaceAt == SIZE_MAX) << where;
            ASSERT_EQ(followed.size(), last + 1) << where;
            const size_t writtenCount = c.noPlaceAt == last ? last : last + 1;
            ASSERT_EQ(sizes.size(), writtenCount) << where;
            uint32_t at = 0;
            for (size_t i = 0; i < writtenCount; i++) {
                EXPECT_EQ(followed[i], i) << where;
                EXPECT_EQ(offsets[i], at) << where;
                EXPECT_EQ(sizes[i], expected.sizes[i]) << where;
                at += expected.sizes[i];
            }
            // Only the blocks whose turn came are in the stream.
            EXPECT_EQ(stream.m_bytes, Bytes(expected.stream.begin(), expected.stream.begin() + at)) << where;
            // The pipeline goes on with the next block given.
            pipeline.Give(blocks[2].data(), static_cast<uint32_t>(blocks[2].size()));
            EXPECT_EQ(pipeline.WriteNext(&stream), expected.sizes[2]) << where;
        }
    }
}

} // namespace compression_pipeline_test
