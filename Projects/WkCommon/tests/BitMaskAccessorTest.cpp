/*
 * Runs the readers and writers of BitMaskAccessor on small byte buffers and compares the resulting
 * bytes, the values read back and the assertion reports. The tests are tables: a case starts with
 * known bytes, makes one write or read while an AssertionRecorder is installed, and names the
 * bytes and report it expects. Multi-byte values are expected low byte first. The expected report
 * lines are positions in the accessor's own source, so moving its checks means updating the tables
 * here.
 */
#include "AssertionRecorder.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace bit_mask_accessor_test {

namespace {

// One call of a writer. The length of expected also decides how many bytes are compared, so the
// lists end with an untouched 0xEE that shows nothing was written past the value.
struct WriterCase {
    const char* name;
    std::function<void(uint8_t*)> write;
    std::vector<uint8_t> expected; // the first bytes of a buffer that started as 0xEE
    int32_t reportedLine; // 0: no report
};

} // namespace

TEST(BitMaskAccessor, WritersStoreLowBitsAndReportValuesOutOfRange)
{
    // Out-of-range values are reported but their low bits are still stored. 70000 is 0x11170, so
    // the 16-bit writer leaves 0x1170 as 0x70, 0x11. The 8-bit writer takes -128 to 255 without a
    // report, while -1 is already out of range for 16 and 24 bits.
    const WriterCase cases[] = {
        { "8-bit 255", [](uint8_t* b) { BitMaskAccessor::Set8Bit(b, 1, 255); }, { 0xEE, 0xFF, 0xEE }, 0 },
        { "8-bit -1 without report", [](uint8_t* b) { BitMaskAccessor::Set8Bit(b, 0, -1); }, { 0xFF, 0xEE }, 0 },
        { "8-bit -128", [](uint8_t* b) { BitMaskAccessor::Set8Bit(b, 0, -128); }, { 0x80, 0xEE }, 0 },
        { "8-bit 256", [](uint8_t* b) { BitMaskAccessor::Set8Bit(b, 0, 256); }, { 0x00, 0xEE }, 36 },
        { "8-bit -129", [](uint8_t* b) { BitMaskAccessor::Set8Bit(b, 0, -129); }, { 0x7F, 0xEE }, 37 },
        { "16-bit 0x1234", [](uint8_t* b) { BitMaskAccessor::Set16Bit(b, 1, 0x1234); }, { 0xEE, 0x34, 0x12, 0xEE }, 0 },
        { "16-bit 70000", [](uint8_t* b) { BitMaskAccessor::Set16Bit(b, 0, 70000); }, { 0x70, 0x11, 0xEE }, 52 },
        { "16-bit -1", [](uint8_t* b) { BitMaskAccessor::Set16Bit(b, 0, -1); }, { 0xFF, 0xFF, 0xEE }, 51 },
        { "24-bit 0xABCDEF", [](uint8_t* b) { BitMaskAccessor::Set24Bit(b, 0, 0xABCDEF); }, { 0xEF, 0xCD, 0xAB, 0xEE },
            0 },
        { "24-bit too large", [](uint8_t* b) { BitMaskAccessor::Set24Bit(b, 0, 0x1000001); },
            { 0x01, 0x00, 0x00, 0xEE }, 74 },
        { "24-bit negative", [](uint8_t* b) { BitMaskAccessor::Set24Bit(b, 0, -2); }, { 0xFE, 0xFF, 0xFF, 0xEE }, 73 },
    };
    for (const WriterCase& c : cases) {
        // A new recorder per case starts at zero reports, and its destructor puts the previous
        // handler back before the next case.
        AssertionRecorder recorder;
        uint8_t buffer[8];
        // The filler differs from what the writers store, so a missing or misplaced write shows up
        // in the comparison.
        std::fill(std::begin(buffer), std::end(buffer), 0xEE);
        c.write(buffer);
        EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + c.expected.size()), c.expected) << c.name;
        if (c.reportedLine == 0) {
            EXPECT_EQ(recorder.Count(), 0u) << c.name;
        } else {
            ASSERT_EQ(recorder.Count(), 1u) << c.name;
            EXPECT_EQ(recorder.LastFileName(), "BitMaskAccessor") << c.name;
            EXPECT_EQ(recorder.LastLine(), c.reportedLine) << c.name;
        }
    }
}

TEST(BitMaskAccessor, BitFieldsKeepTheOtherBitsOfTheirByte)
{
    // The field has width bits, starts at bit shift of the byte, and is given value; before and
    // after are the whole byte.
    struct Case {
        uint8_t before;
        uint32_t value, shift, width;
        uint8_t after;
        bool reported;
    };
    // First row: the field mask is 3 << 1 = 0x06, clearing it in 0xFF gives 0xF9, and 2 << 1 =
    // 0x04 makes 0xFD. Last row: 7 is cut to 3, and 0x81 | 0x06 = 0x87.
    const Case cases[] = {
        { 0xFF, 2, 1, 2, 0xFD, false }, // bit 2 set, bit 1 clear: the field reads 2
        { 0x00, 3, 3, 2, 0x18, false },
        { 0xA5, 0, 0, 8, 0x00, false },
        { 0x00, 1, 7, 1, 0x80, false },
        // A value wider than its field is reported and cut to the field, never spilling into
        // the neighbouring bits.
        { 0x00, 4, 1, 2, 0x00, true },
        { 0x81, 7, 1, 2, 0x87, true },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        // The field's byte is at position 1 between two marker bytes, so a write that reaches a
        // neighbour is noticed.
        uint8_t buffer[3] = { 0x11, c.before, 0x22 };
        BitMaskAccessor::SetBitField(c.value, buffer, c.shift, c.width, 1);
        EXPECT_EQ(buffer[1], c.after) << int(c.before) << " " << c.value;
        EXPECT_EQ(buffer[0], 0x11);
        EXPECT_EQ(buffer[2], 0x22);
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(recorder.LastLine(), 147);
        } else {
            // Reading back is compared for unreported cases alone, since a cut value no longer
            // equals the one passed in.
            EXPECT_EQ(BitMaskAccessor::Get16BitField(buffer, c.shift, c.width, 1), c.value);
        }
    }
    // The word at position 1 is 0x1234; dropping its low 4 bits and keeping 8 gives 0x23, a field
    // that crosses the byte border.
    const uint8_t word[] = { 0x00, 0x34, 0x12 };
    EXPECT_EQ(BitMaskAccessor::Get16BitField(word, 4, 8, 1), 0x23u);
    EXPECT_EQ(BitMaskAccessor::Get16BitField(word, 0, 16, 1), 0x1234u);
}

TEST(BitMaskAccessor, FieldsInsideWordsOfSixteenTwentyFourAndThirtyTwoBits)
{
    // The setters and getters of the three word sizes share these signatures, which lets one table
    // drive them all.
    typedef void (*Setter)(uint32_t, uint8_t*, uint32_t, uint32_t, uint32_t);
    typedef uint32_t (*Getter)(const uint8_t*, uint32_t, uint32_t, uint32_t);
    struct Case {
        const char* name;
        Setter set;
        Getter get;
        std::vector<uint8_t> before;
        uint32_t value, shift, width, position;
        std::vector<uint8_t> after;
        int32_t reportedLine; // 0: none; a reported value is cut to its field
    };
    const Getter get16 = &BitMaskAccessor::Get16BitField;
    // First row: the mask 0x1F << 4 = 0x1F0 clears 0xFFFF to 0xFE0F, and 5 << 4 = 0x50 makes
    // 0xFE5F, stored as 0x5F, 0xFE. The bytes around a word at a nonzero position must stay as
    // they were.
    const Case cases[] = {
        { "16: 5 in bits 4-8", &BitMaskAccessor::SetBits16, get16, { 0xFF, 0xFF }, 5, 4, 5, 0, { 0x5F, 0xFE }, 0 },
        { "16: field up to bit 15", &BitMaskAccessor::SetBits16, get16, { 0x00, 0x00 }, 0x3F, 10, 6, 0, { 0x00, 0xFC },
            0 },
        { "16: at an odd position", &BitMaskAccessor::SetBits16, get16, { 0xAA, 0x00, 0x00, 0xBB }, 0x101, 3, 9, 1,
            { 0xAA, 0x08, 0x08, 0xBB }, 0 },
        { "16: 32 in 5 bits", &BitMaskAccessor::SetBits16, get16, { 0xFF, 0xFF }, 32, 4, 5, 0, { 0x0F, 0xFE }, 169 },
        { "24: 0x12345 in bits 4-23", &BitMaskAccessor::SetBits24, &BitMaskAccessor::GetBits24,
            { 0, 0, 0, 0xFF, 0x00, 0x00, 0x77 }, 0x12345, 4, 20, 3, { 0, 0, 0, 0x5F, 0x34, 0x12, 0x77 }, 0 },
        { "24: bit 23 only", &BitMaskAccessor::SetBits24, &BitMaskAccessor::GetBits24, { 0xFF, 0xFF, 0x00 }, 1, 23, 1,
            0, { 0xFF, 0xFF, 0x80 }, 0 },
        { "24: too wide", &BitMaskAccessor::SetBits24, &BitMaskAccessor::GetBits24, { 0x00, 0x00, 0x00 }, 0x800000, 0,
            23, 0, { 0x00, 0x00, 0x00 }, 194 },
        { "32: whole word", &BitMaskAccessor::SetBits32, &BitMaskAccessor::GetBits32, { 0, 0, 0, 0 }, 0xDEADBEEF, 0, 32,
            0, { 0xEF, 0xBE, 0xAD, 0xDE }, 0 },
        { "32: bits 9-31", &BitMaskAccessor::SetBits32, &BitMaskAccessor::GetBits32, { 0xFF, 0xFF, 0xFF, 0xFF }, 0, 9,
            23, 0, { 0xFF, 0x01, 0x00, 0x00 }, 0 },
        { "32: too wide", &BitMaskAccessor::SetBits32, &BitMaskAccessor::GetBits32, { 0x00, 0x00, 0x00, 0x00 }, 9, 30,
            2, 0, { 0x00, 0x00, 0x00, 0x40 }, 251 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        std::vector<uint8_t> buffer = c.before;
        c.set(c.value, buffer.data(), c.shift, c.width, c.position);
        EXPECT_EQ(buffer, c.after) << c.name;
        // Width 32 needs its own branch because shifting a 32-bit value by 32 is undefined in C++.
        // For width 5 the mask is 0x1F, so the reported value 32 reads back as 0.
        const uint32_t mask = c.width >= 32 ? 0xFFFFFFFFu : (1u << c.width) - 1;
        EXPECT_EQ(c.get(buffer.data(), c.shift, c.width, c.position), c.value & mask) << c.name;
        EXPECT_EQ(recorder.LastLine(), c.reportedLine) << c.name;
        EXPECT_EQ(recorder.Count(), c.reportedLine == 0 ? 0u : 1u) << c.name;
    }
    // A field that does not lie inside its word changes nothing.
    AssertionRecorder recorder;
    uint8_t word[2] = { 0x12, 0x34 };
    // Bits 12 to 16 would be needed, one more than the word has; this is reported without cutting
    // the value to fit.
    BitMaskAccessor::SetBits16(1, word, 12, 5, 0);
    EXPECT_EQ(word[0], 0x12);
    EXPECT_EQ(word[1], 0x34);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(BitMaskAccessor, UnsignedValuesOfOneToFourBytes)
{
    // Reading starts at position 1, past the 0x99. The last byte has its top bit set, so width 4
    // shows that the result stays unsigned. Widths 0 and 5 are reported and give 0.
    const uint8_t bytes[] = { 0x99, 0x01, 0x02, 0x03, 0x84 };
    struct Case {
        uint32_t width, expected;
        bool reported;
    };
    const Case cases[] = { { 1, 0x01, false }, { 2, 0x0201, false }, { 3, 0x030201, false }, { 4, 0x84030201, false },
        { 0, 0, true }, { 5, 0, true } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(BitMaskAccessor::ReadUnsigned(c.width, bytes, 1), c.expected) << c.width;
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u) << c.width;
    }
}

} // namespace bit_mask_accessor_test
