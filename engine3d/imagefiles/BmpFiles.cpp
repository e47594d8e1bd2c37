/*
 * Decodes a BMP into a packed RGB picture: it checks the declared size, lets Qt decode, brings the
 * result to 32-bit pixels and copies out the colour bytes. A failure at one of these steps returns
 * null.
 */
#include "engine3d/imagefiles/BmpFiles.h"

#include "platform/paths/FilePath.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>

PicturePtr loadBmp(const char* fileName)
{
    QImageReader reader(QFile::decodeName(platform::resolveFilePath(fileName).c_str()), "bmp");
    reader.setAutoDetectImageFormat(false);
    // The header's size; rows stored top-down give a negative height.
    const QSize declared = reader.size();
    // Widened to 64 bits before the sign changes, since the smallest int has no positive
    // counterpart in int. A declared height of -600 becomes 600.
    const std::int64_t height = declared.height() < 0 ? -std::int64_t(declared.height()) : declared.height();
    if (!imageFitsLimit(declared.width(), height, 4))
        return nullptr;
    QImage image = reader.read();
    // The decoded size must be the one that passed the limit above.
    if (image.isNull() || image.width() != declared.width() || image.height() != height)
        return nullptr;
    // Palette and 1-bit images become 32-bit rows; those the reader makes are read as they are.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    auto picture = std::make_unique<Picture>();
    if (!picture->allocate(3, image.width(), image.height()))
        return nullptr;
    // Output runs on without row padding: in a picture 10 wide, pixel (2, 1) starts at byte (10 +
    // 2) * 3 = 36.
    unsigned char* out = picture->pixels;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            *out++ = static_cast<unsigned char>(qRed(row[x]));
            *out++ = static_cast<unsigned char>(qGreen(row[x]));
            *out++ = static_cast<unsigned char>(qBlue(row[x]));
        }
    }
    return picture;
}
