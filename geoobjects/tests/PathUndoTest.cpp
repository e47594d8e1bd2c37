/*
 * Checks how edits of a path land on the undo stack: which ones merge, how steps are titled, which
 * step a path's first point joins, and what a captured state gives back. The tests add a path to
 * the fixture's manager, call its undoable methods and read the stack's count, titles or command
 * objects. Stack and manager are shared by all cases of a table, so both are emptied between
 * cases. Steps refer to a path by its id and can outlive it, which the last test relies on.
 */
#include "GeoTestSupport.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/ObjectContainer.h"

#include "geoobjects/path/CmdPathChanged.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <functional>

namespace {

// The helpers build a path without leaving a step on the stack, so that a count read later covers
// only the edits under test.
class PathUndoTest : public GeoFixture {
protected:
    static PathPoint point(double dx, double dy)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        return p;
    }
    // Uses the plain appendPoint, not the undoable one, so the stack is as empty afterwards as
    // before. Point i lies at offset (100 * i, 10 * i): with five points the last one is at (400,
    // 40).
    Path* addPath(int type = Path::lineType, int points = 5)
    {
        auto* path = new Path(type);
        path->setName("Tour");
        manager->addObject(path);
        for (int i = 0; i < points; ++i)
            path->appendPoint(point(100 * i, 10 * i), true);
        path->updateGeometry(false);
        return path;
    }
    // Gives null when the index is out of range or the step is of another class, such as a
    // CmdGomChanged. Callers dereference the result at once, so they assert the step count first.
    const CmdPathChanged* command(int index) const
    {
        return dynamic_cast<const CmdPathChanged*>(stack->undoStack()->command(index));
    }
    QString title(int index) const { return stack->undoStack()->text(index); }
};

TEST_F(PathUndoTest, EditsOfOneKindMergeIntoOneStep)
{
    using Edit = std::function<void(Path&)>;
    // Width, name and link are derived from the current value, so a repeated edit changes
    // something each time. Two widths in a row are then real changes that merge, not a second call
    // without effect.
    const Edit width = [](Path& p) { p.setWidthFactorUndoable(p.widthFactor() + 1); };
    const Edit alpha = [](Path& p) { p.setAlphaUndoable(2, 0.5f); };
    const Edit rename = [](Path& p) { p.changeName(p.name() + "x"); };
    const Edit relink = [](Path& p) { p.changeLink(p.link() + "l"); };
    const Edit move3 = [](Path& p) { p.movePointUndoable(3, at(5, 5)); };
    const Edit move4 = [](Path& p) { p.movePointUndoable(4, at(6, 6)); };
    // The 3 passed here is the key of the move. It equals the point index used by move3, and that
    // is what lets the two moves join.
    const Edit moveSelected3 = [](Path& p) { p.moveSelectedPointsUndoable(V2D(1, 1), 3); };
    const Edit colour = [](Path& p) { p.setPathColorUndoable(2, RGBAColor(0, 1, 0)); };
    const Edit reverse = [](Path& p) { p.reverseUndoable(); };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        int steps;
    };
    // An edit merges only with the step on top of the stack, never with an older one of its kind.
    // Renames and relinks thus run as rename, rename | relink, relink | rename: three steps. Moves
    // also compare their key, so two moves of point 3 and one of point 4 give two steps.
    const Case cases[] = {
        { "two widths", { width, width }, 1 },
        { "width, transparency, width", { width, alpha, width }, 3 },
        { "renames and relinks", { rename, rename, relink, relink, rename }, 3 },
        { "moves of one point, then of another", { move3, move3, move4 }, 2 },
        { "a move of the selection continues a move of the same key", { move3, moveSelected3 }, 1 },
        { "colours never merge", { colour, colour }, 2 },
        { "a non-merging edit closes the window", { width, reverse, width }, 3 },
    };
    for (const Case& c : cases) {
        // Clearing comes before the path is made, and each case gets a new path, so neither old
        // steps nor a run of edits still open on the previous path can take part in the count.
        stack->clear();
        Path* path = addPath();
        for (const Edit& edit : c.edits)
            edit(*path);
        EXPECT_EQ(stack->count(), c.steps) << c.what;
        manager->clear();
    }

    // The first transparency change of a new path makes a step; undoing a run returns to before it.
    stack->clear();
    Path* path = addPath();
    const double before = path->widthFactor();
    path->setAlphaUndoable(2, 0.3f);
    EXPECT_EQ(stack->count(), 1);
    // Both widths go into one step above the transparency step. A single undo therefore skips the
    // intermediate 4 and returns to the width the path had before either call.
    path->setWidthFactorUndoable(4);
    path->setWidthFactorUndoable(5);
    stack->undo();
    EXPECT_DOUBLE_EQ(path->widthFactor(), before);
}

TEST_F(PathUndoTest, StepsAreTitledByTheEditAndTheKindOfPath)
{
    using Edit = std::function<void(Path&)>;
    struct Case {
        int type;
        Edit edit;
        const char* title;
    };
    // A title is the path's name followed by the text of the edit, and the text names the kind of
    // path: "Flächenpunkt" for an area, "Linienpunkt" for a line. Removing a point of a routing
    // path makes a step with an empty title. The rename is titled "Tour", not "Neu", so the title
    // is formed with the name from before the change. Text given to pushChangeCommand brings its
    // own colon.
    const Case cases[] = {
        { Path::areaType, [](Path& p) { p.insertPointUndoable(1, point(1, 1)); }, "Tour: Flächenpunkt hinzugefügt" },
        { Path::lineType, [](Path& p) { p.appendPointUndoable(point(1, 1)); }, "Tour: Linienpunkt hinzugefügt" },
        { Path::lineType, [](Path& p) { p.removePointUndoable(2); }, "Tour: Linienpunkt entfernt" },
        { Path::routingType, [](Path& p) { p.removePointUndoable(2); }, "" },
        { Path::areaType, [](Path& p) { p.removeSelectedPointsUndoable(); }, "Tour: Flächenpunkte entfernt" },
        { Path::lineType, [](Path& p) { p.clearHeightsUndoable(); }, "Tour: GPS-Höhendaten löschen" },
        { Path::lineType, [](Path& p) { p.changeName("Neu"); }, "Tour: Name geändert" },
        { Path::lineType, [](Path& p) { p.setMarkingColorUndoable(0, RGBAColor(1, 0, 0)); },
            "Tour: Markierungsfarbe verändert" },
        { Path::lineType, [](Path& p) { p.pushChangeCommand(": Route berechnet"); }, "Tour: Route berechnet" },
    };
    for (const Case& c : cases) {
        stack->clear();
        Path* path = addPath(c.type);
        c.edit(*path);
        // Has to be fatal: without a step command(0) would be null and the lines below would
        // dereference it.
        ASSERT_EQ(stack->count(), 1) << c.title;
        EXPECT_EQ(title(0), QString::fromUtf8(c.title));
        EXPECT_EQ(command(0)->objectId(), path->id);
        manager->clear();
    }
}

// A path just brought into the list by a list step and still empty takes its first point into that
// step: undoing it removes the path, and no path without points is left behind. Any other first point,
// and every later one, is a step of its own.
TEST_F(PathUndoTest, TheFirstPointOfANewPathBelongsToTheStepThatMadeIt)
{
    using Add = std::function<void(Path&)>;
    const Add append = [](Path& p) { p.appendPointUndoable(point(1, 1)); };
    const Add insert = [](Path& p) { p.insertPointUndoable(0, point(1, 1)); };
    // The index names the point to insert after. An empty path has none, so -1 stands for the
    // place before the first point.
    const Add insertAfter = [](Path& p) { p.insertPointAfterUndoable(-1, point(1, 1)); };
    // How the path comes into the list before its points are added.
    enum class Made { ByTheLastStep, InAFolderByTheLastStep, BeforeTheLastStep, WithoutAStep, RenamedSince };
    struct Case {
        const char* what;
        Made made;
        Add add;
        int points; // added
        int steps; // on the stack afterwards
        int undoneTo; // path count after undoing every step
        bool neverEmpty; // no undo leaves the path in the list without points
    };
    // Drawing three points after the creation gives three steps: the list step, which swallows the
    // first point, and one for each of the other two. When the path was there before the list
    // step, nothing is swallowed: 1 + 2 = 3 steps, and the path survives all undos. After a rename
    // the list step is no longer on top, so the count is list, rename, point, point = 4.
    const Case cases[] = {
        { "drawn after its creation", Made::ByTheLastStep, append, 3, 3, 0, true },
        { "inserted at the start", Made::ByTheLastStep, insert, 1, 1, 0, true },
        { "inserted after the current point", Made::ByTheLastStep, insertAfter, 1, 1, 0, true },
        { "made inside a new folder", Made::InAFolderByTheLastStep, append, 2, 2, 0, true },
        { "in the list before the last list step", Made::BeforeTheLastStep, append, 2, 3, 1, false },
        { "without a step of its own", Made::WithoutAStep, append, 2, 2, 1, false },
        // The rename is a step of the empty path: undoing it comes after the path's points are gone.
        { "renamed after its creation", Made::RenamedSince, append, 2, 4, 0, false },
    };
    for (const Case& c : cases) {
        manager->clear();
        stack->clear();
        auto* path = new Path(Path::lineType);
        // Takes the snapshot of the list as it is now, so it must run before the object is added.
        // Called afterwards, the snapshot would contain the path and undoing the step would keep
        // it. The stack owns the step once it is pushed.
        const auto listStep = [&] {
            auto* step = new CmdGomChanged("Objekt erstellt");
            step->setObjectList(manager->snapshot());
            stack->push(step);
        };
        switch (c.made) {
        case Made::ByTheLastStep:
        case Made::RenamedSince:
            listStep();
            manager->addObject(path);
            // The rename pushes a step of its own on top of the list step, which is the only
            // difference between the two cases.
            if (c.made == Made::RenamedSince)
                path->changeName("Neu");
            break;
        // The folder goes in before the snapshot and the path after it, so undoing the step
        // removes the path but keeps the folder.
        case Made::InAFolderByTheLastStep: {
            auto* folder = new ObjectContainer;
            manager->addObject(folder);
            listStep();
            manager->addObject(path, folder);
            break;
        }
        // Here the snapshot already holds the path, and the point object added afterwards is what
        // the step brings in. The path is therefore not new to that step.
        case Made::BeforeTheLastStep:
            manager->addObject(path);
            listStep();
            manager->addObject(new POI(1, 1));
            break;
        case Made::WithoutAStep:
            manager->addObject(path);
            break;
        }
        for (int i = 0; i < c.points; ++i)
            c.add(*path);
        EXPECT_EQ(path->pointCount(), c.points) << c.what;
        EXPECT_EQ(stack->count(), c.steps) << c.what;
        // Undo step by step: the path never stays in the list without points.
        int paths = 0;
        while (stack->canUndo()) {
            stack->undo();
            // Reset after every undo, so the value left when the loop ends is the count after the
            // last undo.
            paths = 0;
            // The path is looked up again in the list instead of through the pointer, because
            // undoing a list step can take it out.
            for (KtGeoObject* object : manager->allObjects())
                if (auto* shown = dynamic_cast<Path*>(object)) {
                    ++paths;
                    if (c.neverEmpty) {
                        EXPECT_GT(shown->pointCount(), 0) << c.what;
                    }
                }
        }
        EXPECT_EQ(paths, c.undoneTo) << c.what;
    }
    manager->clear();
}

TEST_F(PathUndoTest, ColourStepsKeepTheStateAfterAsWell)
{
    Path* path = addPath();
    path->setPathColorUndoable(2, RGBAColor(0, 0, 1));
    path->setWidthFactorUndoable(3);
    ASSERT_EQ(stack->count(), 2);
    // Only the colour step carries a state after the edit; the width step above it keeps just the
    // state before.
    EXPECT_TRUE(command(0)->hasStateAfter());
    expectColor(command(0)->stateBefore().pathColor, RGBAColor(1, 0, 0), "before");
    EXPECT_FALSE(command(1)->hasStateAfter());
    stack->undo();
    stack->undo();
    bool ok = false;
    expectColor(path->pathColor(0, ok), RGBAColor(1, 0, 0), "undone");
    // Redo moves the stack forward but leaves the path alone: the colour stays red although the
    // step knows the blue that followed.
    stack->redo();
    expectColor(path->pathColor(0, ok), RGBAColor(1, 0, 0), "the program offers no redo");
}

TEST_F(PathUndoTest, ApplyingACapturedStateGivesBackEveryPointValue)
{
    auto* poi = new POI(1, 1);
    manager->addObject(poi);
    Path* path = addPath(Path::lineType, 0);
    PathPoint a = point(0, 0);
    a.setLink("http://example.org/a");
    a.setDateTime(QDateTime(QDate(2013, 3, 4), QTime(5, 6, 7)));
    a.setHeight(100);
    // A value of 0 that was set must differ from no value at all. The third point gets no
    // inclination, so the two can be compared after the state is applied.
    a.setInclination(0);
    a.setSpeed(3);
    a.setPulse(130);
    a.setWatt(250);
    a.setRpm(85);
    PathPoint b = point(200, 50);
    b.setLinkID(poi->id.toUInt64());
    b.setBridgeMode(PathPoint::BridgeStart);
    PathPoint c = point(400, 0);
    c.setBridgeMode(PathPoint::BridgeEnd);
    for (const PathPoint& p : { a, b, c })
        path->appendPoint(p, true);
    path->updateGeometry(false);
    // Tells the point object about the link, so that its linkedIds contain this path's id.
    path->registerLinks();
    path->selectPoint(1, true);
    RoutingPathPoint via;
    via.setName("Via");
    via.setPathIndex(2);
    via.setMapPosition(at(300, 30));
    path->addRoutingPoint(via);
    path->setRoutingParameter("k", 7);
    path->setRemark("Bemerkung");
    path->setLocked(true);

    const PathState state = path->captureState();
    // From here the path is changed so that applying the state has something to repair. Removing
    // point 0 also shifts the linked and selected point from index 1 to 0, so the index checks
    // below fail unless the whole list is put back.
    path->removePoint(0);
    path->setRemark("anders");
    path->setLocked(false);
    path->clearRoutingPoints();
    path->applyState(state);

    ASSERT_EQ(path->pointCount(), 3);
    // A reference into the path's own points. It is not used after the second applyState below,
    // which sets the points anew.
    const PathPoint& back = *path->pointAt(0);
    EXPECT_EQ(back.link(), a.link());
    EXPECT_EQ(back.dateTime(), a.dateTime());
    EXPECT_DOUBLE_EQ(back.height(), 100);
    EXPECT_TRUE(back.hasInclination()) << "an inclination of 0 stays present";
    EXPECT_FALSE(path->pointAt(2)->hasInclination());
    EXPECT_DOUBLE_EQ(back.watt(), 250);
    EXPECT_DOUBLE_EQ(back.rpm(), 85);
    EXPECT_EQ(path->pointAt(1)->linkID(), poi->id.toUInt64());
    EXPECT_EQ(path->pointAt(1)->bridgeMode(), PathPoint::BridgeStart);
    EXPECT_NEAR(path->pointPosition(1).x, at(200, 50).x, 1e-6);
    EXPECT_EQ(path->currentPointIndex(), 1);
    EXPECT_TRUE(path->isPointSelected(1));
    EXPECT_FALSE(path->isPointSelected(0)) << "the current point is the only selected one";
    EXPECT_EQ(path->linkedPointIndex(0), 1);
    EXPECT_EQ(poi->linkedIds().count(path->id.toUInt64()), 1u);
    EXPECT_EQ(path->remark(), "Bemerkung");
    EXPECT_TRUE(path->isLocked());
    ASSERT_EQ(path->routingPointCount(), 1);
    EXPECT_EQ(path->routingPoint(0).name(), "Via");
    EXPECT_NEAR(path->routingPoint(0).position().x, via.position().x, 1e-9);
    EXPECT_EQ(path->routingParameterCount(), 1);
    // No run of edits is left open, so the next edit cannot merge into a step from before the
    // state was applied.
    EXPECT_EQ(path->editKind(), KtGeoObject::noEditKind);
    EXPECT_EQ(path->segmentState(), 1) << "the segment index is built at once";

    // A state outlives a change of the map system: the positions come from the geographic ones.
    const P2D geo = path->pointAt(1)->geoPosition();
    // The state was captured under the previous map system. Applying it again must give map
    // coordinates of the new one, so the expected value is computed from the geographic position
    // and not from the old map position.
    CoordManager::instance()->setMapSystem(csGK, 3);
    path->applyState(state);
    P2D gk;
    CoordManager::instance()->geoToMap(geo, gk);
    EXPECT_NEAR(path->pointPosition(1).x, gk.x, 1e-6);
    EXPECT_NEAR(path->pointAt(1)->geoPosition().y, geo.y, 1e-12);
}

TEST_F(PathUndoTest, LinksToADeletedPointObjectStayButTellNobody)
{
    auto* kept = new POI(1, 1);
    auto* gone = new POI(1, 1);
    manager->addObject(kept);
    manager->addObject(gone);
    Path* path = addPath(Path::lineType, 3);
    path->linkedPointAt(0)->setLinkID(kept->id.toUInt64());
    path->linkedPointAt(2)->setLinkID(gone->id.toUInt64());
    path->registerLinks();
    PathState state = path->captureState();
    // The state holds its points by value, so this alters the copy and not the path. Applying it
    // has to withdraw the path's id from the point object that was linked until then.
    state.points[0].linked = false; // the state no longer links the first point
    // Copied before the delete, since the object can no longer be asked for its id afterwards.
    const KtGUID goneId = gone->id;
    // takeObject hands the object back to the caller, who deletes it. Applying the state then
    // meets a link whose target is not in the list: the link is kept and no object is notified.
    delete manager->takeObject(gone);
    path->applyState(state);
    EXPECT_TRUE(path->pointAt(2)->isLinked());
    EXPECT_EQ(path->pointAt(2)->linkID(), goneId.toUInt64());
    EXPECT_EQ(kept->linkedIds().count(path->id.toUInt64()), 0u) << "a point object linked before and not after";
}

TEST_F(PathUndoTest, UndoRestoresThePathAndAnnouncesItEvenWhenThePathIsGone)
{
    Path* path = addPath();
    // A spy records only signals sent after it was made, so it has to exist before the first undo.
    QSignalSpy undone(manager, &GeoObjectManager::sigUndoOccured);
    // Removal and reversal are edits of different kinds and stay two steps, so two undos are
    // needed and two announcements expected.
    path->removePointUndoable(0);
    path->reverseUndoable();
    EXPECT_EQ(path->pointCount(), 4);
    stack->undo();
    stack->undo();
    EXPECT_EQ(path->pointCount(), 5);
    EXPECT_NEAR(path->pointPosition(0).x, at(0, 0).x, 1e-6);
    EXPECT_EQ(undone.count(), 2);
    // The first index chooses the emission, the second its argument; the only argument read here
    // is the id of the path.
    EXPECT_EQ(undone.at(0).at(0).value<KtGUID>(), path->id);

    path->changeName("Neu");
    const KtGUID id = path->id;
    // The rename step stays on the stack although its path is gone. Undoing it finds no path to
    // restore but still announces the id, which is why the id was copied beforehand.
    delete manager->takeObject(path);
    stack->undo();
    EXPECT_EQ(undone.count(), 3);
    EXPECT_EQ(undone.at(2).at(0).value<KtGUID>(), id);
}

} // namespace
