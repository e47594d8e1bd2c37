/*
 * Checks packers that place small integers into units of fixed size, by comparing the exact bytes
 * and by reading the values back. A packer must be given its buffer with Start before use, and End
 * tells where the run stops.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBIntPacker/OnBIntPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace int_packer_test {

namespace {

typedef std::vector<uint8_t> PackerBytes;

// Packs values with Packer into a buffer of 0xEE bytes; gives the bytes of the run.
template<class Packer> PackerBytes PackerRun(const std::vector<uint32_t>& values)
{
    PackerBytes buffer(64, 0xEE);
    Packer packer;
    packer.Start(buffer.data());
    for (uint32_t v : values)
        EXPECT_TRUE(packer.Write(v));
    // End points just past the last unit begun, so this cuts the buffer to the bytes of the run.
    buffer.resize(static_cast<size_t>(packer.End() - buffer.data()));
    Packer reader;
    reader.Start(buffer.data());
    for (uint32_t v : values)
        EXPECT_EQ(v, reader.Read());
    return buffer;
}

} // namespace

TEST(IntPacker, UnitsHoldTheirValuesFromTheLowestBitsOn)
{
    AssertionRecorder asserts;
    // Five 3-bit values share a 16-bit unit, the first one lowest: 1 + 2 x 8 + 3 x 64 + 4 x 512 +
    // 5 x 4096 = 0x58D1, stored as D1 58. A sixth value opens a new unit.
    EXPECT_EQ((PackerBytes { 0xD1, 0x58 }), PackerRun<OnBUnsignedIntPacker3>({ 1, 2, 3, 4, 5 }));
    EXPECT_EQ((PackerBytes { 0xD1, 0x58, 0x07, 0x00 }), PackerRun<OnBUnsignedIntPacker3>({ 1, 2, 3, 4, 5, 7 }));
    EXPECT_EQ(4u, PackerRun<OnBUnsignedIntPacker3>({ 1, 1, 1, 1, 1, 1, 1 }).size());
    // Three 10-bit values fill a 32-bit unit: 1 + (2 << 10) + (3 << 20) = 0x00300801.
    EXPECT_EQ((PackerBytes { 0x01, 0x08, 0x30, 0x00 }), PackerRun<OnBUnsignedIntPacker10>({ 1, 2, 3 }));
    EXPECT_EQ((PackerBytes { 0x5A }), PackerRun<OnBUnsignedIntPacker4>({ 0xA, 0x5 }));
    EXPECT_EQ((PackerBytes { 0xE4, 0x03 }), PackerRun<OnBUnsignedIntPacker2>({ 0, 1, 2, 3, 3 }));
    EXPECT_EQ((PackerBytes { 0x34, 0x12, 0xFF, 0xFF }), PackerRun<OnBUnsignedIntPacker16>({ 0x1234, 0xFFFF }));
    EXPECT_EQ(PackerBytes {}, PackerRun<OnBUnsignedIntPacker8>({}));

    PackerBytes buffer(8, 0);
    OnBSignedIntPacker32 signedPacker;
    signedPacker.Start(buffer.data());
    EXPECT_TRUE(signedPacker.Write(-2));
    EXPECT_EQ(buffer.data() + 4, signedPacker.End());
    signedPacker.Start(buffer.data());
    EXPECT_EQ(-2, signedPacker.Read());
    EXPECT_EQ(0u, asserts.Count());
}

TEST(IntPacker, ValuesThatDoNotFitAndWritesPastTheLimitChangeNothing)
{
    AssertionRecorder asserts;
    PackerBytes buffer(4, 0xEE);
    OnBUnsignedIntPacker2 two;
    two.Start(buffer.data());
    // Two bits hold at most 3. A value that does not fit is refused by the return value alone,
    // without a report.
    EXPECT_FALSE(two.Write(4));
    OnBUnsignedIntPacker10 ten;
    ten.Start(buffer.data());
    EXPECT_FALSE(ten.Write(1024));
    EXPECT_FALSE(ten.Write(static_cast<uint32_t>(-1)));
    EXPECT_EQ(PackerBytes(4, 0xEE), buffer);
    EXPECT_EQ(buffer.data(), ten.End());
    // The second argument is the end of the usable memory. A 10-bit value needs its whole 4-byte
    // unit, so 3 bytes are refused and 4 are enough.
    EXPECT_FALSE(ten.Write(1, buffer.data() + 3));
    EXPECT_TRUE(ten.Write(1, buffer.data() + 4));
    EXPECT_EQ(0u, asserts.Count());

    OnBUnsignedIntPacker8 unstarted;
    EXPECT_EQ(nullptr, unstarted.End());
    EXPECT_FALSE(unstarted.Write(1));
    // Unlike a value that does not fit, using a packer before Start is reported.
    EXPECT_EQ(2u, asserts.Count());
}

} // namespace int_packer_test
