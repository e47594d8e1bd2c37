// The main window's layout on the demo installation under an X server, at the form's size: the
// ribbon's labels whole on every tab, the ribbon's height kept whatever a side panel asks for, the
// search panel within the side panel, the side panel's tab titles whole.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "engine3d/gl/DispOpenGL.h"
#include "testsupport/TempFolder.h"
#include "views/CameraGadget.h"
#include "views/OverviewMap.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBox>

#include <gtest/gtest.h>

namespace main_window_layout_test {

using namespace mainwindowtest;
using viewtest::within;

// Each case gets the demo installation's main window from mainWindowOnTheDemo, brings it to 1060
// by 807 in SetUp and then compares geometry Qt reports after layout. The usual order is to switch
// a tab, page or size, call settle() so that the layout catches up, and only then measure. Cases
// run in one process share the one window, so its current pages carry over while SetUp restores
// the size.
class MainWindowLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Checked first because ensureApplication() forces the xcb platform, and QApplication ends
        // the process when it can't reach a display.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        // Static because the window outlives the case and the environment variables set for it
        // keep naming folders in here.
        static TempFolder user("mainwindowlayout");
        w = mainWindowOnTheDemo(user);
        if (!w)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        // The form's size.
        w->resize(1060, 807);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
        // An X server applies a resize asynchronously, so the size is awaited rather than assumed.
        ASSERT_TRUE(within([&] { return w->size() == QSize(1060, 807); }));
        settle();
    }
    static void settle()
    {
        // One layout pass can post further events, hence five rounds, at least 100 ms in all. No
        // condition is checked, so a caller that needs a certain state must wait for it itself.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }

    // Not owned: mainWindowOn keeps the same pointer in a static, so a case must not delete it.
    WinPyrel* w = nullptr;
};

TEST_F(MainWindowLayoutTest, EveryRibbonLabelShowsWholeAtTheFormsSize)
{
    for (int t = 0; t < w->Ribbon->count(); ++t) {
        w->Ribbon->setCurrentIndex(t);
        settle();
        const QList<KtButton*> buttons = w->Ribbon->widget(t)->findChildren<KtButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (KtButton* button : buttons) {
            // Buttons hidden on purpose have no layout to judge. A page that isn't current would
            // have its buttons skipped here too, which is why the tab is switched first.
            if (!button->isVisibleTo(w))
                continue;
            EXPECT_EQ(button->text(), button->labelText()) << button->objectName().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
    }
    EXPECT_EQ(w->tb_transfer_torvik_rideatlas->text(), QStringLiteral("TORVIK RIDE\nATLAS starten"));
}

TEST_F(MainWindowLayoutTest, TheSearchPanelFitsTheSidePanelAndLeavesTheRibbonItsHeight)
{
    const int ribbonHeight = w->Ribbon->height();
    // Guards the baseline: a ribbon already squeezed before the switch would otherwise pass the
    // equality below.
    EXPECT_GE(ribbonHeight, w->Ribbon->sizeHint().height());
    w->toolBox->setCurrentWidget(w->page_SuchenV5);
    settle();
    EXPECT_EQ(w->Ribbon->height(), ribbonHeight) << "the ribbon was squeezed";

    WinSearchV5* panel = w->searchPanel5;
    ASSERT_NE(panel, nullptr);
    const QRect panelArea = panel->rect();
    const QToolBox* pages = panel->findChild<QToolBox*>(QStringLiteral("SearchBoxes"));
    ASSERT_NE(pages, nullptr);
    // Pages that aren't open are measured too, since a minimum size hint doesn't need the page
    // shown.
    for (int i = 0; i < pages->count(); ++i) {
        EXPECT_LE(pages->widget(i)->minimumSizeHint().width(), pages->width())
            << pages->itemText(i).toStdString() << " scrolls sideways";
    }
    // The address page's search button whole inside the panel and the side panel.
    for (const char* name : { "pbSearchHouses", "leCityName", "cbAddress2D" }) {
        const QWidget* control = panel->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        const QRect inPanel(control->mapTo(panel, QPoint(0, 0)), control->size());
        EXPECT_TRUE(panelArea.contains(inPanel)) << name;
        // The visible region is clipped by every ancestor, so this catches a cut by the side panel
        // that the check against the panel alone misses. It is in the control's own coordinates,
        // and empty for a hidden control.
        const QRect visible = control->visibleRegion().boundingRect();
        EXPECT_EQ(visible, control->rect()) << name << " is cut";
    }
}

TEST_F(MainWindowLayoutTest, SidePanelTabTitlesShowWhole)
{
    const QTabBar* bar = w->toolBox->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->sizeHint().height(), bar->height()) << "the tabs are elided";
    const QFontMetrics metrics(bar->font());
    // The text's length is held against the tab's height because the titles run vertically. A
    // doubled ampersand is drawn as one, so "A && B" is measured as "A & B".
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_GE(bar->tabRect(i).height(),
            metrics.horizontalAdvance(bar->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"))))
            << bar->tabText(i).toStdString();
}

// From the main window's smallest size up, each map view fits its page, so that its overlays at the
// right and bottom edges are seen: the 3D view's rose whole, the 2D view's data notice clear of its
// overview inset.
TEST_F(MainWindowLayoutTest, TheMapViewsAndTheirGadgetsStandWholeFromTheSmallestWindowUp)
{
    // The window must really reach each size: a minimum height above 450 would fail the wait at
    // the second entry.
    const QSize sizes[] = { QSize(640, 480), QSize(640, 450), QSize(800, 600), QSize(1060, 807), QSize(1400, 950) };
    for (const QSize& size : sizes) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        w->resize(size);
        ASSERT_TRUE(within([&] { return w->size() == size; })) << at;

        w->slot3D(true);
        settle();
        WVentora* view3D = w->win3D()->view();
        // Page and view are both mapped to the window, as their own coordinates have different
        // origins.
        const QRect page3D(w->Fenster3D->mapTo(w, QPoint(0, 0)), w->Fenster3D->size());
        const QRect shown3D(view3D->mapTo(w, QPoint(0, 0)), view3D->size());
        EXPECT_TRUE(page3D.contains(shown3D)) << at << ": the 3D view is cut by its page";
        // Drawn at the new size before the gadget's width and rectangle are read.
        view3D->updateGL();
        const CameraGadget* rose = view3D->cameraGadget();
        ASSERT_NE(rose, nullptr);
        EXPECT_EQ(rose->viewWidth, view3D->width()) << at;
        EXPECT_TRUE(BBox2D(P2D(0, 0), P2D(view3D->width(), view3D->height())).contains(rose->rect)) << at;

        w->slot2D(true);
        settle();
        Viewer2D* view2D = w->win2D()->view();
        const QRect page2D(w->Fenster2D->mapTo(w, QPoint(0, 0)), w->Fenster2D->size());
        const QRect shown2D(view2D->mapTo(w, QPoint(0, 0)), view2D->size());
        EXPECT_TRUE(page2D.contains(shown2D)) << at << ": the 2D view is cut by its page";
        view2D->updateGL();
        const BBox2D area2D(P2D(0, 0), P2D(view2D->width(), view2D->height()));
        // Without a notice there is nothing to keep clear, so the inset is then not checked
        // either.
        if (view2D->noticeLabel()) {
            EXPECT_TRUE(area2D.contains(view2D->noticeBox())) << at;
            if (const OverviewMap* inset = view2D->overviewMap(); inset && inset->visible) {
                EXPECT_TRUE(area2D.contains(inset->rect)) << at;
                // Touching is allowed: with the inset starting at 500, a notice ending at 500
                // passes and one ending at 501 fails.
                EXPECT_LE(view2D->noticeBox().max.x, inset->rect.min.x) << at << ": the notice under the inset";
            }
        }
    }
}

} // namespace main_window_layout_test
