#pragma once

#include <QRgb>
#include <QVector>

// The 256-colour palette of a raster set tile: the most frequent colour of every colour cube
// (3 bits of red, green and blue) that covers more than 5 pixels, then the tile's most frequent
// colours. pixels are count pixels of 4 bytes blue, green, red, alpha (QImage::Format_RGB32). A tile
// of one colour gets two neighbouring colours as well, and its last two pixels are changed to
// them, so that the bitmap uses all three. The palette is emptied first; no pixels, no colours.
void buildPalette(QVector<QRgb>& palette, unsigned char* pixels, int count);
