// Undo never gives back a path without points: a change of an empty path belongs to the step that
// made the path or emptied it. The route calculation's step (a recorded state, then points set
// without undo) and the first point of a line are such changes.
#include "GeoTestSupport.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <functional>

namespace empty_path_undo_test {

class EmptyPathUndoTest : public GeoFixture {
protected:
    static PathPoint point(double dx, double dy)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        return p;
    }
    void listStep()
    {
        auto* step = new CmdGomChanged("Objekt erstellt");
        step->setObjectList(manager->snapshot());
        stack->push(step);
    }
    // What a route calculation does to its path: the state recorded, the points replaced.
    static void calculate(Path& path, int points)
    {
        path.pushChangeCommand("Routing");
        path.removeAllPoints();
        for (int i = 0; i < points; ++i)
            path.appendPoint(point(100 * i, 50 * i), true);
    }
};

TEST_F(EmptyPathUndoTest, AChangeOfAnEmptyPathBelongsToTheStepThatMadeOrEmptiedIt)
{
    using Edit = std::function<void(Path&)>;
    struct Case {
        const char* what;
        int type;
        Edit before; // how the path came to be as it is, after it was put into the list
        bool made; // the list step that brought the path in is pushed first
        Edit change; // the change of the path, empty by then
        int newSteps; // pushed by the change
        int pointsAfterUndo; // of the path after one undo, -1 when the undo takes it away
    };
    const Edit nothing = [](Path&) {};
    const Edit routeOfOnePoint = [](Path& p) { calculate(p, 0); };
    const Edit route = [](Path& p) { calculate(p, 6); };
    const Edit routeThenOnePoint = [](Path& p) {
        for (int i = 0; i < 4; ++i)
            p.appendPoint(point(10 * i, 0), true);
        calculate(p, 0);
    };
    const Edit firstPoint = [](Path& p) { p.appendPointUndoable(point(1, 1)); };
    const Edit drawnAndRemoved = [](Path& p) {
        for (int i = 0; i < 3; ++i)
            p.appendPoint(point(10 * i, 0), true);
        for (int i = 0; i < 3; ++i)
            p.removePointUndoable(0);
    };
    const Edit renamedEmpty = [](Path& p) { p.changeName("Neu"); };
    const Edit otherObjectEdited = [](Path&) {
        auto* other = new Path(Path::lineType);
        GeoObjectManager::instance()->addObject(other);
        other->appendPoint(point(5, 5), true);
        other->reverseUndoable();
    };
    const Case cases[] = {
        { "a new route: start, then destination", Path::routingType, routeOfOnePoint, true, route, 0, -1 },
        { "a new route at once", Path::routingType, nothing, true, route, 0, -1 },
        { "a route cut to one point, then routed again", Path::routingType, routeThenOnePoint, false, route, 0, 4 },
        { "a line whose points were all removed", Path::lineType, drawnAndRemoved, false, firstPoint, 0, 1 },
        { "a new line's first point", Path::lineType, nothing, true, firstPoint, 0, -1 },
        // A step made on the empty path stays one: its undo gives back what the user had then.
        { "a route renamed while empty", Path::routingType, renamedEmpty, true, route, 1, 0 },
        { "a route after another object's edit", Path::routingType, otherObjectEdited, true, route, 1, 0 },
        { "a route never recorded", Path::routingType, nothing, false, route, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->clear();
        stack->clear();
        auto* path = new Path(c.type);
        if (c.made)
            listStep();
        manager->addObject(path);
        const KtGUID id = path->id;
        c.before(*path);
        ASSERT_EQ(path->pointCount(), 0);
        const int steps = stack->count();
        c.change(*path);
        ASSERT_GT(path->pointCount(), 0);
        EXPECT_EQ(stack->count() - steps, c.newSteps);

        stack->undo();
        const auto* shown = dynamic_cast<Path*>(manager->findObject(id));
        EXPECT_EQ(shown ? shown->pointCount() : -1, c.pointsAfterUndo);
    }
}

} // namespace empty_path_undo_test
