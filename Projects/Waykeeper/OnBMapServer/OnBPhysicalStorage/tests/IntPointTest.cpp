/*
 * Checks that points sort by Y first and by X within equal Y, with the comparison operators in
 * step.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/IntPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace int_point_test {

TEST(IntPoint, OrdersByYThenX)
{
    std::vector<IntPoint> pts { { 5, 2 }, { -3, 2 }, { 9, -1 }, { 0, 7 }, { -3, 2 } };
    std::sort(pts.begin(), pts.end());
    const std::vector<IntPoint> expected { { 9, -1 }, { -3, 2 }, { -3, 2 }, { 5, 2 }, { 0, 7 } };
    EXPECT_EQ(pts, expected);
    EXPECT_TRUE(IntPoint(1, 1) <= IntPoint(1, 1));
    EXPECT_FALSE(IntPoint(2, 1) < IntPoint(1, 1));
    // Y decides alone here: 1 is above 0, so X being 2 against 100 plays no part.
    EXPECT_TRUE(IntPoint(2, 1) > IntPoint(100, 0));
    EXPECT_EQ(IntPoint(), IntPoint(0, 0));
}

} // namespace int_point_test
