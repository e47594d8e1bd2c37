/*
 * Joins pairs of paths at their current points and checks the resulting order, the signals, the
 * cost, the refusals and the undo step; a last test cuts sub-paths out of a path. Each point
 * carries its own name in its link text, so the order after a join can be read straight from the
 * points. The path that join is called on survives with its name and direction, and the other path
 * leaves the manager. Both current points must be end points, otherwise nothing changes.
 */
#include "GeoTestSupport.h"

#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathQuadtree.h"
#include "testsupport/CpuTime.h"

#include <QSignalSpy>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Path A has the points a0 a1 a2 at x 0, 1, 2; path B the points b0 b1 b2 at x 10, 11, 12.
class PathJoinTest : public GeoFixture {
protected:
    // The manager holds the path from addObject on, so tests do not delete it. The current point
    // decides at which end a later join takes place.
    Path* addPath(const QString& name, double x0, int current)
    {
        auto* path = new Path(Path::lineType);
        path->setName(name);
        manager->addObject(path);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            p.setPosition(at(100 * (x0 + i), 0));
            // Name "A" gives the links a0, a1 and a2, which stay with their points when a path is
            // reversed or appended.
            p.setLink(name.toLower() + QString::number(i));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        path->selectPoint(current, true);
        return path;
    }
    static QStringList order(const Path& path)
    {
        QStringList names;
        for (int i = 0; i < path.pointCount(); ++i)
            names << path.pointAt(i)->link();
        return names;
    }
};

TEST_F(PathJoinTest, PathsJoinAtTheirCurrentEndPoints)
{
    struct Case {
        int currentA, currentB;
        QStringList joined;
        int junction;
    };
    // The current point of B is dropped and that of A stays as the junction. With 0, 0 the points
    // of B go in front in reverse order, b2 b1, and b0 gives way to a0. The junction has index 2
    // each time: either a2 after two points of A, or a0 after two points of B.
    const Case cases[] = {
        { 2, 0, { "a0", "a1", "a2", "b1", "b2" }, 2 },
        { 0, 0, { "b2", "b1", "a0", "a1", "a2" }, 2 },
        { 0, 2, { "b0", "b1", "a0", "a1", "a2" }, 2 },
        { 2, 2, { "a0", "a1", "a2", "b1", "b0" }, 2 },
    };
    for (const Case& c : cases) {
        manager->clear();
        Path* a = addPath("A", 0, c.currentA);
        Path* b = addPath("B", 10, c.currentB);
        // The spies start after both paths are made, so the counts of 1 below cover the join
        // alone.
        QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
        QSignalSpy selectionChanged(manager, &GeoObjectManager::sigSelectionChanged);
        ASSERT_TRUE(a->join(b));
        EXPECT_EQ(order(*a), c.joined) << c.currentA << "," << c.currentB;
        EXPECT_EQ(a->currentPointIndex(), c.junction);
        EXPECT_TRUE(a->isSelected());
        EXPECT_EQ(manager->topLevelCount(), 1) << "the other path is gone";
        EXPECT_EQ(listChanged.count(), 1);
        EXPECT_EQ(selectionChanged.count(), 1);
        EXPECT_EQ(a->name(), "A");
        EXPECT_NE(a->segmentState(), 1);
    }
}

// Two lines of 20,000 points each joined at every pair of ends while a point listener walks the
// joined line on each announcement, as the line page's lengths and the point table do. Appending
// point by point announced every point, and inserting at the front moved the whole line per point:
// both made the join quadratic. Now the listener walks the line a few times (the join, its point
// selection) and the join takes no longer than making the two lines did.
TEST_F(PathJoinTest, JoiningLongLinesTakesNoLongerThanMakingThemAndTellsTheListenersAFewTimes)
{
    const int n = 20000;
    const auto longPath = [this](double y, bool currentFirst) {
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        for (int i = 0; i < n; ++i) {
            PathPoint p;
            p.setPosition(at(i, y));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        // The current point is chosen last, when all n points exist, as n - 1 would not be a valid
        // index earlier.
        path->selectPoint(currentFirst ? 0 : n - 1, true);
        return path;
    };
    // The four pairs cover B appended or put in front, each with and without reversal.
    for (const auto& [firstA, firstB] : { std::pair(false, true), { true, true }, { true, false }, { false, false } }) {
        SCOPED_TRACE(std::to_string(firstA) + "," + std::to_string(firstB));
        manager->clear();
        // The thread's processor time: a loaded machine does not make the join look slow.
        double start = cputime::threadSeconds();
        Path* a = longPath(0, firstA);
        Path* b = longPath(50, firstB);
        const double making = cputime::threadSeconds() - start;
        long long walked = 0;
        // Connected only after both lines are made, so announcements from building them are not
        // counted. The comparison with 0 adds nothing for a normal length; it is there to make
        // each call ask for the length, as a real listener would.
        const QMetaObject::Connection listener = QObject::connect(
            manager, &GeoObjectManager::sigPathPointChanged, [&] { walked += a->pointCount() + (a->length() < 0); });
        start = cputime::threadSeconds();
        ASSERT_TRUE(a->join(b));
        const double joining = cputime::threadSeconds() - start;
        // The listener refers to locals of this round, so it must be gone before the next round
        // clears the manager and builds new lines.
        QObject::disconnect(listener);
        // Both lines have n points and the current point of B is dropped: 2 * 20,000 - 1 = 39,999,
        // with one vertex per point.
        EXPECT_EQ(a->pointCount(), 2 * n - 1);
        EXPECT_EQ(a->pathDrawable2D()->vertices().size(), static_cast<std::size_t>(2 * n - 1));
        // Allows four walks over the finished line, about 160,000 points. One announcement for
        // each added point would come to about 600 million.
        EXPECT_LE(walked, 4LL * a->pointCount()) << "points the listener walked";
        // Measured against the making of the same lines in the same round, so the limit scales
        // with the speed of the machine.
        EXPECT_LE(joining, making) << "joining took " << joining * 1e3 << " ms, making the lines " << making * 1e3
                                   << " ms";
    }
}

TEST_F(PathJoinTest, AJoinAtAnInnerPointIsRefusedWithoutAnUndoStep)
{
    // Index 1 of three points is an inner point; the end point of B does not make up for it.
    Path* a = addPath("A", 0, 1);
    Path* b = addPath("B", 10, 0);
    EXPECT_FALSE(a->joinUndoable(b));
    EXPECT_EQ(stack->count(), 0) << "a refused join leaves no step";
    EXPECT_EQ(manager->topLevelCount(), 2);
    EXPECT_EQ(a->pointCount(), 3);
    // The reverse case: A is now at an end and B at an inner point. A missing partner and the path
    // itself are refused as well.
    a->selectPoint(0, true);
    b->selectPoint(1, true);
    EXPECT_FALSE(a->join(b));
    EXPECT_FALSE(a->join(nullptr));
    EXPECT_FALSE(a->join(a));
    EXPECT_EQ(b->pointCount(), 3);
}

TEST_F(PathJoinTest, UndoingAJoinGivesBackBothPaths)
{
    Path* a = addPath("A", 0, 2);
    Path* b = addPath("B", 10, 0);
    // The identifiers are copied before the join, since b is gone afterwards. After the undo the
    // paths are fetched from the manager again and not through a and b.
    const KtGUID idA = a->id;
    const KtGUID idB = b->id;
    ASSERT_TRUE(a->joinUndoable(b));
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoStack()->text(0), QString::fromUtf8("Linie zusammengefügt"));
    stack->undo();
    ASSERT_EQ(manager->topLevelCount(), 2);
    // Both paths return under their old identifiers and in their old places in the list, not as
    // new objects at its end.
    EXPECT_EQ(manager->topLevelAt(0)->id, idA);
    EXPECT_EQ(manager->topLevelAt(1)->id, idB);
    EXPECT_EQ(order(*static_cast<Path*>(manager->topLevelAt(0))), QStringList({ "a0", "a1", "a2" }));
    EXPECT_EQ(order(*static_cast<Path*>(manager->topLevelAt(1))), QStringList({ "b0", "b1", "b2" }));
}

TEST_F(PathJoinTest, SubPathsTakeARangeOfPointsAndAFreshIdentifier)
{
    MapTerrain terrain(BBox2D(at(-4000, -4000), at(4000, 4000)), 1);
    manager->setTerrainMediator(&terrain);
    Path* a = addPath("A", 0, 0);
    // A copy of a2 under another link, so the path has four points, a0 to a3.
    PathPoint last(*a->pointAt(2));
    last.setLink("a3");
    a->appendPoint(last, true);
    struct Case {
        int first, last;
        QStringList points;
    };
    // Ranges are cut to the valid indexes 0..3: 2..5 gives 2..3 and -3..1 gives 0..1. A range
    // whose first index lies after its last gives a path without points, not a null pointer.
    const Case cases[] = { { 2, 5, { "a2", "a3" } }, { -3, 1, { "a0", "a1" } }, { 3, 1, {} } };
    for (const Case& c : cases) {
        // The sub-path is not in the object list, so the caller has to delete it.
        std::unique_ptr<Path> part(a->createSubPath(c.first, c.last));
        EXPECT_EQ(order(*part), c.points) << c.first << ".." << c.last;
        EXPECT_NE(part->id, a->id);
        EXPECT_EQ(part->name(), "A");
        EXPECT_NE(part->segmentState(), 1) << "its index is built later, like any other";
        EXPECT_EQ(part->quadtree()->maxLevel(), 2) << "set up for the terrain";
        EXPECT_EQ(manager->findObject(part->id), nullptr) << "not in the object list";
    }
    EXPECT_EQ(a->pointCount(), 4);
    // The terrain is a local of this test and the manager outlives it, so the pointer must be
    // taken back before the test ends.
    manager->setTerrainMediator(nullptr);
}

} // namespace
