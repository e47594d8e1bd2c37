// The raster set's palette of a 1024 x 1024 tile (buildPalette, then the nearest-colour conversion
// to 8 bits) beside pngquant quantising the same tile, as a PNG, to 256 colours in the same run.
// pngquant runs as a whole process (its time includes reading and writing the PNG); it is skipped
// where pngquant is not installed. The answer: each side made a palette of at most 256 colours (ours
// as buildPalette returns it, before the 8-bit conversion could hide a larger one) and an 8-bit tile
// that stays as close to the source as the palette's colour cubes (every channel at the middle of its
// 3-bit step) do, by the root mean square of the channels' differences (on this tile ours 8.7, pngquant's 2.3,
// the cubes 9.5 of 255). pngquant's files are written in a folder of the run.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8, medians of three repetitions): palette and conversion 142
// ms, pngquant 601 ms (speed 3): 0.24 times pngquant's time.
#include "mobileexport/RasterPalette.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

// The tile as our raster set gives it: palette, then the nearest-colour conversion. `paletteSize`
// gets the entries of the palette that buildPalette made (an 8-bit tile holds no more than 256 of
// them, whatever the palette has).
QImage ourIndexedTile(const QImage& source, int* paletteSize = nullptr)
{
    QImage tile = source.copy();
    QVector<QRgb> palette;
    buildPalette(palette, tile.bits(), tile.width() * tile.height());
    if (paletteSize)
        *paletteSize = palette.size();
    return tile.convertToFormat(QImage::Format_Indexed8, palette);
}

// The root mean square difference of two images' channels, and the colours an image uses.
double rmsDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    return std::sqrt(sum / (3.0 * a.width() * a.height()));
}

// The tile with every channel at the middle of its 3-bit step: the colour cubes of the palette.
QImage cubeCentres(const QImage& source)
{
    QImage cubes = source.copy();
    for (int y = 0; y < cubes.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(cubes.scanLine(y));
        for (int x = 0; x < cubes.width(); ++x)
            row[x] = qRgb((qRed(row[x]) & 0xe0) + 16, (qGreen(row[x]) & 0xe0) + 16, (qBlue(row[x]) & 0xe0) + 16);
    }
    return cubes;
}

int coloursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// The answer of one side: it made a palette of 1 to 256 colours (`paletteSize`: ours as buildPalette
// gave it, pngquant's as its PNG holds it) and an 8-bit tile of the source's size that stays as close
// to the source as the colour cubes of the palette (each channel at the middle of its 3-bit step) do.
// `counter` names the side's counter of its root mean square difference, `side` the side in the
// message.
void agreeWithCubes(benchmark::State& state, const QImage& tile, int paletteSize, const QImage& source,
    const char* counter, const std::string& side)
{
    const double cubes = rmsDifference(cubeCentres(source), source);
    const double rms = tile.size() == source.size() ? rmsDifference(tile, source) : 1e9;
    state.counters[counter] = rms;
    state.counters["cubes_rms"] = cubes;
    state.counters["colours_used"] = coloursOf(tile);
    const bool eightBit = tile.format() == QImage::Format_Indexed8;
    benchAgree(state, eightBit && paletteSize >= 1 && paletteSize <= 256 && rms <= cubes,
        side + ": a palette of " + std::to_string(paletteSize) + " colours, " + (eightBit ? "" : "not ")
            + "an 8-bit tile, rms " + std::to_string(rms));
}

// A map-like tile: soft gradients with a few thousand colours and lines of strong ones.
QImage rasterBenchTile()
{
    QImage image(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < 1024; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 1024; ++x) {
            const bool line = (x + 3 * y) % 97 < 3 || (5 * x - y + 4096) % 131 < 2;
            row[x]
                = line ? qRgb(200, 30 + (x / 64) * 10, 40) : qRgb(120 + x / 16, 180 + (y / 32) % 60, 90 + (x ^ y) % 40);
        }
    }
    return image;
}

void BM_RasterSetPalette(benchmark::State& state)
{
    const QImage source = rasterBenchTile();
    for (auto _ : state) {
        const QImage indexed = ourIndexedTile(source);
        benchmark::DoNotOptimize(indexed.constBits());
    }
    int paletteSize = 0;
    const QImage tile = ourIndexedTile(source, &paletteSize);
    agreeWithCubes(state, tile, paletteSize, source, "ours_rms", "our tile");
}
BENCHMARK(BM_RasterSetPalette)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pngquant(benchmark::State& state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pngquant"));
    if (program.isEmpty()) {
        benchCannotRun(state, "pngquant is not installed");
        return;
    }
    const TempFolder scratch("raster-palette");
    const std::string folder = scratch.path().string();
    const QString input = QString::fromStdString(folder + "/tile.png");
    const QString output = QString::fromStdString(folder + "/tile-256.png");
    if (!rasterBenchTile().convertToFormat(QImage::Format_RGB888).save(input, "PNG")) {
        state.SkipWithError("tile not written");
        return;
    }
    for (auto _ : state) {
        QProcess run;
        run.start(program, { "256", "--force", "--speed", "3", "--output", output, input });
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            state.SkipWithError("pngquant failed");
            break;
        }
    }
    // The answer: pngquant's tile within the yardstick that ours meets.
    const QImage tile(output);
    agreeWithCubes(state, tile, tile.colorCount(), rasterBenchTile(), "pngquant_rms", "pngquant's tile");
}
BENCHMARK(BM_Pngquant)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
