#include "tools/tilepress/RasterArchiveWriter.h"

#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

struct RasterTileLine {
    QString name;
    int line = 0;
    double corners[6] = {};  // longitude and latitude of the north-west, south-east, south-west corner
};

struct RasterPieceRecord {
    quint32 tile = 0;
    quint8 resolution = 0;
    quint16 column = 0, row = 0, archive = 0;
    quint32 offset = 0, length = 0;
    double corners[6] = {};
};

QString tilepressLocation(const QString& file, int line)
{
    return file + ":" + QString::number(line) + ": ";
}

// Reads "raster.cfu"; false with the error when a line does not read.
bool readRasterDescription(const QString& path, quint32 scale[2], std::vector<RasterTileLine>& tiles, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tilepressLocation(path, 0) + "cannot be read";
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    int number = 0;
    for (QByteArray line : lines) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() && number >= 3)
            continue;
        const QStringList fields = QString::fromLatin1(line).split(QStringLiteral(" @ "));
        bool ok = true;
        if (number == 1) {
            ok = fields == QStringList({"RASTER_VERSION", "1"});
        } else if (number == 2) {
            ok = fields.size() == 3 && fields[0] == "RASTER_SCALE";
            for (int k = 0; ok && k < 2; ++k)
                scale[k] = fields[k + 1].toUInt(&ok);
        } else {
            RasterTileLine tile;
            tile.line = number;
            ok = fields.size() == 7 && fields[0].startsWith("RASTER ");
            if (ok) {
                tile.name = fields[0].mid(7);
                // A plain file name of the source folder, nothing that leads elsewhere.
                ok = !tile.name.isEmpty() && !tile.name.contains('/') && !tile.name.contains('\\') &&
                     tile.name != "." && tile.name != "..";
            }
            for (int k = 0; ok && k < 6; ++k)
                tile.corners[k] = fields[k + 1].toDouble(&ok);
            if (ok)
                tiles.push_back(tile);
        }
        if (!ok) {
            error = tilepressLocation(path, number) + "line does not read: " + QString::fromLatin1(line);
            return false;
        }
    }
    if (number < 2) {
        error = tilepressLocation(path, number) + "description ends before its scale line";
        return false;
    }
    return true;
}

// The tile's bitmap when it is an 8-bit Windows bitmap with a colour table.
QImage readRasterTile(const QString& path, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = "tile missing: " + path;
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 54 || !bytes.startsWith("BM") || quint8(bytes[28]) != 8 || quint8(bytes[29]) != 0) {
        reason = "tile is not an 8-bit bitmap: " + path;
        return QImage();
    }
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.format() != QImage::Format_Indexed8) {
        reason = "tile is not an 8-bit bitmap: " + path;
        return QImage();
    }
    return image;
}

// Every second pixel of every second row: the indices stay those of the palette.
QImage halveRasterTile(const QImage& image)
{
    QImage half(std::max(1, image.width() / 2), std::max(1, image.height() / 2), QImage::Format_Indexed8);
    half.setColorTable(image.colorTable());
    for (int y = 0; y < half.height(); ++y) {
        const uchar* from = image.constScanLine(std::min(2 * y, image.height() - 1));
        uchar* to = half.scanLine(y);
        for (int x = 0; x < half.width(); ++x)
            to[x] = from[std::min(2 * x, image.width() - 1)];
    }
    return half;
}

// width, height, colour count (u16 each), the colours as red, green, blue, the indices row by row.
QByteArray rasterPieceBytes(const QImage& image, int x0, int y0, int width, int height)
{
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(width) << quint16(height) << quint16(image.colorCount());
    for (const QRgb c : image.colorTable())
        out << quint8(qRed(c)) << quint8(qGreen(c)) << quint8(qBlue(c));
    for (int y = y0; y < y0 + height; ++y)
        out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)) + x0, width);
    return raw;
}

QByteArray compressRasterPiece(const QByteArray& raw)
{
    uLongf length = compressBound(uLong(raw.size()));
    QByteArray packed(int(length), '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return QByteArray();
    packed.resize(int(length));
    return packed;
}

QString rasterArchiveName(int number)
{
    return QStringLiteral("Img%1.mnr").arg(number, 5, 10, QLatin1Char('0'));
}

}  // namespace

void RasterArchiveWriter::showProgress(int percent)
{
    if (percent <= shownPercent || !log.isOpen())
        return;
    shownPercent = percent;
    // The first line always has the same length, so it is rewritten in place.
    log.seek(0);
    log.write(QStringLiteral("%1%\n").arg(percent, 3).toLatin1());
    log.flush();
}

bool RasterArchiveWriter::closeLog(const QString& closingLine)
{
    if (!log.isOpen())
        return false;
    log.seek(0);
    log.write(QStringLiteral("%1%\n").arg(std::max(shownPercent, 0), 3).toLatin1());
    log.write(closingLine.toLocal8Bit() + "\n");
    const bool ok = log.flush() && log.resize(log.pos());
    log.close();
    return ok;
}

bool RasterArchiveWriter::run(const QString& sourceFolder, const QString& targetFolder, QString& error)
{
    const QDir source(sourceFolder), target(targetFolder);
    log.setFileName(target.filePath("Tilepress.log"));
    if (!log.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        error = tilepressLocation(log.fileName(), 0) + "cannot be written";
        return false;
    }
    showProgress(0);

    std::vector<QString> partFiles;
    const auto fail = [&](const QString& reason) {
        error = reason;
        for (const QString& part : partFiles)
            QFile::remove(part);
        closeLog(error);
        return false;
    };

    const QString descriptionPath = source.filePath("raster.cfu");
    quint32 scale[2] = {0, 0};
    std::vector<RasterTileLine> tiles;
    if (!readRasterDescription(descriptionPath, scale, tiles, error))
        return fail(error);
    // Every tile is looked at before anything is written: a bad one names its line at once.
    int totalPieces = 0;
    for (const RasterTileLine& tile : tiles) {
        QString reason;
        const QImage image = readRasterTile(source.filePath(tile.name), reason);
        if (image.isNull())
            return fail(tilepressLocation(descriptionPath, tile.line) + reason);
        const auto pieces = [](int w, int h) {
            return ((w + pieceSize - 1) / pieceSize) * ((h + pieceSize - 1) / pieceSize);
        };
        totalPieces += pieces(image.width(), image.height()) +
                       pieces(std::max(1, image.width() / 2), std::max(1, image.height() / 2));
    }

    std::vector<RasterPieceRecord> records;
    QFile archive;
    int archiveCount = 0;
    const auto openArchive = [&]() {
        if (archive.isOpen() && !(archive.flush() && (archive.close(), archive.error() == QFileDevice::NoError)))
            return false;
        const QString part = target.filePath(rasterArchiveName(archiveCount) + ".part");
        partFiles.push_back(part);
        archive.setFileName(part);
        ++archiveCount;
        return archive.open(QIODevice::WriteOnly | QIODevice::Truncate);
    };
    if (!openArchive())
        return fail(tilepressLocation(archive.fileName(), 0) + "cannot be written");

    int done = 0;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        QString reason;
        const QImage full = readRasterTile(source.filePath(tiles[t].name), reason);
        if (full.isNull())
            return fail(tilepressLocation(descriptionPath, tiles[t].line) + reason);
        const double* c = tiles[t].corners;
        for (int resolution = 0; resolution < 2; ++resolution) {
            const QImage image = resolution == 0 ? full : halveRasterTile(full);
            for (int y0 = 0; y0 < image.height(); y0 += pieceSize)
                for (int x0 = 0; x0 < image.width(); x0 += pieceSize) {
                    const int w = std::min(pieceSize, image.width() - x0);
                    const int h = std::min(pieceSize, image.height() - y0);
                    const QByteArray packed = compressRasterPiece(rasterPieceBytes(image, x0, y0, w, h));
                    if (packed.isEmpty())
                        return fail(tilepressLocation(descriptionPath, tiles[t].line) + "piece does not compress");
                    if (archive.size() > 0 && archive.size() + packed.size() > archiveLimit && !openArchive())
                        return fail(tilepressLocation(archive.fileName(), 0) + "cannot be written");
                    RasterPieceRecord record;
                    record.tile = quint32(t);
                    record.resolution = quint8(resolution);
                    record.column = quint16(x0 / pieceSize);
                    record.row = quint16(y0 / pieceSize);
                    record.archive = quint16(archiveCount - 1);
                    record.offset = quint32(archive.size());
                    record.length = quint32(packed.size());
                    if (archive.write(packed) != packed.size())
                        return fail(tilepressLocation(archive.fileName(), 0) + "cannot be written");
                    // The piece's corners on the tile's plane: u from west to east, v from north to south.
                    const double u0 = double(x0) / image.width(), u1 = double(x0 + w) / image.width();
                    const double v0 = double(y0) / image.height(), v1 = double(y0 + h) / image.height();
                    const auto at = [c](double u, double v, int k) {
                        return c[k] + u * (c[2 + k] - c[4 + k]) + v * (c[4 + k] - c[k]);
                    };
                    const double corners[6] = {at(u0, v0, 0), at(u0, v0, 1), at(u1, v1, 0),
                                               at(u1, v1, 1), at(u0, v1, 0), at(u0, v1, 1)};
                    std::copy(corners, corners + 6, record.corners);
                    records.push_back(record);
                    showProgress(int(std::int64_t(++done) * 100 / std::max(totalPieces, 1)));
                }
        }
    }
    if (!archive.flush())
        return fail(tilepressLocation(archive.fileName(), 0) + "cannot be written");
    archive.close();

    QByteArray index;
    QDataStream out(&index, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData("KRAS", 4);
    out << quint32(1) << scale[0] << scale[1] << quint32(pieceSize) << quint32(archiveCount)
        << quint32(records.size());
    for (const RasterPieceRecord& r : records) {
        out << r.tile << r.resolution << quint8(0) << r.column << r.row << r.archive << r.offset << r.length;
        for (const double v : r.corners)
            out << v;
    }
    const QString indexPart = target.filePath("Raster.bin.part");
    partFiles.push_back(indexPart);
    QFile indexFile(indexPart);
    if (!indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || indexFile.write(index) != index.size() ||
        !indexFile.flush())
        return fail(tilepressLocation(indexPart, 0) + "cannot be written");
    indexFile.close();

    // All is written: the temporary names become the real ones.
    for (const QString& part : partFiles) {
        const QString final = part.left(part.size() - 5);
        QFile::remove(final);
        if (!QFile::rename(part, final))
            return fail(tilepressLocation(final, 0) + "cannot be written");
    }
    shownPercent = 99;
    showProgress(100);
    if (!closeLog(QStringLiteral("Tilepress: %1 tiles, %2 pieces in %3 archives")
                      .arg(tiles.size())
                      .arg(records.size())
                      .arg(archiveCount))) {
        error = tilepressLocation(log.fileName(), 0) + "cannot be written";
        return false;
    }
    return true;
}
