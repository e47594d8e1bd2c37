// The line and area pages ask the main window to repaint the map at once (sigUpdate) when what
// they show changes; switching a tab of the line page, with the pages of a line, an area and a
// routing line alive as in the program, must not ask for repaints for add modes that were off,
// and a page without its object asks for none: each repaint draws every point of a long line.
#include "OrbelGUI/properties/tests/PropertyPagesTestSupport.h"

#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace page_repaint_requests_test {

class PageRepaintRequestsTest : public PagesFixture {
protected:
    Path* addPath(int drawType, int points)
    {
        auto* path = new Path(drawType);
        manager->addObject(path);
        for (int i = 0; i < points; ++i) {
            PathPoint point;
            point.setPosition(at(10.0 * i, (i % 2) * 5.0));
            path->appendPoint(point, true);
        }
        path->updateGeometry(false);
        return path;
    }
    // Clicks the tab of the line page as a user does.
    void clickTab(int index)
    {
        QTabBar* bar = linePage.ui.pathTab->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The repaints the three pages asked for.
    int requests() const { return lineRequests.count() + areaRequests.count() + routeRequests.count(); }

    WinPathProperties linePage;
    WinPolygonProperties areaPage;
    WinRoutingPathProperties routePage;
    QSignalSpy lineRequests { &linePage, &WinPathProperties::sigUpdate };
    QSignalSpy areaRequests { &areaPage, &WinPolygonProperties::sigUpdate };
    QSignalSpy routeRequests { &routePage, &WinPathProperties::sigUpdate };
    PathEditLogic* logic = PathEditLogic::instance();
};

TEST_F(PageRepaintRequestsTest, SwitchingTabsAsksForARepaintOnlyWhenAnAddModeGoesOff)
{
    Path* line = addPath(Path::lineType, 2000);
    logic->setCurrentObject(line);
    linePage.setPath(line);
    linePage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&linePage));
    lineRequests.clear(), areaRequests.clear(), routeRequests.clear();

    for (int tab : { 1, 0, 1 }) {
        clickTab(tab);
        EXPECT_EQ(linePage.ui.pathTab->currentIndex(), tab);
    }
    EXPECT_EQ(linePage.ui.countWaypointValue->text(), "2000") << "the general tab shows the line";
    EXPECT_EQ(requests(), 0) << "no add mode was on: nothing for the map to draw again";

    // With points being added at the end, the switch turns that off, and the pages hear of it.
    logic->slotAddPointAtEnd(true);
    lineRequests.clear(), areaRequests.clear(), routeRequests.clear();
    clickTab(0);
    EXPECT_FALSE(logic->isAddAtEnd());
    EXPECT_EQ(lineRequests.count(), 1) << "the line page shows the mode's end";
    EXPECT_EQ(areaRequests.count() + routeRequests.count(), 0) << "pages without their kind of line ask nothing";
}

TEST_F(PageRepaintRequestsTest, TheAreaPageAsksForARepaintOnlyWhileItShowsAnArea)
{
    logic->update();
    EXPECT_EQ(areaRequests.count(), 0) << "no area shown";
    Path* area = addPath(Path::areaType, 300);
    areaPage.setPath(area);
    areaRequests.clear();
    logic->update();
    EXPECT_EQ(areaRequests.count(), 1) << "the shown area's values were refreshed";
}

} // namespace page_repaint_requests_test
