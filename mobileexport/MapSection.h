#pragma once

#include "engine3d/imagefiles/Picture.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class ExportLine;
class MobileDeviceExport;
class QIODevice;
class QProgressDialog;
class QuadTreeMediator;
class TileTextureCache;

// A map image is a Picture: 3 channels (red, green, blue) for map images, rows north first.
using RawImage = Picture;

// The object through which every map image of the device export is made. The export roads fill its
// public settings from the product (ground resolution, background, export level, the 2D map's tile
// archive and texture quadtree) and call one operation: renderImage composes an image in software
// from the archive's 512 x 512 texture tiles; the tile writers render through GL (textureCache).
//
// Tiles of the archive are named by their path from the root: the root is "3", its north-west,
// north-east, south-west and south-east children "03", "13", "23", "33", their children prefix
// another digit.
//
// Errors: a tile that is missing or does not read prints "ERROR: loading file" and answers null;
// renderImage answers null without a texture tree and without a level count. GUI thread only.
class MapSection {
public:
    MapSection();
    ~MapSection();
    MapSection(const MapSection&) = delete;
    MapSection& operator=(const MapSection&) = delete;

    void setDataBasisName(const QString& text) { dataBasisName = text; }
    void setMapFile(const QString& text) { mapFile = text; }

    // The named texture tile of the archive (dataBasisName + mapFile), 3 channels; null when
    // either text is empty or the tile is missing. A map that is one image rather than a tile set
    // is cut into the pyramid's tiles as the 2D view cuts it: the image covers the tree's data area
    // (without a tree the pyramid box), a tile is the region under its box at 512 x 512 pixels.
    PicturePtr loadTileImage(const QString& name);
    // The map image of the box (map coordinates) at width x height pixels, or smaller where the map
    // is coarser than asked; background where no tile is. Null without a texture tree and with a
    // negative levelCount.
    PicturePtr renderImage(int width, int height, const BBox2D& box);

    // The tile pyramid with its POI document "data.xml" in folder (which ends with a separator):
    // base tiles "data_<i>_<j>_0.jpg" rendered through GL, the layers above made from their four
    // children. section: the map box in, its local Mercator box out. driver, line and progress may
    // be null; programFolder and application are not read. False when the GL target cannot be made,
    // a tile or the document cannot be written, or the user cancelled; the tiles of a failed export
    // are removed again.
    bool exportTiles(int width, int height, int divisor, BBox2D* section, const std::string& folder,
        MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
        double corridorWidth, const char* programFolder, QProgressDialog* progress, void* application,
        bool fixedResolution);
    // The raster set in folder (which ends with a separator): square 8-bit palette bitmaps
    // "data_<i>_<j>.bmp" composed in software (renderImage) in map coordinates, and "raster.cfu"
    // listing each with the WGS84 positions of its north-west, south-east and south-west corners.
    // section stays as it is; driver, line and progress may be null. False when the description or
    // a tile cannot be written, when there is no map image (no texture tree, no level count) or the
    // user cancelled; what was written stays.
    bool exportRasterSet(int width, int height, int divisor, const BBox2D* section, const std::string& folder,
        MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
        double corridorWidth, const char* programFolder, QProgressDialog* progress);
    // The map image grid of the terrain preprocessor in folder (which ends with a separator): raw
    // tiles "data_<i>_<j>.raw" of 16-bit samples (5 bits red, 6 green, 5 blue, big-endian) at 2.5 m a
    // pixel times the divisor, rendered through GL over a grid padded to multiples of 16 tiles; the
    // index "Kartello.CLI" (the grid's edges in metres) and the script "skript.txt" naming every
    // tile, north row first, and the output "Kartello.dat". section: the map box in, its local
    // Mercator box out. False when a file cannot be written, the GL target cannot be made or the
    // user cancelled; what was written stays.
    bool exportTerrainGrid(int width, int height, int divisor, BBox2D* section, const std::string& folder,
        MobileDeviceExport* driver, double brightnessAll, double brightnessGreen, const ExportLine* line,
        double corridorWidth, const char* programFolder, QProgressDialog* progress);
    // The image's samples as the terrain grid stores them; false for no image, an empty path, or a
    // file that cannot be written whole.
    static bool writeRawTile(const RawImage* image, const std::string& path);
    // The KMZ ground overlay folder + name + ".kmz": JPEG tiles "files/image_<i>_<j>.jpg" (quality
    // 80) rendered through GL, then "doc.kml" with one GroundOverlay per tile (UTF-8, the name
    // XML-escaped). section: the map box in, its local Mercator box out. tileCount: the tiles the
    // section needs (with a corridor line: those written). Without a corridor a section of more than
    // maxTiles (when above 0) writes nothing and answers true; with one, passing maxTiles ends the
    // archive (kept, complete) with false. False as well on cancel, on any write failure and when a
    // tile's map did not render (a texture tile on the map without pixels); the archive is written
    // through a fresh temporary and replaces the old file only when it is complete, so a failed
    // run leaves the old file as it was. stamp (4 bytes a pixel) is blended onto every tile when
    // given.
    bool exportGroundOverlay(int width, int height, int divisor, BBox2D* section, const std::string& folder,
        const std::string& name, MobileDeviceExport* driver, double brightnessAll, double brightnessGreen,
        const ExportLine* line, double corridorWidth, QProgressDialog* progress, void* application, int* tileCount,
        int maxTiles, const RawImage* stamp);
    // The phone map message onto device: a one-line JSON head ("SaveMapMessage", name and text as
    // JSON strings, the section's WGS84 bounds, levels 5 to the divisor's maximum, the number of
    // records + 1), then for every quadtree tile that meets the section and is sent "ID: <key>\n",
    // "Length: <n>\n" and n bytes of PNG, and "EOF\n". section: the map box in, its local Mercator
    // box out. False without a device, without a GL target, on cancel (no "EOF") and when the device
    // refuses a write.
    bool exportPhoneMap(int width, int height, int divisor, BBox2D* section, const std::string& folder,
        const std::string& name, MobileDeviceExport* driver, double brightnessAll, double brightnessGreen,
        const ExportLine* line, double corridorWidth, QProgressDialog* progress, void* application, int* tileCount,
        int maxTiles, const RawImage* stamp, QIODevice* device, const QString& text);
    // "ID" and the letters, digits, '-' and '_' of the text.
    static QString mapTypeIdentifier(const QString& text);
    // The base-4 digits of a quadtree key below the root's 3, one per level.
    static QString phoneMapKeyText(quint64 key, int level);
    // The deepest quadtree level a phone map reaches: 16, one less per halving (2, 4, 8).
    static int phoneMapMaxLevel(int divisor);
    // The pixels of tile (i, j) of layer level + 1: its four children "data_<x>_<y>_<level>.jpg"
    // halved into its quarters (a child that does not read leaves its quarter white).
    PicturePtr buildParentTile(int i, int j, int level, int width, int height, const std::string& folder);

    // A texture tile of the pyramid: its archive name and its box in map coordinates.
    struct TextureTile {
        std::string name;
        BBox2D box;
    };
    // The texture tiles of the level whose boxes overlap the box (map coordinates) by more than an
    // edge, rows from south to north, each row from west to east: of the tree's pyramid, without a
    // tree of modelBox's down to levelCount. Where the level would need more than maxTiles (when
    // above 0), the finest coarser level that needs no more. Empty without a pyramid.
    std::vector<TextureTile> textureTilesUnder(const BBox2D& box, int level, std::size_t maxTiles) const;
    // The part of the pyramid the map covers: the tree's data area, without a tree modelBox.
    BBox2D mapArea() const;

    // The texture tile level at which the tile writers draw: exportLevel unless -1, else the tree's
    // deepest level, else 1; one less per halving of the divisor (2, 4, 8).
    int textureLevel(int divisor) const;

    double meterProPixel = 0;
    int backgroundRed = 0;
    int backgroundGreen = 0;
    int backgroundBlue = 0;
    // Deepest texture level that exports use; -1: the tree's own.
    int exportLevel = 0;
    QString dataBasisName;
    QString mapFile;
    QuadTreeMediator* textureTree = nullptr; // not owned
    int levelCount = -1;
    BBox3D modelBox;
    // The GL writers' texture cache: made at their start, gone again when they return.
    std::unique_ptr<TileTextureCache> textureCache;
};
