/*
 * Builds short paths and checks how editing their points changes three things kept with them: the
 * bridge mode of each point, the current point and the selection. In these layouts mode 3 starts a
 * section, 1 lies inside it, 4 ends it, 2 is a joint that ends one section and starts the next,
 * and 0 is a plain point. The tests usually write a layout straight into the points, run one edit
 * and compare the whole list of modes, so a stray change at another point fails too. Moves are
 * checked through the manager's signal, and heights through the points themselves.
 */
#include "GeoTestSupport.h"

#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QSignalSpy>

namespace {

class PathEditingTest : public GeoFixture {
protected:
    // A line of n points 10 map units apart, eastwards.
    static std::unique_ptr<Path> line(int n)
    {
        // The caller owns the path. It is not added to the manager's object list, so these tests
        // need no cleanup there.
        auto path = std::make_unique<Path>(Path::lineType);
        for (int i = 0; i < n; ++i) {
            PathPoint p;
            p.setPosition(at(10.0 * i, 0));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        return path;
    }
    static std::vector<int> modes(const Path& path)
    {
        std::vector<int> result;
        for (int i = 0; i < path.pointCount(); ++i)
            result.push_back(path.pointAt(i)->bridgeMode());
        return result;
    }
    // Writes the modes past markSelectedSection, so a test can start from a finished layout. The
    // list must not be longer than the path; points beyond a shorter list keep their mode.
    static void setModes(Path& path, const std::vector<int>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            path.pointAt(static_cast<int>(i))->setBridgeMode(values[i]);
    }
    // Flags the points directly, so the indexes may have gaps, unlike the single run that
    // selectPointRange takes.
    static void selectOnly(Path& path, std::initializer_list<int> indexes)
    {
        path.clearPointSelection();
        for (int i : indexes)
            path.pointAt(i)->setSelected(true);
    }
};

TEST_F(PathEditingTest, SelectedRunsBecomeBridgeSectionsThatMayTouchButNotOverlap)
{
    auto path = line(10);
    struct Step {
        int from, to;
        bool made;
        std::vector<int> modes;
    };
    // The steps build on one another, since the path is not reset. Marking 5..7 turns the end at
    // point 5 from 4 into the joint 2. The run 3..4 lies inside the first section and 0..3 reaches
    // into it, so both are refused and the modes stay as the step before left them.
    const Step steps[] = {
        { 2, 5, true, { 0, 0, 3, 1, 1, 4, 0, 0, 0, 0 } },
        { 5, 7, true, { 0, 0, 3, 1, 1, 2, 1, 4, 0, 0 } },
        { 3, 4, false, { 0, 0, 3, 1, 1, 2, 1, 4, 0, 0 } },
        { 7, 9, true, { 0, 0, 3, 1, 1, 2, 1, 2, 1, 4 } },
        { 0, 3, false, { 0, 0, 3, 1, 1, 2, 1, 2, 1, 4 } },
    };
    for (const Step& s : steps) {
        path->clearPointSelection();
        path->selectPointRange(s.from, s.to);
        EXPECT_EQ(path->markSelectedSection(), s.made) << s.from << ".." << s.to;
        EXPECT_EQ(modes(*path), s.modes) << s.from << ".." << s.to;
    }
}

TEST_F(PathEditingTest, ASinglePointMakesNoSection)
{
    // The last, an inner and the first point: a section needs two ends, wherever its one point
    // lies.
    for (int only : { 9, 4, 0 }) {
        auto path = line(10);
        selectOnly(*path, { only });
        EXPECT_FALSE(path->markSelectedSection()) << only;
        EXPECT_EQ(modes(*path), std::vector<int>(10, 0));
    }
    auto none = line(3);
    EXPECT_FALSE(none->markSelectedSection());
}

TEST_F(PathEditingTest, RemovingAPointUnmarksOnlyTheSectionsItEnds)
{
    auto path = line(8);
    // Sections 2..5 and 5..7 share point 5. Without it neither has both ends, so their remaining
    // points all fall back to 0.
    setModes(*path, { 0, 0, 3, 1, 1, 2, 1, 4 });
    path->removePoint(5);
    EXPECT_EQ(modes(*path), std::vector<int>({ 0, 0, 0, 0, 0, 0, 0 })) << "both sections go with their joint";

    auto inner = line(6);
    setModes(*inner, { 3, 1, 1, 4, 0, 0 });
    inner->removePoint(1);
    EXPECT_EQ(modes(*inner), std::vector<int>({ 3, 1, 4, 0, 0 })) << "an inner point leaves its section";

    auto start = line(8);
    // Here the removed point starts section 1..3 only. Its inner point becomes 0, and the joint,
    // now at index 2, changes from 2 to 3 because it has only the section after it left.
    setModes(*start, { 0, 3, 1, 2, 1, 4, 0, 0 });
    start->removePoint(1);
    EXPECT_EQ(modes(*start), std::vector<int>({ 0, 0, 3, 1, 4, 0, 0 })) << "the next section starts at the joint";
    // Point 3 is an inner point of section 2..4; naming it clears the whole section, ends
    // included.
    start->unmarkSectionAt(3);
    EXPECT_EQ(modes(*start), std::vector<int>({ 0, 0, 0, 0, 0, 0, 0 }));
}

TEST_F(PathEditingTest, CurrentPointsFollowInsertionsAndRemovals)
{
    auto path = line(5);
    PathPoint extra;
    extra.setPosition(at(5, 5));
    path->selectPoint(3, true);
    // The insertion lies before the current point, so its index moves from 3 to 4 and still names
    // the same point.
    EXPECT_EQ(path->insertPoint(1, extra), 1);
    EXPECT_EQ(path->currentPointIndex(), 4);
    EXPECT_EQ(path->insertPointAfter(4, extra), 5);
    EXPECT_EQ(path->currentPointIndex(), 4) << "an insertion after the current point leaves it";
    EXPECT_EQ(path->pointCount(), 7);
    path->removePoint(0);
    EXPECT_EQ(path->currentPointIndex(), 3);
    // Removing the current point itself leaves no current point, which is index -1; no neighbour
    // takes over, unlike in removeSelectedPoints below.
    path->removePoint(3);
    EXPECT_EQ(path->currentPointIndex(), -1);
    EXPECT_EQ(path->insertPoint(99, extra), -1) << "a place beyond the points is refused";
    EXPECT_EQ(path->pointCount(), 5);

    auto six = line(6);
    selectOnly(*six, { 0, 3 });
    six->removeSelectedPoints();
    EXPECT_EQ(six->pointCount(), 4);
    EXPECT_EQ(six->currentPointIndex(), -1) << "no point before the first removed one";
    // The first removed index is 2, so point 1 before it becomes both current and selected.
    selectOnly(*six, { 2, 3 });
    six->removeSelectedPoints();
    EXPECT_EQ(six->currentPointIndex(), 1);
    EXPECT_TRUE(six->isPointSelected(1));
    EXPECT_EQ(six->pointCount(), 2);
}

TEST_F(PathEditingTest, InsertedPointsJoinTheSectionTheyLandIn)
{
    auto path = line(4);
    setModes(*path, { 3, 1, 4, 0 });
    PathPoint extra;
    // The new point lands between a start and an inner point and takes mode 1, so the section
    // grows from three points to four.
    path->insertPointAfter(0, extra);
    EXPECT_EQ(modes(*path), std::vector<int>({ 3, 1, 1, 4, 0 }));
    path->insertPointAfter(4, extra);
    EXPECT_EQ(path->pointAt(5)->bridgeMode(), 0) << "at the end of the path";
    path->insertPoint(0, extra);
    EXPECT_EQ(path->pointAt(0)->bridgeMode(), 0) << "at the start of the path";
    // The insertion at the front has moved the section to 1..4, so index 4 is its end and the new
    // point falls outside it.
    path->insertPointAfter(4, extra);
    EXPECT_EQ(path->pointAt(5)->bridgeMode(), 0) << "between the end of a section and a plain point";
}

TEST_F(PathEditingTest, RemovingSelectedPointsDissolvesTheSectionsOfTheirJoints)
{
    auto path = line(9);
    setModes(*path, { 0, 3, 1, 2, 1, 2, 0, 0, 0 });
    selectOnly(*path, { 5 });
    path->removeSelectedPoints();
    EXPECT_EQ(modes(*path), std::vector<int>({ 0, 3, 1, 2, 0, 0, 0, 0 }));
    path->removeAllPoints();
    EXPECT_EQ(path->pointCount(), 0);
}

TEST_F(PathEditingTest, ReversingSwapsTheSectionEnds)
{
    auto path = line(5);
    // The layout is symmetric on purpose: turning the order round without exchanging 3 and 4 would
    // give 0, 4, 1, 3, 0.
    setModes(*path, { 0, 3, 1, 4, 0 });
    path->selectPoint(0, true);
    const P2D first = path->pointPosition(0);
    path->reverse();
    EXPECT_EQ(modes(*path), std::vector<int>({ 0, 3, 1, 4, 0 }));
    // The current index follows its point, from 0 to 5 - 1 - 0 = 4.
    EXPECT_EQ(path->currentPointIndex(), 4);
    EXPECT_EQ(path->pointPosition(4), first);
}

TEST_F(PathEditingTest, MovingSelectedPointsAnnouncesWhatMoved)
{
    auto path = line(4);
    QSignalSpy changed(manager, &GeoObjectManager::sigPathPointChanged);
    struct Case {
        std::vector<int> selected;
        int announced;
    };
    // One moved point is announced by its index, several by -1 and an empty selection by -2. As
    // the expected value differs from case to case, a signal left over from the case before cannot
    // pass for a new one.
    const Case cases[] = { { { 2 }, 2 }, { { 1, 3 }, -1 }, { {}, -2 } };
    for (const Case& c : cases) {
        path->clearPointSelection();
        for (int i : c.selected)
            path->pointAt(i)->setSelected(true);
        // The empty case reads point 0 only because front() on an empty vector is undefined.
        const P2D before = path->pointPosition(c.selected.empty() ? 0 : c.selected.front());
        path->moveSelectedPoints(V2D(5, -5));
        EXPECT_EQ(changed.last().at(0).toInt(), c.announced);
        if (!c.selected.empty()) {
            EXPECT_NEAR(path->pointPosition(c.selected.front()).x, before.x + 5, 1e-6);
            EXPECT_NEAR(path->pointPosition(c.selected.front()).y, before.y - 5, 1e-6);
        }
    }
    path->movePoint(0, at(-50, 0));
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    EXPECT_NEAR(path->pointAt(0)->geoPosition().x, CoordManager::instance()->mapToGeo(at(-50, 0)).x, 1e-12)
        << "a moved point keeps its geographic position in step";
}

TEST_F(PathEditingTest, HeightsGoWithReplacedPointsAndOnRequest)
{
    auto path = line(3);
    for (int i = 0; i < 3; ++i)
        path->pointAt(i)->setHeight(100 + i);
    auto* replacement = new PathPoint;
    replacement->setHeight(5);
    replacement->setPosition(at(7, 7));
    // The test does not delete the replacement after handing it over. Its height of 5, set before
    // its position, does not arrive in the path, while points 0 and 2 keep theirs.
    path->replacePoint(1, replacement);
    EXPECT_FALSE(path->pointAt(1)->hasHeight());
    EXPECT_EQ(path->pointPosition(1), at(7, 7));
    EXPECT_TRUE(path->anyPointHasHeight());
    path->clearHeights();
    EXPECT_FALSE(path->anyPointHasHeight());
}

TEST_F(PathEditingTest, UnmarkingSelectedSectionsNeedsASelection)
{
    auto path = line(6);
    setModes(*path, { 3, 1, 2, 1, 4, 0 });
    path->clearPointSelection();
    EXPECT_FALSE(path->unmarkSelectedSections());
    // Point 3 lies inside section 2..4, so only that one is cleared. The joint at point 2 turns
    // from 2 into 4, as it still ends section 0..2.
    selectOnly(*path, { 3 });
    EXPECT_TRUE(path->unmarkSelectedSections());
    EXPECT_EQ(modes(*path), std::vector<int>({ 3, 1, 4, 0, 0, 0 }));
}

} // namespace
