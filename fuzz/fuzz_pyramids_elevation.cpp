// Texture pyramids (".mpf" descriptors with their part files, as the 3D engine and as the resources
// read them), the elevation model's header with a tile of each kind, and heightfield tile sets.
// The pyramid of the 3D engine makes texture objects: it is read on an off-screen GL surface, so
// that reader needs an X display (the tests and the fuzz runs have one from xvfb-run); without one
// the target ends at once with status 1 and says so.

#include "fuzz/FuzzSupport.h"

#include "engine3d/core/ElevationModel.h"
#include "engine3d/gl/OGCTexData.h"
#include "mapdata/blob/blobContainer.h"
#include "platform/offscreen/OffscreenSurface.h"
#include "resources/files/CHeightfieldTileFileResource.h"
#include "resources/files/CMpfFileResource.h"
#include "resources/files/TileFileData.h"
#include "resources/files/TileFileRequest.h"
#include "testsupport/HeightfieldFixtures.h"
#include "testsupport/ImageFixtures.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using fuzz::Bytes;

namespace {

enum Reader : std::uint8_t {
    pyramid, // OGCTexData::read of a descriptor with one part file, then its borders and picture
    mpfResource, // CMpfFileResource of a descriptor
    elevation, // ElevationModel: a header and one tile, written under each tile kind's name
    heightfield, // a ".qthf" configuration, its list and container, tiles asked for by key
    readerCount
};

bool haveGlContext()
{
    static std::unique_ptr<platform::OffscreenSurface> surface;
    static const bool current = [] {
        surface = std::make_unique<platform::OffscreenSurface>();
        return surface->create(16, 16, false, platform::OffscreenFormat()) == platform::OffscreenSurface::Result::ok
            && surface->makeCurrent();
    }();
    return current;
}

} // namespace

bool fuzz::targetCanRun(std::string& reason)
{
    if (haveGlContext())
        return true;
    reason = "no OpenGL context (no X display): the pyramid reader cannot run; start the target under xvfb-run -a";
    return false;
}

namespace {

void readPyramid(const std::string& path, fuzz::Input& in)
{
    if (!haveGlContext())
        return;
    OGCTexData textures;
    if (!textures.read(path))
        return;
    textures.createLowRes(in.byte() % 4);
    if (in.byte() % 2)
        textures.addBorder(-1);
    for (int row = 0; row < std::min(textures.partsDown, 2); ++row)
        for (int column = 0; column < std::min(textures.partsAcross, 2); ++column) {
            if (OGTexData* part = textures.part(column, row)) {
                part->texel(0, in.byte(), in.byte());
                part->setTexel(1, 0, 0, 1, 2, 3, 4);
                part->topRow(0);
                part->rightColumn(0);
            }
            textures.bindPart(column, row);
        }
    textures.write(fuzz::scratchPath("written.mpf"));
}

void readElevation(const std::string& header, fuzz::Input& in)
{
    ElevationModel model;
    model.setBasePath((fuzz::scratchFolder() + "/").c_str());
    if (!model.load(header.c_str()))
        return;
    const BBox2D area = model.area();
    // Points across the area and a little beyond it, and at its corners.
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            const double fx = (i - 0.5) / 5.0;
            const double fy = (j - 0.5) / 5.0;
            model.heightAt(area.min.x + fx * area.getWidth(), area.min.y + fy * area.getHeight());
        }
    model.heightAt(area.max);
    double four[4];
    model.fourSamples(in.u16(), in.u16(), four);
    model.sampleAt(model.gridWidth() - 1, model.gridHeight() - 1);
}

void readHeightfield(const std::string& config, fuzz::Input& in)
{
    CHeightfieldTileFileResource tiles;
    FileOpenParams params;
    params.fileName = config;
    if (!tiles.open(params))
        return;
    const Bytes asked = in.part();
    const std::string keys[] = { "3", "03", "13", "23", "33", "003", std::string(asked.begin(), asked.end()) };
    for (const std::string& key : keys) {
        HeightfieldFileRequest request;
        request.setTileName(key.c_str());
        request.wantNormals = in.byte() % 2 == 0;
        tiles.readTileData(&request);
    }
    tiles.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::Input in(data, size);
    switch (in.byte() % readerCount) {
    case pyramid: {
        const std::string path = fuzz::writeScratch("set.mpf", in.part());
        fuzz::writeScratch("parts.aaaaa.tiff", in.part());
        readPyramid(path, in);
        break;
    }
    case mpfResource: {
        CMpfFileResource descriptor;
        descriptor.openByName(fuzz::writeScratch("set.mpf", in.rest()).c_str());
        descriptor.release();
        break;
    }
    case elevation: {
        fuzz::writeScratch("dgm.mpf", in.part());
        const Bytes tile = in.part();
        for (const char* name : { "dgm.aaaaa.tiff", "dgm.aaaaa.jpc", "dgm.aaaaa.dat" })
            fuzz::writeScratch(name, tile);
        readElevation("dgm.mpf", in);
        break;
    }
    case heightfield: {
        const std::string config = fuzz::writeScratch("terrain.qthf", in.part());
        fuzz::writeScratch("terrain.lst", in.part());
        fuzz::writeScratch("terrain.blob", in.part());
        readHeightfield(config, in);
        break;
    }
    }
    return 0;
}

namespace {

Bytes flatTiff(int size, int channels)
{
    const std::string path = fuzz::scratchPath("seed.tiff");
    imagefixtures::writeTiff(path, size, size, channels, imagefixtures::gradient(size, size, channels));
    return fuzz::readFile(path);
}

// The descriptor OGCTexData::write gives for the values.
Bytes writtenDescriptor(int resolution, int parts, int maxLevel)
{
    OGCTexData textures;
    textures.storedBaseName = "parts";
    textures.levelZeroSize[0] = textures.levelZeroSize[1] = resolution;
    textures.partsAcross = textures.partsDown = parts;
    textures.maxStoredLevel = maxLevel;
    const std::string path = fuzz::scratchPath("seed.mpf");
    textures.write(path);
    return fuzz::readFile(path);
}

// Little-endian floats, bottom row first.
Bytes floatTile(int size)
{
    Bytes out;
    for (int i = 0; i < size * size; ++i) {
        const float v = 500.0f + static_cast<float>(i % 17) * 3.5f;
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    }
    return out;
}

fuzz::NamedInput elevationSeed(const std::string& name, const std::string& header, const Bytes& tile)
{
    return { name, fuzz::InputWriter(elevation).part(fuzz::bytesOf(header)).part(tile).u16(2).u16(3).take() };
}

} // namespace

std::vector<fuzz::NamedInput> fuzz::seedInputs()
{
    std::vector<NamedInput> seeds;
    seeds.push_back({ "pyramid-one-part",
        InputWriter(pyramid).part(writtenDescriptor(16, 1, 0)).part(flatTiff(16, 3)).byte(0).byte(1).take() });
    seeds.push_back({ "pyramid-missing-parts",
        InputWriter(pyramid).part(writtenDescriptor(64, 2, 1)).part(Bytes()).byte(1).byte(0).take() });
    seeds.push_back({ "pyramid-areas",
        InputWriter(pyramid)
            .part(bytesOf("[BASENAME]\nparts\n[RESOLUTION]\n16 16\n[SIZE]\n0 1000\n[PARTS]\n1 1\n"
                          "[MAXLEVEL]\n0\n[MODE]\nGL_RGBA4\n[FILEFORMAT]\n0\n[C AREA]\n(0,0) (10,10)\n"
                          "[PIXEL AREA]\n(0,0) (16,0) (0,16) (16,16)\n[C FRAME]\n(0,0) (1,1)\n"
                          "[D FRAME]\n(0,0) (2,2)\n[CREATELOWRES]\n1\n[BBOXES]\n(0,0,0)\n(1,1,1)\n"))
            .part(flatTiff(16, 4))
            .take() });
    seeds.push_back({ "mpf-resource", InputWriter(mpfResource).rest(writtenDescriptor(1024, 2, 3)).take() });
    const std::string area = "[GK_KOORDINATEN]\n(0,0)\n(300,300)\n(0,0)\n";
    seeds.push_back(elevationSeed(
        "elevation-float", "[BASENAME]\ndgm\n[RESOLUTION]\n8 8\n[PARTS]\n1 1\n[VERSION]\n3\n" + area, floatTile(8)));
    seeds.push_back(elevationSeed(
        "elevation-tiff", "[BASENAME]\ndgm\n[RESOLUTION]\n8 8\n[PARTS]\n1 1\n[VERSION]\n2\n" + area, flatTiff(8, 3)));
    seeds.push_back(elevationSeed("elevation-12-bit",
        "# heights\n[BASENAME]\ndgm\n[RESOLUTION]\n8 8\n[PARTS]\n1 1\n"
        "[VERSION]\n1\n[COORDSYSTEM]\ncsGK\n[ZONE]\n4\n"
            + area,
        flatTiff(8, 3)));
    heightfieldfixtures::TileSetOptions options;
    options.levels = 2;
    options.samples = 9;
    const heightfieldfixtures::TileSet set = heightfieldfixtures::writeHeightfieldTileSet(scratchFolder(), options);
    seeds.push_back({ "heightfield",
        InputWriter(heightfield)
            .part(readFile(set.configPath))
            .part(readFile(scratchPath("terrain.lst")))
            .part(readFile(set.containerPath))
            .part(bytesOf("03"))
            .take() });
    options.floatHeights = options.floatNormals = true;
    options.compress = true;
    const heightfieldfixtures::TileSet floats = heightfieldfixtures::writeHeightfieldTileSet(scratchFolder(), options);
    seeds.push_back({ "heightfield-float",
        InputWriter(heightfield)
            .part(readFile(floats.configPath))
            .part(readFile(scratchPath("terrain.lst")))
            .part(readFile(floats.containerPath))
            .take() });
    clearScratch();
    return seeds;
}

std::vector<fuzz::NamedInput> fuzz::faultInputs()
{
    std::vector<NamedInput> faults;
    // An area of infinite extent: heights turned NaN into an int.
    faults.push_back(elevationSeed("fault4-elevation-infinite-area",
        "[RESOLUTION]\n4 4\n[PARTS]\n1 1\n[GK_KOORDINATEN]\n(-inf,0)\n(inf,3)\n(0,0)\n", Bytes()));
    faults.push_back(elevationSeed("fault4b-elevation-area-beyond-doubles",
        "[RESOLUTION]\n4 4\n[PARTS]\n1 1\n[GK_KOORDINATEN]\n(-1e308,0)\n(1e308,3)\n(0,0)\n", Bytes()));
    // A base name that is a NUL byte: the float tile's path is the scratch folder itself, whose read
    // failed with an exception through heightAt.
    faults.push_back(elevationSeed("elevation-tile-path-a-folder",
        std::string("[BASENAME]\n") + '\0' + "\n[RESOLUTION]\n8 8\n[PARTS]\n1 1\n[VERSION]\n3\n"
            + "[GK_KOORDINATEN]\n(0,0)\n(300,300)\n(0,0)\n",
        floatTile(8)));
    // Parts without files: a 1024 x 1024 white stand-in each (676 x 676 of them took gigabytes).
    faults.push_back({ "fault5-pyramid-parts-without-files",
        InputWriter(pyramid)
            .part(bytesOf("[BASENAME]\nparts\n[RESOLUTION]\n102400 102400\n[PARTS]\n100 100\n[MAXLEVEL]\n0\n"
                          "[NO BBOXES]\n"))
            .part(Bytes())
            .take() });
    // 200 parts of 1024 x 102400 without files: their 1024 x 1024 stand-ins made a low-resolution
    // picture of 204800 x 1024 (100 such parts took 6 s and 1.6 GB with the picture's upload).
    faults.push_back({ "pyramid-low-resolution-of-missing-parts",
        InputWriter(pyramid)
            .part(bytesOf("[BASENAME]\nparts\n[RESOLUTION]\n204800 102400\n[PARTS]\n200 1\n[MAXLEVEL]\n0\n"
                          "[NO BBOXES]\n"))
            .part(Bytes())
            .byte(0)
            .byte(0)
            .take() });
    // 24 x 24 parts without files given borders: each stand-in became a copy of its own (2.4 GB).
    faults.push_back({ "pyramid-borders-of-missing-parts",
        InputWriter(pyramid)
            .part(bytesOf("[BASENAME]\nparts\n[RESOLUTION]\n24576 24576\n[PARTS]\n24 24\n[MAXLEVEL]\n0\n"
                          "[NO BBOXES]\n"))
            .part(Bytes())
            .byte(3)
            .byte(1)
            .take() });
    return faults;
}
