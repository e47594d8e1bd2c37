// The device export's JPEG tile pyramid (MapSection::exportTiles: 64 x 64 base tiles of 256 pixels
// rendered through GL from a synthetic map archive, JPEG Q80, the layers above halved from their
// children, with the POI document) beside vips dzsave making a 256-pixel JPEG Q80 pyramid of the same
// pixels (the base tiles joined into one JPEG) in the same run. vips runs as a whole process; it is
// skipped where vips is not installed. Needs an X server (xvfb-run). vips also makes the layers down
// to one pixel (15), ours stop at 7.
// 8 cores shared, load 18 to 24: exportTiles 8.97 s (4.5 s CPU), vips dzsave 10.6 s: 0.85.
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

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <jpeglib.h>

namespace {

constexpr double kArchiveMinX = 3500000, kArchiveMinY = 5400000, kArchiveSize = 51200;
constexpr int kArchiveDepth = 3;

std::string benchFolder(const std::string& name)
{
    const std::string folder = std::filesystem::temp_directory_path().string() + "/tile_pyramid_export/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder + "/";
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
    const QByteArray box = QByteArray::number(kArchiveMinX, 'f', 0) + "\" Y=\"" + QByteArray::number(kArchiveMinY, 'f', 0);
    const QByteArray max = QByteArray::number(kArchiveMinX + kArchiveSize, 'f', 0) + "\" Y=\"" +
                           QByteArray::number(kArchiveMinY + kArchiveSize, 'f', 0);
    qtf.write("<?xml version=\"1.0\"?>\n<QTF-File>\n  <Width>4096</Width>\n  <Height>4096</Height>\n"
              "  <Blobname>tiles.lst</Blobname>\n  <TileFileExtension>jpg</TileFileExtension>\n"
              "  <TileFilePrefix>t_</TileFilePrefix>\n  <ModelBBoxMin X=\"" + box + "\"/>\n  <ModelBBoxMax X=\"" + max +
              "\"/>\n  <QTBBoxMin X=\"" + box + "\"/>\n  <QTBBoxMax X=\"" + max + "\"/>\n"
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
    tree.treeArea = BBox2D(P2D(kArchiveMinX, kArchiveMinY), P2D(kArchiveMinX + kArchiveSize, kArchiveMinY + kArchiveSize));
    tree.dataArea = tree.treeArea;
    tree.maxLevel = kArchiveDepth;
    MapSection section;
    section.setDataBasisName(QString::fromStdString(run.archive));
    section.setMapFile("map.qtf");
    section.textureTree = &tree;
    section.exportLevel = -1;
    // 60 tiles of 256 pixels at 2.5 m (in Mercator degrees) across and up: a grid of 64 x 64 once
    // padded to whole 16s.
    const double u = 256 * 2.5 / Local2DMercatorTransform::metresPerDegree;
    const Local2DMercatorTransform transform;
    const P2D origin(kArchiveMinX + 5000, kArchiveMinY + 5000);
    const double degreesPerMetre = (transform.toMercator(P2D(origin.x + 10000, origin.y)).x - transform.toMercator(origin).x) / 10000;
    const double side = 60 * u / degreesPerMetre;
    BBox2D box(P2D(kArchiveMinX + 5000, kArchiveMinY + 5000), P2D(kArchiveMinX + 5000 + side, kArchiveMinY + 5000 + side));
    const bool ok = section.exportTiles(256, 256, 1, &box, run.out, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, nullptr, true);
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
            tiles.push_back(loadJpeg((run.out + "data_" + std::to_string(i) + "_" + std::to_string(j) + "_0.jpg").c_str()));
        for (int y = 0; y < 256; ++y) {
            for (int i = 0; i < run.columns; ++i)
                if (tiles[i])
                    std::copy_n(tiles[i]->pixels + std::size_t(y) * 256 * 3, 256 * 3, line.data() + std::size_t(i) * 256 * 3);
            JSAMPROW row = line.data();
            jpeg_write_scanlines(&info, &row, 1);
        }
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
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
    if (vips.isEmpty() || run.out.empty()) {
        state.SkipWithError("vips missing or no pyramid of ours to compare");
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
        process.start(vips, {"dzsave", QString::fromStdString(mosaic), QString::fromStdString(out), "--tile-size",
                             "256", "--overlap", "0", "--suffix", ".jpg[Q=80]"});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("vips dzsave failed");
            return;
        }
    }
}
BENCHMARK(BM_VipsDzsave)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
