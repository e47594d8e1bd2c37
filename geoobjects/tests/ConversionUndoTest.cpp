// An undone conversion is a change of the object list: the object gets its former kind back, and
// the manager announces it, at the top level and inside a folder, so that the list's icon, the page
// and the map follow.
#include "GeoTestSupport.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QSignalSpy>

namespace conversion_undo_test {

class ConversionUndoTest : public GeoFixture {
protected:
    Path* pathOf(int type)
    {
        auto* path = new Path(type);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            p.setPosition(at(100 * i, 70 * (i % 2)));
            path->appendPoint(p, true);
        }
        return path;
    }
    void listStep(const char* title)
    {
        auto* step = new CmdGomChanged(title);
        step->setObjectList(manager->snapshot());
        stack->push(step);
    }
};

TEST_F(ConversionUndoTest, UndoingAConversionGivesBackTheKindAndAnnouncesIt)
{
    struct Case {
        const char* what;
        int from;
        int to;
        bool inFolder;
    };
    const Case cases[] = {
        { "line to area", Path::lineType, Path::areaType, false },
        { "area to line", Path::areaType, Path::lineType, false },
        { "route to line", Path::routingType, Path::lineType, false },
        { "line to area in a folder", Path::lineType, Path::areaType, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->clear();
        stack->clear();
        Path* path = pathOf(c.from);
        ObjectContainer* folder = nullptr;
        if (c.inFolder) {
            folder = new ObjectContainer(ObjectContainer::openingMarker);
            manager->addObject(folder);
        }
        manager->addObject(path, folder);
        const KtGUID id = path->id;

        listStep("Objekt konvertiert");
        path->changeDrawType(c.to);
        ASSERT_EQ(path->drawType(), c.to);
        QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
        stack->undo();
        auto* back = dynamic_cast<Path*>(manager->findObject(id));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->drawType(), c.from);
        EXPECT_EQ(back->pointCount(), 3);
        EXPECT_EQ(listChanged.count(), 1);
    }
    // A list step that gives a path back unchanged announces nothing.
    manager->clear();
    stack->clear();
    manager->addObject(pathOf(Path::lineType));
    listStep("Objekt konvertiert");
    QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
    stack->undo();
    EXPECT_EQ(listChanged.count(), 0);
}

} // namespace conversion_undo_test
