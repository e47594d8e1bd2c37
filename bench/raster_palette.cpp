// The raster set's palette of a 1024 x 1024 tile (buildPalette, then the nearest-colour conversion
// to 8 bits) beside pngquant quantising the same tile, as a PNG, to 256 colours in the same run.
// pngquant runs as a whole process (its time includes reading and writing the PNG); it is skipped
// where pngquant is not installed.
// 8 cores shared, load 9 to 10: palette and conversion 441 ms, pngquant 952 ms (speed 3): 0.46.
#include "mobileexport/RasterPalette.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A map-like tile: soft gradients with a few thousand colours and lines of strong ones.
QImage rasterBenchTile()
{
    QImage image(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < 1024; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 1024; ++x) {
            const bool line = (x + 3 * y) % 97 < 3 || (5 * x - y + 4096) % 131 < 2;
            row[x] = line ? qRgb(200, 30 + (x / 64) * 10, 40) : qRgb(120 + x / 16, 180 + (y / 32) % 60, 90 + (x ^ y) % 40);
        }
    }
    return image;
}

void BM_RasterSetPalette(benchmark::State& state)
{
    const QImage source = rasterBenchTile();
    for (auto _ : state) {
        QImage tile = source.copy();
        QVector<QRgb> palette;
        buildPalette(palette, tile.bits(), tile.width() * tile.height());
        const QImage indexed = tile.convertToFormat(QImage::Format_Indexed8, palette);
        benchmark::DoNotOptimize(indexed.constBits());
    }
}
BENCHMARK(BM_RasterSetPalette)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pngquant(benchmark::State& state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pngquant"));
    if (program.isEmpty()) {
        state.SkipWithError("pngquant is not installed");
        return;
    }
    const std::string folder = std::filesystem::temp_directory_path().string() + "/raster_palette_bench";
    std::filesystem::create_directories(folder);
    const QString input = QString::fromStdString(folder + "/tile.png");
    const QString output = QString::fromStdString(folder + "/tile-256.png");
    if (!rasterBenchTile().convertToFormat(QImage::Format_RGB888).save(input, "PNG")) {
        state.SkipWithError("tile not written");
        return;
    }
    for (auto _ : state) {
        QProcess run;
        run.start(program, {"256", "--force", "--speed", "3", "--output", output, input});
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            state.SkipWithError("pngquant failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Pngquant)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
