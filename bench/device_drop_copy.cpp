// A 256 MiB file dropped onto a folder of the Windows CE stand-in device in the directory browser
// (1 MiB blocks through the remote API, the progress dialog updated after each block), beside
// coreutils' cp of the same file into the same folder, in the same run. The cp runs are whole
// processes (start-up included). Both write into a folder of the run in the system's temporary
// folder, removed at the end. VENTORA_DROP_COPY_MIB sets the file's size in MiB (1 for a brief check).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions, BM_RatioToCp): drop 104
// ms, cp 102 ms, ratio 1.02 (with 8 KiB blocks, earlier: drop 582 ms, ratio 4.8, a read and a write
// call per block).
#include "bench/QtApplication.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

// The size of the dropped file: 256 MiB, or VENTORA_DROP_COPY_MIB.
qint64 dropFileBytes()
{
    const char* mib = std::getenv("VENTORA_DROP_COPY_MIB");
    const qint64 n = mib && std::atoll(mib) > 0 ? std::atoll(mib) : 256;
    return n << 20;
}

// The source file and the device folder, in a folder of the run; made once.
struct DropBench {
    TempFolder scratch { "device-drop-copy" };
    QString folder;
    QString source;
    QString deviceRoot;
    qint64 bytes = dropFileBytes();

    DropBench()
    {
        benchApplication("offscreen");
        folder = QString::fromStdString(scratch.path().string());
        deviceRoot = folder + "/device";
        QDir().mkpath(deviceRoot + "/Ziel");
        source = folder + "/karte.bin";
        QFile out(source);
        if (out.open(QIODevice::WriteOnly)) {
            QByteArray block(1 << 20, '\0');
            for (int i = 0; i < block.size(); ++i)
                block[i] = char(i * 131 + (i >> 9));
            for (qint64 done = 0; done < bytes; done += block.size())
                out.write(block);
        }
        qputenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN);
        qputenv("VENTORA_CE_STANDIN_ROOT", deviceRoot.toUtf8());
    }
};

const DropBench& dropBench()
{
    return benchKept<DropBench>();
}

void dragOnto(QtDirectoryBrowser& browser, QTreeWidgetItem* item, const QString& file)
{
    const QPoint at = browser.visualItemRect(item).center();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser.viewport(), &drop);
}

void BM_DropOntoDevice(benchmark::State& state)
{
    const DropBench& bench = dropBench();
    const QString target = bench.deviceRoot + "/Ziel/karte.bin";
    QtDirectoryBrowser browser(QStringList {});
    QtDirectoryBrowserItem* device = browser.addMobileDevice();
    browser.resize(600, 400);
    browser.show();
    device->setOpen(true);
    QTreeWidgetItem* folder = device->child(0);
    if (!folder) {
        state.SkipWithError("the stand-in device did not list its folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        dragOnto(browser, folder, bench.source);
    }
    benchAgree(state, QFileInfo(target).size() == bench.bytes, "the dropped copy is incomplete");
    state.SetBytesProcessed(state.iterations() * bench.bytes);
}
BENCHMARK(BM_DropOntoDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreutilsCp(benchmark::State& state)
{
    const DropBench& bench = dropBench();
    const QString target = bench.deviceRoot + "/Ziel/karte-cp.bin";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), { bench.source, target }) != 0) {
            state.SkipWithError("cp failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bench.bytes);
}
BENCHMARK(BM_CoreutilsCp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whether two files hold the same bytes.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd())
        if (first.read(1 << 20) != second.read(1 << 20))
            return false;
    return true;
}

// Both in turn in each iteration: "ratio" is the drop's time over cp's, "same" is 1 when the dropped
// file and cp's copy both hold the source's bytes.
void BM_RatioToCp(benchmark::State& state)
{
    const DropBench& bench = dropBench();
    const QString dropped = bench.deviceRoot + "/Ziel/karte.bin";
    const QString copied = bench.deviceRoot + "/Ziel/karte-cp.bin";
    QtDirectoryBrowser browser(QStringList {});
    QtDirectoryBrowserItem* device = browser.addMobileDevice();
    browser.resize(600, 400);
    browser.show();
    device->setOpen(true);
    QTreeWidgetItem* folder = device->child(0);
    if (!folder) {
        state.SkipWithError("the stand-in device did not list its folder");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double drop = 0, cp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dropped);
        QFile::remove(copied);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        dragOnto(browser, folder, bench.source);
        const auto t1 = Clock::now();
        const int exit = QProcess::execute(QStringLiteral("cp"), { bench.source, copied });
        const auto t2 = Clock::now();
        if (exit != 0) {
            state.SkipWithError("cp failed");
            return;
        }
        drop += std::chrono::duration<double>(t1 - t0).count();
        cp += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drop_ms"] = drop * 1000 / n;
    state.counters["cp_ms"] = cp * 1000 / n;
    state.counters["ratio"] = drop / cp;
    const bool same = sameBytes(bench.source, dropped) && sameBytes(bench.source, copied);
    state.counters["same"] = same ? 1 : 0;
    benchAgree(state, same, "the dropped file or cp's copy differs from the source");
}
BENCHMARK(BM_RatioToCp)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
