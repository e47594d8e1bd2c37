// The input layout of the fuzz targets: reads of an input cut short anywhere give zeros or nothing,
// and never a byte past its end.
#include "fuzz/FuzzInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuzz_input_test {

using fuzz::Bytes;

// The bytes each read gives: a byte as one, a u16 as two (little-endian), a part or the rest as
// they come.
std::vector<Bytes> readAll(fuzz::Input& in, const std::string& reads)
{
    std::vector<Bytes> out;
    for (const char read : reads) {
        switch (read) {
        case 'b':
            out.push_back({ in.byte() });
            break;
        case 'u': {
            const std::uint16_t value = in.u16();
            out.push_back({ static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8) });
            break;
        }
        case 'p':
            out.push_back(in.part());
            break;
        default:
            out.push_back(in.rest());
            break;
        }
    }
    return out;
}

TEST(FuzzInput, ReadsPastTheEndGiveZerosOrNothing)
{
    const Bytes none;
    const struct {
        const char* what;
        Bytes input;
        std::string reads; // b byte, u u16, p part, r rest
        std::vector<Bytes> expected;
    } cases[] = {
        { "empty", {}, "bupr", { { 0 }, { 0, 0 }, none, none } },
        { "selector only", { 7 }, "bupr", { { 7 }, { 0, 0 }, none, none } },
        { "half a u16", { 7, 1 }, "bupr", { { 7 }, { 1, 0 }, none, none } },
        { "a whole u16", { 7, 1, 2 }, "bupr", { { 7 }, { 1, 2 }, none, none } },
        { "a part's length without its bytes", { 7, 3, 0 }, "bpr", { { 7 }, none, none } },
        { "half a part's length", { 7, 3 }, "bpr", { { 7 }, none, none } },
        { "a part cut short", { 7, 3, 0, 'a', 'b' }, "bpr", { { 7 }, { 'a', 'b' }, none } },
        { "a whole part and a rest", { 7, 3, 0, 'a', 'b', 'c', 'd' }, "bpr", { { 7 }, { 'a', 'b', 'c' }, { 'd' } } },
        { "a part asking for 1792 of 5 bytes", { 3, 0, 7, 'a', 'b', 'c', 'd', 'e' }, "bpr",
            { { 3 }, { 'a', 'b', 'c', 'd', 'e' }, none } },
        { "a second part after the end", { 7, 1, 0, 'a', 9, 0 }, "bppr", { { 7 }, { 'a' }, none, none } },
        { "a byte after the rest", { 7, 'x', 'y' }, "brb", { { 7 }, { 'x', 'y' }, { 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The input lies in a larger buffer: a read past its end would meet these bytes.
        Bytes buffer = c.input;
        buffer.resize(c.input.size() + 16, 0xEE);
        fuzz::Input in(buffer.data(), c.input.size());
        EXPECT_EQ(readAll(in, c.reads), c.expected);
    }
}

TEST(FuzzInput, TheWriterMakesWhatTheReaderTakesApart)
{
    const Bytes input
        = fuzz::InputWriter(5).byte(6).u16(0x0201).part(fuzz::bytesOf("part")).rest(fuzz::bytesOf("rest")).take();
    fuzz::Input in(input.data(), input.size());
    EXPECT_EQ(readAll(in, "bbupr"),
        (std::vector<Bytes> { { 5 }, { 6 }, { 1, 2 }, fuzz::bytesOf("part"), fuzz::bytesOf("rest") }));
    // A part longer than a length can say keeps its first 65535 bytes.
    const Bytes longPart = fuzz::InputWriter(0).part(Bytes(70000, 'x')).take();
    ASSERT_EQ(longPart.size(), 1u + 2u + 65535u);
    EXPECT_EQ(longPart[1], 0xFF);
    EXPECT_EQ(longPart[2], 0xFF);
}

} // namespace fuzz_input_test
