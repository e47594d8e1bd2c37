#pragma once

#include <QImage>
#include <QString>

// Reads one tile of a raster set: a Windows bitmap of 8 bits per pixel with a colour table,
// uncompressed or RLE8. Qt's reader leaves the pixels that a file cut short does not hold as the
// memory happened to be, so the file's bytes are first checked to give every pixel its header
// promises.
//
// Errors: a null image with the reason ("tile missing: <path>", "tile cannot be read: <path> (...)",
// "tile is cut short: <path> ...", "tile is damaged: <path> ..." for a size, a colour count or a colour
// index that cannot be, "tile is not an 8-bit bitmap: <path>").
QImage readRasterTile(const QString& path, QString& reason);
