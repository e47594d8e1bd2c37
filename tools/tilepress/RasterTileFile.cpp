#include "tools/tilepress/RasterTileFile.h"

#include "platform/files/RegularFile.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The offsets of the file header and the info header (40 bytes or one of its longer versions).
constexpr int kTilePixelOffsetAt = 10;
constexpr int kTileHeaderSizeAt = 14;
constexpr int kTileWidthAt = 18;
constexpr int kTileHeightAt = 22;
constexpr int kTileBitsAt = 28;
constexpr int kTileCompressionAt = 30;
constexpr int kTileColoursAt = 46;
constexpr std::uint32_t kTileInfoHeaderSize = 40;
constexpr std::uint32_t kTileUncompressed = 0;
constexpr std::uint32_t kTileRle8 = 1;

std::uint32_t tileU32(const QByteArray& bytes, int at)
{
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | quint8(bytes[at + k]);
    return value;
}

std::uint16_t tileU16(const QByteArray& bytes, int at)
{
    return std::uint16_t(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// The first colour index of `count` bytes from `at` that is not below `colours`, or -1.
int tileIndexBeyondTable(const QByteArray& bytes, std::int64_t at, std::int64_t count, std::uint32_t colours)
{
    if (colours >= 256)
        return -1;
    for (std::int64_t k = 0; k < count; ++k)
        if (quint8(bytes[int(at + k)]) >= colours)
            return quint8(bytes[int(at + k)]);
    return -1;
}

// Whether an RLE8 stream from `at` gives every pixel of a width x height tile: each row filled to
// its width by runs and literal stretches and closed by an end of line, the last one by an end of
// line or of the bitmap. A jump, a stretch past the row's end or a stream that stops early leaves
// pixels without a value. `beyond` receives the first index that the colour table does not hold
// (-1: none).
bool rle8GivesEveryPixel(const QByteArray& bytes, std::int64_t at, std::int64_t width, std::int64_t height,
    std::uint32_t colours, int& beyond)
{
    const std::int64_t end = bytes.size();
    std::int64_t x = 0, y = 0;
    beyond = -1;
    while (at + 2 <= end && y < height) {
        const int count = quint8(bytes[int(at)]), code = quint8(bytes[int(at + 1)]);
        at += 2;
        if (count > 0) {
            x += count;
            if (x > width)
                return false;
            if (beyond < 0)
                beyond = tileIndexBeyondTable(bytes, at - 1, 1, colours);
        } else if (code == 0 || code == 1) {
            if (x != width)
                return false;
            x = 0;
            ++y;
            if (code == 1)
                break;
        } else if (code == 2) {
            return false;
        } else {
            x += code;
            if (x > width || at + code > end)
                return false;
            if (beyond < 0)
                beyond = tileIndexBeyondTable(bytes, at, code, colours);
            at += code + (code & 1);
        }
    }
    return y == height || (y == height - 1 && x == width);
}

// The whole file, or the reason it cannot be had.
bool readTileBytes(const QString& path, QByteArray& bytes, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    // Only a regular file is read; a FIFO in the tile's place is named instead of waited on.
    const int fd = platform::openRegularFile(name.toStdString(), O_RDONLY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            reason = "tile missing: " + path;
        else if (error == EISDIR)
            reason = "tile cannot be read: " + path + " is a folder";
        else if (error == EINVAL || error == ENXIO)
            reason = "tile cannot be read: " + path + " is not a regular file";
        else
            reason = "tile cannot be read: " + path + " (" + QString::fromLocal8Bit(std::strerror(error)) + ")";
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = "tile cannot be read: " + path + " (" + QString::fromLocal8Bit(std::strerror(errno)) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, int(n));
    }
    ::close(fd);
    return true;
}

} // namespace

QImage readRasterTile(const QString& path, QString& reason)
{
    QByteArray bytes;
    if (!readTileBytes(path, bytes, reason))
        return QImage();
    const QString notEightBit = "tile is not an 8-bit bitmap: " + path;
    const QString cutShort = "tile is cut short: " + path;
    const QString damaged = "tile is damaged: " + path;
    if (!bytes.startsWith("BM")) {
        reason = notEightBit;
        return QImage();
    }
    if (bytes.size() < kTileColoursAt + 4) {
        reason = cutShort + " ends inside its header";
        return QImage();
    }
    const std::uint32_t headerSize = tileU32(bytes, kTileHeaderSizeAt);
    const std::int64_t width = std::int32_t(tileU32(bytes, kTileWidthAt));
    const std::int64_t height = std::int32_t(tileU32(bytes, kTileHeightAt));
    const std::uint32_t compression = tileU32(bytes, kTileCompressionAt);
    const std::uint32_t colours = tileU32(bytes, kTileColoursAt) == 0 ? 256 : tileU32(bytes, kTileColoursAt);
    if (headerSize < kTileInfoHeaderSize || tileU16(bytes, kTileBitsAt) != 8
        || (compression != kTileUncompressed && (compression != kTileRle8 || height < 0))) {
        reason = notEightBit;
        return QImage();
    }
    // An 8-bit bitmap in every other respect: what is wrong is said.
    if (width <= 0 || height == 0) {
        reason = damaged
            + (width <= 0 ? QStringLiteral(" has a width of %1").arg(width) : QStringLiteral(" has a height of 0"));
        return QImage();
    }
    if (colours > 256) {
        reason = damaged + QStringLiteral(" gives %1 colours, 8 bits hold at most 256").arg(colours);
        return QImage();
    }
    const std::int64_t size = bytes.size();
    const std::int64_t tableEnd = std::int64_t(kTileHeaderSizeAt) + headerSize + 4 * std::int64_t(colours);
    const std::int64_t pixels = tileU32(bytes, kTilePixelOffsetAt);
    if (tableEnd > size || pixels > size) {
        reason = cutShort + " ends before its " + (tableEnd > size ? "colour table" : "pixels");
        return QImage();
    }
    int beyond = -1;
    if (compression == kTileUncompressed) {
        // Rows of whole 32-bit words.
        const std::int64_t rows = height < 0 ? -height : height;
        const std::int64_t stride = (width + 3) / 4 * 4;
        const std::int64_t needed = pixels + stride * rows;
        if (needed > size) {
            reason = cutShort + QStringLiteral(" holds %1 bytes, its header asks for %2").arg(size).arg(needed);
            return QImage();
        }
        for (std::int64_t row = 0; row < rows && beyond < 0; ++row)
            beyond = tileIndexBeyondTable(bytes, pixels + row * stride, width, colours);
    } else if (!rle8GivesEveryPixel(bytes, pixels, width, height, colours, beyond)) {
        reason = "tile is cut short or damaged: " + path + " does not give every pixel";
        return QImage();
    }
    // An index past the table would reach the pieces as a colour that no piece holds.
    if (beyond >= 0) {
        reason = damaged
            + QStringLiteral(" holds colour index %1, its colour table has %2 colours").arg(beyond).arg(colours);
        return QImage();
    }
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.format() != QImage::Format_Indexed8) {
        reason = notEightBit;
        return QImage();
    }
    return image;
}
