// The GPS assistant's complete track import from a Navibe logger played on a pty (the tests'
// scripted logger in a thread of its own): the log read point by point, one command and reply each
// (GPSNavibe::loadTracks), then made into the project's paths, in tracks of 1000 points; and the
// same log with its last track cut short by a pulled cable, kept as partial. There is no peer for
// the logger's protocol; the figure to watch is the growth with the log's length, which the
// command round trips over the pty govern. 15 cores shared, load about 9: the whole log 0.99 s for
// 10^4 points and 9.9 s for 10^5 (12 500 points a second, the pty's round trips); cut short before
// its last point 1.3 s and 10.3 s (the lost point's read waits its 300 ms; the port then does not
// open again).
#include "app/Prompt.h"
#include "devices/NavibePort.h"
#include "devices/WinGPS_Assistent.h"
#include "devices/tests/ScriptedLogger.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"

#include "QtApplication.h"

#include <QPushButton>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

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
                std::snprintf(point, sizeof point, "10:%02d:%02d,062108,%f,9.25,%d,x,8.0,70,x,%d", (i / 60) % 60, i % 60,
                              49.1 + (i % 1000) * 1e-5, 300 + i % 100, i % kTrackLength == 0 ? 1 : 0);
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
        benchAgree(state,
            assistant.pageStack()->currentIndex() == 11
                && GeoObjectManager::instance()->objectCount() == (points + kTrackLength - 1) / kTrackLength,
            "the log did not arrive whole");
        GeoObjectManager::instance()->deleteAll();
        logger.reset();
        pty.reset();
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
