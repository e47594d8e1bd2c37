/*
 * Checks a byte ring with a fixed capacity, written in two steps: ask for a contiguous free span,
 * copy into it, then commit the count. Fill repeats these steps until the text or the space runs
 * out, and Drain reads the bytes back as a string. The tests use rings of 8 and 16 bytes to reach
 * the wrap, the full state and commits larger than the ring.
 */
#include "Projects/WkCommon/BinUtils/RingBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ring_buffer_test {

namespace {

// Writes text through the write span (in as many pieces as the ring needs).
uint32_t Fill(RingBuffer& ring, const std::string& text)
{
    uint32_t done = 0;
    while (done < text.size()) {
        uint8_t* span = nullptr;
        uint32_t length = 0;
        ring.GetWriteSpan(span, length);
        // No free span means the ring is full. Without this exit the loop would never end; the
        // caller sees a count below the text length.
        if (length == 0)
            break;
        uint32_t count = std::min<uint32_t>(length, static_cast<uint32_t>(text.size()) - done);
        std::memcpy(span, text.data() + done, count);
        done += ring.Commit(count);
    }
    return done;
}

std::string Drain(RingBuffer& ring, uint32_t max = 1000)
{
    std::string text(max, '\0');
    text.resize(ring.Read(text.data(), max));
    return text;
}

} // namespace

TEST(RingBuffer, ReadsAcrossTheEndInOrder)
{
    RingBuffer ring(8);
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(Fill(ring, "abcdef"), 6u);
    EXPECT_EQ(Drain(ring, 5), "abcde");
    // One byte is still unread, so 7 are free: 2 up to the end and 5 from the start. Fill
    // therefore needs two spans, \"gh\" and \"ijklm\".
    EXPECT_EQ(Fill(ring, "ghijklm"), 7u) << "the free space wraps around the end";
    EXPECT_EQ(ring.GetUsed(), 8u);
    EXPECT_FALSE(ring.IsEmpty());

    uint8_t* span = nullptr;
    uint32_t length = 99;
    ring.GetWriteSpan(span, length);
    EXPECT_EQ(length, 0u) << "a full ring has no free span";

    char peeked[3];
    EXPECT_EQ(ring.Peek(peeked, 3), 3u);
    EXPECT_EQ(std::string(peeked, 3), "fgh");
    EXPECT_EQ(ring.Read(peeked, 0), 0u);
    EXPECT_EQ(ring.GetUsed(), 8u) << "reading nothing keeps a full ring full";
    EXPECT_EQ(Drain(ring), "fghijklm");
    EXPECT_TRUE(ring.IsEmpty());
}

TEST(RingBuffer, OverlongCommitsDropTheOldestBytes)
{
    RingBuffer ring(16);
    EXPECT_EQ(ring.Commit(26), 16u);
    EXPECT_EQ(ring.GetUsed(), 16u) << "committing size + 10 into an empty ring fills it";

    ring.Reset();
    EXPECT_TRUE(ring.IsEmpty());
    ring.Commit(1);
    // 1 + 16 bytes exceed the ring. The result is still 16 while 15 remain readable, so it must
    // not be taken as the used count.
    EXPECT_EQ(ring.Commit(16), 16u);
    EXPECT_EQ(ring.GetUsed(), 15u) << "size - 1 bytes stay readable";
    EXPECT_EQ(ring.Commit(0), 0u);

    ring.Skip(100);
    EXPECT_TRUE(ring.IsEmpty());
}

} // namespace ring_buffer_test
