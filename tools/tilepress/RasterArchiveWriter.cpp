/*
 * Turns a described set of bitmap tiles into compressed archives, an index and a log. A run reads
 * the description, checks outputs against inputs and starts the log. It decodes each tile once to
 * validate and count it, then again to cut, compress and append its pieces. Each piece leaves a
 * record, and the records become the index. Archives and index stay temporaries until the commits
 * near the end. Between the start of the log and its final version, failures go through one lambda
 * that drops the temporaries and closes the log.
 */
#include "tools/tilepress/RasterArchiveWriter.h"

#include "platform/files/FileReplacement.h"
#include "platform/files/RegularFile.h"
#include "tools/common/QuotedValue.h"
#include "tools/common/ReplacementText.h"
#include "tools/tilepress/RasterArchiveLog.h"
#include "tools/tilepress/RasterArchiveOutputs.h"
#include "tools/tilepress/RasterTileFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// One tile line of the description. The line number is kept so that a fault found later in the
// tile file can still be reported against the line that named it.
struct RasterTileLine {
    QString name;
    int line = 0;
    double corners[6] = {}; // longitude and latitude of the north-west, south-east, south-west corner
};

// One compressed piece as the index lists it. Column and row count pieces within the image of that
// resolution, offset and length are bytes within the numbered archive, and corners has the same
// order as in RasterTileLine.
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

// The whole of a file that the run reads; false with "<file>:0: <reason>" in error. Only a regular
// file is read: a FIFO in its place would be waited on for ever.
bool readRasterInput(const QString& path, QByteArray& bytes, QString& error)
{
    const int fd = platform::openRegularFile(QFile::encodeName(path).toStdString(), O_RDONLY);
    if (fd < 0) {
        // Copied at once, since the string work below may change errno.
        const int fault = errno;
        error = tilepressLocation(path, 0)
            + (fault == ENOENT || fault == ENOTDIR ? QStringLiteral("does not exist")
                    : fault == EISDIR || fault == EINVAL || fault == ENXIO
                    ? QString::fromStdString(platform::openFailureText(QFile::encodeName(path).toStdString(), fault))
                        + "; it is not read"
                    : "cannot be read: " + QString::fromLocal8Bit(std::strerror(fault)));
        return false;
    }
    // With AutoCloseHandle the QFile closes fd when it goes out of scope, but only once open has
    // succeeded; after a failed open the descriptor is still ours to close.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = tilepressLocation(path, 0) + "cannot be read: " + file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll returns what it got and does not signal a failure itself, so only the error state
    // tells a partial read from a whole file.
    if (file.error() != QFileDevice::NoError) {
        error = tilepressLocation(path, 0) + "cannot be read: " + file.errorString();
        return false;
    }
    return true;
}

// Empty when the folder is one; else why not, as "<folder>:0: <reason>" (role: "source", "target").
QString rasterFolderFault(const QString& folder, const char* role)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat st { };
    if (::stat(name.constData(), &st) != 0) {
        const int fault = errno;
        return tilepressLocation(folder, 0) + "the " + role + " folder "
            + (fault == ENOENT || fault == ENOTDIR
                    ? QStringLiteral("does not exist")
                    : "cannot be reached: " + QString::fromLocal8Bit(std::strerror(fault)));
    }
    if (S_ISDIR(st.st_mode))
        return QString();
    return tilepressLocation(folder, 0) + "the " + role + " folder is not a folder but "
        + (S_ISREG(st.st_mode) ? QStringLiteral("a file")
                               : QString::fromStdString(platform::nonRegularKind(name.toStdString())));
}

// Reads "raster.cfu"; false with the error when a line does not read.
bool readRasterDescription(const QString& path, quint32 scale[2], std::vector<RasterTileLine>& tiles, QString& error)
{
    QByteArray bytes;
    if (!readRasterInput(path, bytes, error))
        return false;
    if (bytes.isEmpty()) {
        error = tilepressLocation(path, 0) + "is empty: a raster description starts with the line RASTER_VERSION @ 1";
        return false;
    }
    const QList<QByteArray> lines = bytes.split('\n');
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
            ok = fields == QStringList({ "RASTER_VERSION", "1" });
        } else if (number == 2) {
            ok = fields.size() == 3 && fields[0] == "RASTER_SCALE";
            // toUInt sets ok, and the loop stops as soon as it is false, so a good second number
            // cannot hide a bad first one. The corner loop below works the same way.
            for (int k = 0; ok && k < 2; ++k)
                scale[k] = fields[k + 1].toUInt(&ok);
        } else {
            RasterTileLine tile;
            tile.line = number;
            // "RASTER a.bmp @ 1 @ 2 @ 3 @ 4 @ 5 @ 6" splits into seven fields; mid(7) then drops
            // "RASTER " and leaves "a.bmp".
            ok = fields.size() == 7 && fields[0].startsWith("RASTER ");
            if (ok) {
                tile.name = fields[0].mid(7);
                // A plain file name of the source folder, nothing that leads elsewhere.
                QString wrong;
                if (tile.name.isEmpty())
                    wrong = "tile name is empty";
                else if (tile.name.contains('/') || tile.name.contains('\\'))
                    wrong = "tile name has a folder part: " + tools::quotedValue(tile.name)
                        + " (a tile is a file of the source folder)";
                else if (tile.name == "." || tile.name == "..")
                    wrong = "tile name is no file name: " + tile.name;
                if (!wrong.isEmpty()) {
                    error = tilepressLocation(path, number) + wrong;
                    return false;
                }
            }
            for (int k = 0; ok && k < 6; ++k)
                tile.corners[k] = fields[k + 1].toDouble(&ok);
            if (ok)
                tiles.push_back(tile);
        }
        if (!ok) {
            error = tilepressLocation(path, number) + "line does not read: "
                + (line.isEmpty() ? QStringLiteral("(an empty line)") : tools::quotedValue(QString::fromLatin1(line)));
            return false;
        }
    }
    // Reached when the file is a lone version line without a newline.
    if (number < 2) {
        error = tilepressLocation(path, number) + "description ends before its scale line";
        return false;
    }
    return true;
}

// Every second pixel of every second row: the indices stay those of the palette.
QImage halveRasterTile(const QImage& image)
{
    // A 5 x 3 tile becomes 2 x 1, made of columns 0 and 2 of row 0. The lower bound of 1 keeps a
    // tile one pixel wide or high from vanishing.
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
    // The rectangle must lie inside an 8-bit indexed image. A 256 x 256 piece with 256 colours
    // takes 6 + 768 + 65536 = 66310 bytes; the colour count needs 16 bits because 256 does not fit
    // in 8.
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(width) << quint16(height) << quint16(image.colorCount());
    for (const QRgb c : image.colorTable())
        out << quint8(qRed(c)) << quint8(qGreen(c)) << quint8(qBlue(c));
    // One pixel is one byte, so x0 is also a byte offset. Going row by row leaves out the padding
    // that a scan line may end with.
    for (int y = y0; y < y0 + height; ++y)
        out.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)) + x0, width);
    return raw;
}

// compressBound gives the worst-case size; compress2 then sets length to the size really used, and
// the buffer is cut to it. An empty result can only mean failure, since a zlib stream has at least
// its header.
QByteArray compressRasterPiece(const QByteArray& raw)
{
    uLongf length = compressBound(uLong(raw.size()));
    QByteArray packed(int(length), '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(raw.constData()),
            uLong(raw.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return QByteArray();
    packed.resize(int(length));
    return packed;
}

// A file of the run, written to a fresh temporary "<name>.part.XXXXXX" and put in place only when
// the whole run has succeeded.
using RasterOutput = std::unique_ptr<platform::FileReplacement>;

// Reads the state of the output, so the text has to be built before the output is destroyed.
// Callers pass it to fail as an argument, which is evaluated before fail clears anything.
QString rasterOutputError(const QString& path, const platform::FileReplacement& output)
{
    return tilepressLocation(path, 0)
        + QString::fromStdString(tools::replacementFailureText(QFile::encodeName(path).toStdString(), output));
}

// Gives back an object even when opening failed; the caller has to look at status(). error is
// touched only on failure.
RasterOutput openRasterOutput(const QString& path, QString& error)
{
    auto output = std::make_unique<platform::FileReplacement>(QFile::encodeName(path).toStdString(), ".part");
    if (!output->open())
        error = rasterOutputError(path, *output);
    return output;
}

bool writeRasterOutput(platform::FileReplacement& output, const QByteArray& bytes)
{
    return output.write(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

bool RasterArchiveWriter::run(const QString& sourceFolder, const QString& targetFolder, QString& error)
{
    // Neither folder is read or written when it is no folder: its files' messages would not say why.
    for (const auto& [folder, role] :
        { std::make_pair(sourceFolder, "source"), std::make_pair(targetFolder, "target") }) {
        error = rasterFolderFault(folder, role);
        if (!error.isEmpty())
            return false;
    }
    const QDir source(sourceFolder), target(targetFolder);
    const QString descriptionPath = source.filePath("raster.cfu");
    const QString indexPath = target.filePath("Raster.bin");
    quint32 scale[2] = { 0, 0 };
    std::vector<RasterTileLine> tiles;
    QString descriptionError;
    // A bad description is not reported yet: its error waits until the log is started, so that it
    // also becomes the log's closing line. The tiles read before the bad line still take part in
    // the check of inputs.
    const bool described = readRasterDescription(descriptionPath, scale, tiles, descriptionError);

    // Nothing is written into what is not a regular file, nor over an input.
    RasterArchiveLog log(target.filePath("Tilepress.log"));
    // Of the archives only those already present are listed, because a name that does not exist
    // yet cannot be an input.
    QStringList outputs = { log.path(), indexPath };
    for (const QString& name : rasterArchivesIn(target))
        outputs << target.filePath(name);
    std::vector<RasterInput> inputs
        = { { tilepressLocation(descriptionPath, 0) + "the description", descriptionPath } };
    for (const RasterTileLine& tile : tiles)
        inputs.push_back({ tilepressLocation(descriptionPath, tile.line) + "the tile " + source.filePath(tile.name),
            source.filePath(tile.name) });
    if (!checkRasterOutputs(outputs, inputs, error))
        return false;

    QString reason;
    // Up to here a failure leaves the log untouched, as it might itself be an input or no regular
    // file.
    if (!log.start(reason)) {
        error = tilepressLocation(log.path(), 0) + reason;
        return false;
    }
    std::vector<RasterOutput> archives;
    RasterOutput index;
    // Always gives false, so a step can end the run with "return fail(...)". The log's own failure
    // is ignored here, which keeps the first error as the one reported.
    const auto fail = [&](const QString& failure) {
        error = failure;
        // The temporaries go; whatever stood under the real names stays as it was.
        archives.clear();
        index.reset();
        QString ignored;
        log.close(error, ignored);
        return false;
    };
    if (!described)
        return fail(descriptionError);

    // Every tile is looked at before anything is written: a bad one names its line at once.
    int totalPieces = 0;
    // The decoded images are not kept, so only one full tile is in memory at a time; the price is
    // a second decoding below.
    for (const RasterTileLine& tile : tiles) {
        const QImage image = readRasterTile(source.filePath(tile.name), reason);
        if (image.isNull())
            return fail(tilepressLocation(descriptionPath, tile.line) + reason);
        // Rounds up in both directions. A 600 x 300 tile has 3 x 2 = 6 pieces, its 300 x 150 half
        // has 2 x 1 = 2, so it adds 8 to the total.
        const auto pieces
            = [](int w, int h) { return ((w + pieceSize - 1) / pieceSize) * ((h + pieceSize - 1) / pieceSize); };
        totalPieces += pieces(image.width(), image.height())
            + pieces(std::max(1, image.width() / 2), std::max(1, image.height() / 2));
    }

    std::vector<RasterPieceRecord> records;
    std::int64_t archiveBytes = 0;
    // The number of the new archive is the count before it is added, so the first is 0.
    // archiveBytes starts again with each archive, as offsets count from the archive's own
    // beginning.
    const auto openArchive = [&]() {
        archives.push_back(openRasterOutput(target.filePath(rasterArchiveName(int(archives.size()))), reason));
        archiveBytes = 0;
        return archives.back()->status() == platform::FileReplacement::Status::Open;
    };
    const auto archivePath = [&]() { return target.filePath(rasterArchiveName(int(archives.size()) - 1)); };
    // Opened before the first tile, so a description without tiles still yields one empty archive.
    if (!openArchive())
        return fail(reason);

    int done = 0;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        // Checked again, because the file may have changed since the first pass.
        const QImage full = readRasterTile(source.filePath(tiles[t].name), reason);
        if (full.isNull())
            return fail(tilepressLocation(descriptionPath, tiles[t].line) + reason);
        const double* c = tiles[t].corners;
        for (int resolution = 0; resolution < 2; ++resolution) {
            const QImage image = resolution == 0 ? full : halveRasterTile(full);
            for (int y0 = 0; y0 < image.height(); y0 += pieceSize)
                for (int x0 = 0; x0 < image.width(); x0 += pieceSize) {
                    // Pieces at the east and south edges are smaller: a width of 600 gives 256,
                    // 256 and 88.
                    const int w = std::min(pieceSize, image.width() - x0);
                    const int h = std::min(pieceSize, image.height() - y0);
                    const QByteArray packed = compressRasterPiece(rasterPieceBytes(image, x0, y0, w, h));
                    if (packed.isEmpty())
                        return fail(tilepressLocation(descriptionPath, tiles[t].line) + "piece does not compress");
                    // A piece is never split. The test for archiveBytes > 0 lets a piece larger
                    // than the limit go into an archive of its own instead of leaving an empty one
                    // behind. This must come before the record is filled, since opening changes
                    // both the archive number and the offset.
                    if (archiveBytes > 0 && archiveBytes + packed.size() > archiveLimit && !openArchive())
                        return fail(reason);
                    RasterPieceRecord record;
                    record.tile = quint32(t);
                    record.resolution = quint8(resolution);
                    record.column = quint16(x0 / pieceSize);
                    record.row = quint16(y0 / pieceSize);
                    record.archive = quint16(archives.size() - 1);
                    record.offset = quint32(archiveBytes);
                    record.length = quint32(packed.size());
                    if (!writeRasterOutput(*archives.back(), packed))
                        return fail(rasterOutputError(archivePath(), *archives.back()));
                    // Raised only after the record took its offset, so it points to where the next
                    // piece begins.
                    archiveBytes += packed.size();
                    // The piece's corners on the tile's plane: u from west to east, v from north to south.
                    const double u0 = double(x0) / image.width(), u1 = double(x0 + w) / image.width();
                    const double v0 = double(y0) / image.height(), v1 = double(y0 + h) / image.height();
                    // k is 0 for longitude and 1 for latitude. The step east is south-east minus
                    // south-west, the step south is south-west minus north-west. So u = 1, v = 1
                    // gives the south-east corner exactly, and u = 0, v = 1 the south-west one.
                    // Since u and v are fractions, both resolutions cover the same ground.
                    const auto at = [c](double u, double v, int k) {
                        return c[k] + u * (c[2 + k] - c[4 + k]) + v * (c[4 + k] - c[k]);
                    };
                    const double corners[6]
                        = { at(u0, v0, 0), at(u0, v0, 1), at(u1, v1, 0), at(u1, v1, 1), at(u0, v1, 0), at(u0, v1, 1) };
                    std::copy(corners, corners + 6, record.corners);
                    records.push_back(record);
                    // The 3rd of 8 pieces shows 300 / 8 = 37. The product is taken in 64 bits, as
                    // an int would overflow beyond 21474836 pieces.
                    log.showProgress(int(std::int64_t(++done) * 100 / std::max(totalPieces, 1)));
                }
        }
    }

    // The header takes 4 + 6 * 4 = 28 bytes and each record 20 + 6 * 8 = 68, so 8 pieces make an
    // index of 572 bytes. Changing the order or width of a field changes the file format for its
    // readers.
    QByteArray indexBytes;
    QDataStream out(&indexBytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData("KRAS", 4);
    out << quint32(1) << scale[0] << scale[1] << quint32(pieceSize) << quint32(archives.size())
        << quint32(records.size());
    for (const RasterPieceRecord& r : records) {
        out << r.tile << r.resolution << quint8(0) << r.column << r.row << r.archive << r.offset << r.length;
        for (const double v : r.corners)
            out << v;
    }
    index = openRasterOutput(indexPath, reason);
    if (index->status() != platform::FileReplacement::Status::Open)
        return fail(reason);
    if (!writeRasterOutput(*index, indexBytes))
        return fail(rasterOutputError(indexPath, *index));

    // All is written: the archives take their names, then the index that lists them.
    for (std::size_t a = 0; a < archives.size(); ++a)
        if (!archives[a]->commit())
            return fail(rasterOutputError(target.filePath(rasterArchiveName(int(a))), *archives[a]));
    if (!index->commit())
        return fail(rasterOutputError(indexPath, *index));
    // The numbers below archives.size() were just put in place and stay; only higher ones go.
    if (!removeEarlierArchives(target, int(archives.size()), reason))
        return fail(reason);
    const QString closing = QStringLiteral("Tilepress: %1 tiles, %2 pieces in %3 archives")
                                .arg(tiles.size())
                                .arg(records.size())
                                .arg(archives.size());
    // fail is not used here: it would close the log again, and the log is what could not be
    // written.
    if (!log.finish(closing, reason)) {
        error = tilepressLocation(log.path(), 0) + reason;
        return false;
    }
    return true;
}
