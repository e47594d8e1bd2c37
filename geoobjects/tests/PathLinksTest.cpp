/*
 * Checks how path points stay tied to a point object, and how a path keeps routing data and its
 * profile marker. A link has two sides: the path point stores the id of the point object, and the
 * point object keeps a set of path ids, which registerLinks fills. Moving the point object uses
 * that set to move the linked points, and deleting it clears their link ids. The routing and
 * profile tests need no object list and use paths on the stack.
 */
#include "GeoTestSupport.h"

#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

namespace {

class PathLinksTest : public GeoFixture {
protected:
    // A path in the object list whose point 1 of three is linked to the point object.
    Path* linkedPath(const POI& poi, ObjectContainer* parent = nullptr)
    {
        // The path joins the list, or the given container, before its links are registered, and
        // the points must exist by then, as registerLinks works from their link ids.
        auto* path = new Path(Path::lineType);
        manager->addObject(path, parent);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            p.setPosition(at(100.0 * i, 0));
            if (i == 1)
                p.setLinkID(poi.id.toUInt64());
            path->appendPoint(p, false);
        }
        path->registerLinks();
        return path;
    }
    POI* addPoi()
    {
        auto* poi = new POI(1, 1);
        manager->addObject(poi);
        // The same place as point 1 of linkedPath, so a fresh link starts without an offset.
        poi->setMapPosition(at(100, 0));
        return poi;
    }
};

TEST_F(PathLinksTest, LinkedPathPointsFollowTheirPointObject)
{
    POI* poi = addPoi();
    auto* container = new ObjectContainer;
    manager->addObject(container);
    Path* top = linkedPath(*poi);
    Path* inner = linkedPath(*poi, container);
    EXPECT_EQ(poi->linkedIds().size(), 2u);
    // Returns the number of linked points. The list has its own numbering: entry 0 is path point
    // 1, and a place beyond its end gives index -1 or an empty id.
    EXPECT_EQ(top->updateLinkedPointList(), 1);
    EXPECT_EQ(top->linkedPointIndex(0), 1);
    EXPECT_EQ(top->linkedPointIndex(1), -1);
    EXPECT_EQ(top->linkedPointId(0), poi->id);
    EXPECT_EQ(top->linkedPointId(5), KtGUID());

    struct Move {
        double dx;
        bool follows;
    };
    // The limit for following lies between these two distances; a smaller shift of the point
    // object leaves the paths untouched.
    const Move moves[] = { { 0.005, false }, { 0.02, true } };
    for (const Move& m : moves) {
        const P2D before = top->pointPosition(1);
        poi->setMapPosition(P2D(poi->mapPosition().x + m.dx, poi->mapPosition().y));
        EXPECT_EQ(top->pointPosition(1) != before, m.follows) << m.dx;
        EXPECT_EQ(inner->pointPosition(1) != before, m.follows) << "paths inside containers follow too";
    }
    // The point takes over the full position, not the last step: the skipped 0.005 is made up
    // along with the 0.02.
    EXPECT_NEAR(top->pointPosition(1).x, poi->mapPosition().x, 1e-9);
    EXPECT_EQ(top->pointPosition(0), at(0, 0)) << "unlinked points stay";

    // The scene setter moves them even without a change.
    top->movePoint(1, at(999, 999));
    poi->setLocalPosition(poi->localPosition());
    EXPECT_NEAR(top->pointPosition(1).y, poi->mapPosition().y, 1e-3);
}

TEST_F(PathLinksTest, StaleLinksAreDroppedOnlyForPathsThatExistWithoutThem)
{
    POI* poi = addPoi();
    Path* unlinkedPath = new Path(Path::lineType);
    manager->addObject(unlinkedPath);
    Path* linked = linkedPath(*poi);
    const KtGUID gone(77, 88);
    poi->addLinkedId(gone);
    poi->addLinkedId(unlinkedPath->id);
    poi->addLinkedId(KtGUID());
    // The three ids are the linked path's own, the one that finds nothing and the path without a
    // link; the last call added nothing.
    ASSERT_EQ(poi->linkedIds().size(), 3u) << "a zero id is never added";
    poi->updateLinkedPaths(true);
    EXPECT_EQ(poi->linkedIds().count(gone.toUInt64()), 1u) << "an id that finds nothing stays";
    // This path was found but has no point linked to the object, so its id is dropped. An id
    // without a path cannot be checked that way and is kept.
    EXPECT_EQ(poi->linkedIds().count(unlinkedPath->id.toUInt64()), 0u);
    EXPECT_EQ(poi->linkedIds().count(linked->id.toUInt64()), 1u);
    poi->removeLinkedId(linked->id);
    EXPECT_EQ(poi->linkedIds().count(linked->id.toUInt64()), 0u);
}

TEST_F(PathLinksTest, DeletingThePointObjectUnlinksItsPathPoints)
{
    POI* poi = addPoi();
    Path* path = linkedPath(*poi);
    ASSERT_TRUE(path->pointAt(1)->isLinked());
    // Cleared first, so the flag checked at the end can only come from the deletion.
    path->setModified(false);
    // takeObject hands the object to the caller, who must delete it; the path stays in the list.
    delete manager->takeObject(poi);
    EXPECT_FALSE(path->pointAt(1)->isLinked());
    EXPECT_EQ(path->pointAt(1)->linkID(), 0u);
    EXPECT_TRUE(path->isModified());
}

TEST_F(PathLinksTest, RoutingParametersAreKeyedAndRoutingPointsHandOutTheirNamesOnce)
{
    Path route(Path::routingType);
    route.setRoutingParameter("VEHICLE", 1);
    route.setRoutingParameter("AVOID", 4);
    // Setting a key again replaces its value in place: the count stays 2 and entry 0 goes from 1
    // to 2.
    route.setRoutingParameter("VEHICLE", 2);
    ASSERT_EQ(route.routingParameterCount(), 2);
    QString key;
    int value = 0;
    ASSERT_TRUE(route.routingParameter(0, key, value));
    EXPECT_EQ(key, "VEHICLE");
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(route.routingParameter(2, key, value));
    EXPECT_FALSE(route.routingParameter(-1, key, value));

    for (const char* name : { "Start", "Über Süd", "Ziel" }) {
        RoutingPathPoint p;
        p.setName(QString::fromUtf8(name));
        // Flags every point but the first. The name becomes a std::string because comparing two
        // char pointers would compare addresses, not text.
        p.setHit(std::string(name) != "Start");
        route.addRoutingPoint(p);
    }
    QString name;
    // Each call returns the first flagged name in path order and clears its flag. "Start" is
    // passed over, and the third call finds nothing left.
    ASSERT_TRUE(route.takeFlaggedRoutingPointName(name));
    EXPECT_EQ(name, QString::fromUtf8("Über Süd"));
    ASSERT_TRUE(route.takeFlaggedRoutingPointName(name));
    EXPECT_EQ(name, "Ziel");
    EXPECT_FALSE(route.takeFlaggedRoutingPointName(name));
    route.clearRoutingPoints();
    route.clearRoutingParameters();
    EXPECT_EQ(route.routingPointCount(), 0);
    EXPECT_EQ(route.routingParameterCount(), 0);
}

TEST_F(PathLinksTest, RoutingPointsStoreGeographicPositions)
{
    RoutingPathPoint p;
    EXPECT_TRUE(p.name().isEmpty());
    EXPECT_EQ(p.pathIndex(), 0);
    EXPECT_FALSE(p.isNameByUser());
    // Both setters take map coordinates, while position and userPosition return geographic ones.
    // The two positions are stored apart, so the second call does not change the first.
    p.setMapPosition(at(250, -250));
    p.setUserMapPosition(at(0, 0));
    const P2D geo = CoordManager::instance()->mapToGeo(at(250, -250));
    EXPECT_NEAR(p.position().x, geo.x, 1e-12);
    EXPECT_NEAR(p.position().y, geo.y, 1e-12);
    EXPECT_NEAR(p.userPosition().x, CoordManager::instance()->mapToGeo(at(0, 0)).x, 1e-12);
}

TEST_F(PathLinksTest, TheProfileMarkerMarksTheDisplayListsStale)
{
    Path path(Path::lineType);
    path.setDisplayListsStale(false);
    path.setProfileMarkerPosition(at(1, 2));
    EXPECT_TRUE(path.displayListsStale());
    // Reset before each setter, so every check proves that this one setter marks the lists, not an
    // earlier one.
    path.setDisplayListsStale(false);
    path.setProfileMarkerVisible(true);
    EXPECT_TRUE(path.isProfileMarkerVisible());
    EXPECT_TRUE(path.displayListsStale());
    EXPECT_EQ(path.profileMarkerPosition(), at(1, 2));

    // The profile window's names of the setters do the same.
    path.setDisplayListsStale(false);
    // Read back through profileMarkerPosition, which shows that both names work on the same
    // marker.
    path.setProfileMarkPoint(at(3, 4));
    EXPECT_TRUE(path.displayListsStale());
    EXPECT_EQ(path.profileMarkerPosition(), at(3, 4));
    path.setDisplayListsStale(false);
    path.setProfileMarkVisible(false);
    EXPECT_FALSE(path.isProfileMarkerVisible());
    EXPECT_TRUE(path.displayListsStale());
}

} // namespace
