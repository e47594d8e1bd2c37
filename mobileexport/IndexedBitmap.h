#pragma once

#include <QByteArray>
#include <QImage>

// A Windows bitmap of 8 bits per pixel with the image's colour table (BITMAPINFOHEADER, rows
// bottom-up, padded to 4 bytes). Qt's own writer drops to 4 bits for 16 colours or fewer, which
// readers of 8-bit raster tiles refuse. Empty for an image that is not Format_Indexed8.
QByteArray indexedBitmapBytes(const QImage& image);
