/*
 * Renders a rectangle of a map into one picture from the 512-pixel tiles of a quadtree pyramid,
 * and builds coarser tiles from finer JPEG files. Rendering chooses the pyramid level that suits
 * the wanted resolution, walks down the tree through the boxes that touch the rectangle, and
 * loads, scales and pastes each tile reached. A tile goes by its path of digits; a map stored as a
 * single image has that name turned back into a box and the region cut out. Either a texture tree
 * or a level count with a model box must be set before rendering.
 */
#include "mobileexport/MapSection.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PictureOps.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "mobileexport/TileTextureCache.h"
#include "resources/files/CFileManager.h"

#include <ace/OS_NS_sys_time.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

MapSection::MapSection() = default;
MapSection::~MapSection() = default;

namespace {

// The box of the named tile within the pyramid box: the digits before the root's "3", read from
// the end, each choose a quarter (0 north-west, 1 north-east, 2 south-west, 3 south-east).
bool mapSectionNamedTileBox(const QString& name, BBox2D box, BBox2D& tile)
{
    if (name.isEmpty() || name.back() != QLatin1Char('3'))
        return false;
    // Reading from the end goes from the coarsest choice to the finest. In a pyramid box from
    // (0,0) to (512,512), "213" takes the north-east quarter, then its south-west one: (256,256)
    // to (384,384). The name "3" alone is the whole box.
    for (int i = name.size() - 2; i >= 0; --i) {
        const P2D c((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
        switch (name.at(i).unicode()) {
        case '0':
            box = BBox2D(P2D(box.min.x, c.y), P2D(c.x, box.max.y));
            break;
        case '1':
            box = BBox2D(c, box.max);
            break;
        case '2':
            box = BBox2D(box.min, c);
            break;
        case '3':
            box = BBox2D(P2D(c.x, box.min.y), P2D(box.max.x, c.y));
            break;
        default:
            return false;
        }
    }
    tile = box;
    return true;
}

// Waits for the answer of a pixel request; the pixels of the requested size, or null.
PicturePtr mapSectionAwaitPixels(CImageFileResource::Future future)
{
    ImageFileData answer;
    // An absolute point in time, 60 seconds from now; a request unanswered by then counts as
    // failed.
    ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(60);
    if (future.get(answer, &deadline) != 0 || !answer.pixels || answer.request.width <= 0 || answer.request.height <= 0)
        return nullptr;
    auto tile = std::make_unique<Picture>();
    if (!tile->allocate(3, answer.request.width, answer.request.height))
        return nullptr;
    // The byte count is that of a 3-channel picture, so requests passed here must ask for 3
    // channels.
    std::memcpy(tile->pixels, answer.pixels.get(), tile->byteCount());
    return tile;
}

// A map that is one image (no tile set) is cut into the pyramid's tiles here, as the 2D view cuts
// it: the image covers the data area (the tree's, else the pyramid box), and a tile is the region
// of the image under its box, read at 512 x 512 pixels. Where the tile reaches past the image, the
// background shows.
PicturePtr mapSectionImageTile(const MapSection& section, const QString& name, int imageWidth, int imageHeight,
    CFileManager* files, const CFileManager::Handle& handle)
{
    const QuadTreeMediator* textureTree = section.textureTree;
    if (imageWidth <= 0 || imageHeight <= 0 || (!textureTree && section.levelCount < 0))
        return nullptr;
    const BBox3D pyramid3D = textureTree ? textureTree->modelBoundingBox() : section.modelBox;
    const BBox2D pyramid(P2D(pyramid3D.min.x, pyramid3D.min.y), P2D(pyramid3D.max.x, pyramid3D.max.y));
    const BBox2D area = textureTree ? textureTree->textureArea() : pyramid;
    BBox2D box;
    // Written as negated comparisons so that NaN bounds are refused as well as empty ones.
    if (!mapSectionNamedTileBox(name, pyramid, box) || !(area.min.x < area.max.x) || !(area.min.y < area.max.y))
        return nullptr;
    const P2D low(std::max(box.min.x, area.min.x), std::max(box.min.y, area.min.y));
    const P2D high(std::min(box.max.x, area.max.x), std::min(box.max.y, area.max.y));
    if (!(low.x < high.x) || !(low.y < high.y))
        return nullptr;
    const int size = 512;
    // Where the covered part lies in the tile, and which image pixels it is (both corners inclusive).
    const auto tileColumn = [&](double x) { return int(std::lround((x - box.min.x) / box.getWidth() * size)); };
    const auto tileRow = [&](double y) { return int(std::lround((box.max.y - y) / box.getHeight() * size)); };
    // Example: a tile box from 0 to 1000 over an image area ending at 800 has left 0 and right
    // 410, so 410 columns are requested and the remaining 102 stay background.
    const int left = tileColumn(low.x), right = tileColumn(high.x);
    const int top = tileRow(high.y), bottom = tileRow(low.y);
    const auto imageColumn = [&](double x) { return (x - area.min.x) / area.getWidth() * imageWidth; };
    const auto imageRow = [&](double y) { return (area.max.y - y) / area.getHeight() * imageHeight; };
    ImageRequest request;
    request.channels = 3;
    request.width = right - left;
    request.height = bottom - top;
    request.srcX0 = std::clamp(int(std::lround(imageColumn(low.x))), 0, imageWidth - 1);
    request.srcY0 = std::clamp(int(std::lround(imageRow(high.y))), 0, imageHeight - 1);
    // One less because the corner is inclusive: with 4000 image columns the area's east edge maps
    // to 4000, and the last column is 3999. The lower bound srcX0 keeps at least one source pixel
    // when the tile is finer than the image.
    request.srcX1 = std::clamp(int(std::lround(imageColumn(high.x))) - 1, request.srcX0, imageWidth - 1);
    request.srcY1 = std::clamp(int(std::lround(imageRow(low.y))) - 1, request.srcY0, imageHeight - 1);
    request.dstX1 = request.width;
    request.dstY1 = request.height;
    // An overlap narrower than half a tile pixel can round to nothing.
    if (request.width <= 0 || request.height <= 0)
        return nullptr;
    PicturePtr part = mapSectionAwaitPixels(files->requestImageRGB(handle, request, imagePriorityRequired));
    if (!part || part->width != request.width || part->height != request.height)
        return nullptr;
    if (request.width == size && request.height == size)
        return part;
    auto tile = std::make_unique<Picture>();
    if (!tile->allocate(3, size, size))
        return nullptr;
    for (std::size_t p = 0; p < std::size_t(size) * size; ++p) {
        tile->pixels[p * 3] = static_cast<unsigned char>(section.backgroundRed);
        tile->pixels[p * 3 + 1] = static_cast<unsigned char>(section.backgroundGreen);
        tile->pixels[p * 3 + 2] = static_cast<unsigned char>(section.backgroundBlue);
    }
    // The part's rows are shorter than the tile's, so they are copied one at a time to their place
    // at left and top.
    for (int y = 0; y < part->height; ++y)
        std::memcpy(tile->pixels + (std::size_t(top + y) * size + left) * 3,
            part->pixels + std::size_t(y) * part->width * 3, std::size_t(part->width) * 3);
    return tile;
}

} // namespace

// Fetches one tile by its pyramid name, or null after printing an error line; the renderer then
// leaves the background in its place.
PicturePtr MapSection::loadTileImage(const QString& name)
{
    PicturePtr tile;
    if (!dataBasisName.isEmpty() && !mapFile.isEmpty()) {
        CFileManager* files = CFileManager::instance();
        // Joined without a separator, so dataBasisName has to bring its own.
        const QByteArray path = (dataBasisName + mapFile).toLocal8Bit();
        const CFileManager::Handle handle = files->openFile(path.constData(), true, 1, INT_MAX);
        if (!handle.isNull()) {
            const BBox2D tiles = files->getQtfQuadtreeBBox(handle);
            // A non-empty quadtree box marks a file that is itself a tile set, whose tile is asked
            // for by name. Otherwise the file is one image, and the tile is cut from it.
            if (tiles.min.x < tiles.max.x && tiles.min.y < tiles.max.y) {
                ImageRequest request;
                request.channels = 3;
                request.width = 512;
                request.height = 512;
                request.subImage = name.toStdString();
                tile = mapSectionAwaitPixels(files->requestImageRGB(handle, request, imagePriorityRequired));
            } else {
                tile = mapSectionImageTile(
                    *this, name, files->getImageWidth(handle), files->getImageHeight(handle), files, handle);
            }
        }
    }
    if (!tile) {
        std::printf("ERROR: loading file\n");
        std::fflush(stdout);
    }
    return tile;
}

namespace {

// The state of one descent through the pyramid. It holds references to the caller's section,
// picture and box and must not outlive them. All pasted tiles lie on one level, so they share one
// pixel size.
struct MapSectionTileWalk {
    MapSection& section;
    RawImage& image;
    const BBox2D& box;
    int level;
    int tileWidth;
    int tileHeight;

    void paste(const BBox2D& tileBox, const QString& name)
    {
        PicturePtr tile = section.loadTileImage(name);
        if (!tile)
            return;
        if (tile->width != tileWidth || tile->height != tileHeight) {
            tile = scalePicture(tileWidth, tileHeight, *tile);
            if (!tile)
                return;
        }
        // Pixel position of the tile's north-west corner in the picture. With 2 map units per
        // pixel, a tile starting 300 units east of the box begins at column 150; one starting west
        // of it gets a negative column, and the bounds tests below drop what lies outside.
        const int ox = int((tileBox.min.x - box.min.x) / (box.getWidth() / image.width));
        const int oy = int((box.max.y - tileBox.max.y) / (box.getHeight() / image.height));
        const int channels = tile->channels;
        // Row and column tileHeight and tileWidth repeat the last ones: they close the gaps that the
        // truncated tile sizes leave.
        for (int i = 0; i <= tileHeight; ++i) {
            const int y = oy + i;
            if (y < 0 || y >= image.height)
                continue;
            const int ty = i < tileHeight ? i : tileHeight - 1;
            for (int j = 0; j <= tileWidth; ++j) {
                const int x = ox + j;
                if (x < 0 || x >= image.width)
                    continue;
                const int tx = j < tileWidth ? j : tileWidth - 1;
                const unsigned char* from = tile->pixels + (std::size_t(ty) * tile->width + tx) * channels;
                unsigned char* to = image.pixels + (std::size_t(y) * image.width + x) * 3;
                // Copies colour only: the fourth channel of a tile is left out, as the picture has
                // three.
                std::memcpy(to, from, std::size_t(std::min(channels, 3)));
            }
        }
    }

    void visit(const BBox2D& tileBox, int depth, const QString& name)
    {
        // Cuts off whole subtrees outside the wanted box, so the number of tiles loaded depends on
        // the section and not on the pyramid.
        if (tileBox.isDisjoint(box))
            return;
        if (depth >= level) {
            paste(tileBox, name);
            return;
        }
        const P2D c((tileBox.min.x + tileBox.max.x) / 2, (tileBox.min.y + tileBox.max.y) / 2);
        // The digit goes in front, so the root's "3" stays last, in the order
        // mapSectionNamedTileBox reads.
        visit(BBox2D(P2D(tileBox.min.x, c.y), P2D(c.x, tileBox.max.y)), depth + 1, QLatin1Char('0') + name);
        visit(BBox2D(c, tileBox.max), depth + 1, QLatin1Char('1') + name);
        visit(BBox2D(tileBox.min, c), depth + 1, QLatin1Char('2') + name);
        visit(BBox2D(P2D(c.x, tileBox.min.y), P2D(tileBox.max.x, c.y)), depth + 1, QLatin1Char('3') + name);
    }
};

} // namespace

// Returns the section on the background colour, or null without a pyramid or memory for the
// picture. The result can be smaller than asked for, so callers must use the picture's own size.
PicturePtr MapSection::renderImage(int width, int height, const BBox2D& box)
{
    double rx = box.getWidth() / width;
    double ry = box.getHeight() / height;
    // Never finer pixels than the map has.
    if (meterProPixel > rx || ry < meterProPixel) {
        // Both sides are recomputed even if just one was too fine. A box 1000 units wide asked for
        // at 800 pixels has 1.25 units per pixel; with meterProPixel 2 it becomes 500 pixels wide.
        width = int(box.getWidth() / meterProPixel + 0.5);
        height = int(box.getHeight() / meterProPixel + 0.5);
    }
    auto image = std::make_unique<Picture>();
    if (!image->allocate(3, width, height))
        return nullptr;
    for (std::size_t p = 0; p < std::size_t(width) * height; ++p) {
        image->pixels[p * 3] = static_cast<unsigned char>(backgroundRed);
        image->pixels[p * 3 + 1] = static_cast<unsigned char>(backgroundGreen);
        image->pixels[p * 3 + 2] = static_cast<unsigned char>(backgroundBlue);
    }
    if (!textureTree && levelCount < 0)
        return nullptr;
    const BBox3D pyramid3D = textureTree ? textureTree->modelBoundingBox() : modelBox;
    const BBox2D pyramid(P2D(pyramid3D.min.x, pyramid3D.min.y), P2D(pyramid3D.max.x, pyramid3D.max.y));
    int deepest = textureTree ? textureTree->maxLevel : levelCount;
    // exportLevel counts from 1 and the depth of the walk from 0, so export level 1 is the root
    // tile alone.
    if (exportLevel != -1)
        deepest = exportLevel - 1;

    // Computed again because the picture size may have changed above.
    rx = box.getWidth() / width;
    ry = box.getHeight() / height;
    const double p0x = pyramid.getWidth() / 512;
    const double p0y = pyramid.getHeight() / 512;
    // The first level at least as fine as the picture, from the logarithm rounded up. A pyramid
    // 8192 units wide has 16 units per pixel at the root; for 3 units per picture pixel,
    // log2(5.33) = 2.4 gives level 3 with 2 units per pixel. A level past the deepest is replaced
    // by the deepest.
    const int wanted = int(std::log(p0x / rx) / std::log(2.0) + 0.99999);
    const int level = wanted >= 0 && wanted < deepest ? wanted : deepest;
    const double scale = std::pow(2.0, level);
    // Size of a tile in picture pixels, rounded up: in that example 2 / 3 * 512 = 341.3 gives 342.
    const int tileWidth = int((p0x / scale) / rx * 512 + 0.99999);
    const int tileHeight = int((p0y / scale) / ry * 512 + 0.99999);
    if (tileWidth < 1 || tileHeight < 1)
        return image;
    MapSectionTileWalk walk { *this, *image, box, level, tileWidth, tileHeight };
    walk.visit(pyramid, 0, QStringLiteral("3"));
    return image;
}

// Each halving of the resolution is one level up the pyramid: from level 5, divisor 4 gives 3.
// Other divisors leave the level as it is, and without an export level or a tree the count starts
// at 1.
int MapSection::textureLevel(int divisor) const
{
    int level = exportLevel != -1 ? exportLevel : textureTree ? textureTree->maxLevel : 1;
    if (divisor == 2)
        level -= 1;
    else if (divisor == 4)
        level -= 2;
    else if (divisor == 8)
        level -= 3;
    return level;
}

// Shrinks four child tiles into the quarters of one parent. The level is that of the children,
// since it goes into their file names, and i and j are the parent's own indices, with j counting
// northwards.
PicturePtr MapSection::buildParentTile(int i, int j, int level, int width, int height, const std::string& folder)
{
    auto parent = std::make_unique<Picture>();
    if (!parent->allocate(3, width, height))
        return nullptr;
    // White remains wherever a child is missing or has fewer than three channels.
    std::memset(parent->pixels, 255, parent->byteCount());
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    struct Quarter {
        int dx, dy, column, row;
    };
    // South-west, south-east, north-west, north-east; rows count from the north.
    const Quarter quarters[4]
        = { { 0, 0, 0, halfHeight }, { 1, 0, halfWidth, halfHeight }, { 0, 1, 0, 0 }, { 1, 1, halfWidth, 0 } };
    for (const Quarter& q : quarters) {
        // For i = 3, j = 5 and level 7 the south-west child is data_6_10_7.jpg and the north-east
        // one data_7_11_7.jpg. The folder must end with its separator.
        const std::string name = folder + "data_" + std::to_string(2 * i + q.dx) + "_" + std::to_string(2 * j + q.dy)
            + "_" + std::to_string(level) + ".jpg";
        PicturePtr child = loadJpeg(name.c_str());
        if (!child || child->channels < 3)
            continue;
        const int channels = child->channels;
        for (int y = 0; y < halfHeight; ++y) {
            // Children are expected at the parent's size, so that two rows and two columns make
            // one pixel. In a smaller child the limit repeats its last row or column instead of
            // reading past the pixels.
            const int y0 = std::min(2 * y, child->height - 1);
            const int y1 = std::min(2 * y + 1, child->height - 1);
            for (int x = 0; x < halfWidth; ++x) {
                const int x0 = std::min(2 * x, child->width - 1);
                const int x1 = std::min(2 * x + 1, child->width - 1);
                unsigned char* to = parent->pixels + (std::size_t(q.row + y) * width + q.column + x) * 3;
                for (int c = 0; c < 3; ++c) {
                    const auto at = [&](int px, int py) {
                        return int(child->pixels[(std::size_t(py) * child->width + px) * channels + c]);
                    };
                    // Mean of four pixels, rounded down: 10, 11, 11 and 11 add up to 43 and give
                    // 10. The sum is formed in int, as it can exceed a byte.
                    to[c] = static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1)) >> 2);
                }
            }
        }
    }
    return parent;
}
