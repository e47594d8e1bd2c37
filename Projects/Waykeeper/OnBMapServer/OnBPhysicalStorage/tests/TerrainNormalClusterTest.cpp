/*
 * Tests the storage of surface normals as four integer arrays, the sines and cosines of theta per
 * row and phi per column, scaled by 10^9. The first test encodes and decodes each array alone and
 * expects identical integers. The second pins block sizes and refusals, then chains four blocks
 * behind a two-byte header and rebuilds the normal grid from them. Encoding 0 is the plain form;
 * the higher codes store offsets from a line and may refuse an array by returning size 0.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMNormalCluster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace terrain_normal_cluster_test {

namespace {

typedef OnBDTMNormalEncoding::Array NormalArray;

// sin or cos of evenly spaced angles from first by delta, scaled by 10^9.
std::vector<int32_t> NormalTestArray(bool sine, double first, double delta, uint32_t n)
{
    std::vector<int32_t> v(n);
    for (uint32_t i = 0; i < n; i++) {
        const double angle = first + delta * i;
        // The largest magnitude, 1e9 for cos 0, still fits a signed 32-bit integer.
        v[i] = static_cast<int32_t>(std::lround((sine ? std::sin(angle) : std::cos(angle)) * 1e9));
    }
    return v;
}

} // namespace

TEST(TerrainNormalCluster, EveryEncodingThatAppliesDecodesToTheSameIntegers)
{
    AssertionRecorder asserts;
    const uint32_t n = 17;
    // The order must match the enum values, since the index is cast to NormalArray below. Sine and
    // cosine bend downward over these short ranges, so apart from rounding the inner values lie on
    // or above the chord, which suits offsets that cannot be negative. The phi arrays start at
    // angle 0 because their first value is not stored: decoding has to supply 0 for the sine and
    // 1e9 for the cosine.
    const std::vector<int32_t> arrays[4] = { NormalTestArray(true, 0.8, 1e-4, n), NormalTestArray(false, 0.8, 1e-4, n),
        NormalTestArray(true, 0.0, 2e-4, n), NormalTestArray(false, 0.0, 2e-4, n) };
    for (uint32_t a = 0; a < 4; a++) {
        bool someLinear = false;
        for (uint32_t encoding = 0; encoding < OnBDTMNormalEncoding::kCount; encoding++) {
            std::vector<uint8_t> block(16 * n, 0xCC);
            const uint32_t size = OnBDTMNormalClusterWriter::Encode(
                static_cast<NormalArray>(a), encoding, arrays[a].data(), n, block.data());
            if (size == 0)
                continue;
            someLinear = someLinear || encoding != 0;
            std::vector<int32_t> back(n, 7);
            const uint8_t* end
                = OnBDTMNormalCluster::Decode(static_cast<NormalArray>(a), encoding, block.data(), back.data(), n);
            // Decode returns the position behind the bytes it consumed; it must agree with the
            // encoded size, or blocks laid end to end would be read from the wrong place.
            EXPECT_EQ(block.data() + size, end) << a << " " << encoding;
            EXPECT_EQ(arrays[a], back) << a << " " << encoding;
        }
        // The plain form alone would satisfy the round trip, so at least one linear encoding is
        // required for each array.
        EXPECT_TRUE(someLinear) << a;
    }
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TerrainNormalCluster, BlockSizesHeaderFieldsAndNormals)
{
    AssertionRecorder asserts;
    const uint32_t n = 17;
    // A constant theta array fits two bits: 8 + 4 bytes; a phi array 8 + 4 (15 offsets).
    const std::vector<int32_t> constant(n, 5000);
    std::vector<uint8_t> block(16 * n, 0xEE);
    EXPECT_EQ(12u,
        OnBDTMNormalClusterWriter::Encode(
            OnBDTMNormalEncoding::kSinTheta, OnBDTMNormalEncoding::kLinear2, constant.data(), n, block.data()));
    // Offsets of a constant array are all zero, and the 0xEE fill shows that the last byte was
    // really written.
    EXPECT_EQ(0, block[11]);
    // Sixteen offsets of 3 bits need 48 bits, or 6 bytes, which are padded to 8: 8 + 8 = 16.
    EXPECT_EQ(16u,
        OnBDTMNormalClusterWriter::Encode(
            OnBDTMNormalEncoding::kSinTheta, OnBDTMNormalEncoding::kLinear3, constant.data(), n, block.data()));
    std::vector<int32_t> phi(n, 0);
    EXPECT_EQ(12u,
        OnBDTMNormalClusterWriter::Encode(
            OnBDTMNormalEncoding::kSinPhi, OnBDTMNormalEncoding::kLinear2, phi.data(), n, block.data()));
    // A convex run: one value below the line fits no linear encoding.
    std::vector<int32_t> convex(n);
    for (uint32_t i = 0; i < n; i++)
        convex[i] = static_cast<int32_t>(1000 * i);
    // A line with step 1000 reaches 8000 at index 8, while the value is now 7999; the offset would
    // be -1.
    convex[8] -= 1;
    for (uint32_t encoding = 1; encoding < OnBDTMNormalEncoding::kCount; encoding++)
        EXPECT_EQ(0u,
            OnBDTMNormalClusterWriter::Encode(
                OnBDTMNormalEncoding::kSinTheta, encoding, convex.data(), n, block.data()));
    // Rows of two points: the phi arrays take PLAIN_32BIT only.
    const int32_t twoPhi[2] = { 0, 5 };
    EXPECT_EQ(0u,
        OnBDTMNormalClusterWriter::Encode(
            OnBDTMNormalEncoding::kSinPhi, OnBDTMNormalEncoding::kLinear2, twoPhi, 2, block.data()));
    // Only the second value is stored, as one 32-bit integer, because the first value of a phi
    // array is implied.
    EXPECT_EQ(4u,
        OnBDTMNormalClusterWriter::Encode(
            OnBDTMNormalEncoding::kSinPhi, OnBDTMNormalEncoding::kPlain32, twoPhi, 2, block.data()));
    EXPECT_EQ(0u, asserts.Count());

    // A whole record: the header keeps bits 12-15 as the buffer held them.
    const std::vector<int32_t> sinTheta = NormalTestArray(true, 0.5, 1e-4, n);
    const std::vector<int32_t> cosTheta = NormalTestArray(false, 0.5, 1e-4, n);
    const std::vector<int32_t> sinPhi = NormalTestArray(true, 0.0, 3e-4, n);
    const std::vector<int32_t> cosPhi = NormalTestArray(false, 0.0, 3e-4, n);
    // This is the largest possible record, with all four arrays plain: 2 + 2 * 4n + 2 * 4(n - 1) =
    // 16n - 6, or 266 bytes for n = 17.
    std::vector<uint8_t> record(16 * n - 6, 0xCC);
    // Blocks begin right behind the two header bytes and follow each other without gaps, in enum
    // order.
    uint32_t at = 2;
    const std::vector<int32_t>* arrays[4] = { &sinTheta, &cosTheta, &sinPhi, &cosPhi };
    const uint32_t encodings[4] = { OnBDTMNormalEncoding::kLinear16, OnBDTMNormalEncoding::kPlain32,
        OnBDTMNormalEncoding::kLinear10, OnBDTMNormalEncoding::kPlain32 };
    for (uint32_t a = 0; a < 4; a++) {
        OnBDTMNormalClusterWriter::SetEncoding(record.data(), static_cast<NormalArray>(a), encodings[a]);
        const uint32_t size = OnBDTMNormalClusterWriter::Encode(
            static_cast<NormalArray>(a), encodings[a], arrays[a]->data(), n, &record[at]);
        ASSERT_GT(size, 0u) << a;
        at += size;
    }
    EXPECT_EQ(0xC0, record[1] & 0xF0);
    EXPECT_EQ(encodings[2], OnBDTMNormalCluster::GetEncoding(record.data(), OnBDTMNormalEncoding::kSinPhi));
    EXPECT_EQ(at, OnBDTMNormalCluster::GetSize(record.data(), n));
    std::vector<float> grid(3 * n * n);
    OnBDTMNormalCluster::GetNormals(record.data(), n, grid.data());
    // The scale is the float 1e-9f widened to double, not the double 1e-9. The expectations below
    // repeat the same narrowing steps because EXPECT_EQ compares floats exactly.
    const double s = static_cast<double>(1e-9f);
    const uint32_t i = 3;
    const uint32_t j = 5;
    const float cosT = static_cast<float>(cosTheta[i] * s);
    // Theta belongs to row i and phi to column j, three floats per point: row 3, column 5 starts
    // at 3 * (3 * 17 + 5) = 168.
    EXPECT_EQ(static_cast<float>(static_cast<float>(cosPhi[j] * s) * static_cast<double>(cosT)), grid[3 * (i * n + j)]);
    EXPECT_EQ(
        static_cast<float>(static_cast<float>(sinPhi[j] * s) * static_cast<double>(cosT)), grid[3 * (i * n + j) + 1]);
    EXPECT_EQ(static_cast<float>(sinTheta[i] * s), grid[3 * (i * n + j) + 2]);
    // Column 0 has phi 0, so the second component is exactly zero.
    EXPECT_EQ(0.0f, grid[3 * (i * n) + 1]);
    EXPECT_EQ(0u, asserts.Count());

    EXPECT_TRUE(OnBDTMNormalCluster::GetEncodingName(5) == "LINEAR_OFFSET_10BIT");
    EXPECT_TRUE(OnBDTMNormalCluster::GetEncodingName(7) == "UNKNOWN ENCODING");
    // Code 7 fits the header field but names no encoding, so the size is unknown; the result is 0
    // with one report.
    OnBDTMNormalClusterWriter::SetEncoding(record.data(), OnBDTMNormalEncoding::kCosTheta, 7);
    EXPECT_EQ(0u, OnBDTMNormalCluster::GetSize(record.data(), n));
    EXPECT_EQ(1u, asserts.Count());
}

} // namespace terrain_normal_cluster_test
