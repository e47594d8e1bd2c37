/*
 * Runs the shared path editing logic on real lines and points of a test project and checks add
 * modes, queries, splitting, deleting, bridges and reversing. The tests on lines build one with
 * addTour, make it current with setCurrentObject, call a slot and then compare point names, undo
 * steps or signalUpdate counts. The logic is one instance shared by the tests, so the fixture
 * takes its object and modes away around them and registers PickingServices to record the map
 * picking switches.
 */
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/tests/PickingServices.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QSignalSpy>

namespace {

// The order in SetUp matters: the services are registered before the logic is reset, and the
// picking record is cleared last, so a test starts with an empty record whatever the reset put
// there.
class PathEditLogicTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        setMainWindowServices(&services);
        logic->setCurrentObject(nullptr);
        logic->resetAddModes();
        services.picking.clear();
    }
    void TearDown() override
    {
        // The logic outlives the fixture and must let go of its object before the base class tears
        // the project down.
        logic->setCurrentObject(nullptr);
        // services is a member and dies with the fixture, so the registered pointer is withdrawn
        // first.
        setMainWindowServices(nullptr);
        GeoFixture::TearDown();
    }
    // A line "Tour" of n points at x = 0, 10, 20, ... whose points are named p0, p1, ...
    Path* addTour(int n, ObjectContainer* parent = nullptr)
    {
        auto* path = new Path(Path::lineType);
        path->setName("Tour");
        manager->addObject(path, parent);
        for (int i = 0; i < n; ++i) {
            PathPoint p;
            p.setPosition(at(10 * i, 0));
            // The link text is used as a name tag that travels with the point, so names() can tell
            // which points are left and in what order after a split, a deletion or a reversal.
            p.setLink(QString("p%1").arg(i));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        return path;
    }
    static QStringList names(const Path& path)
    {
        QStringList result;
        for (int i = 0; i < path.pointCount(); ++i)
            result << path.pointAt(i)->link();
        return result;
    }

    PathEditLogic* logic = PathEditLogic::instance();
    PickingServices services;
};

TEST_F(PathEditLogicTest, ModesExcludeEachOtherAndSwitchPicking)
{
    QSignalSpy updates(logic, &PathEditLogic::signalUpdate);
    logic->slotAddPointBeforeCurrent(true);
    logic->slotAddPointAtEnd(true);
    EXPECT_TRUE(logic->isAddAtEnd());
    EXPECT_FALSE(logic->isAddBeforeCurrent());
    logic->slotAddPointAtEnd(false);
    EXPECT_FALSE(logic->isAddModeOn());
    // The two switch-ons each record true, although picking is already on at the second, and the
    // switch-off records false; the same three calls give the three updates.
    EXPECT_EQ(services.picking, (std::vector<bool> { true, true, false }));
    EXPECT_EQ(updates.count(), 3);

    // A widget that switches a mode while it handles the signal changes nothing.
    const auto feedback
        = QObject::connect(logic, &PathEditLogic::signalUpdate, logic, [this] { logic->slotAddPointAtBegin(true); });
    // This emits signalUpdate once, and the handler then calls a mode slot from inside the signal.
    // The count going from 3 to 4 shows that the nested call neither set the mode nor announced
    // again, which would otherwise recurse.
    logic->update();
    // Must go before resetAddModes, which emits the same signal and would run the handler once
    // more.
    QObject::disconnect(feedback);
    EXPECT_FALSE(logic->isAddAtBegin());
    EXPECT_EQ(updates.count(), 4);
    logic->resetAddModes();
    EXPECT_EQ(updates.count(), 5) << "announced also when no mode was on";
}

TEST_F(PathEditLogicTest, QueriesTellTheKindOfTheCurrentObject)
{
    auto* poi = new POI;
    manager->addObject(poi);
    poi->setLocked(true);
    logic->setCurrentObject(poi);
    EXPECT_TRUE(logic->isCurrentLocked());
    EXPECT_FALSE(logic->isLineCurrent());
    EXPECT_FALSE(logic->isPolygonCurrent());
    Path* tour = addTour(3);
    logic->setCurrentObject(tour);
    EXPECT_TRUE(logic->isLineCurrent());
    // The path is not made current again, so the query has to follow the draw type it has now.
    tour->setDrawType(Path::areaType);
    EXPECT_TRUE(logic->isPolygonCurrent());
    // An object that left the project is no longer current.
    delete manager->takeObject(tour);
    EXPECT_EQ(logic->currentObject(), nullptr);
    // With no current object the slot must simply return; there is nothing to compare, the test
    // only has to get past it.
    logic->slotReversePath();
    logic->setCurrentObject(poi);
    // Emptying the whole project is the second way an object can vanish while it is current.
    manager->clear();
    EXPECT_EQ(logic->currentObject(), nullptr);
}

TEST_F(PathEditLogicTest, SplitKeepsTheRestAndAddsTheStartAfterIt)
{
    auto* folder = new ObjectContainer;
    folder->setName("Ordner");
    manager->addObject(folder);
    Path* tour = addTour(5, folder);
    // Point 2 is the cut and ends up in both parts: five points become p2 to p4 in the old path
    // and p0 to p2 in the new one.
    tour->selectPoint(2, true);
    tour->setSelected(true);
    logic->setCurrentObject(tour);
    logic->slotSplitPath();
    EXPECT_EQ(names(*tour), (QStringList { "p2", "p3", "p4" }));
    ASSERT_EQ(manager->indexInContainer(tour, folder), 0);
    auto* part = static_cast<Path*>(manager->findByName("Tour (1)"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->parent(), folder);
    EXPECT_EQ(manager->indexInContainer(part, folder), 1);
    EXPECT_EQ(names(*part), (QStringList { "p0", "p1", "p2" }));
    EXPECT_NE(part->id, tour->id);
    EXPECT_FALSE(tour->isSelected());
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoStack()->undoText(), "Linie aufgeteilt");
    stack->undo();
    // Looked up by name again instead of through the old pointer, so the check does not depend on
    // undo keeping the same object.
    auto* whole = static_cast<Path*>(manager->findByName("Tour"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pointCount(), 5);
    EXPECT_EQ(manager->findByName("Tour (1)"), nullptr);

    // At an end point, without a current point or on a point object: nothing, no undo step.
    stack->clear();
    manager->clear();
    Path* other = addTour(3);
    logic->setCurrentObject(other);
    // On three points 0 and 2 are the two ends, where a split would leave a part of a single
    // point.
    for (int current : { 0, 2, -1 }) {
        other->selectPoint(current, true);
        logic->slotSplitPath();
    }
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(manager->topLevelCount(), 1);
}

TEST_F(PathEditLogicTest, DeleteRemovesSelectedPointsOrTheCurrentOneAsOneUndoStep)
{
    // A current of -2 means that the index after the deletion is not checked, while -1 is a real
    // expectation: no current point.
    struct Case {
        const char* what;
        std::vector<int> selected;
        QStringList left;
        int current;
    };
    // Deleting p0 leaves index 0 current, which is now p1; deleting p1 moves the current point
    // back to p0, also index 0.
    const Case cases[] = {
        { "the first point", { 0 }, { "p1", "p2" }, 0 },
        { "an inner point", { 1 }, { "p0", "p2" }, 0 },
        { "three selected points", { 0, 1, 2 }, {}, -1 },
        { "two selected points", { 1, 2 }, { "p0" }, -2 },
    };
    for (const Case& c : cases) {
        stack->clear();
        manager->clear();
        Path* tour = addTour(3);
        // The first index replaces the selection, and the loop adds the others to it. The list
        // must not be empty, because front() is read unconditionally.
        tour->selectPoint(c.selected.front(), true);
        for (std::size_t i = 1; i < c.selected.size(); ++i)
            tour->togglePointSelection(c.selected[i]);
        logic->setCurrentObject(tour);
        logic->slotDeleteCurrent();
        EXPECT_EQ(names(*tour), c.left) << c.what;
        if (c.current != -2) {
            EXPECT_EQ(tour->currentPointIndex(), c.current) << c.what;
        }
        EXPECT_EQ(stack->count(), 1) << c.what;
        stack->undo();
        auto* restored = static_cast<Path*>(manager->findByName("Tour"));
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->pointCount(), 3) << c.what << ": undo brings the points back";
    }
    // The only point of a path: no current point afterwards.
    manager->clear();
    Path* single = addTour(1);
    single->selectPoint(0, true);
    logic->setCurrentObject(single);
    logic->slotDeleteCurrent();
    EXPECT_EQ(single->pointCount(), 0);
    EXPECT_EQ(single->currentPointIndex(), -1);
}

TEST_F(PathEditLogicTest, BridgeCommandsAnnounceAlsoWhenTheyMarkNothing)
{
    Path* tour = addTour(5);
    logic->setCurrentObject(tour);
    QSignalSpy updates(logic, &PathEditLogic::signalUpdate);
    tour->selectPoint(1, true);
    // Only one point is selected, which is no stretch to bridge: the mode stays 0, but the call
    // still counts as an update.
    logic->slotSetBridge();
    EXPECT_EQ(tour->pointAt(1)->bridgeMode(), 0);
    tour->selectPointRange(1, 3);
    logic->slotSetBridge();
    EXPECT_NE(tour->pointAt(1)->bridgeMode(), 0);
    logic->slotDelBridge();
    EXPECT_EQ(tour->pointAt(1)->bridgeMode(), 0);
    logic->slotReversePath();
    EXPECT_EQ(tour->pointAt(0)->link(), "p4");
    // Two calls of slotSetBridge, one of slotDelBridge and one of slotReversePath, each announced
    // once.
    EXPECT_EQ(updates.count(), 4);
}

} // namespace
