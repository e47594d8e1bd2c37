// The companion tools on large inputs, as the device export runs them (whole processes, start-up
// included), each beside a well-known program doing the comparable pass over the same files:
// Boxwright on a POI document of 10^5 and 10^6 POI elements beside "xmllint --stream --noout";
// Tilepress on raster sets of 10^4 and 10^5 small tiles (two pieces each) beside "tar -czf" of the
// same folder. The inputs are made once per run, in a folder of the run removed at its end. The
// tools and their references make outputs of different kinds (a POI block file, a tile set; no
// output, an archive), so no answer is compared between them: each program must end with status 0,
// and Boxwright and Tilepress must have written their outputs.
// BOXWRIGHT_PROGRAM and TILEPRESS_PROGRAM in the environment run other builds of the tools.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions; the whole processes' wall
// time): Boxwright 10^5 elements 896 ms, xmllint 266 ms (ratio 3.4); at 10^6 elements the POI document
// (over 64 MiB) was refused by the XML bound of a document held whole, so that row failed: xmllint 2669
// ms. Streamed within a POI document's own bound (taskset -c 12, load 8, the same day): Boxwright
// 826 / 8046 ms, xmllint 279 / 2716 ms (ratio 3.0 / 3.0, growth x9.7 per x10). Tilepress 10^4 /
// 10^5 tiles 948 / 9685 ms, tar 220 / 2049 ms (ratio 4.3 / 4.7; growth x10.2 per x10).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The run's own folder below TMPDIR, removed at the end of the run.
QString benchRoot()
{
    static TempFolder folder("companion-tools");
    return QString::fromStdString(folder.path().string());
}

QString toolProgram(const char* variable, const char* built)
{
    const QByteArray chosen = qgetenv(variable);
    return chosen.isEmpty() ? QString::fromLocal8Bit(built) : QString::fromLocal8Bit(chosen);
}

// Seconds of one run of the program, or a skipped state when it fails.
bool timeProgram(benchmark::State& state, const QString& program, const QStringList& arguments, double& seconds)
{
    QProcess process;
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    const bool ran
        = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (process.error() == QProcess::FailedToStart)
        benchCannotRun(state, (program + " is not installed").toStdString());
    else if (!ran)
        benchAgree(state, false,
            (program + " failed: " + QString::fromLocal8Bit(process.readAllStandardError())).toStdString());
    return ran;
}

// A POI document of `elements` POI elements (four per map part), as the tile export writes it.
QString poiDocument(int elements)
{
    const QString path = benchRoot() + QStringLiteral("/poi-%1.xml").arg(elements);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(benchRoot());
    QFile out(path + ".tmp");
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<POIDocument>\n  <Config>\n"
              "  <coordinateSystem>1</coordinateSystem>\n  <typeResolutionMapping>\n"
              "  <poiTypeList>8101</poiTypeList>\n  <resolutionList>5</resolutionList>\n"
              "  </typeResolutionMapping>\n  </Config>\n\n");
    QByteArray block;
    for (int e = 0; e < elements; ++e) {
        const int part = e / 4;
        block += "  <POIElement>\n    <countryCode>49</countryCode>\n    <type>8101</type>\n    <names>\n"
                 "      <name nameStr=\"/tmp/Kartello/data_"
            + QByteArray::number(part % 1000) + "_" + QByteArray::number(part / 1000) + ".jpg;"
            + QByteArray::number(part) + ";" + QByteArray::number(part + 1) + ";" + QByteArray::number(part + 2) + ";"
            + QByteArray::number(part + 3) + "\"/>\n    </names>\n    <longitude>" + QByteArray::number(part)
            + "</longitude>\n    <latitude>" + QByteArray::number(part + 1)
            + "</latitude>\n    <upperVisibilityLimit>10</upperVisibilityLimit>\n"
              "    <lowerVisibilityLimit>100</lowerVisibilityLimit>\n  </POIElement>\n";
        if (block.size() > (1 << 20)) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block + "</POIDocument>\n");
    out.close();
    QFile::rename(path + ".tmp", path);
    return path;
}

// A raster set of `tiles` 8 x 8 tiles of a 40-colour palette in its own folder (Qt writes 8-bit
// bitmaps from 17 colours on).
QString rasterSet(int tiles)
{
    const QString folder = benchRoot() + QStringLiteral("/raster-%1").arg(tiles);
    if (QFile::exists(folder + "/raster.cfu"))
        return folder;
    QDir().mkpath(folder);
    QImage image(8, 8, QImage::Format_Indexed8);
    QVector<QRgb> colours;
    for (int c = 0; c < 40; ++c)
        colours << qRgb(c * 6, 255 - c * 6, c * 7);
    image.setColorTable(colours);
    QByteArray description = "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 100000 @ 4000\r\n";
    for (int t = 0; t < tiles; ++t) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.scanLine(y)[x] = uchar((x + y + t) % 40);
        const QString name = QStringLiteral("data_%1_%2.bmp").arg(t % 1000).arg(t / 1000);
        if (!image.save(folder + "/" + name, "BMP"))
            return QString();
        const QByteArray x = QByteArray::number(10 + (t % 1000) * 0.01), y = QByteArray::number(48 + (t / 1000) * 0.01);
        description += "RASTER " + name.toLatin1() + " @ " + x + " @ " + y + " @ " + x + " @ " + y + " @ " + x + " @ "
            + y + "\r\n";
    }
    QFile out(folder + "/raster.cfu.tmp");
    if (!out.open(QIODevice::WriteOnly) || out.write(description) != description.size())
        return QString();
    out.close();
    QFile::rename(folder + "/raster.cfu.tmp", folder + "/raster.cfu");
    return folder;
}

void BM_Boxwright(benchmark::State& state)
{
    const QString document = poiDocument(int(state.range(0)));
    const QString target = benchRoot() + "/out.bbs";
    for (auto _ : state) {
        double seconds = 0;
        if (!timeProgram(
                state, toolProgram("BOXWRIGHT_PROGRAM", BOXWRIGHT_PROGRAM), { "-i", document, "-o", target }, seconds))
            return;
        state.SetIterationTime(seconds);
    }
    benchAgree(state, QFileInfo(target).size() > 0, "Boxwright wrote no " + target.toStdString());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Boxwright)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_XmllintStream(benchmark::State& state)
{
    const QString document = poiDocument(int(state.range(0)));
    for (auto _ : state) {
        double seconds = 0;
        if (!timeProgram(state, "xmllint", { "--stream", "--noout", document }, seconds))
            return;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XmllintStream)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Tilepress(benchmark::State& state)
{
    const QString source = rasterSet(int(state.range(0)));
    const QString target = benchRoot() + "/pressed";
    QDir().mkpath(target);
    for (auto _ : state) {
        double seconds = 0;
        if (!timeProgram(state, toolProgram("TILEPRESS_PROGRAM", TILEPRESS_PROGRAM), { source, target }, seconds))
            return;
        state.SetIterationTime(seconds);
    }
    benchAgree(state, !QDir(target).isEmpty(), "Tilepress wrote nothing into " + target.toStdString());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tilepress)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TarGzip(benchmark::State& state)
{
    const QString source = rasterSet(int(state.range(0)));
    for (auto _ : state) {
        double seconds = 0;
        if (!timeProgram(state, "tar", { "-czf", benchRoot() + "/pressed.tgz", "-C", source, "." }, seconds))
            return;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TarGzip)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
