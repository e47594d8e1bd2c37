/*
 * Encodes normal clusters, four arrays of scaled sines and cosines, and checks that the exporter
 * picks the smallest block for an array and that its comparisons accept a good record and reject a
 * damaged one. The first test goes through a whole record, the second calls the chooser directly
 * on short arrays. Both depend on the writer's points per row, which NormalExportClusterSize sets
 * before an exporter is made and puts back afterwards.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/QVXCreator/ExportDTM/DTMNormalClusterExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dtm_normal_cluster_exporter_test {

namespace {

// Keeps the process-wide points per row at n for the test's lifetime.
class NormalExportClusterSize {
public:
    // Reads the old value in the initializer, before the body overwrites it.
    explicit NormalExportClusterSize(uint32_t n)
        : m_previous(OnBDTMClusterWriter::GetClusterSize())
    {
        OnBDTMClusterWriter::SetClusterSize(n);
    }
    ~NormalExportClusterSize() { OnBDTMClusterWriter::SetClusterSize(m_previous); }

private:
    uint32_t m_previous;
};

// The angles start at theta0 and 0 and grow by dTheta and dPhi; the results are scaled by 1e9,
// which still fits int32_t. With dPhi 2e-5, m_sinPhi runs 0, 20000, 40000. n has to match the size
// set for the writer.
DbDTMNormalCluster NormalExportCluster(uint32_t n, double theta0, double dTheta, double dPhi)
{
    DbDTMNormalCluster cluster;
    cluster.m_discretizationLayer = 2;
    cluster.m_latitudeIndex = 9;
    for (uint32_t i = 0; i < n; i++) {
        cluster.m_sinTheta.append(static_cast<int32_t>(std::lround(std::sin(theta0 + dTheta * i) * 1e9)));
        cluster.m_cosTheta.append(static_cast<int32_t>(std::lround(std::cos(theta0 + dTheta * i) * 1e9)));
        cluster.m_sinPhi.append(static_cast<int32_t>(std::lround(std::sin(dPhi * i) * 1e9)));
        cluster.m_cosPhi.append(static_cast<int32_t>(std::lround(std::cos(dPhi * i) * 1e9)));
    }
    return cluster;
}

} // namespace

TEST(DTMNormalClusterExporter, ClustersTakeTheSmallestEncodingsAndCompareEqual)
{
    AssertionRecorder asserts;
    NormalExportClusterSize size(17);
    DTMNormalClusterExporter exporter;
    std::vector<uint8_t> record(16 * 17 - 6, 0xCC);
    const DbDTMNormalCluster cluster = NormalExportCluster(17, 0.7, 1e-5, 2e-5);
    ASSERT_TRUE(exporter.ExportNormalCluster(cluster, record.data()));
    EXPECT_LT(exporter.GetRecordSize(), 16u * 17 - 6);
    EXPECT_EQ(exporter.GetRecordSize(), OnBDTMNormalCluster::GetSize(record.data(), 17));
    // One encoding is counted for each of the four arrays of the single cluster, whichever ids
    // were chosen.
    uint32_t sum = 0;
    for (uint32_t id = 0; id < 7; id++)
        sum += exporter.GetEncodingCount(id);
    EXPECT_EQ(4u, sum);
    EXPECT_EQ(1u, exporter.GetClusterCount());
    EXPECT_EQ(0xC0, record[1] & 0xF0);
    EXPECT_TRUE(exporter.CompareIntegerValues(cluster, record.data()));
    EXPECT_EQ(0u, asserts.Count());

    // A damaged block no longer compares equal.
    record[5] ^= 0x10;
    EXPECT_FALSE(exporter.Compare(cluster, record.data()));
    EXPECT_FALSE(exporter.CompareIntegerValues(cluster, record.data()));
}

TEST(DTMNormalClusterExporter, TheChooserPrefersTheSmallestBlockAndTheLowerIdAmongEqualSizes)
{
    AssertionRecorder asserts;
    struct Case {
        uint32_t n;
        std::vector<int32_t> values;
        uint32_t id;
        uint32_t size;
    };
    // Plain storage takes 4 bytes a value, so three values would need 12 bytes and five would need
    // 20; the linear blocks win with 9 and 10.
    const Case cases[] = {
        { 2, { 10, 20 }, OnBDTMNormalEncoding::kPlain32, 8 },
        { 3, { 0, 100, 200 }, OnBDTMNormalEncoding::kLinear2, 9 },
        // An offset of 6: 3-bit and 4-bit blocks both take 8 + 2 bytes; the lower id wins.
        { 5, { 0, 106, 200, 300, 400 }, OnBDTMNormalEncoding::kLinear3, 10 },
    };
    for (const Case& c : cases) {
        NormalExportClusterSize size(c.n);
        DTMNormalClusterExporter exporter;
        std::vector<uint8_t> destination(64, 0);
        // No case expects 99, so a call that left id alone would be noticed.
        uint32_t id = 99;
        EXPECT_EQ(c.size, exporter.Encode(OnBDTMNormalEncoding::kSinTheta, c.values.data(), destination.data(), id))
            << c.n;
        EXPECT_EQ(c.id, id) << c.n;
    }
    EXPECT_EQ(0u, asserts.Count());
}

} // namespace dtm_normal_cluster_exporter_test
