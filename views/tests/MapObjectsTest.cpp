// Selecting by rectangle, spreading overlapping point objects and fading those drawn above a
// selected one, on objects whose sign boxes the tests set (they are in no scene, so nothing redraws
// them).
#include "views/MapObjects.h"
#include "geometry/base/FreePlace.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace map_objects_test {

namespace {

class MapObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager2D(nullptr);
        manager->setDisplayOffsetsActive(false);
        manager->setFadingCount(0);
        manager->setRedraw2D(false);
    }
    void TearDown() override { manager->clear(); }

    // A marker at the map position whose sign box is the square of the half size around it.
    POI* marker(double x, double y, double half)
    {
        auto* point = new POI(2, POI::noDrawType3D);
        point->setMapPosition(P2D(x, y));
        point->poiDrawable2D()->setSignBox(BBox2D(P2D(x - half, y - half), P2D(x + half, y + half)));
        manager->addObject(point);
        return point;
    }
    Path* line(const std::vector<P2D>& points)
    {
        auto* path = new Path(5);
        for (const P2D& p : points) {
            PathPoint point;
            point.setPosition(p);
            path->appendPoint(point, false);
        }
        manager->addObject(path);
        return path;
    }
    static bool fading(POI* point) { return point->poiDrawable2D()->isFadingOut(); }

    GeoObjectManager* manager = nullptr;
};

TEST_F(MapObjectsTest, TheRectangleSelectsPointsInsideAndLinesThatCrossIt)
{
    POI* inside = marker(50, 50, 5);
    POI* onEdge = marker(100, 20, 5);
    POI* outside = marker(150, 50, 5);
    Path* crossing = line({ P2D(-50, 80), P2D(200, 80) });
    Path* away = line({ P2D(-50, 300), P2D(200, 300) });
    auto* folder = new ObjectContainer;
    manager->addObject(folder);
    POI* nested = new POI(2, POI::noDrawType3D);
    nested->setMapPosition(P2D(10, 10));
    manager->addObject(nested, folder);
    outside->setSelected(true);

    EXPECT_TRUE(selectObjectsInBox(BBox2D(P2D(100, 100), P2D(0, 0))));
    EXPECT_TRUE(inside->isSelected());
    EXPECT_TRUE(onEdge->isSelected()) << "the edge belongs to the box";
    EXPECT_TRUE(outside->isSelected()) << "a selection stays";
    EXPECT_TRUE(crossing->isSelected());
    EXPECT_FALSE(away->isSelected());
    EXPECT_TRUE(nested->isSelected()) << "objects in containers count";
    EXPECT_FALSE(folder->isSelected()) << "containers are skipped";

    manager->setAllSelected(false);
    EXPECT_FALSE(selectObjectsInBox(BBox2D(P2D(1000, 1000), P2D(1100, 1100))));
}

TEST_F(MapObjectsTest, QueriesFollowTheObjectsAfterTheyWereAsked)
{
    // Each query comes after one that found the objects where they were before the change.
    POI* point = marker(50, 50, 5);
    POI* above = marker(400, 400, 5);
    Path* path = line({ P2D(-50, 80), P2D(200, 80) });
    const BBox2D oldPlace(P2D(40, 40), P2D(60, 60));
    const BBox2D newPlace(P2D(290, 290), P2D(310, 310));
    EXPECT_TRUE(selectObjectsInBox(oldPlace));
    manager->setAllSelected(false);

    point->setMapPosition(P2D(300, 300));
    EXPECT_FALSE(selectObjectsInBox(oldPlace)) << "the moved point is no longer there";
    EXPECT_TRUE(selectObjectsInBox(newPlace));
    EXPECT_TRUE(point->isSelected());
    manager->setAllSelected(false);

    path->pointAt(1)->setPosition(P2D(200, 500));
    EXPECT_TRUE(selectObjectsInBox(BBox2D(P2D(70, 290), P2D(90, 310)))) << "the line runs there now";
    EXPECT_TRUE(path->isSelected());
    manager->setAllSelected(false);

    // A sign drawn over another one: the one above fades once its box moved there.
    point->poiDrawable2D()->setSignBox(BBox2D(P2D(295, 295), P2D(305, 305)));
    manager->allObjects();
    point->setSelected(true);
    markCoveringObjects(true, {}, false);
    EXPECT_FALSE(fading(above));
    clearCoveringMarks();
    above->poiDrawable2D()->setSignBox(BBox2D(P2D(300, 300), P2D(310, 310)));
    markCoveringObjects(true, {}, false);
    EXPECT_TRUE(fading(above));
    clearCoveringMarks();
    manager->setAllSelected(false);

    delete manager->takeObject(point);
    EXPECT_FALSE(selectObjectsInBox(newPlace)) << "a deleted point is gone";
}

TEST_F(MapObjectsTest, SpreadingPlacesTheSmallestFirstAndACollapseSelectsOnlyAFullySpreadObject)
{
    POI* large = marker(0, 0, 15);
    POI* small = marker(1, 1, 5);
    POI* middle = marker(2, 0, 10);
    Path* path = line({ P2D(-100, 0), P2D(100, 0) });
    const P2D click(0, 0);
    BBox2D area;
    ASSERT_EQ(spreadPointObjects({ large, path, small, middle }, click, area), 3);

    // The expected places, smallest first: the first one's half size around the click stays free.
    const BBox2D start(P2D(-5, -5), P2D(5, 5));
    std::vector<BBox2D> placed;
    for (POI* point : { small, middle, large }) {
        const BBox2D box = point->poiDrawable2D()->signBox();
        const V2D offset = findFreePlace(box, click, &start, placed, 0);
        ASSERT_NE(point->displayOffset(), nullptr);
        EXPECT_EQ(*point->displayOffset(), offset);
        placed.push_back(BBox2D(box.min + offset, box.max + offset));
        EXPECT_FLOAT_EQ(point->displayOffsetFade(), 0.1f);
        EXPECT_TRUE(point->isDisplayOffsetShown());
        EXPECT_TRUE(area.contains(placed.back().min) && area.contains(placed.back().max));
    }
    EXPECT_TRUE(area.contains(P2D(-5, -5)) && area.contains(P2D(5, 5)));
    EXPECT_TRUE(manager->displayOffsetsActive());
    EXPECT_EQ(manager->fadingCount(), 3);
    EXPECT_TRUE(manager->needsRedraw2D());

    // The small one drawn at its spread place, but its factor still below 1: no selection.
    const V2D smallOffset = *small->displayOffset();
    const P2D smallPlace = P2D(1, 1) + smallOffset;
    small->poiDrawable2D()->setSignBox(BBox2D(smallPlace + V2D(-5, -5), smallPlace + V2D(5, 5)));
    large->setSelected(true);
    EXPECT_EQ(collapseSpreadObjects(smallPlace), nullptr);
    EXPECT_FALSE(large->isSelected()) << "a collapse deselects everything";
    for (POI* point : { small, middle, large })
        EXPECT_FALSE(point->isDisplayOffsetShown());
    EXPECT_TRUE(manager->displayOffsetsActive()) << "they move back over the next paints";

    // Spread again and let the paints bring the factors to 1 (0.1, 0.3, ... 0.9, 1).
    spreadPointObjects({ large, small, middle }, click, area);
    V2D applied;
    for (int paint = 0; paint < 5; ++paint)
        for (POI* point : { small, middle, large })
            point->advanceDisplayOffset(applied);
    EXPECT_FLOAT_EQ(small->displayOffsetFade(), 1.0f);
    EXPECT_EQ(collapseSpreadObjects(smallPlace), small);
}

TEST_F(MapObjectsTest, PointsDrawnAboveASelectedObjectFadeWhileTheyCoverIt)
{
    // The draw priorities follow the list: below 1, reference 2, cover 3, away 4, aboveSelected 5.
    POI* below = marker(5, 5, 10);
    POI* reference = marker(0, 0, 10);
    POI* cover = marker(4, 4, 10);
    POI* away = marker(500, 0, 10);
    POI* aboveSelected = marker(3, 0, 10);
    reference->setSelected(true);
    aboveSelected->setSelected(true);

    // While dragging every point object of the project counts.
    const std::vector<KtGeoObject*> none;
    EXPECT_TRUE(markCoveringObjects(true, none, false));
    EXPECT_TRUE(fading(cover));
    EXPECT_TRUE(fading(aboveSelected)) << "above the first selected one";
    EXPECT_FALSE(fading(away)) << "it does not cover the reference";
    EXPECT_FALSE(fading(below)) << "drawn below";
    EXPECT_FALSE(fading(reference));
    clearCoveringMarks();
    EXPECT_FALSE(fading(cover));

    // On hover only the unselected candidates under the mouse, and only with an object there.
    EXPECT_TRUE(markCoveringObjects(false, { cover, aboveSelected }, true));
    EXPECT_TRUE(fading(cover));
    EXPECT_FALSE(fading(aboveSelected)) << "selected candidates stay";
    clearCoveringMarks();
    markCoveringObjects(false, { cover }, false);
    EXPECT_FALSE(fading(cover));

    // A selected line fades the point objects above it that it crosses.
    manager->setAllSelected(false);
    Path* path = line({ P2D(-1000, 1000), P2D(1000, 1000) });
    POI* onLine = marker(0, 1000, 10);
    POI* offLine = marker(0, 1100, 10);
    path->setSelected(true);
    EXPECT_TRUE(markCoveringObjects(false, none, false));
    EXPECT_TRUE(fading(onLine));
    EXPECT_FALSE(fading(offLine));
    EXPECT_FALSE(fading(reference)) << "drawn below the line";

    manager->setAllSelected(false);
    clearCoveringMarks();
    EXPECT_FALSE(markCoveringObjects(true, none, false)) << "nothing selected, nothing fades";
}

} // namespace

} // namespace map_objects_test
