/*
 * Checks three small value conversions: packing a cluster id and a position into one 32-bit
 * identifier, finding a country's route-number priorities, and turning a polygon point into an
 * integer point. The first two run tables of cases, and each case creates its own
 * AssertionRecorder before the calls, so the reports it counts are its own. Input outside the
 * range or the table is therefore checked twice: by the value that comes back and by the number of
 * reports.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOIID.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/IntPoint.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCache.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace on_bpoiid_test {

TEST(OnBPOIID, ClusterIdAboveThePosition)
{
    // The cluster fills the upper 24 bits and the position the low 8, so 0x1234 and 2 give
    // 0x123402. A part that is too wide is reported, cut and stored all the same: 300 is 0x12C,
    // which leaves 0x2C and, with cluster 7, gives 0x072C.
    struct Case {
        uint32_t cluster;
        uint32_t position;
        uint32_t value;
        bool clusterFits;
        bool positionFits;
        size_t reports;
    } cases[] = {
        { 0, 0, 0, true, true, 0 },
        { 0x1234, 2, 0x123402, true, true, 0 },
        { 0xFFFFFF, 255, 0xFFFFFFFF, true, true, 0 },
        { 0x1000000, 1, 0x01, false, true, 1 }, // 25 bits: the low 24 are kept
        { 0x1000005, 1, 0x0501, false, true, 1 },
        { 7, 256, 0x0700, true, false, 2 }, // the checked narrowing and the identifier report
        { 7, 300, 0x072C, true, false, 2 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBPOIID id;
        EXPECT_EQ(id.SetClusterId(c.cluster), c.clusterFits);
        EXPECT_EQ(id.SetIndex(c.position), c.positionFits);
        EXPECT_EQ(id.GetValue(), c.value) << c.cluster << " " << c.position;
        EXPECT_EQ(id.GetClusterId(), c.value >> 8);
        EXPECT_EQ(id.GetIndex(), c.value & 0xFF);
        EXPECT_EQ(recorder.Count(), c.reports) << c.cluster << " " << c.position;
    }
    // Setting one part keeps the other.
    OnBPOIID id;
    // The low part is set first, so 0x009 becomes 0x309 only if SetClusterId leaves the low 8 bits
    // alone.
    id.SetIndex(9);
    id.SetClusterId(3);
    EXPECT_EQ(id.GetValue(), 0x309u);
}

TEST(OnBStorageRoadNameCache, RouteNumberTypePrioritiesByCountry)
{
    struct Case {
        uint32_t country;
        std::vector<uint8_t> priorities; // empty: no row
    } cases[] = {
        { 1, { 2, 1, 3, 4, 5, 0, 0 } },
        { 2, { 1, 2, 3, 4, 5, 0, 0 } },
        { 34, { 1, 2, 3, 4, 5, 0, 0 } },
        { 96, { 4, 1, 2, 3, 0, 0, 0 } },
        { 31, { 3, 1, 2, 4, 0, 0, 0 } },
        { 75, { 3, 1, 2, 0, 0, 0, 0 } },
        { 49, { 0, 1, 2, 0, 0, 0, 0 } },
        { 51, { 1, 2, 3, 4, 5, 6, 0 } },
        { 62, { 1, 2, 3, 4, 0, 0, 0 } },
        { 210, { 1, 3, 4, 5, 2, 0, 0 } },
        { 16, { 1, 2, 4, 0, 3, 5, 0 } },
        { 0, { 1, 2, 3, 0, 0, 0, 0 } },
        { 15, { 1, 2, 3, 0, 0, 0, 0 } },
        { 220, { 1, 2, 3, 0, 0, 0, 0 } },
        { 3, {} },
        { 19, {} },
        { 61, {} },
        { 203, {} },
        { 221, {} },
        { 100000, {} },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        const uint8_t* row = OnBStorageRoadNameCache::GetRouteNumberTypePriorities(c.country);
        if (c.priorities.empty()) {
            EXPECT_EQ(row, nullptr) << c.country;
            EXPECT_EQ(recorder.Count(), 1u) << c.country;
            continue;
        }
        // Must be an ASSERT, because the next check reads through the pointer.
        ASSERT_NE(row, nullptr) << c.country;
        EXPECT_EQ(std::vector<uint8_t>(row, row + OnBStorageRoadNameCache::kRouteNumberTypeCount), c.priorities)
            << c.country;
        EXPECT_EQ(recorder.Count(), 0u) << c.country;
    }
}

TEST(IntPoint, FromAPolygonPointWithoutItsFlag)
{
    WkPolygonPoint point;
    point.SetX(-5);
    point.SetY(7);
    // The flag bit is cleared in the negative x and set in the positive y, and the conversion must
    // still give -5 and 7.
    point.m_x &= ~WkPolygonPoint::kFlagBit; // a flagged negative coordinate
    point.m_y |= WkPolygonPoint::kFlagBit;
    EXPECT_EQ(IntPoint(point), IntPoint(-5, 7));
    // A point differing only in y must compare unequal, so the check above cannot pass on x alone.
    EXPECT_NE(IntPoint(point), IntPoint(-5, 8));
}

} // namespace on_bpoiid_test
