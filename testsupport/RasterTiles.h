#pragma once

// The raster sets of the Tilepress tests: 8-bit tiles and the description ("raster.cfu") that
// lists them; and the pieces of the archives Tilepress makes of them, inflated.

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QVector>

#include <zlib.h>

namespace rastertiles {

// An 8-bit tile whose indices follow a pattern, with a palette of 40 colours.
inline QImage patternTile(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QVector<QRgb> colours;
    for (int c = 0; c < 40; ++c)
        colours << qRgb(c * 6, 255 - c * 5, (c * 37 + seed) % 256);
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = uchar((x / 7 + y / 5 + seed) % 40);
    return image;
}

// A description of the tiles in turn: tile t's north-west corner at (10 + t, 49), its south-east
// at (11 + t, 48) and its south-west at (10 + t, 48).
inline QByteArray rasterDescription(const QStringList& names)
{
    QByteArray text = "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 100000 @ 4000\r\n";
    for (int t = 0; t < names.size(); ++t)
        text += "RASTER " + names[t].toLatin1() + " @ " + QByteArray::number(10 + t) + " @ 49 @ "
            + QByteArray::number(11 + t) + " @ 48 @ " + QByteArray::number(10 + t) + " @ 48\r\n";
    return text;
}

// A piece of an archive inflated into a buffer of the largest piece's size (zeros after its end):
// its width, height and colour count (u16 each), then the colours as red, green, blue and the
// indices row by row; length is how many bytes it gave.
struct RasterPiece {
    QByteArray raw = QByteArray(256 * 256 + 6 + 3 * 256, '\0');
    int length = 0;
    int width = 0, height = 0, colours = 0;
};

// False when the bytes do not inflate into the buffer.
inline bool inflatePiece(const QByteArray& packed, RasterPiece& piece)
{
    uLongf rawLength = uLongf(piece.raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(piece.raw.data()), &rawLength,
            reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size()))
        != Z_OK)
        return false;
    const auto u16 = [&](int at) { return int(quint8(piece.raw[at])) | int(quint8(piece.raw[at + 1])) << 8; };
    piece.length = int(rawLength);
    piece.width = u16(0);
    piece.height = u16(2);
    piece.colours = u16(4);
    return true;
}

} // namespace rastertiles
