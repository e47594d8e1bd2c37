#include "engine3d/core/ElevationModel.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 grid over (0, 0)-(200, 100): heights rise by 1 per map unit in x and by 1000 from the lower
// row to the upper one.
ElevationModel& slopedModel(ElevationModel& model)
{
    EXPECT_TRUE(model.setSamples(BBox2D(P2D(0, 0), P2D(200, 100)), 3, 2, {0, 100, 200, 1000, 1100, 1200}));
    return model;
}

TEST(ElevationModel, HeightsAreBilinearBetweenTheSamples)
{
    ElevationModel model;
    slopedModel(model);
    struct Case {
        double x, y, height;
    };
    const Case cases[] = {
        {0, 0, 0},          {200, 0, 200},    {0, 100, 1000},  {200, 100, 1200}, // corners
        {100, 0, 100},      {50, 0, 50},      {150, 100, 1150},                    // along the rows
        {0, 50, 500},       {100, 25, 350},   {175, 75, 925},                      // inside
        {-0.0000005, 0, 0},                                                          // in the 1e-6 band
    };
    for (const Case& c : cases)
        EXPECT_NEAR(model.heightAt(c.x, c.y), c.height, 1e-9) << c.x << ", " << c.y;
}

TEST(ElevationModel, OutsideTheAreaAndWithoutSamplesTheHeightIsZero)
{
    ElevationModel model;
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.heightAt(10, 10), 0.0);
    slopedModel(model);
    for (const P2D& p : {P2D(-1, 50), P2D(201, 50), P2D(100, -0.01), P2D(100, 100.01)})
        EXPECT_EQ(model.heightAt(p.x, p.y), 0.0) << p.x << ", " << p.y;
    model.clear();
    EXPECT_EQ(model.heightAt(100, 50), 0.0);
}

TEST(ElevationModel, GridsThatDoNotFitTheirAreaAreRefused)
{
    ElevationModel model;
    slopedModel(model);
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(0, 0), P2D(10, 10)), 2, 2, {1, 2, 3}));
    EXPECT_TRUE(model.isEmpty()) << "a refused grid leaves no stale samples";
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(5, 0), P2D(5, 10)), 2, 2, {1, 2, 3, 4}));
    EXPECT_FALSE(model.setSamples(BBox2D(), 1, 1, {7}));
    EXPECT_FALSE(model.setSamples(BBox2D(P2D(0, 0), P2D(1, 1)), 0, 3, {}));

    // One sample covers its whole area, also when that area is a single point.
    ASSERT_TRUE(model.setSamples(BBox2D(P2D(5, 5), P2D(5, 5)), 1, 1, {42}));
    EXPECT_EQ(model.heightAt(5, 5), 42.0);
    ASSERT_TRUE(model.setSamples(BBox2D(P2D(0, 0), P2D(10, 10)), 1, 1, {42}));
    EXPECT_EQ(model.heightAt(3, 7), 42.0);
}

TEST(ElevationModel, TheProcessWideModelIsOne)
{
    EXPECT_EQ(ElevationModel::instance(), ElevationModel::instance());
}

} // namespace
