/*
 * Exports small made-up terrain clusters into raw records and checks the encoding chosen, the
 * record length, the rectangle and single bytes, then damages a record to see the comparison fail.
 * HeightExportCluster supplies the input; one exporter and one record buffer serve the whole test.
 * Cluster size and height quantum are static settings of the writer, so they are set before the
 * buffer is sized and the heights are encoded.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/QVXCreator/ExportDTM/DTMClusterExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace dtm_cluster_exporter_test {

namespace {

// Fills n rows of n heights, row by row, as a plane in steps of the quantum q. With q 16 and rises
// 10 and 5, row 1, column 2 gets 16 * (20 + 5) = 400; the far corner of 17 points gets 3840, well
// inside int16_t.
DbDTMCluster HeightExportCluster(uint32_t n, int16_t q, int32_t columnRise, int32_t rowRise)
{
    DbDTMCluster cluster;
    cluster.m_clusterID = 12;
    cluster.m_wgsRect = dbRectangle(100, 200, 300, 400);
    cluster.m_mercRect = dbRectangle(-5, -6, 7, 8);
    cluster.m_discretizationLevel = 3;
    for (uint32_t r = 0; r < n; r++)
        for (uint32_t c = 0; c < n; c++)
            cluster.m_heights.append(
                static_cast<int16_t>(q * (columnRise * static_cast<int32_t>(c) + rowRise * static_cast<int32_t>(r))));
    return cluster;
}

} // namespace

TEST(DTMClusterExporter, RecordsTakeTheShortestEncodingAndReadBack)
{
    AssertionRecorder asserts;
    OnBDTMClusterWriter::SetClusterSize(17);
    OnBDTMClusterWriter::SetHeightQuantum(16);
    struct Case {
        int32_t columnRise;
        int32_t rowRise;
        int32_t encoding;
        uint32_t length;
    };
    // Flat: CONSTANT_VALUE in 38 bytes; a plane rising 10 and 5 units: PLANE_OFFSET_2BIT, 36 + 87.
    const Case cases[] = { { 0, 0, 0, 38 }, { 10, 5, 16, 36 + 87 } };
    DTMClusterExporter exporter;
    std::vector<uint8_t> record(OnBDTMClusterWriter::GetMaxEncodedSize() + 37);
    for (const Case& c : cases) {
        const DbDTMCluster cluster = HeightExportCluster(17, 16, c.columnRise, c.rowRise);
        ASSERT_TRUE(exporter.ExportCluster(cluster, record.data()));
        EXPECT_EQ(c.encoding, exporter.GetEncoding());
        EXPECT_EQ(c.length, exporter.GetRecordLength());
        EXPECT_EQ(0xA3, record[32]);
        EXPECT_EQ(0, record[33]);
        int32_t rect[4];
        OnBDTMCluster::GetWGSRect(record.data(), rect);
        EXPECT_EQ(100, rect[0]);
        EXPECT_EQ(400, rect[3]);
    }
    EXPECT_EQ(0u, asserts.Count());

    // A damaged height byte or a different level fails the comparison.
    const DbDTMCluster cluster = HeightExportCluster(17, 16, 10, 5);
    ASSERT_TRUE(exporter.ExportCluster(cluster, record.data()));
    // Flips one bit in a byte behind the header; the second flip restores it, so the record is
    // good again for the level check.
    record[OnBDTMCluster::kHeaderSize + 20] ^= 0x40;
    EXPECT_FALSE(exporter.CompareCluster(cluster, record.data()));
    record[OnBDTMCluster::kHeaderSize + 20] ^= 0x40;
    EXPECT_TRUE(exporter.CompareCluster(cluster, record.data()));
    // The heights stay the same, so the mismatch has to come from the level alone.
    DbDTMCluster other = cluster;
    other.m_discretizationLevel = 4;
    EXPECT_FALSE(exporter.CompareCluster(other, record.data()));
    exporter.ReleaseBuffers();
    EXPECT_EQ(0u, asserts.Count());
}

} // namespace dtm_cluster_exporter_test
