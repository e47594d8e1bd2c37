#pragma once

// Reads a KMZ ground overlay back as a device does (the overlays of "doc.kml" with their LatLonBox,
// each tile decoded from its entry), compares every tile with the map decoded whole, and stitches
// the tiles into one picture by column and row. Shared by the writer's tests and the program tests
// that export through the running main window.

#include "engine3d/imagefiles/JpegFiles.h"
#include "geometry/base/BBox2D.h"
#include "mobileexport/Local2DMercatorTransform.h"
#include "resources/files/RegionDecoder.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace overlaycheck {

struct OverlayTile {
    int column = -1;
    int row = -1;
    double north = 0, south = 0, east = 0, west = 0;
    std::string href;
    PicturePtr image; // null when the entry is missing or does not decode as JPEG
};

struct Overlay {
    std::vector<std::string> entries; // in archive order
    QByteArray document;
    std::vector<OverlayTile> tiles; // in document order
    int columns() const
    {
        int n = 0;
        for (const OverlayTile& t : tiles)
            n = std::max(n, t.column + 1);
        return n;
    }
    int rows() const
    {
        int n = 0;
        for (const OverlayTile& t : tiles)
            n = std::max(n, t.row + 1);
        return n;
    }
};

// The archive's entries, its document and every overlay's tile; false with the reason when the
// archive or its document does not read.
inline bool readOverlay(const std::string& path, Overlay& overlay, std::string& error)
{
    overlay = Overlay();
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) {
        error = "no zip archive at " + path;
        return false;
    }
    std::map<std::string, QByteArray> bytes;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        QByteArray data(int(info.uncompressed_size), '\0');
        const bool read = unzOpenCurrentFile(zip) == UNZ_OK
            && unzReadCurrentFile(zip, data.data(), unsigned(data.size())) == data.size();
        unzCloseCurrentFile(zip);
        overlay.entries.push_back(name);
        if (read)
            bytes[name] = data;
    }
    unzClose(zip);
    if (!bytes.count("doc.kml")) {
        error = "no doc.kml in " + path;
        return false;
    }
    overlay.document = bytes["doc.kml"];
    QXmlStreamReader xml(overlay.document);
    OverlayTile tile;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("GroundOverlay")) {
                tile = OverlayTile();
            } else if (tag == QLatin1String("name") || tag == QLatin1String("href") || tag == QLatin1String("north")
                || tag == QLatin1String("south") || tag == QLatin1String("east") || tag == QLatin1String("west")) {
                const QString name = tag.toString();
                const QString text = xml.readElementText();
                if (name == QLatin1String("href"))
                    tile.href = text.toStdString();
                else if (name == QLatin1String("north"))
                    tile.north = text.toDouble();
                else if (name == QLatin1String("south"))
                    tile.south = text.toDouble();
                else if (name == QLatin1String("east"))
                    tile.east = text.toDouble();
                else if (name == QLatin1String("west"))
                    tile.west = text.toDouble();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("GroundOverlay")) {
            // "files/image_<i>_<j>.jpg"
            std::sscanf(tile.href.c_str(), "files/image_%d_%d.jpg", &tile.column, &tile.row);
            const auto entry = bytes.find(tile.href);
            if (entry != bytes.end())
                tile.image = loadJpegFromMemory(std::size_t(entry->second.size()),
                    reinterpret_cast<const unsigned char*>(entry->second.constData()), true);
            overlay.tiles.push_back(std::move(tile));
            tile = OverlayTile();
        }
    }
    if (xml.hasError()) {
        error = "doc.kml: " + xml.errorString().toStdString();
        return false;
    }
    return true;
}

// The map decoded whole, rows north first, over its box in map coordinates.
struct WholeMap {
    BBox2D area;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The map's pixel under a map point (nearest), false off the map.
    bool at(const P2D& p, const unsigned char*& pixel) const
    {
        const double x = (p.x - area.min.x) / area.getWidth() * width;
        const double y = (area.max.y - p.y) / area.getHeight() * height;
        if (!(x >= 0 && y >= 0 && x < width && y < height))
            return false;
        pixel = rgb.data() + (std::size_t(y) * width + std::size_t(x)) * 3;
        return true;
    }
};

// The JPEG 2000 map file over the box, at its full size.
inline bool decodeWholeMap(const std::string& path, const BBox2D& area, WholeMap& map, std::string& error)
{
    RegionDecoder decoder;
    if (!decoder.open(path.c_str(), false)) {
        error = path + ": " + decoder.errorText();
        return false;
    }
    map.area = area;
    map.width = decoder.width();
    map.height = decoder.height();
    if (!decoder.setView(0, 0, map.width - 1, map.height - 1, map.width, map.height)) {
        error = path + ": " + decoder.errorText();
        return false;
    }
    map.rgb.assign(std::size_t(map.width) * map.height * 3, 0);
    for (int row = 0; row < map.height; ++row)
        if (!decoder.readLineRGB(map.rgb.data() + std::size_t(row) * map.width * 3)) {
            error = path + ": short read";
            return false;
        }
    return true;
}

struct TileReport {
    int blocksOnMap = 0; // blocks wholly on the map
    int blocksOffMap = 0; // blocks wholly beside it
    int blocksWrong = 0; // blocks (on or beside the map) whose colour is not the expected one
    int pixelsOnMap = 0; // pixels of the blocks on the map
    int whitePixelsOnMap = 0; // of those, pure white ones (all channels >= 250)
    std::string firstWrong; // the first wrong block and its colours
};

// The local Mercator ordinate of a latitude in degrees.
inline double mercatorOrdinate(double latitude)
{
    const double d = 180 / M_PI, r = latitude / d;
    return std::log(std::tan(r) + 1 / std::cos(r)) * d;
}

// Compares the tile with the map under it in blocks of block x block pixels. A tile pixel's centre
// lies at a longitude and a local Mercator ordinate linear in its column and row between the
// overlay's LatLonBox; the transform takes it to the map. The block's mean colour must be the map's
// mean under the same pixels within the tolerance (JPEG and texture filtering), or white (the
// renderer's clear colour) for a block wholly beside the map. Blocks on the map's edge are skipped.
inline TileReport compareWithMap(const OverlayTile& tile, const WholeMap& map, int tolerance = 12, int block = 32)
{
    TileReport report;
    if (!tile.image)
        return report;
    const Picture& image = *tile.image;
    const Local2DMercatorTransform transform;
    const double yNorth = mercatorOrdinate(tile.north), ySouth = mercatorOrdinate(tile.south);
    // The map point of a pixel corner (column x, row y), x in 0..width, y in 0..height.
    const auto mapPoint = [&](double x, double y) {
        return transform.fromMercator(
            P2D(tile.west + x / image.width * (tile.east - tile.west), yNorth - y / image.height * (yNorth - ySouth)));
    };
    for (int by = 0; by < image.height; by += block)
        for (int bx = 0; bx < image.width; bx += block) {
            const int x1 = std::min(bx + block, image.width), y1 = std::min(by + block, image.height);
            // The block's corners on the map; inside the block the map point is bilinear in them.
            const P2D nw = mapPoint(bx, by), ne = mapPoint(x1, by), sw = mapPoint(bx, y1), se = mapPoint(x1, y1);
            BBox2D covered;
            for (const P2D& p : { nw, ne, sw, se })
                covered.extend(p);
            const bool onMap = map.area.contains(covered);
            const bool offMap = covered.isDisjoint(map.area);
            if (!onMap && !offMap)
                continue;
            double got[3] = { 0, 0, 0 }, expected[3] = { 0, 0, 0 };
            int white = 0;
            for (int y = by; y < y1; ++y)
                for (int x = bx; x < x1; ++x) {
                    const unsigned char* p = image.pixels + (std::size_t(y) * image.width + x) * image.channels;
                    for (int c = 0; c < 3; ++c)
                        got[c] += p[c];
                    white += p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
                    if (!onMap)
                        continue;
                    const double u = (x + 0.5 - bx) / (x1 - bx), v = (y + 0.5 - by) / (y1 - by);
                    const P2D at((1 - v) * ((1 - u) * nw.x + u * ne.x) + v * ((1 - u) * sw.x + u * se.x),
                        (1 - v) * ((1 - u) * nw.y + u * ne.y) + v * ((1 - u) * sw.y + u * se.y));
                    const unsigned char* m = nullptr;
                    if (map.at(at, m))
                        for (int c = 0; c < 3; ++c)
                            expected[c] += m[c];
                }
            const double n = double(x1 - bx) * (y1 - by);
            int distance = 0;
            for (int c = 0; c < 3; ++c) {
                got[c] /= n;
                expected[c] = onMap ? expected[c] / n : 255;
                distance = std::max(distance, int(std::lround(std::abs(got[c] - expected[c]))));
            }
            if (onMap) {
                ++report.blocksOnMap;
                report.pixelsOnMap += int(n);
                report.whitePixelsOnMap += white;
            } else {
                ++report.blocksOffMap;
            }
            if (distance > tolerance) {
                if (report.blocksWrong++ == 0) {
                    std::ostringstream out;
                    out << "block at pixel " << bx << "," << by << (onMap ? " on the map" : " beside the map") << " is "
                        << QColor(int(got[0]), int(got[1]), int(got[2])).name().toStdString() << ", expected "
                        << QColor(int(expected[0]), int(expected[1]), int(expected[2])).name().toStdString();
                    report.firstWrong = out.str();
                }
            }
        }
    return report;
}

// The tiles side by side, column 0 at the west, row 0 at the south, each scaled to tilePixels
// square; mid grey where a tile is missing or does not decode.
inline bool stitchOverlay(const Overlay& overlay, int tilePixels, const QString& pngPath)
{
    const int columns = overlay.columns(), rows = overlay.rows();
    if (columns < 1 || rows < 1 || tilePixels < 1)
        return false;
    QImage stitched(columns * tilePixels, rows * tilePixels, QImage::Format_RGB888);
    stitched.fill(QColor(128, 128, 128));
    for (const OverlayTile& tile : overlay.tiles) {
        if (!tile.image || tile.column < 0 || tile.row < 0)
            continue;
        const Picture& p = *tile.image;
        QImage image(p.pixels, p.width, p.height, p.width * p.channels,
            p.channels == 3 ? QImage::Format_RGB888 : QImage::Format_RGBX8888);
        const QImage scaled = image.scaled(tilePixels, tilePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB888);
        const int x0 = tile.column * tilePixels, y0 = (rows - 1 - tile.row) * tilePixels;
        for (int y = 0; y < tilePixels; ++y)
            std::copy_n(scaled.constScanLine(y), std::size_t(tilePixels) * 3, stitched.scanLine(y0 + y) + x0 * 3);
    }
    return stitched.save(pngPath, "PNG");
}

} // namespace overlaycheck
