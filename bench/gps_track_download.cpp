// The GPS assistant's complete track import from a Navibe logger played on a pty (the tests'
// scripted logger in a thread of its own): the log read point by point, one command and reply each
// (GPSNavibe::loadTracks), then made into the project's paths, in tracks of 1000 points; and the
// same log with its last track cut short by a pulled cable, kept as partial. There is no peer for
// the logger's protocol; the figure to watch is the growth with the log's length, which the
// command round trips over the pty govern. 2026-12-29, 15 cores shared at load 20 to 26, the whole
// process pinned to one core, two runs each: the whole log 0.71 s for 10^4 points and 6.1 to 8.3 s
// for 10^5 (x8.6 to x11.7); cut short before its last point 0.94 to 1.06 s and 7.2 to 8.0 s (the lost
// point's read waits its 300 ms; the port then does not open again). The process's system time for
// both sizes 3.7 to 4.4 s of 6.9 to 9.2 s. Before the serial port read what had arrived in one call,
// every byte of a reply cost a poll and a read: 2.8 to 2.9 s and 26.6 to 29.1 s, system time 19.4 to
// 20.2 s of 29.7 to 32.2 s (the 0.99 s and 9.9 s once written here were not that build's figures).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions): the whole log 0.66 s for
// 10^4 points and 6.4 s for 10^5 (x9.7); cut short 0.93 s and 6.4 s. The figures above are those of
// 2026-12-29, one pinned core.
#include "app/Prompt.h"
#include "devices/NavibePort.h"
#include "devices/WinGPS_Assistent.h"
#include "devices/tests/ScriptedLogger.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include "QtApplication.h"

#include <QPushButton>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kTrackLength = 1000;

// Keeps the partial tracks.
class KeepingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Yes;
    }
};

// The project holds the log's points as written, in tracks of kTrackLength (the last track shorter
// when the cable was pulled before the last point): latitude, longitude and height of every point.
std::string tracksAsLogged(int points, bool unplugged)
{
    const int arrived = unplugged ? points - 1 : points;
    const int tracks = (arrived + kTrackLength - 1) / kTrackLength;
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (manager->topLevelCount() != tracks)
        return std::to_string(manager->topLevelCount()) + " objects for " + std::to_string(tracks) + " tracks";
    for (int t = 0; t < tracks; ++t) {
        KtGeoObject* object = manager->topLevelAt(t);
        if (object->type() != GEO_PATH)
            return "object " + std::to_string(t) + " is not a track";
        const auto* path = static_cast<const Path*>(object);
        const int expected = std::min(kTrackLength, arrived - t * kTrackLength);
        if (path->pointCount() != expected)
            return "track " + std::to_string(t) + " holds " + std::to_string(path->pointCount()) + " points, not "
                + std::to_string(expected);
        for (int j = 0; j < expected; ++j) {
            const PathPoint* p = path->pointAt(j);
            const int i = t * kTrackLength + j;
            if (std::fabs(p->geoPosition().y - (49.1 + (i % 1000) * 1e-5)) > 1e-7
                || std::fabs(p->geoPosition().x - 9.25) > 1e-7 || std::fabs(p->height() - (300 + i % 100)) > 1e-6)
                return "point " + std::to_string(j) + " of track " + std::to_string(t) + " is not the logged one";
        }
    }
    return std::string();
}

void download(benchmark::State& state, bool unplugged)
{
    benchApplication("offscreen");
    static KeepingPrompter keeping;
    setPrompter(&keeping);
    CoordManager::instance()->setMapSystem(csUTM, 32);
    CoordManager::instance()->setSceneSystem(csUTM, 32);
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pty = std::make_unique<PtyPair>();
        auto logger = std::make_unique<ScriptedLogger>(*pty);
        {
            std::lock_guard<std::mutex> guard(logger->lock);
            for (int i = 0; i < points; ++i) {
                char point[160];
                std::snprintf(point, sizeof point, "10:%02d:%02d,062108,%f,9.25,%d,x,8.0,70,x,%d", (i / 60) % 60,
                    i % 60, 49.1 + (i % 1000) * 1e-5, 300 + i % 100, i % kTrackLength == 0 ? 1 : 0);
                logger->log.push_back(point);
            }
            if (unplugged) {
                const std::string last = "$BG728,0,17," + std::to_string(points - 1) + "*";
                PtyPair* cable = pty.get();
                logger->reply = [last, cable](const std::string& command, const std::string& answer) {
                    if (command.rfind(last, 0) != 0)
                        return answer;
                    cable->closeMaster();
                    return std::string();
                };
            }
        }
        ::setenv("VENTORA_COM9", pty->slaveName().c_str(), 1);
        WinGPS_Assistent assistant(nullptr, "", Qt::WindowFlags());
        assistant.selectModel("Navibe GPS");
        assistant.currentModel()->setPort(9);
        state.ResumeTiming();
        assistant.ui.button_LoadAllTracks->click();
        state.PauseTiming();
        const std::string differs = tracksAsLogged(points, unplugged);
        const bool agreed = benchAgree(state, assistant.pageStack()->currentIndex() == 11 && differs.empty(),
            "the log did not arrive as written: " + (differs.empty() ? "the assistant did not end" : differs));
        GeoObjectManager::instance()->deleteAll();
        logger.reset();
        pty.reset();
        if (!agreed)
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void wholeLog(benchmark::State& state)
{
    download(state, false);
}

void logCutShort(benchmark::State& state)
{
    download(state, true);
}

} // namespace

BENCHMARK(wholeLog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(logCutShort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
