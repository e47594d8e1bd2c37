#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class OutputStream;

// LZMA compression of the blocks and clusters that the exporters write, each proved by decoding
// it again and comparing it with the input. A compressed block is in the LZMA-alone layout: the
// properties byte 0x5D (lc 3, lp 0, pb 2), the dictionary size (= the input size) as u32, the
// input size as u64, then the stream without end marker.
//
// Failures are reported to the assertion handler (source "CompressionSupport") and told by the
// result; nothing here stops the export, the callers decide.
namespace CompressionSupport {

// Compresses input into output, whose capacity is passed in *capacity; *capacity receives the
// compressed length. False on encoder failure (also when output is too small).
bool Compress(uint8_t* output, uint32_t* capacity, const uint8_t* input, uint32_t size);

// Decodes block into output; *expectedSize is the size output must receive and must equal the
// size stored in the block (else reported, false). False when decoding fails.
bool Decompress(uint8_t* output, uint32_t* expectedSize, const uint8_t* block, uint32_t blockSize);

// Decodes block and compares the result with data: false on a decoding failure, a size
// difference or a content difference.
bool Verify(const uint8_t* block, uint32_t blockSize, const uint8_t* data, uint32_t size);

// Compresses input, proves the result by decoding it, and only then writes it to stream at its
// current position. Returns the number of bytes the stream wrote (a short write is reported), or
// 0 when compression or read-back failed: then nothing is written, so a failed block never lands
// in the file. checksum, when given, receives XorChecksum64 of the compressed bytes.
uint32_t CompressAndWrite(const uint8_t* input, uint32_t size, OutputStream* stream, uint64_t* checksum = nullptr);

// Compresses input into output and verifies; on failure output is emptied and the result false.
bool CompressArray(const std::vector<uint8_t>& input, std::vector<uint8_t>& output);

// Sizes output from the size stored in input and decodes; false (output emptied) on failure.
bool DecompressArray(const std::vector<uint8_t>& input, std::vector<uint8_t>& output);

// Byte i of data XORed into byte (i mod 8) of the result, byte 0 the least significant.
uint64_t XorChecksum64(const uint8_t* data, uint32_t length);

// CompressAndWrite for a series of blocks, with the encoding of each on a worker thread of its own
// while the caller builds the next ones: Give hands a block over (copied), WriteNext proves the
// oldest one given and writes it on the caller's thread. The blocks go to the stream in the order
// given, as the same bytes CompressAndWrite writes for each in turn, with or without the worker.
// Every report is made on the caller's thread, in WriteNext, as CompressAndWrite makes it.
//
// Each block carries its follow-up, what the caller does with it once it is in the stream (its
// offset into an index slot, its report when it failed); WriteUntil writes the oldest blocks and
// runs their follow-ups. The caller decides how many may wait before it writes the oldest
// (kAhead). One caller thread only; one worker per pipeline, kept for all its blocks.
//
// bench/road_name_block, cores 6,7, load 4-6: with every block encoded on the exporter's thread
// 177 ms beside liblzma's 39 ms for the same blocks; with the worker (and, in the same change, the
// read-back's repeated record reads dropped) 85-100 ms beside 35-50 ms.
class Pipeline {
public:
    // With a worker when pipelines are made with workers (SetWorkers); withWorker false: Give
    // encodes at once, on the caller's thread.
    Pipeline();
    explicit Pipeline(bool withWorker);
    // Waits for the block in work and drops those not written.
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Blocks built ahead of the one written: enough that the worker always has one to encode.
    static constexpr size_t kAhead = 2;

    // What becomes of a block at its turn in WriteUntil. offset: where it went, null when the
    // position had none for it (it was not written; the position or the follow-up reports that);
    // written: WriteNext's result for it. False when the block failed: the blocks after it are
    // dropped.
    typedef std::function<bool(const uint32_t* offset, uint32_t written)> FollowUp;
    // The stream's position for the next block; false when there is none within 32 bits.
    typedef std::function<bool(uint32_t& offset)> Position;

    // Hands a block over, with what becomes of it in WriteUntil (none: WriteNext's result is the
    // caller's).
    void Give(const uint8_t* input, uint32_t size, FollowUp followUp = FollowUp());
    // The blocks given and not yet written.
    size_t Waiting() const { return m_waiting.size(); }
    // Waits for the oldest block waiting, proves it and writes it at the stream's position:
    // CompressAndWrite's result for it (0: it did not compress or read back, reported, nothing
    // written). 0, reported, without a block waiting. Its follow-up is not run.
    uint32_t WriteNext(OutputStream* stream, uint64_t* checksum = nullptr);
    // Writes the oldest blocks until keep are left, each at the offset that position gives and
    // followed by its follow-up. False when a block failed (no position, or its follow-up said
    // so): the blocks after it are dropped.
    bool WriteUntil(size_t keep, OutputStream* stream, const Position& position);
    // Forgets the blocks waiting and their follow-ups (after a failure, when none of them is to be
    // written).
    void Drop();

    // Whether the pipelines made from now on (without a choice of their own) have a worker: true
    // by default; false gives the one-core run, which writes the same bytes, for comparing both.
    static void SetWorkers(bool workers);

private:
    struct Block;
    void Encode(Block& block);
    void Work();

    // Guards m_queue, m_stop and each queued block's m_done; m_waiting is the caller's alone.
    std::mutex m_mutex;
    std::condition_variable m_wake; // the worker: a block queued, or stop
    std::condition_variable m_ready; // the caller: a block encoded
    std::deque<Block*> m_queue; // given and not yet taken by the worker
    bool m_stop = false;
    std::deque<std::unique_ptr<Block>> m_waiting; // given, not yet written, in order
    std::vector<std::unique_ptr<Block>> m_spare; // written blocks, their buffers kept for the next
    std::thread m_worker;
};

// Lends a pipeline on the stack through a member pointer while it lives: the pointer is null again
// however the scope ends, an exception included. Declared after the pipeline, so that the pointer
// is reset before the pipeline goes.
class LentPipeline {
public:
    LentPipeline(Pipeline*& holder, Pipeline& pipeline)
        : m_holder(holder)
    {
        m_holder = &pipeline;
    }
    ~LentPipeline() { m_holder = nullptr; }
    LentPipeline(const LentPipeline&) = delete;
    LentPipeline& operator=(const LentPipeline&) = delete;

private:
    Pipeline*& m_holder;
};

} // namespace CompressionSupport
