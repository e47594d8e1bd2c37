// The data node of the street administrative index: the length codes of first and next nodes at their
// limits, the five-byte form, and damaged chains.
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBStreetAdministrativeIndex.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace street_administrative_index_test {

namespace {

typedef std::vector<uint8_t> Bytes;
typedef OnBStreetAdministrativeIndex Node;

} // namespace

TEST(StreetAdministrativeIndex, NodeLengthsAtTheirLimits)
{
    struct Case {
        uint32_t number;
        bool first;
        uint32_t bytes;
    };
    const Case cases[] = { { 7, true, 1 }, { 8, true, 2 }, { 2047, true, 2 }, { 2048, true, 3 }, { 0x7FFFF, true, 3 },
        { 0x80000, true, 5 }, { 0xFFFFFFFF, true, 5 }, { 31, false, 1 }, { 32, false, 2 }, { 8191, false, 2 },
        { 8192, false, 3 }, { 0x1FFFFF, false, 3 }, { 0x200000, false, 5 } };
    for (const Case& c : cases) {
        std::vector<uint32_t> numbers;
        if (!c.first)
            numbers.push_back(1);
        numbers.push_back(c.number);
        Bytes out;
        Node::Write(numbers, out);
        const uint32_t start = c.first ? 0 : 1;
        EXPECT_EQ(start + c.bytes, out.size()) << c.number << (c.first ? " first" : " next");
        if (c.bytes == 5) {
            EXPECT_EQ(0, out[start] & (c.first ? 0xE0 : 0xF8)) << "the number's bits of the head stay 0";
        }
        std::vector<uint32_t> read;
        uint32_t length = 0;
        ASSERT_TRUE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), read, length)) << c.number;
        EXPECT_EQ(numbers, read);
        EXPECT_EQ(out.size(), Node::GetDataNodeLength(out.data(), static_cast<uint32_t>(out.size())));
    }
    // A first node of 7 alone: type 0, no next, L 0, 7 in bits 5-7.
    Bytes out;
    Node::Write({ 7 }, out);
    EXPECT_EQ(Bytes { 7 << 5 }, out);
}

TEST(StreetAdministrativeIndex, DamagedChainsAreRefused)
{
    AssertionRecorder recorder;
    Bytes out;
    Node::Write({ 3, 0x200000 }, out);
    std::vector<uint32_t> read;
    uint32_t length = 0;
    EXPECT_FALSE(Node::Read(out.data(), static_cast<uint32_t>(out.size()) - 1, read, length));
    out[0] |= 2;
    EXPECT_FALSE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), read, length));
    EXPECT_GE(recorder.Count(), 2u);
}

} // namespace street_administrative_index_test
