// The profile window of a long track on the demo, opened as a user opens it: the track's row
// clicked in the object list, then Alt+P ("Höhenprofil") through the X server. The window shows its
// chart page with the track's height curve, which holds every sample of the track for the
// read-outs, and the track's statistics. The time from the key to the painted window grows at most
// 15 times from 10^3 to 10^4 points (a guard against a step that grows faster than the track, not a
// timing test), and a track of 10^6 points shows in well under 5 s (37 s before the charts drew
// only as many points as they have pixels), also without time stamps, where the window makes the
// times from the speeds (20 s while each of them was looked up as a local time).
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "app/IdleLoop.h"
#include "app/ShellState.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "testsupport/TempFolder.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QDateTime>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace profile_on_the_demo_test {

using namespace mainwindowtest;

// Counts the paint events of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget)
        : watched(widget)
    {
        watched->installEventFilter(this);
    }
    ~PaintWatch() override { watched->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the paint: the filter sees the event before the widget draws.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { ++count; }, Qt::QueuedConnection);
        return false;
    }
    int count = 0;

private:
    QWidget* watched;
};

class ProfileOnTheDemo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        static TempFolder scratch("profile");
        w = mainWindowOnTheDemo(scratch);
        ASSERT_NE(w, nullptr) << "the demo product list";
        ASSERT_TRUE(showActive(w));
        manager = GeoObjectManager::instance();
        // The program's frame driver, which draws the maps anew after changes.
        static IdleLoop* frames = new IdleLoop;
        (void)frames;
        frameTimer()->start(0);
    }
    void TearDown() override
    {
        WinProfile::instance()->hide();
        manager->deleteAll();
        manager->sendSigObjectListChanged();
    }
    // A receiver's track of n points a metre apart eastwards through the demo, with heights rising
    // and falling over 100 m and (stamped) a time stamp a second, the list built for it.
    Path* makeTrack(int n, bool stamped)
    {
        manager->deleteAll();
        auto* track = new Path(Path::lineType);
        track->setName(QStringLiteral("Runde"));
        const QDateTime start(QDate(2008, 3, 17), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < n; ++i) {
            PathPoint point;
            point.setPosition(3504000.0 + i, 5406100.0);
            point.setHeight(400 + std::abs(i % 200 - 100));
            if (stamped)
                point.setDateTime(start.addSecs(i));
            track->appendPoint(point, true);
        }
        track->updateGeometry(false);
        manager->addObject(track);
        manager->sendSigObjectListChanged();
        w->toolBox->setCurrentWidget(w->page_Objekte);
        QCoreApplication::processEvents();
        return track;
    }
    // Seconds from Alt+P after a click on the track's row until the window shows the track's
    // height curve, painted; negative when it did not within a minute.
    double openProfile(Path* track)
    {
        ObjectListView* tree = w->objectPanel()->objectTree;
        tree->scrollToTop();
        // The profile window of a round before has left; the main window takes the keys again.
        if (!showActive(w) || !xinput::focusWindow(w->winId()))
            return -1;
        QTest::qWait(100);
        xinput::clickWidget(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
        if (!viewtest::within([track] { return track->isSelected(); }, 10000)) {
            ADD_FAILURE() << "the click on the track's row did not select it; the row at "
                          << tree->visualItemRect(tree->topLevelItem(0)).y() << ", " << tree->selectedItems().size()
                          << " rows highlighted";
            return -1;
        }
        WinProfile* profile = WinProfile::instance();
        PaintWatch painted(profile->chart(0)->canvas());
        const auto start = std::chrono::steady_clock::now();
        if (!xinput::focusWindow(w->winId()) || !xinput::press("p", { "Alt_L" }))
            return -1;
        const bool shown = viewtest::within(
            [&] {
                const QwtPlotItemList curves = profile->chart(0)->itemList(QwtPlotItem::Rtti_PlotCurve);
                return profile->isVisible() && profile->tabWidget->currentIndex() == 2 && curves.size() == 1
                    && painted.count > 0;
            },
            60000);
        if (!shown) {
            ADD_FAILURE() << "Alt+P: the window " << (profile->isVisible() ? "shows" : "does not show") << " page "
                          << profile->tabWidget->currentIndex() << " with "
                          << profile->chart(0)->itemList(QwtPlotItem::Rtti_PlotCurve).size() << " height curves";
            return -1;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    WinPyrel* w = nullptr;
    GeoObjectManager* manager = nullptr;
};

TEST_F(ProfileOnTheDemo, ALongTracksProfileShowsAsFastAsItsPointsGrow)
{
    const struct {
        int n;
        bool stamped;
    } tracks[] = { { 1000, true }, { 10000, true }, { 1000000, true }, { 1000000, false } };
    double seconds[4] = {};
    for (int s = 0; s < 4; ++s) {
        const int n = tracks[s].n;
        SCOPED_TRACE(testing::Message() << n << " points" << (tracks[s].stamped ? "" : " without time stamps"));
        Path* track = makeTrack(n, tracks[s].stamped);
        seconds[s] = openProfile(track);
        ASSERT_GE(seconds[s], 0) << "the profile window did not show the track within a minute";
        WinProfile* profile = WinProfile::instance();
        ASSERT_EQ(profile->selectorList().size(), 1);
        const ProfileSeries* series = profile->selectorList().at(0)->series();
        const QwtPlotItemList curves = profile->chart(0)->itemList(QwtPlotItem::Rtti_PlotCurve);
        EXPECT_EQ(static_cast<int>(static_cast<QwtPlotCurve*>(curves.at(0))->dataSize()), series->sampleCount())
            << "the curve keeps every sample";
        EXPECT_GE(series->sampleCount(), n);
        EXPECT_NEAR(series->length2D(), n - 1, 0.5);
        EXPECT_DOUBLE_EQ(series->maxHeight(), 500);
        EXPECT_DOUBLE_EQ(series->minHeight(), 400);
        // With one path the page of its data shows beside the charts.
        EXPECT_EQ(profile->widgetStack1->currentIndex(), 2);
        EXPECT_EQ(profile->textName->text(), QStringLiteral("Runde"));
        const std::string stamps = tracks[s].stamped ? "" : "_unstamped";
        std::printf("%d points%s: the profile shows in %.3f s\n", n, stamps.c_str(), seconds[s]);
        RecordProperty(("profile_seconds_" + std::to_string(n) + stamps).c_str(), std::to_string(seconds[s]));
        profile->hide();
        QCoreApplication::processEvents();
    }
    // Below a tenth of a second the opening is mostly the machine's noise: the base is at least that.
    EXPECT_LE(seconds[1], 15 * std::max(seconds[0], 0.1));
    EXPECT_LT(seconds[2], 5.0);
    EXPECT_LT(seconds[3], 5.0);
}

} // namespace profile_on_the_demo_test
