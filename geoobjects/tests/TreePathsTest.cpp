// The paths that the frame driver and the terrain's tiles update are listed once per change of the
// tree: the list must follow every way the tree changes.
#include "GeoTestSupport.h"
#include "TestObjects.h"

#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"

#include <functional>

namespace tree_paths_test {

// Lists paths depth first, with a container's paths at the container's own place. The order
// matters because the tests compare whole vectors.
void walk(const QList<KtGeoObject*>& list, std::vector<Path*>& paths)
{
    for (KtGeoObject* object : list) {
        if (object->type() == GEO_PATH)
            paths.push_back(static_cast<Path*>(object));
        if (object->type() == GEO_CONTAINER)
            walk(static_cast<ObjectContainer*>(object)->children(), paths);
    }
}

class TreePathsTest : public GeoFixture {
public:
    std::vector<Path*> walked() const
    {
        std::vector<Path*> paths;
        walk(manager->topLevelObjects(), paths);
        return paths;
    }
    // The caller owns the path until it is put into the tree. It has a single point, appended with
    // false.
    Path* newPath()
    {
        auto* path = new Path(Path::lineType);
        PathPoint p;
        p.setPosition(at(0, 0));
        path->appendPoint(p, false);
        return path;
    }
};

TEST_F(TreePathsTest, TheListedPathsFollowEveryChangeOfTheTree)
{
    auto* container = new ObjectContainer;
    manager->addObject(container);
    Path* top = newPath();
    manager->addObject(top);
    EXPECT_EQ(manager->pathsOfTree(), walked());
    // The steps build on one another, so their order is fixed. The path count starts at 1 and goes
    // 2, 3, 4, 4, 3, 2, 1, 0; top and container are not used again once deleted.
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "a path added into a container", [&] { manager->addObject(newPath(), container); } },
        { "a path appended to a container straight", [&] { container->appendChild(newPath()); } },
        { "a path inserted at the front", [&] { manager->insertObject(newPath(), 0); } },
        { "a point object added", [&] { manager->addObject(new TestObject("P")); } },
        { "a path taken from the top level", [&] { delete manager->takeObject(top); } },
        { "a path taken from a container straight", [&] { delete container->takeChild(container->childAt(0)); } },
        { "a container with its paths taken", [&] { delete manager->takeObject(container); } },
        { "everything deleted", [&] { manager->clear(); } },
    };
    for (const auto& step : steps) {
        step.second();
        // The list is asked for after each step, so one kept from the step before would show up as
        // a difference.
        EXPECT_EQ(manager->pathsOfTree(), walked()) << step.first;
        for (Path* path : walked())
            path->updateGeometry(false);
        // The updateGeometry calls above give updatePaths work to do. It must return true while
        // the tree holds a path and false after the last step, when none is left.
        EXPECT_EQ(manager->updatePaths(), !walked().empty()) << step.first << ": every path's stale index is built";
        for (Path* path : walked())
            EXPECT_EQ(path->segmentState(), 1) << step.first;
    }
}

} // namespace tree_paths_test
