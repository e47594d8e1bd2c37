/*
 * Round-trips height grids through each encoding that accepts them and checks the bit layout of
 * the record header. The encoder fills only the payload behind the header; the encoding code is
 * stored separately, and the decoder picks its method from it. Cluster size and height quantum are
 * class-wide settings, so they must be set before anything is sized, encoded or decoded.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace terrain_height_cluster_test {

TEST(TerrainHeightCluster, EveryEncodingThatAppliesDecodesThroughTheRecordReader)
{
    AssertionRecorder asserts;
    const uint32_t n = 17;
    const int16_t q = 4;
    OnBDTMClusterWriter::SetClusterSize(n);
    OnBDTMClusterWriter::SetHeightQuantum(q);
    // Gentle slopes with a few bumps: most encodings apply.
    std::vector<std::vector<int16_t>> grids;
    std::vector<int16_t> flat(n * n, 120);
    grids.push_back(flat);
    std::vector<int16_t> slope(n * n);
    // Heights are multiples of q, so coding in units of q loses nothing and exact comparison is
    // fair. Row 1, column 1 gives 7 + 3 = 10, divisible by 5, so the bump applies: 4 * (3 + 2 + 1)
    // = 24.
    for (uint32_t r = 0; r < n; r++)
        for (uint32_t c = 0; c < n; c++)
            slope[r * n + c] = static_cast<int16_t>(q * (3 * c + 2 * r + ((r * 7 + c * 3) % 5 == 0 ? 1 : 0)));
    grids.push_back(slope);
    std::vector<int16_t> cliff = slope;
    // Index 40 is row 2, column 6: 4 * (18 + 4) = 88 without a bump, raised by 160 to 248, a
    // single spike among gentle steps.
    cliff[40] = static_cast<int16_t>(cliff[40] + 40 * q);
    grids.push_back(cliff);

    for (const std::vector<int16_t>& heights : grids) {
        uint32_t applied = 0;
        for (uint32_t code = 0; code < OnBDTMClusterWriter::kEncodingCount; code++) {
            std::vector<uint8_t> record(
                OnBDTMCluster::kHeaderSize + OnBDTMClusterWriter::GetMaxEncodedSize() + 2, 0xAA);
            const uint32_t size
                = OnBDTMClusterWriter::Encode(record.data() + OnBDTMCluster::kHeaderSize, heights.data(), code);
            // Size 0 means that the encoding cannot represent this grid, which is a valid outcome
            // and not a failure.
            if (size == 0)
                continue;
            applied++;
            // From code 2 on, the reported size includes two closing zero bytes; the 0xAA fill
            // proves that the encoder wrote them.
            if (code >= 2) {
                EXPECT_EQ(0, record[OnBDTMCluster::kHeaderSize + size - 2]) << code;
                EXPECT_EQ(0, record[OnBDTMCluster::kHeaderSize + size - 1]) << code;
            }
            OnBDTMCluster::SetEncoding(record.data(), code);
            std::vector<int16_t> back(n * n, 0);
            ASSERT_TRUE(OnBDTMCluster::DecodeHeights(record.data(), back.data()));
            EXPECT_EQ(heights, back) << OnBDTMClusterWriter::GetEncodingName(code);
        }
        // Without this count the loop would also pass if the encoder refused every code.
        EXPECT_GT(applied, 1u);
    }
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TerrainHeightCluster, RecordHeaderFields)
{
    AssertionRecorder asserts;
    std::vector<uint8_t> record(40, 0xAA);
    OnBDTMCluster::SetWGSRect(record.data(), 1, 4, 3, 2);
    OnBDTMCluster::SetMercatorRect(record.data(), -10, 40, 30, -20);
    OnBDTMCluster::SetDiscretizationLevel(record.data(), 9);
    OnBDTMCluster::SetEncoding(record.data(), 22);
    int32_t rect[4];
    OnBDTMCluster::GetWGSRect(record.data(), rect);
    EXPECT_EQ((std::vector<int32_t> { 1, 2, 3, 4 }), std::vector<int32_t>(rect, rect + 4));
    OnBDTMCluster::GetMercatorRect(record.data(), rect);
    EXPECT_EQ((std::vector<int32_t> { -10, -20, 30, 40 }), std::vector<int32_t>(rect, rect + 4));
    // The level takes the low five bits: 0xAA is 101 01010 in binary, so storing 9 keeps the upper
    // 101 and gives 0xA9.
    EXPECT_EQ(0xA0 | 9, record[32]);
    EXPECT_EQ(9u, OnBDTMCluster::GetDiscretizationLevel(record.data()));
    EXPECT_EQ(0u, asserts.Count());

    OnBDTMCluster::SetDiscretizationLevel(record.data(), 32);
    EXPECT_EQ(1u, asserts.Count());
    // Planting code 23 directly in the byte bypasses SetEncoding, so the second report comes from
    // the decoder, which must refuse before it writes any height.
    record[35] = 23;
    int16_t heights[1] = { 7 };
    EXPECT_FALSE(OnBDTMCluster::DecodeHeights(record.data(), heights));
    EXPECT_EQ(7, heights[0]);
    EXPECT_EQ(2u, asserts.Count());
}

} // namespace terrain_height_cluster_test
