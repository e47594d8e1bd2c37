/*
 * Checks Path, its points and its two drawables with the manager, views and helpers that the
 * GeoFixture base brings along. Two builders make the lines, either with deferred appends and one
 * updateGeometry at the end or with appends that update at once, and the tests read back lengths,
 * bridge heights, selection, hit tests and segment state. Objects given to the manager show up in
 * both views, while paths held by a unique_ptr or on the stack stay outside the object tree. Spies
 * on the manager count the signals, which also come for paths it does not hold. Segment state 1
 * means a current index; an append makes it stale and updatePaths builds it again.
 */
#include "GeoTestSupport.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadtree.h"
#include "testsupport/CpuTime.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

class PathTest : public GeoFixture {
protected:
    // A point at a map position relative to the scene origin.
    static PathPoint point(double dx, double dy)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        return p;
    }
    // A line through the given offsets, not in the object list.
    static std::unique_ptr<Path> line(
        std::initializer_list<std::pair<double, double>> offsets, int type = Path::lineType)
    {
        // The caller owns the path, as no container takes it over. It dies with the test body,
        // while the fixture's views live on.
        auto path = std::make_unique<Path>(type);
        for (const auto& o : offsets)
            path->appendPoint(point(o.first, o.second), true);
        // The appends above were deferred (second argument true), which leaves work such as the
        // bridge heights undone. This one update does it for all points together.
        path->updateGeometry(false);
        return path;
    }
    // A line of n points eastwards across the terrain of the bridge test, with bridge sections of every
    // kind in a repeating pattern (runs closed by an end, runs meeting at a joint, a start left open by
    // the next start), built point by point as the editors do or at once as the importers do (with the
    // importers' final update unless told otherwise).
    static std::unique_ptr<Path> bridgedLine(int n, bool pointByPoint, bool update = true)
    {
        // Entries 0 to 3 and 3 to 5 are two runs that share the joint at 3. The start at 7 is
        // followed by a plain point and then by the next start at 9, and 9 to 10 is a closed run
        // without inner points. After 13 entries the pattern begins again.
        static const int pattern[] = { PathPoint::BridgeStart, PathPoint::BridgeInner, PathPoint::BridgeInner,
            PathPoint::BridgeJoint, PathPoint::BridgeInner, PathPoint::BridgeEnd, PathPoint::NoBridge,
            PathPoint::BridgeStart, PathPoint::NoBridge, PathPoint::BridgeStart, PathPoint::BridgeEnd,
            PathPoint::NoBridge, PathPoint::NoBridge };
        auto path = std::make_unique<Path>(Path::lineType);
        for (int i = 0; i < n; ++i) {
            PathPoint p;
            // 1800.0 keeps the division in floating point. x runs from -900 to below 900, inside
            // the terrain of -1000 to 1000 that the growth test sets, and y steps through 0, 5 and
            // 10, so the line is not straight.
            p.setPosition(at(-900 + 1800.0 * i / n, 5 * (i % 3)));
            p.setBridgeMode(pattern[i % std::size(pattern)]);
            path->appendPoint(p, !pointByPoint);
        }
        // With update false the deferred appends stay unfinished; the mixed line in the growth
        // test starts from that state.
        if (!pointByPoint && update)
            path->updateGeometry(false);
        return path;
    }
};

TEST_F(PathTest, DrawTypesNameThePathAndTakeTheSettingsOfTheirKind)
{
    ConfigManager* config = ConfigManager::instance();
    config->setColorValue("AREACOLOR", RGBAColor(0.1f, 0.2f, 0.3f));
    config->setValue("AREAALPHA", 0.25);
    config->setValue("AREAPOINTSIZE", 3.0);
    // This colour reaches the points of a routing path, read below as grey, and not its line,
    // which stays white in the table.
    config->setColorValue("ROUTINGPATHCOLOR2", RGBAColor(0.5f, 0.5f, 0.5f));
    struct Case {
        int type;
        const char* name;
        RGBAColor pathColor;
        double alpha;
    };
    // A number outside the known types does not fail: type 8 is kept as given and gets a name of
    // its own with white and full opacity.
    const Case cases[] = {
        { Path::lineType, "Linie", RGBAColor(1, 0, 0), 1.0 },
        { Path::areaType, "Fläche", RGBAColor(0.1f, 0.2f, 0.3f), 0.25 },
        { Path::routingType, "Routing", RGBAColor(1, 1, 1), 1.0 },
        { 8, "undefiniert", RGBAColor(1, 1, 1), 1.0 }, // the 2D drawable's own colour
    };
    for (const Case& c : cases) {
        Path path(c.type);
        EXPECT_EQ(path.name(), QString::fromUtf8(c.name)) << c.type;
        EXPECT_EQ(path.drawType(), c.type);
        EXPECT_EQ(path.type(), GEO_PATH);
        // Starts false, so the check after the call proves that the getter has set it. Index 0
        // asks the 2D drawable, index 1 the 3D one.
        bool ok = false;
        expectColor(path.pathColor(0, ok), c.pathColor, c.name);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(path.alpha(0, ok), c.alpha, 1e-6) << c.type;
        EXPECT_NEAR(path.alpha(1, ok), c.alpha, 1e-6) << c.type;
    }
    Path area(Path::areaType);
    EXPECT_DOUBLE_EQ(area.widthFactor(), 3.0);
    EXPECT_FLOAT_EQ(static_cast<float>(area.pathDrawable3D()->style().widthFactor()), 3.0f);
    bool ok = false;
    expectColor(Path(Path::routingType).pointColor(1, ok), RGBAColor(0.5f, 0.5f, 0.5f), "routing points");
    Path plain;
    EXPECT_EQ(plain.name(), "Linie");
    expectColor(plain.pathColor(1, ok), RGBAColor(1, 0, 0), "the 3D style's own colour");

    // ConfigManager is one shared instance, so the four keys changed at the top are set once more
    // for whatever runs next in this process.
    config->setColorValue("AREACOLOR", RGBAColor(1, 0, 0));
    config->setValue("AREAALPHA", 0.5);
    config->setValue("AREAPOINTSIZE", 1.0);
    config->setColorValue("ROUTINGPATHCOLOR2", RGBAColor(1, 1, 1));
}

TEST_F(PathTest, StyleSettersReachTheChosenDrawables)
{
    Path path(Path::lineType);
    // Both flags are lowered first, so that the setter below must be what raises them.
    path.setModified(false);
    path.setDisplayListsStale(false);
    path.setPathColor(0, RGBAColor(0, 1, 0));
    bool ok = false;
    expectColor(path.pathColor(0, ok), RGBAColor(0, 1, 0), "2D");
    expectColor(path.pathColor(1, ok), RGBAColor(1, 0, 0), "3D untouched");
    EXPECT_TRUE(path.isModified());
    EXPECT_TRUE(path.displayListsStale());
    path.setDisplayListsStale(false);
    // In a setter, index 2 reaches both drawables: the copy test sets a point colour with 2 and
    // reads it back through 0 and through 1. The getter takes 7 as the 3D drawable.
    path.setMarkingColor(2, RGBAColor(0, 0, 1));
    expectColor(path.markingColor(7, ok), RGBAColor(0, 0, 1), "3D marking");
    EXPECT_FALSE(path.displayListsStale()) << "the marking colour does not touch the display lists";
    path.setAlpha(1, 0.3);
    EXPECT_NEAR(path.alpha(1, ok), 0.3, 1e-6);
    path.setModified(false);
    path.setWidthFactor(2.5);
    EXPECT_FALSE(path.isModified()) << "the width factor does not mark the path";
    EXPECT_DOUBLE_EQ(path.pathDrawable3D()->style().widthFactor(), 2.5);

    path.setSelected(true);
    EXPECT_TRUE(path.isSelected());
    // isSelected() follows the state of the 2D drawable, so clearing it there alone deselects the
    // path.
    path.pathDrawable2D()->setSelected(false);
    EXPECT_FALSE(path.isSelected());
}

TEST_F(PathTest, PointsFromGpsRecordsAppendInOrder)
{
    GpsTrack track;
    for (int i = 0; i < 5; ++i) {
        // Heights 400 to 404 and times 10:00 to 10:04 are filled in but no pulse, which the three
        // queries further down tell apart.
        GpsTrackPoint p(9.0 + i * 0.001, 48.0, 400 + i);
        p.setTime(QDateTime(QDate(2014, 1, 1), QTime(10, i, 0)));
        track.points.append(p);
    }
    Path path(Path::lineType);
    QSignalSpy changed(manager, &GeoObjectManager::sigPathPointChanged);
    for (int i = 0; i < track.pointCount(); ++i)
        EXPECT_EQ(path.appendPoint(PathPoint(*track.pointAt(i)), false), i);
    EXPECT_EQ(changed.count(), 5);
    // -1 stands for a change that is not tied to one index. Selecting a range sends it too, while
    // selecting one point sends that point's index.
    EXPECT_EQ(changed.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(path.allPointsHaveTime());
    EXPECT_TRUE(path.anyPointHasHeight());
    EXPECT_FALSE(path.anyPointHasPulse());
    EXPECT_EQ(path.pathDrawable2D()->vertices().size(), 5u) << "the 2D drawable sees every point";
    EXPECT_NE(path.segmentState(), 1) << "the segment index is stale after an append";

    // Deferred appends leave the rest to the caller.
    Path quiet(Path::lineType);
    QSignalSpy silent(manager, &GeoObjectManager::sigPathPointChanged);
    // Deferring holds back the signal and the 2D vertices, but the path still counts as modified,
    // so the change is not lost for code that asks isModified().
    quiet.appendPoint(PathPoint(*track.pointAt(0)), true);
    EXPECT_EQ(silent.count(), 0);
    EXPECT_TRUE(quiet.pathDrawable2D()->vertices().empty());
    EXPECT_TRUE(quiet.isModified());

    Path empty;
    EXPECT_TRUE(empty.mapPositions().empty());
    // With no points the condition holds for all of them, so a caller that needs times must check
    // the point count as well.
    EXPECT_TRUE(empty.allPointsHaveTime());
    EXPECT_EQ(empty.pointAt(0), nullptr);
    EXPECT_EQ(empty.pointAt(-1), nullptr);
}

TEST_F(PathTest, LengthsAndAreasAreMeasuredOnTheMapPositions)
{
    // A signed polygon sum changes its sign with the winding, so both directions are tried; area()
    // has to be positive for each.
    for (bool clockwise : { false, true }) {
        auto square = clockwise ? line({ { 0, 0 }, { 0, 1000 }, { 1000, 1000 }, { 1000, 0 } }, Path::areaType)
                                : line({ { 0, 0 }, { 1000, 0 }, { 1000, 1000 }, { 0, 1000 } }, Path::areaType);
        // 1000 by 1000 map units give 1.0, so the area is counted in millions of square map units.
        EXPECT_NEAR(square->area(), 1.0, 1e-6) << clockwise;
        // length() adds the three edges between neighbouring points, 3 x 1000. The closing edge of
        // 1000 goes into perimeter() alone, even for an area.
        EXPECT_NEAR(square->length(), 3000, 1e-3);
        EXPECT_NEAR(square->perimeter(), 4000, 1e-3);
        const BBox2D box = square->boundingBox();
        EXPECT_NEAR(box.getWidth(), 1000, 1e-6);
        EXPECT_EQ(box.min, at(0, 0));
    }
    auto single = line({ { 5, 5 } });
    EXPECT_EQ(single->area(), 0.0);
    EXPECT_EQ(single->perimeter(), 0.0);
    EXPECT_EQ(single->length(), 0.0);

    // The first edge is the long side of a right triangle with sides 300 and 400, so it measures
    // 500. The way then goes 400 down and 300 back to the start.
    auto path = line({ { 0, 0 }, { 300, 400 }, { 300, 0 }, { 0, 0 } });
    EXPECT_NEAR(path->length(), 500 + 400 + 300, 1e-6);
    // Points 1 and 2 bound the edge from (300, 400) to (300, 0), which gives 400. The edges on
    // either side have one selected end and do not count.
    path->selectPointRange(1, 2);
    EXPECT_NEAR(path->selectedLength(), 400, 1e-6) << "only between two selected points";
    // Both lengths in one walk, as each alone gives them, whatever is selected (the current point
    // counts as selected).
    const std::pair<const char*, std::function<void(Path&)>> selections[] = {
        { "range 1-2", [](Path&) {} },
        { "none", [](Path& p) { p.clearPointSelection(); } },
        { "current 0", [](Path& p) { p.selectPoint(0, true); } },
        { "current 3 and point 2",
            [](Path& p) {
                // Toggling adds point 2 beside 3, so the last edge, 300 long, now lies between two
                // selected points.
                p.selectPoint(3, true);
                p.togglePointSelection(2);
            } },
        { "all", [](Path& p) { p.selectAllPoints(); } },
    };
    // The first entry does nothing and relies on the range selected above, so it has to stay
    // first. The same path is used throughout, and each entry starts from the selection the one
    // before it left.
    for (const auto& [name, select] : selections) {
        select(*path);
        // No length is negative, so an output that measureLengths leaves unwritten shows up in the
        // comparison.
        double total = -1, selected = -1;
        path->measureLengths(total, selected);
        // Compared exactly, without a tolerance: the common walk has to sum up to the very same
        // double as the single methods.
        EXPECT_EQ(total, path->length()) << name;
        EXPECT_EQ(selected, path->selectedLength()) << name;
    }
    double total = -1, selected = -1;
    single->measureLengths(total, selected);
    EXPECT_EQ(total + selected, 0.0);
    const std::vector<P2D> positions = path->mapPositions();
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[1], at(300, 400));
}

TEST_F(PathTest, TheNearestPointWinsWithinTheToleranceOfTheView)
{
    auto path = line({ { 0, 0 }, { 100, 0 }, { 200, 0 } });
    view2D.camera().setPosition(P3D(0, 0, 600)); // ten map units per pixel of radius
    // The radius given to pointNear is in pixels and is turned into map units by the view, here 5
    // into 50, so the drawable is put into one for these calls.
    view2D.addDrawable(path->pathDrawable2D());
    EXPECT_EQ(path->pointNear(at(50, 0), 5), 0) << "equal distances: the lower index";
    // At 149 the distances to points 1 and 2 are 49 and 51, so the nearer point wins. At 249 the
    // last point is 49 away, just within the 50.
    EXPECT_EQ(path->pointNear(at(149, 0), 5), 1);
    EXPECT_EQ(path->pointNear(at(249, 0), 5), 2);
    EXPECT_EQ(path->pointNear(at(251, 0), 5), -1) << "51 units are beyond a tolerance of 50";
    EXPECT_EQ(path->pointNear(at(300, 0), 1), -1);
    // The view belongs to the fixture and outlives the path, so the drawable is taken out before
    // the path goes.
    view2D.removeDrawable(path->pathDrawable2D());

    // Works without a view, from the radius remembered in the drawable. Point 1 lies at 100: 119
    // is 19 away and hits, 121 is 21 away and misses, around a limit of 20.
    EXPECT_TRUE(path->isNearPoint(1, at(119, 0))) << "twice the point radius of the last draw";
    EXPECT_FALSE(path->isNearPoint(1, at(121, 0)));
    EXPECT_FALSE(path->isNearPoint(5, at(100, 0)));
    Path empty;
    EXPECT_EQ(empty.pointNear(at(0, 0), 5), -1);
}

TEST_F(PathTest, BridgeSectionsRunStraightBetweenTheTerrainHeightsAtTheirEnds)
{
    // Terrain rising 1 m per map unit eastwards: 100 m at the section's start.
    ASSERT_TRUE(ElevationModel::instance()->setSamples(
        BBox2D(at(-1000, -1000), at(1000, 1000)), 2, 2, { -1000, 1000, -1000, 1000 }));
    // Two samples per row are enough: -1000 on the west edge and 1000 on the east edge, so the
    // interpolated height equals the x offset. Points 2 to 4, selected next, lie at 100, 150 and
    // 200.
    auto path = line({ { -200, 0 }, { -100, 0 }, { 100, 0 }, { 150, 0 }, { 200, 0 }, { 300, 0 } });
    path->selectPointRange(2, 4);
    ASSERT_TRUE(path->markSelectedSection());
    struct Expect {
        int index;
        int mode;
        double height;
    };
    // The first point of the section gets mode 3, the inner one 1 and the last one 4. The ends
    // take their terrain heights 100 and 200, and point 3, halfway along, gets 150.
    const Expect expected[] = { { 2, 3, 100 }, { 3, 1, 150 }, { 4, 4, 200 } };
    for (const Expect& e : expected) {
        EXPECT_EQ(path->pointAt(e.index)->bridgeMode(), e.mode) << e.index;
        ASSERT_TRUE(path->pointAt(e.index)->hasBridgeHeight()) << e.index;
        EXPECT_NEAR(path->pointAt(e.index)->bridgeHeight(), e.height, 1e-6) << e.index;
    }
    EXPECT_FALSE(path->pointAt(1)->hasBridgeHeight());

    // Moving an end point lets the inner points follow on the next geometry update.
    path->movePoint(4, at(300, 0));
    // The section now runs from 100 to 300. Point 3 is 50 of 200 units along it and the height
    // difference is 200, so it gets 100 + 50 = 150.
    EXPECT_NEAR(path->pointAt(3)->bridgeHeight(), 100 + 50.0 / 200 * 200, 1e-6);
    EXPECT_NEAR(path->pointAt(4)->bridgeHeight(), 300, 1e-6);

    // A section without length gives its points the start's height instead of dividing by zero.
    auto still = line({ { 100, 0 }, { 100, 0 }, { 100, 0 } });
    // All three points coincide, so the section is 0 long and a share of the way cannot be
    // computed.
    still->selectAllPoints();
    ASSERT_TRUE(still->markSelectedSection());
    EXPECT_NEAR(still->pointAt(1)->bridgeHeight(), 100, 1e-6);
}

TEST_F(PathTest, ALineBuiltPointByPointGrowsLinearlyWithTheBridgeHeightsOfOneBuiltAtOnce)
{
    ASSERT_TRUE(ElevationModel::instance()->setSamples(
        BBox2D(at(-1000, -1000), at(1000, 1000)), 2, 2, { -1000, 1000, -1000, 1000 }));
    // 2 stops inside the first run, 13 is one full pattern, and 40 ends on index 39, which is a
    // start again that nothing closes.
    for (int n : { 2, 13, 40, 2000 }) {
        SCOPED_TRACE(n);
        const auto built = bridgedLine(n, true);
        const auto atOnce = bridgedLine(n, false);
        // An assertion, because the loop below dereferences pointAt(i), which is null outside the
        // path.
        ASSERT_EQ(built->pointCount(), n);
        EXPECT_EQ(built->pathDrawable2D()->vertices().size(), static_cast<std::size_t>(n));
        int sections = 0;
        for (int i = 0; i < n; ++i) {
            const PathPoint* a = built->pointAt(i);
            const PathPoint* b = atOnce->pointAt(i);
            // The drawable's list holds pointers to the path's own points, so identity is compared
            // here and not just the position.
            EXPECT_EQ(built->pathDrawable2D()->vertices()[static_cast<std::size_t>(i)], a) << i;
            ASSERT_EQ(a->hasBridgeHeight(), b->hasBridgeHeight()) << i;
            if (a->hasBridgeHeight()) {
                EXPECT_DOUBLE_EQ(a->bridgeHeight(), b->bridgeHeight()) << i;
                ++sections;
            }
        }
        // With n = 2 there is a start and an inner point but no end, so no height may appear. From
        // 13 on, runs such as 0 to 3 and 9 to 10 are closed.
        EXPECT_EQ(sections > 0, n > 2) << "the pattern holds computed sections";
    }

    // Points added without the update and then one with it: every section comes out computed.
    auto mixed = bridgedLine(12, false, false);
    auto expected = bridgedLine(12, false, false);
    PathPoint last;
    last.setPosition(at(500, 0));
    last.setBridgeMode(PathPoint::BridgeEnd);
    mixed->appendPoint(last, false);
    expected->appendPoint(last, true);
    // The reference: everything deferred, then one full update.
    expected->updateGeometry(false);
    for (int i = 0; i < 13; ++i) {
        ASSERT_EQ(mixed->pointAt(i)->hasBridgeHeight(), expected->pointAt(i)->hasBridgeHeight()) << i;
        if (mixed->pointAt(i)->hasBridgeHeight()) {
            EXPECT_DOUBLE_EQ(mixed->pointAt(i)->bridgeHeight(), expected->pointAt(i)->bridgeHeight()) << i;
        }
    }
    EXPECT_EQ(mixed->pathDrawable2D()->vertices().size(), 13u);

    // Appending walked every point before (the bridge sections and the 2D drawable's list): 10^5
    // points took about 24 s. The thread's processor time, the best of three tries of the smaller
    // line, the larger tried again before it counts as too slow.
    const auto seconds = [](int n, int tries) {
        double best = 1e9;
        for (int t = 0; t < tries; ++t) {
            const double start = cputime::threadSeconds();
            const auto path = bridgedLine(n, true);
            // The time is read while the path still exists, so freeing its points is not part of
            // the figure. The minimum drops tries that were disturbed.
            best = std::min(best, cputime::threadSeconds() - start);
        }
        return best;
    };
    const double small = seconds(2000, 3);
    double large = seconds(8000, 1);
    // Four times the points cost about 4 times as much if an append has a constant price, and
    // about 16 times if it walks the whole line. The limit of 8 lies between the two, with room
    // for noise on either side.
    if (large > 8 * small)
        large = std::min(large, seconds(8000, 2));
    EXPECT_LE(large, 8 * small) << "2000 points: " << small << " s, 8000 points: " << large << " s";
}

TEST_F(PathTest, SelectionKeepsACurrentPointAndCountsWhileModified)
{
    auto path = line({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } });
    QSignalSpy changed(manager, &GeoObjectManager::sigPathPointChanged);
    path->selectPoint(2, true);
    EXPECT_EQ(path->currentPointIndex(), 2);
    EXPECT_EQ(changed.last().at(0).toInt(), 2);
    // Toggling a point on also makes it current, while 2 stays selected. Toggling 4 off again
    // therefore leaves 2 to take over.
    path->togglePointSelection(4);
    EXPECT_EQ(path->currentPointIndex(), 4);
    path->togglePointSelection(4);
    EXPECT_EQ(path->currentPointIndex(), 2) << "the first point still selected becomes current";
    EXPECT_EQ(path->selectedPointCount(), 1);
    // The bounds may come in either order: 3 and 1 select the points 1, 2 and 3, and the first
    // argument becomes the current point.
    path->selectPointRange(3, 1);
    EXPECT_EQ(path->currentPointIndex(), 3);
    EXPECT_EQ(changed.last().at(0).toInt(), -1);
    EXPECT_EQ(path->selectedPointCount(), 3);
    // With the flag lowered, the clearing below does not reach the count: no point is current any
    // more, yet the old 3 is still returned. Code that reads the count must know this.
    path->setModified(false);
    path->clearPointSelection();
    EXPECT_EQ(path->currentPointIndex(), -1);
    EXPECT_EQ(path->selectedPointCount(), 3) << "counted only while the path is modified";
    path->selectAllPoints();
    EXPECT_EQ(path->selectedPointCount(), 5);
    EXPECT_EQ(path->currentPointIndex(), 0);
    // An index beyond the last point selects nothing and leaves the path without a current point.
    path->selectPoint(9, true);
    EXPECT_EQ(path->currentPointIndex(), -1);
    EXPECT_FALSE(path->isPointSelected(9));
    path->togglePointSelection(-3); // nothing
}

TEST_F(PathTest, CopiesAndClonesTakeThePointsAndLookButNotTheScene)
{
    FlatTerrain terrain;
    manager->setTerrainMediator(&terrain);
    auto* path = new Path(Path::routingType);
    manager->addObject(path);
    for (int i = 0; i < 4; ++i)
        path->appendPoint(point(10.0 * i, 0), false);
    path->setPointColor(2, RGBAColor(0.2f, 0.2f, 0.2f));
    path->setWidthFactor(1.75);
    path->setRoutingParameter("MODE", 3);
    RoutingPathPoint via;
    via.setName("Über");
    path->addRoutingPoint(via);
    EXPECT_EQ(path->quadtree()->maxLevel(), 7) << "one level deeper than the terrain";
    EXPECT_EQ(path->quadtree()->box().min, P2D(-4000, -3000));

    // clone() returns a base class pointer, hence the cast. The new object is in no tree, so the
    // unique_ptr takes it over.
    std::unique_ptr<Path> copy(static_cast<Path*>(path->clone()));
    EXPECT_NE(copy->id, path->id);
    EXPECT_EQ(copy->pointCount(), 4);
    EXPECT_EQ(copy->pointAt(3)->position(), path->pointAt(3)->position());
    // Same position but separate point objects, so that editing the copy leaves the source as it
    // is.
    EXPECT_NE(copy->pointAt(3), path->pointAt(3));
    bool ok = false;
    expectColor(copy->pointColor(0, ok), RGBAColor(0.2f, 0.2f, 0.2f), "2D");
    expectColor(copy->pointColor(1, ok), RGBAColor(0.2f, 0.2f, 0.2f), "3D");
    EXPECT_DOUBLE_EQ(copy->widthFactor(), 1.75);
    EXPECT_EQ(copy->routingParameterCount(), 1);
    ASSERT_EQ(copy->routingPointCount(), 1);
    EXPECT_EQ(copy->routingPoint(0).name(), QString::fromUtf8("Über"));
    // The copy's drawables must refer to the copy. With the source's pointer they would draw the
    // wrong path, and the pointer would dangle once the source is deleted.
    EXPECT_EQ(copy->pathDrawable2D()->path(), copy.get());
    EXPECT_EQ(copy->pathDrawable3D()->path(), copy.get());
    EXPECT_EQ(copy->pathDrawable2D()->vertices().size(), 4u);
    EXPECT_EQ(copy->drawable2D()->displayManager(), nullptr);
    EXPECT_EQ(copy->quadtree()->maxLevel(), 7);

    Path part;
    // The end is cut to the last index: 2 to 99 becomes 2 to 3, which gives two points. A range
    // wholly below 0, as in the next copy, gives none.
    part.copyFrom(*path, 2, 99);
    EXPECT_EQ(part.pointCount(), 2);
    EXPECT_EQ(part.pointAt(0)->position(), path->pointAt(2)->position());
    Path none;
    none.copyFrom(*path, -5, -1);
    EXPECT_EQ(none.pointCount(), 0);
}

TEST_F(PathTest, ChangingTheDrawTypeKeepsThePathsPlace)
{
    auto* container = new ObjectContainer;
    manager->addObject(container);
    auto* first = new Path(Path::lineType);
    auto* second = new Path(Path::lineType);
    auto* third = new Path(Path::lineType);
    manager->addObject(first, container);
    manager->addObject(second, container);
    manager->addObject(third, container);
    // The middle one of three siblings is changed, so a path put back at the end of the container
    // would show up with index 2 instead of 1.
    second->changeDrawType(Path::areaType);
    EXPECT_EQ(second->drawType(), Path::areaType);
    EXPECT_EQ(container->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), container);
    EXPECT_TRUE(view2D.holds(second->drawable2D()));

    // Created after the first change, so it counts just the signals of the second call.
    QSignalSpy taken(manager, &GeoObjectManager::sigDeletingGeoObj);
    second->changeDrawType(Path::areaType);
    EXPECT_EQ(taken.count(), 0) << "the same type changes nothing";

    Path loose;
    loose.changeDrawType(Path::routingType);
    EXPECT_EQ(loose.drawType(), Path::routingType);
    EXPECT_EQ(manager->indexOf(&loose), -1) << "a path outside the tree stays outside";
}

TEST_F(PathTest, APathMeetsABoxWithItsSegments)
{
    auto path = line({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    EXPECT_TRUE(path->intersects(BBox2D(at(40, -10), at(60, 10))));
    // The box lies within the bounding box of the line but touches neither edge, so comparing
    // bounding boxes alone would report a hit.
    EXPECT_FALSE(path->intersects(BBox2D(at(40, 40), at(60, 60)))) << "inside the open line's corner";
    auto area = line({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, Path::areaType);
    // The closing edge runs from (100, 100) back to (0, 0) and passes through (50, 50), the middle
    // of the box.
    EXPECT_TRUE(area->intersects(BBox2D(at(40, 40), at(60, 60)))) << "on the closing edge of an area";
    // This box lies wholly inside the triangle. Being enclosed is not enough, an edge has to cross
    // it.
    EXPECT_FALSE(area->intersects(BBox2D(at(80, 10), at(90, 15))));
}

TEST_F(PathTest, CoordinatesFollowTheProductsMapSystem)
{
    auto* path = new Path(Path::lineType);
    manager->addObject(path);
    path->appendPoint(point(0, 0), false);
    path->appendPoint(point(500, 500), false);
    // Read before the map system changes: the geographic position is the fixed value from which
    // the expected map position is converted below.
    const P2D geo = path->pointAt(1)->geoPosition();
    CoordManager::instance()->setMapSystem(csGK, 3);
    // The map positions held by the points follow the new system through this call. The segment
    // index is current again afterwards.
    manager->updateCoordinates();
    P2D gk;
    CoordManager::instance()->geoToMap(geo, gk);
    EXPECT_NEAR(path->pointPosition(1).x, gk.x, 1e-6);
    EXPECT_NEAR(path->pointPosition(1).y, gk.y, 1e-6);
    EXPECT_EQ(path->segmentState(), 1);
}

TEST_F(PathTest, DeletingAPathAnnouncesItAndLeavesTheScene)
{
    auto* path = new Path(Path::lineType);
    manager->addObject(path);
    EXPECT_TRUE(view3D.holds(path->drawable3D()));
    QSignalSpy deleting(manager, &GeoObjectManager::sigDeletingPath);
    // takeObject hands the path back to the caller, who has to delete it. Afterwards neither view
    // may still hold one of its drawables.
    delete manager->takeObject(path);
    EXPECT_EQ(deleting.count(), 1);
    EXPECT_EQ(view2D.drawableCount(), 0);
    EXPECT_EQ(view3D.drawableCount(), 0);
}

TEST_F(PathTest, TheObjectTreesPathsAreUpdatedOncePerFrame)
{
    auto* top = new Path(Path::lineType);
    auto* container = new ObjectContainer;
    auto* inner = new Path(Path::lineType);
    manager->addObject(top);
    manager->addObject(container);
    manager->addObject(inner, container);
    top->appendPoint(point(0, 0), false);
    inner->appendPoint(point(0, 0), false);
    // The appends made both indexes stale, so the first call has work to do and returns true. The
    // second finds nothing stale and returns false, which keeps repeated calls cheap.
    EXPECT_TRUE(manager->updatePaths()) << "the stale indexes were built";
    EXPECT_EQ(top->firstSegment(0), nullptr) << "without terrain no segments are made";
    EXPECT_FALSE(manager->updatePaths()) << "nothing to do while the indexes are current";
    EXPECT_EQ(top->segmentState(), 1);
    EXPECT_EQ(inner->segmentState(), 1) << "paths inside containers are updated too";
    // Checked at compile time, as the relation between the two classes needs no running test.
    static_assert(std::is_base_of<TileDrawnListener, GeoObjectManager>::value,
        "the terrain tells the manager of the tiles it draws");
}

} // namespace
