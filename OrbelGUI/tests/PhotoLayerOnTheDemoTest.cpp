// The photo layer of the main window on the demo, against a stand-in of the photo portal: switched
// off and on through the ribbon while the portal answers with 10^4 photos, slowly, with broken XML
// and with HTTP 500. Afterwards the idle program asks the portal nothing more and takes next to no
// processor time, and the thumbnails are cached in the user's configuration folder.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "app/IdleLoop.h"
#include "app/ShellState.h"
#include "photos/PhotoDrawable.h"
#include "photos/PhotoLayer.h"
#include "photos/tests/LocrStubServer.h"
#include "testsupport/PeakResident.h"
#include "testsupport/TempFolder.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/resource.h>

namespace photo_layer_on_the_demo_test {

using namespace mainwindowtest;

// Processor time of the whole process (all threads, user and system), seconds.
double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

enum class Reply { Many, Slow, Broken, ServerError };

// The portal's answers: every query gets 10^4 photos spread over the box it asks for, whatever
// count it asks for, the same photos (ids) for the same box (or a slow, broken or failed reply); a
// thumbnail a small JPEG, every third one HTTP 500.
class StandInPortal {
public:
    StandInPortal()
        : server([this](const LocrStubServer::Request& r) { return answer(r); }, std::chrono::seconds(120))
    {
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    int port() const { return server.port(); }
    std::atomic<Reply> reply { Reply::Many };
    std::atomic<int> queries { 0 };
    std::atomic<int> thumbnails { 0 };
    static constexpr int count = 10000;

private:
    LocrStubServer::Answer answer(const LocrStubServer::Request& request)
    {
        if (!request.target.startsWith("/api/get_photos_xml.php")) {
            const int n = ++thumbnails;
            return n % 3 == 0 ? LocrStubServer::Answer { 500, "busy" } : LocrStubServer::Answer { 200, jpeg };
        }
        ++queries;
        switch (reply.load()) {
        case Reply::ServerError:
            return { 500, "<html>Internal Server Error</html>" };
        case Reply::Broken:
            return { 200, "<rsp status=\"ok\"><photos><photo><photo_id>1</photo_id><lati" };
        case Reply::Slow:
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            break;
        case Reply::Many:
            break;
        }
        const QUrlQuery asked(QString::fromLatin1(request.target.mid(request.target.indexOf('?') + 1)));
        auto value = [&](const char* name) { return asked.queryItemValue(QString::fromLatin1(name)).toDouble(); };
        const double lonMin = value("longitudemin"), lonMax = value("longitudemax");
        const double latMin = value("latitudemin"), latMax = value("latitudemax");
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsp status=\"ok\"><photos>";
        for (int i = 0; i < count; ++i) {
            const double fx = (i % 100 + 0.5) / 100, fy = (i / 100 + 0.5) / 100;
            char element[512];
            std::snprintf(element, sizeof element,
                "<photo path=\"http://127.0.0.1/thumbs/\" name=\"p\" ext=\"jpg\" width=\"100\" height=\"100\">"
                "<photo_id>c%lld_%lld_%d</photo_id><latitude>%.7f</latitude><longitude>%.7f</longitude>"
                "<caption>Foto %d</caption><submitted>2008-07-15 08:00:00</submitted></photo>",
                std::llround(lonMin * 1e5), std::llround(latMin * 1e5), i, latMin + fy * (latMax - latMin),
                lonMin + fx * (lonMax - lonMin), i);
            xml += element;
        }
        return { 200, xml + "</photos></rsp>" };
    }

    QByteArray jpeg;
    LocrStubServer server;
};

// The stand-in portal of the process and the main window on the demo (the user's folders in user)
// with the photo layer on offer
// and a request grid of 10 x 10 cells, its 2D map shown, the program's frame driver running. Null
// (and a failure) without an X display or a window.
WinPyrel* photoLayerWindow(StandInPortal*& portal, const TempFolder& user)
{
    if (!std::getenv("DISPLAY")) {
        ADD_FAILURE() << "no X display: run the program test under xvfb-run";
        return nullptr;
    }
    ensureApplication(); // before the portal's thread makes its first Qt objects
    static StandInPortal standIn;
    portal = &standIn;
    setenv("VENTORA_LOCR_HOST", "127.0.0.1", 1);
    setenv("VENTORA_LOCR_PORT", std::to_string(standIn.port()).c_str(), 1);
    WinPyrel* w = mainWindowOnTheDemo(user,
        { { "PHOTOLAYER", "True" }, { "PHOTOLAYERLOADDISTANCE", "100000000" }, { "PHOTOLAYERICONDISTANCE", "1" },
            { "PHOTOLAYERREQUESTCACHESIZEX", "10" }, { "PHOTOLAYERREQUESTCACHESIZEY", "10" } });
    if (!w || !showActive(w)) {
        ADD_FAILURE() << "no main window on the demo";
        return nullptr;
    }
    new IdleLoop;
    frameTimer()->start(0);
    w->slot2D(true);
    if (!viewtest::within([w] { return w->win2D()->view()->isVisible(); }, 10000)) {
        ADD_FAILURE() << "the 2D map does not show";
        return nullptr;
    }
    return w;
}

TEST(PhotoLayerOnTheDemo, AfterASessionOfOnAndOffWithHugeSlowBrokenAndFailedRepliesTheIdleProgramRests)
{
    StandInPortal* stand = nullptr;
    static TempFolder user("photolayer");
    WinPyrel* w = photoLayerWindow(stand, user);
    ASSERT_NE(w, nullptr);
    StandInPortal& portal = *stand;

    // Six rounds of on and off through the ribbon, the portal answering differently each time: each
    // on until the portal has been asked, each off until the layer's worker has ended.
    const Reply rounds[] = { Reply::Many, Reply::Slow, Reply::Broken, Reply::ServerError, Reply::Many, Reply::Slow };
    for (Reply reply : rounds) {
        portal.reply = reply;
        w->Ribbon->setCurrentIndex(1);
        const int asked = portal.queries;
        QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
        ASSERT_TRUE(w->tb_look_content_layer->isChecked());
        EXPECT_TRUE(viewtest::within([&] { return portal.queries > asked; }, 10000)) << "the portal was not asked";
        QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
        ASSERT_FALSE(w->tb_look_content_layer->isChecked());
        PhotoLayer* layer = w->win2D()->view()->photoLayer()->getLayer();
        EXPECT_TRUE(viewtest::within([layer] { return !layer->isRunning(); }, 10000)) << "the worker goes on";
    }
    portal.reply = Reply::Many;
    QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
    ASSERT_TRUE(w->tb_look_content_layer->isChecked());
    EXPECT_GT(portal.queries.load(), 6) << "the layer asked the portal";

    // The layer loads what it will and the map is redrawn for it; then the program is left alone.
    // Before the mend it never came to rest.
    const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (double busy = 100; busy > 10 && std::chrono::steady_clock::now() < settleEnd;) {
        const double before = processCpuSeconds();
        QTest::qWait(2000);
        busy = (processCpuSeconds() - before) * 50;
        std::printf("settling: %.0f %% of a core\n", busy);
    }
    const int queriesBefore = portal.queries, thumbnailsBefore = portal.thumbnails;
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    QTest::qWait(4000);
    const double cpu = processCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double share = 100.0 * cpu / wall;
    std::printf("idle with the photo layer on: %.2f s of processor time in %.2f s (%.1f %%); portal asked %d "
                "queries and %d thumbnails meanwhile (%d and %d before)\n",
        cpu, wall, share, portal.queries - queriesBefore, portal.thumbnails - thumbnailsBefore, queriesBefore,
        thumbnailsBefore);
    EXPECT_LT(share, 10.0) << "the idle program keeps the processor busy";
    EXPECT_LE(portal.queries - queriesBefore, 1) << "the request grid is asked again and again";
    EXPECT_LT(portal.thumbnails - thumbnailsBefore, 50) << "thumbnails are fetched again and again";

    // The thumbnails went to the user's configuration folder + PreviewCache, and no name anywhere
    // below the user's folders holds a backslash.
    const QString appData = QString::fromStdString(user.file("user")) + QStringLiteral("/appdata");
    const QDir cache(appData + QStringLiteral("/Kartello/Ventora Demo/PreviewCache"));
    EXPECT_FALSE(cache.entryList({ QStringLiteral("*.ktlocr") }, QDir::Files).isEmpty())
        << cache.path().toStdString() << " holds no thumbnail";
    QDirIterator all(QString::fromStdString(user.file("user")), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    QStringList backslashed;
    while (all.hasNext()) {
        const QString path = all.next();
        if (QFileInfo(path).fileName().contains(QLatin1Char('\\')))
            backslashed << path;
    }
    EXPECT_TRUE(backslashed.isEmpty()) << backslashed.join(QLatin1Char('\n')).toStdString();
    QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
}

// The layer switched on through the ribbon while the portal answers every cell with 10^4 photos,
// left on until it asks for no more, then switched off, twice. Switched off, the layer holds
// nothing: the process comes back to what it held before the second switch-on, give or take 50 MB.
// The first time it stays about 60 MB above its size before: what Mesa's software renderer keeps
// once it has drawn 4 x 10^4 photos a frame (its other renderer, softpipe, keeps 5 MB); before the
// mend the layer kept all of it and the renderer went on growing, 860 MB after half a minute.
TEST(PhotoLayerOnTheDemo, SwitchedOffTheLayerGivesItsMemoryBack)
{
    StandInPortal* stand = nullptr;
    static TempFolder user("photolayer-memory");
    WinPyrel* w = photoLayerWindow(stand, user);
    ASSERT_NE(w, nullptr);
    StandInPortal& portal = *stand;
    w->Ribbon->setCurrentIndex(1);

    struct Cycle {
        double before = 0, on = 0, off = 0;
        int queries = 0;
    };
    const auto cycle = [&](Cycle& c) {
        c.before = peakresident::currentBytes();
        const int asked = portal.queries;
        QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
        ASSERT_TRUE(w->tb_look_content_layer->isChecked());
        // Until the portal has been asked and then nothing more for two seconds (at most 90 s).
        ASSERT_TRUE(viewtest::within([&] { return portal.queries > asked; }, 30000)) << "the layer asked nothing";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        for (int seen = -1; seen != portal.queries && std::chrono::steady_clock::now() < end;) {
            seen = portal.queries;
            QTest::qWait(2000);
        }
        c.on = peakresident::currentBytes();
        c.queries = portal.queries - asked;
        QTest::mouseClick(w->tb_look_content_layer, Qt::LeftButton);
        ASSERT_FALSE(w->tb_look_content_layer->isChecked());
        // The layer lets go once its worker has ended.
        PhotoLayer* layer = w->win2D()->view()->photoLayer()->getLayer();
        ASSERT_TRUE(viewtest::within(
            [layer] {
                std::lock_guard<std::mutex> guard(layer->photosMutex());
                return !layer->isRunning() && layer->photoList().empty();
            },
            30000))
            << "the layer holds its photos";
        c.off = peakresident::currentBytes();
        std::printf("resident: %.0f MB before the layer, %.0f MB on after %d queries, %.0f MB off\n", c.before / 1e6,
            c.on / 1e6, c.queries, c.off / 1e6);
    };
    Cycle first, second;
    ASSERT_NO_FATAL_FAILURE(cycle(first));
    ASSERT_NO_FATAL_FAILURE(cycle(second));
    EXPECT_LE(second.off, second.before + 50e6)
        << "switched off, the layer keeps " << (second.off - second.before) / 1e6 << " MB";
    EXPECT_LE(first.off, first.before + 100e6) << "the first time " << (first.off - first.before) / 1e6 << " MB stay";
    EXPECT_LE(second.on, first.on + 50e6) << "on again, the layer takes more than it took the first time";
}

} // namespace photo_layer_on_the_demo_test
