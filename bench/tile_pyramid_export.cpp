// The device export's JPEG tile pyramid (MapSection::exportTiles: 64 x 64 base tiles of 256 pixels
// rendered through GL from a synthetic map archive, JPEG Q80, the layers above halved from their
// children, with the POI document) beside vips dzsave making a 256-pixel JPEG Q80 pyramid of the same
// pixels (the base tiles joined into one JPEG) in the same run. vips runs as a whole process; it is
// skipped where vips is not installed. Needs an X server (xvfb-run). vips also makes the layers down
// to one pixel (15), ours stop at 7. The answer: every tile of each of our layers beside vips's tile
// of the same pixels, none missing, their channels apart by at most 8 (of 255) on the mean. Measured:
// 0.7 at the base, growing by about 0.6 a layer to 4.2 at the top, as ours encodes each layer again
// from the JPEG tiles of the one below and vips each tile once. The files are written in a folder of
// the run, removed at the end; VENTORA_TILE_PYRAMID_TILES sets the base tiles across (12, a grid of
// 16 x 16, for a brief check).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions): exportTiles 10.4 s (3.9 s
// of CPU in the program), vips dzsave 7.44 s: 1.39 times vips's time.
#include "mobileexport/Local2DMercatorTransform.h"
#include "mobileexport/MapSection.h"

#include "QtApplication.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/blob/blobContainer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <jpeglib.h>

namespace {

constexpr double kArchiveMinX = 3500000, kArchiveMinY = 5400000, kArchiveSize = 51200;
constexpr int kArchiveDepth = 3;

// The base tiles across and up before the padding to whole 16s: 60, or VENTORA_TILE_PYRAMID_TILES.
const int kBaseTiles = [] {
    const char* tiles = std::getenv("VENTORA_TILE_PYRAMID_TILES");
    return tiles && std::atoi(tiles) > 0 ? std::min(std::atoi(tiles), 160) : 60;
}();

// The run's folder, removed with the application.
struct PyramidFolder {
    TempFolder folder { "tile-pyramid-export" };
};

// A fresh folder of that name in the run's folder.
std::string benchFolder(const std::string& name)
{
    const std::filesystem::path folder = benchKept<PyramidFolder>().folder.path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// Levels 0 to 3 of a quadtree archive: each tile a colour of its name with a diagonal stripe.
bool writeBenchArchive(const std::string& folder)
{
    blobContainer container;
    if (!container.open((folder + "tiles.blob").c_str(), 1, 0) || !container.reserveBuckets(128))
        return false;
    Picture tile;
    tile.allocate(3, 512, 512);
    for (int level = 0; level <= kArchiveDepth; ++level)
        for (int key = 0; key < (1 << (2 * level)); ++key) {
            std::string name = "3";
            for (int l = 0, k = key; l < level; ++l, k >>= 2)
                name = std::to_string(k & 3) + name;
            const unsigned seed = unsigned(std::hash<std::string>()(name));
            for (int y = 0; y < 512; ++y)
                for (int x = 0; x < 512; ++x) {
                    unsigned char* p = tile.pixels + (std::size_t(y) * 512 + x) * 3;
                    const bool stripe = ((x + y) / 32) % 2 == 0;
                    p[0] = static_cast<unsigned char>(seed & 0xff) ^ (stripe ? 0x40 : 0);
                    p[1] = static_cast<unsigned char>(seed >> 8);
                    p[2] = static_cast<unsigned char>(seed >> 16);
                }
            const std::vector<unsigned char> jpeg = encodeJpegToNewBuffer(tile, 90);
            if (!container.addEntry(("t_" + name + ".jpg").c_str(), jpeg.data(), int(jpeg.size()), false, false))
                return false;
        }
    container.close();
    QFile list(QString::fromStdString(folder + "tiles.lst"));
    QFile qtf(QString::fromStdString(folder + "map.qtf"));
    if (!list.open(QIODevice::WriteOnly) || !qtf.open(QIODevice::WriteOnly))
        return false;
    list.write("tiles.blob\n");
    const QByteArray box
        = QByteArray::number(kArchiveMinX, 'f', 0) + "\" Y=\"" + QByteArray::number(kArchiveMinY, 'f', 0);
    const QByteArray max = QByteArray::number(kArchiveMinX + kArchiveSize, 'f', 0) + "\" Y=\""
        + QByteArray::number(kArchiveMinY + kArchiveSize, 'f', 0);
    qtf.write("<?xml version=\"1.0\"?>\n<QTF-File>\n  <Width>4096</Width>\n  <Height>4096</Height>\n"
              "  <Blobname>tiles.lst</Blobname>\n  <TileFileExtension>jpg</TileFileExtension>\n"
              "  <TileFilePrefix>t_</TileFilePrefix>\n  <ModelBBoxMin X=\""
        + box + "\"/>\n  <ModelBBoxMax X=\"" + max + "\"/>\n  <QTBBoxMin X=\"" + box + "\"/>\n  <QTBBoxMax X=\"" + max
        + "\"/>\n"
          "  <TileWidth>512</TileWidth>\n  <TileHeight>512</TileHeight>\n"
          "  <MaxQuadtreeDepth>3</MaxQuadtreeDepth>\n</QTF-File>\n");
    return true;
}

struct PyramidRun {
    std::string archive;
    std::string out;
    int columns = 0, rows = 0;
};

bool exportPyramid(PyramidRun& run)
{
    CoordManager::instance()->setMapSystem(0, 3);
    QuadTreeMediator tree;
    tree.treeArea
        = BBox2D(P2D(kArchiveMinX, kArchiveMinY), P2D(kArchiveMinX + kArchiveSize, kArchiveMinY + kArchiveSize));
    tree.dataArea = tree.treeArea;
    tree.maxLevel = kArchiveDepth;
    MapSection section;
    section.setDataBasisName(QString::fromStdString(run.archive));
    section.setMapFile("map.qtf");
    section.textureTree = &tree;
    section.exportLevel = -1;
    // 60 tiles of 256 pixels at 2.5 m (in Mercator degrees) across and up: a grid of 64 x 64 once
    // padded to whole 16s (kBaseTiles tiles: the next whole 16).
    const double u = 256 * 2.5 / Local2DMercatorTransform::metresPerDegree;
    const Local2DMercatorTransform transform;
    const P2D origin(kArchiveMinX + 5000, kArchiveMinY + 5000);
    const double degreesPerMetre
        = (transform.toMercator(P2D(origin.x + 10000, origin.y)).x - transform.toMercator(origin).x) / 10000;
    const double side = kBaseTiles * u / degreesPerMetre;
    BBox2D box(
        P2D(kArchiveMinX + 5000, kArchiveMinY + 5000), P2D(kArchiveMinX + 5000 + side, kArchiveMinY + 5000 + side));
    const bool ok
        = section.exportTiles(256, 256, 1, &box, run.out, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, true);
    const int columns = int(std::floor(box.max.x / u) - std::floor(box.min.x / u)) + 1;
    const int rows = int(std::floor(box.max.y / u) - std::floor(box.min.y / u)) + 1;
    run.columns = (columns + 15) / 16 * 16;
    run.rows = (rows + 15) / 16 * 16;
    return ok;
}

// The base tiles joined into one JPEG (row by row, north first), the input of vips.
bool joinBaseTiles(const PyramidRun& run, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(run.columns * 256);
    info.image_height = JDIMENSION(run.rows * 256);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> line(std::size_t(run.columns) * 256 * 3);
    for (int j = run.rows - 1; j >= 0; --j) {
        std::vector<PicturePtr> tiles;
        for (int i = 0; i < run.columns; ++i)
            tiles.push_back(
                loadJpeg((run.out + "data_" + std::to_string(i) + "_" + std::to_string(j) + "_0.jpg").c_str()));
        for (int y = 0; y < 256; ++y) {
            for (int i = 0; i < run.columns; ++i)
                if (tiles[i])
                    std::copy_n(
                        tiles[i]->pixels + std::size_t(y) * 256 * 3, 256 * 3, line.data() + std::size_t(i) * 256 * 3);
            JSAMPROW row = line.data();
            jpeg_write_scanlines(&info, &row, 1);
        }
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

// The mean and the largest difference of two tiles' channels, or -1 when either is missing or
// their sizes differ.
struct TileDifference {
    double mean = -1;
    int largest = -1;
};

TileDifference compareTiles(const std::string& a, const std::string& b)
{
    TileDifference d;
    const PicturePtr p = loadJpeg(a.c_str());
    const PicturePtr q = loadJpeg(b.c_str());
    if (!p || !q || p->width != q->width || p->height != q->height || p->channels != 3 || q->channels != 3)
        return d;
    double sum = 0;
    d.largest = 0;
    const std::size_t bytes = std::size_t(p->width) * p->height * 3;
    for (std::size_t k = 0; k < bytes; ++k) {
        const int e = std::abs(int(p->pixels[k]) - int(q->pixels[k]));
        sum += e;
        d.largest = std::max(d.largest, e);
    }
    d.mean = sum / double(bytes);
    return d;
}

PyramidRun& sharedRun()
{
    static PyramidRun run;
    return run;
}

void BM_ExportTiles(benchmark::State& state)
{
    benchApplication();
    PyramidRun& run = sharedRun();
    run.archive = benchFolder("archive");
    if (!writeBenchArchive(run.archive)) {
        state.SkipWithError("archive not written");
        return;
    }
    for (auto _ : state) {
        run.out = benchFolder("ours");
        if (!exportPyramid(run)) {
            state.SkipWithError("exportTiles failed (no X server?)");
            return;
        }
    }
    state.counters["columns"] = run.columns;
    state.counters["rows"] = run.rows;
}
BENCHMARK(BM_ExportTiles)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_VipsDzsave(benchmark::State& state)
{
    const QString vips = QStandardPaths::findExecutable("vips");
    PyramidRun& run = sharedRun();
    if (vips.isEmpty()) {
        benchCannotRun(state, "vips is not installed (Debian package libvips-tools)");
        return;
    }
    if (run.out.empty()) {
        state.SkipWithError("no pyramid of ours to compare: BM_ExportTiles did not run or failed");
        return;
    }
    const std::string mosaic = benchFolder("mosaic") + "mosaic.jpg";
    if (!joinBaseTiles(run, mosaic)) {
        state.SkipWithError("mosaic not written");
        return;
    }
    for (auto _ : state) {
        const std::string out = benchFolder("vips") + "pyramid";
        QProcess process;
        process.start(vips,
            { "dzsave", QString::fromStdString(mosaic), QString::fromStdString(out), "--tile-size", "256", "--overlap",
                "0", "--suffix", ".jpg[Q=80]" });
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("vips dzsave failed");
            return;
        }
    }

    // The answer: each tile of each of our layers beside vips's tile of the same pixels (vips's level
    // numbers count up from one pixel; its rows from the north, ours from the south).
    const std::string vipsTiles = benchKept<PyramidFolder>().folder.path().string() + "/vips/pyramid_files/";
    int maxLevel = 0;
    while ((1 << maxLevel) < run.columns * 256)
        ++maxLevel;
    double worstMean = 0;
    int missing = 0;
    for (int layer = 0, nx = run.columns, ny = run.rows; nx > 0 && ny > 0; ++layer, nx /= 2, ny /= 2)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const TileDifference d = compareTiles(run.out + "data_" + std::to_string(i) + "_" + std::to_string(j)
                        + "_" + std::to_string(layer) + ".jpg",
                    vipsTiles + std::to_string(maxLevel - layer) + "/" + std::to_string(i) + "_"
                        + std::to_string(ny - 1 - j) + ".jpg");
                if (d.mean < 0)
                    ++missing;
                worstMean = std::max(worstMean, d.mean);
            }
    state.counters["worst_mean_difference"] = worstMean;
    benchAgree(state, missing == 0 && worstMean <= 8,
        std::to_string(missing) + " tiles missing or unreadable, a tile's mean difference up to "
            + std::to_string(worstMean));
}
BENCHMARK(BM_VipsDzsave)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
