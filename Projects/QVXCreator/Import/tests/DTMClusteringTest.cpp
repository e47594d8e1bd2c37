// Cluster boundaries between work patches, the clusters in the making and their records, and the
// latitude rings the compilation statistic collects from them.
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMBoundaryCache.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCluster.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace dtm_clustering_test {

namespace {

// A patch whose value tells its column and row: 100 * x + y.
void FillIndexPatch(RectPlane<int16_t>& patch, uint32_t width, uint32_t height)
{
    ASSERT_TRUE(patch.Resize(width, height));
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
            patch.At(x, y) = static_cast<int16_t>(100 * x + y);
}

struct BoundaryPoint {
    int32_t side, x, y;
    int16_t value;
};

std::vector<BoundaryPoint> Drain(DTMBoundaryCache& cache, int32_t x, int32_t y, int32_t sides, int32_t& started)
{
    std::vector<BoundaryPoint> points;
    started = cache.StartIteration(x, y, sides);
    if (started == 0)
        return points;
    for (int32_t guard = 0; guard < 10000; guard++) {
        BoundaryPoint point {};
        const int32_t side = cache.GetNext(point.x, point.y, point.value);
        point.side = side;
        points.push_back(point);
        if (side == 0)
            break;
    }
    return points;
}

} // namespace

TEST(DTMBoundaries, RightAndTopOfAPatchBecomeTheNeighboursLeftAndBottom)
{
    RectPlane<int16_t> patch;
    FillIndexPatch(patch, 17, 17);
    DTMBoundaryCache cache;
    ASSERT_TRUE(cache.Resize(2, 2));
    ASSERT_TRUE(cache.SetBoundaries(patch, 0, 0, 0, 0, DTMBoundaryCache::RIGHT | DTMBoundaryCache::TOP, 0));

    const WkRect& right = cache.GetBoundaryRect(1, 0, DTMBoundaryCache::LEFT);
    EXPECT_EQ(right.left, 16);
    EXPECT_EQ(right.right, 16);
    EXPECT_EQ(right.bottom, 0);
    EXPECT_EQ(right.top, 16);
    EXPECT_TRUE(cache.GetBoundarySet(1, 0, DTMBoundaryCache::LEFT).IsVertical());
    const WkRect& top = cache.GetBoundaryRect(0, 1, DTMBoundaryCache::BOTTOM);
    EXPECT_EQ(top.bottom, 16);
    EXPECT_EQ(top.top, 16);
    EXPECT_EQ(top.left, 0);
    EXPECT_EQ(top.right, 16);
    EXPECT_EQ(cache.GetBoundarySet(0, 1, DTMBoundaryCache::BOTTOM).GetValues()[3], 100 * 3 + 16);

    // Patch (1, 0) gets its left edge; its bottom is empty and is not asked for a second time.
    int32_t started = 0;
    std::vector<BoundaryPoint> points = Drain(cache, 1, 0, DTMBoundaryCache::LEFT | DTMBoundaryCache::BOTTOM, started);
    EXPECT_EQ(started, DTMBoundaryCache::LEFT);
    ASSERT_EQ(points.size(), 17u);
    for (int32_t i = 0; i < 17; i++) {
        EXPECT_EQ(points[i].x, 16);
        EXPECT_EQ(points[i].y, i);
        EXPECT_EQ(points[i].value, 1600 + i);
        EXPECT_EQ(points[i].side, i + 1 < 17 ? DTMBoundaryCache::LEFT : 0);
    }
    cache.ClearBoundaries(1, 0, DTMBoundaryCache::LEFT | DTMBoundaryCache::BOTTOM);
    EXPECT_EQ(Drain(cache, 1, 0, DTMBoundaryCache::LEFT, started).size(), 0u);
    EXPECT_EQ(started, 0);
}

TEST(DTMBoundaries, IterationOverLeftAndBottomMovesOnToTheNextSide)
{
    RectPlane<int16_t> patch;
    FillIndexPatch(patch, 3, 3);
    DTMBoundaryCache cache;
    ASSERT_TRUE(cache.Resize(2, 2));
    // Patch (0, 1) leaves its right edge and patch (1, 0) its top edge for patch (1, 1).
    ASSERT_TRUE(cache.SetBoundaries(patch, 0, 1, 0, 2, DTMBoundaryCache::RIGHT, 0));
    ASSERT_TRUE(cache.SetBoundaries(patch, 1, 0, 2, 0, DTMBoundaryCache::TOP, 0));
    int32_t started = 0;
    std::vector<BoundaryPoint> points = Drain(cache, 1, 1, DTMBoundaryCache::LEFT | DTMBoundaryCache::BOTTOM, started);
    EXPECT_EQ(started, DTMBoundaryCache::LEFT | DTMBoundaryCache::BOTTOM);
    ASSERT_EQ(points.size(), 6u);
    const int32_t sides[6] = { 1, 1, 2, 2, 2, 0 };
    const int32_t xs[6] = { 2, 2, 2, 2, 3, 4 };
    const int32_t ys[6] = { 2, 3, 4, 2, 2, 2 };
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(points[i].side, sides[i]) << i;
        EXPECT_EQ(points[i].x, xs[i]) << i;
        EXPECT_EQ(points[i].y, ys[i]) << i;
    }

    // Only the bottom held: the bottom points alone, reported as side 2 while points remain.
    ASSERT_TRUE(cache.SetBoundaries(patch, 1, 0, 2, 0, DTMBoundaryCache::TOP, 0));
    cache.ClearBoundaries(1, 1, DTMBoundaryCache::LEFT);
    points = Drain(cache, 1, 1, DTMBoundaryCache::LEFT | DTMBoundaryCache::BOTTOM, started);
    EXPECT_EQ(started, DTMBoundaryCache::BOTTOM);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].side, 2);
    EXPECT_EQ(points[1].side, 2);
    EXPECT_EQ(points[2].side, 0);
}

TEST(DTMBoundaries, ShiftAlignmentAndRefusals)
{
    RectPlane<int16_t> patch;
    FillIndexPatch(patch, 17, 17);
    DTMBoundarySet set;
    ASSERT_TRUE(set.ExtractColumn(patch, 16, 0, 0, 2));
    EXPECT_EQ(set.GetRect().left, 64);
    EXPECT_EQ(set.GetRect().bottom, 0);
    EXPECT_EQ(set.GetRect().top, 64);
    EXPECT_TRUE(set.IsComplete());

    AssertionRecorder assertions;
    LogCapture log;
    EXPECT_FALSE(set.ExtractRow(patch, 0, 2, 0, 2));
    EXPECT_TRUE(log.Has("DTMBoundarySet::ExtractRow: patch origin (2,0) is not a point on layer 2"));
    EXPECT_FALSE(set.ExtractRow(patch, 17, 0, 0, 0));
    EXPECT_TRUE(log.Has("DTMBoundarySet::ExtractRow: specified row 17 does not exist in patch 17 x 17"));
    EXPECT_FALSE(set.ExtractColumn(patch, -1, 0, 0, 0));
    EXPECT_TRUE(log.Has("DTMBoundarySet::ExtractColumn: specified column -1 does not exist in patch 17 x 17"));
    EXPECT_FALSE(set.HasValues());

    DTMBoundaryCache cache;
    ASSERT_TRUE(cache.Resize(1, 1));
    EXPECT_FALSE(cache.SetBoundaries(patch, 0, 0, 1, 0, DTMBoundaryCache::RIGHT | DTMBoundaryCache::TOP, 1));
    EXPECT_TRUE(log.Has("  Could not set boundaries of patch (0,0):"));
    EXPECT_TRUE(log.Has("    o demanded: RIGHT | TOP"));
    EXPECT_TRUE(log.Has("    o success : NO_DIRECTION"));
    // The last patch of a grid hands nothing on, and that succeeds.
    EXPECT_TRUE(cache.SetBoundaries(patch, 0, 0, 0, 0, 0, 0));

    // A one-point set is a column.
    RectPlane<int16_t> point;
    FillIndexPatch(point, 1, 1);
    ASSERT_TRUE(set.ExtractRow(point, 0, 0, 0, 0));
    EXPECT_TRUE(set.IsVertical());
    EXPECT_FALSE(set.IsHorizontal());
}

TEST(DTMBoundaries, SideFlagsAsText)
{
    const struct {
        int32_t sides;
        const char* text;
    } cases[] = { { 0, "NO_DIRECTION" }, { 5, "LEFT | RIGHT" }, { 15, "LEFT | BOTTOM | RIGHT | TOP" }, { 8, "TOP" },
        { 0x30, "NO_DIRECTION" } };
    for (const auto& c : cases)
        EXPECT_EQ(SideFlagsToText(c.sides).ToUtf8(), c.text) << c.sides;
}

TEST(DTMClusters, WindowsAttachOnlyWhereTheyFit)
{
    AssertionRecorder assertions;
    DTMCluster sixteen(16);
    DTMCluster seventeen(17);
    EXPECT_EQ(assertions.Count(), 0u);
    DTMCluster fifteen(15);
    EXPECT_EQ(assertions.Count(), 1u);

    RectPlane<int16_t> heights;
    FillIndexPatch(heights, 17, 17);
    LogCapture log;
    EXPECT_TRUE(seventeen.AttachHeightPatch(&heights, 0, 0, false));
    EXPECT_FALSE(seventeen.AttachHeightPatch(&heights, 1, 0, false));
    EXPECT_TRUE(log.Has("Incompatible position coordinates"));
    EXPECT_TRUE(log.Has("  o pos  : (1,0)"));
    EXPECT_TRUE(log.Has("  o N    : 17"));
    EXPECT_TRUE(log.Has("  o patch: (0,0)->(16,16)"));
    EXPECT_FALSE(seventeen.AttachHeightPatch(nullptr, 0, 0, false));

    // An owned patch is deleted by the cluster (the sanitizer build sees a leak otherwise).
    auto* owned = new DTMCluster::IntervalPatch;
    ASSERT_TRUE(owned->Resize(20, 20));
    EXPECT_TRUE(seventeen.AttachIntervalPatch(owned, 3, 3, true));
    EXPECT_FALSE(seventeen.MoveHeightWindow(0, 0)) << "no height patch is attached after the failed attach";
}

TEST(DTMClusters, RecordFollowsTheWindowRowByRow)
{
    RectPlane<int16_t> heights;
    FillIndexPatch(heights, 40, 40);
    DTMCluster::IntervalPatch intervals;
    ASSERT_TRUE(intervals.Resize(5, 5));
    intervals.At(1, 0) = DbLightningInterval(7, 9);
    DTMCluster cluster(5);
    ASSERT_TRUE(cluster.AttachHeightPatch(&heights, 0, 0, false));
    ASSERT_TRUE(cluster.MoveHeightWindow(8, 4));
    EXPECT_FALSE(cluster.MoveHeightWindow(36, 0));
    ASSERT_TRUE(cluster.AttachIntervalPatch(&intervals, 0, 0, false));
    cluster.m_clusterId = 12;
    cluster.m_minLayer = 0;
    cluster.m_maxLayer = 2;
    cluster.m_discretizationLevel = 1;
    cluster.m_unitSize = 5;
    cluster.m_normalPatchIndex = 3;
    cluster.m_left = 8.5;
    cluster.m_right = 8.75;
    cluster.m_bottom = -1.25;
    cluster.m_top = -1.0;
    EXPECT_TRUE(cluster.IsComplete());

    DbDTMCluster record;
    ASSERT_TRUE(cluster.WriteToDbCluster(record));
    EXPECT_EQ(record.m_clusterID, 12u);
    EXPECT_EQ(record.m_maxLayer, 2);
    EXPECT_EQ(record.m_numPointsPerRow, 5);
    ASSERT_EQ(record.m_heights.size(), 25u);
    EXPECT_EQ(record.m_heights[0], 800 + 4);
    EXPECT_EQ(record.m_heights[1], 900 + 4) << "the point right of the window origin";
    EXPECT_EQ(record.m_heights[5], 800 + 5) << "the point above it";
    EXPECT_EQ(record.m_lightningIntervals[1].m_minAngle, 7);
    EXPECT_EQ(record.m_lightningIntervals[2].m_maxAngle, 255);
    EXPECT_EQ(record.m_wgsRect.boundary[0], 85000000);
    EXPECT_EQ(record.m_wgsRect.boundary[1], -12500000);
    EXPECT_EQ(record.m_wgsRect.boundary[3], -10000000);
    EXPECT_GT(record.m_mercRect.boundary[2], record.m_mercRect.boundary[0]);
    EXPECT_LT(record.m_mercRect.boundary[1], 0);

    // Incomplete: the minimum layer above the discretisation level.
    cluster.m_minLayer = 2;
    EXPECT_FALSE(cluster.IsComplete());
    LogCapture log;
    DbDTMCluster untouched;
    EXPECT_FALSE(cluster.WriteToDbCluster(untouched));
    EXPECT_TRUE(log.Has("  DTM cluster is not complete"));
    EXPECT_EQ(untouched.m_heights.size(), 0u);

    // A cluster touching the pole keeps a zero Mercator rectangle.
    cluster.m_minLayer = 0;
    cluster.m_bottom = 89.75;
    cluster.m_top = 90.0;
    AssertionRecorder assertions;
    ASSERT_TRUE(cluster.WriteToDbCluster(record));
    EXPECT_EQ(record.m_mercRect.boundary[3], 0);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(DTMClusters, StatisticRecordsTheClustersRing)
{
    DTMConfiguration config;
    config.SetNumLayers(3, 3);
    DTMCompilationStatistic statistic;
    ASSERT_TRUE(statistic.InitSizes(config));
    const int32_t indices[] = { 3, -5, 4 };
    for (int32_t index : indices) {
        DTMCluster cluster(17);
        cluster.m_discretizationLevel = 2;
        cluster.m_normalPatchIndex = index;
        statistic.AddCluster(cluster);
    }
    EXPECT_EQ(statistic.GetMinLatitudeIndex(2), 3);
    EXPECT_EQ(statistic.GetMaxLatitudeIndex(2), 5);
    EXPECT_FALSE(statistic.HasClusters(1));
}

} // namespace dtm_clustering_test
