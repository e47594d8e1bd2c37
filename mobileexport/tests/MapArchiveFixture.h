#pragma once

// A synthetic 2D map tile archive for the export tests: an image tile set (".qtf") whose tiles
// of levels 0 and 1 are each one colour, over the box archiveBox (Gauss-Krueger zone 3 metres).

#include "engine3d/imagefiles/JpegFiles.h"
#include "mapdata/blob/blobContainer.h"
#include "testsupport/TempFolder.h"

#include <QColor>
#include <QFile>
#include <QString>

#include <cstring>
#include <map>
#include <string>

namespace maparchive {

constexpr double archiveMinX = 3500000, archiveMinY = 5400000, archiveSize = 40000;

// Colours of the tiles by name: the root and its four children.
inline const std::map<std::string, QColor>& tileColours()
{
    static const std::map<std::string, QColor> colours = { { "3", QColor(90, 90, 90) }, { "03", QColor(200, 40, 40) },
        { "13", QColor(40, 200, 40) }, { "23", QColor(40, 40, 200) }, { "33", QColor(220, 200, 40) } };
    return colours;
}

// Writes "map.qtf" with its container into the folder; the archive path is folder + "/map.qtf".
inline bool writeMapArchive(const TempFolder& folder)
{
    blobContainer container;
    if (!container.open(folder.file("tiles.blob").c_str(), 1, 0) || !container.reserveBuckets(16))
        return false;
    for (const auto& [name, colour] : tileColours()) {
        Picture tile;
        if (!tile.allocate(3, 512, 512))
            return false;
        for (int p = 0; p < 512 * 512; ++p) {
            tile.pixels[p * 3] = static_cast<unsigned char>(colour.red());
            tile.pixels[p * 3 + 1] = static_cast<unsigned char>(colour.green());
            tile.pixels[p * 3 + 2] = static_cast<unsigned char>(colour.blue());
        }
        const std::vector<unsigned char> jpeg = encodeJpegToNewBuffer(tile, 95);
        const std::string entry = "t_" + name + ".jpg";
        if (jpeg.empty() || !container.addEntry(entry.c_str(), jpeg.data(), int(jpeg.size()), false, false))
            return false;
    }
    if (!container.close())
        return false;
    QFile list(QString::fromStdString(folder.file("tiles.lst")));
    QFile qtf(QString::fromStdString(folder.file("map.qtf")));
    if (!list.open(QIODevice::WriteOnly) || !qtf.open(QIODevice::WriteOnly))
        return false;
    list.write("tiles.blob\n");
    qtf.write("<?xml version=\"1.0\"?>\n<QTF-File>\n  <Width>1024</Width>\n  <Height>1024</Height>\n"
              "  <Blobname>tiles.lst</Blobname>\n  <TileFileExtension>jpg</TileFileExtension>\n"
              "  <TileFilePrefix>t_</TileFilePrefix>\n"
              "  <ModelBBoxMin X=\"3500000\" Y=\"5400000\"/>\n  <ModelBBoxMax X=\"3540000\" Y=\"5440000\"/>\n"
              "  <QTBBoxMin X=\"3500000\" Y=\"5400000\"/>\n  <QTBBoxMax X=\"3540000\" Y=\"5440000\"/>\n"
              "  <TileWidth>512</TileWidth>\n  <TileHeight>512</TileHeight>\n"
              "  <MaxQuadtreeDepth>1</MaxQuadtreeDepth>\n</QTF-File>\n");
    return true;
}

} // namespace maparchive
