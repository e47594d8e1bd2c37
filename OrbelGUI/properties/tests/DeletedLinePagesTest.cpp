// A line taken out of the project by an undo while its page shows it: the page lets go of it at
// once, before any signal of the line editor or of the points could reach it.
#include "OrbelGUI/properties/tests/PropertyPagesTestSupport.h"

#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/path/Path.h"

#include <functional>

namespace deleted_line_pages_test {

class DeletedLinePagesTest : public PagesFixture { };

TEST_F(DeletedLinePagesTest, APageLetsGoOfALineThatAnUndoDeletes)
{
    WinObjectProperties window;
    struct Case {
        const char* what;
        int page;
        int drawType;
        std::function<Path*()> shown;
    };
    const Case cases[] = {
        { "line", ObjectPropertyPages::Line, Path::lineType, [&] { return window.winPathProperties->currentPath(); } },
        { "area", ObjectPropertyPages::Area, Path::areaType,
            [&] { return window.winPolygonProperties->currentPath(); } },
        { "routing line", ObjectPropertyPages::RoutingLine, Path::routingType,
            [&] { return window.winRoutingPathProperties->currentPath(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* step = new CmdGomChanged("Objekt erstellt");
        step->setObjectList(manager->snapshot());
        stack->push(step);
        auto* path = new Path(c.drawType);
        manager->addObject(path);
        for (int i = 0; i < 3; ++i) {
            PathPoint point;
            point.setPosition(at(100 * i, 0));
            path->appendPoint(point, true);
        }
        window.setPageObject(c.page, path);
        ASSERT_EQ(c.shown(), path);
        stack->undo();
        ASSERT_EQ(manager->topLevelCount(), 0);
        EXPECT_EQ(c.shown(), nullptr);
    }
}

} // namespace deleted_line_pages_test
