/*
 * Runs the tile packing program as a separate process on a temporary folder that serves as both
 * input and output, and checks what it leaves there. The input is raster.cfu with its 8-bit
 * bitmaps; the output is the index Raster.bin, the numbered Img archives and Tilepress.log. The
 * first test decodes the index, cuts the pieces out of the archives and compares them pixel by
 * pixel with the source images. The second feeds unusable descriptions and expects an error with
 * its position and no output besides the log.
 */
#include "mobileexport/IndexedBitmap.h"

#include "testsupport/RasterTiles.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <vector>

namespace {

// Empty when the file can't be opened; the callers check sizes before they index into the result.
QByteArray readTilepressFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeTilepressFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The exit code is -1 when the program crashed, which keeps a crash apart from an exit with an
// error code.
struct TilepressRun {
    int exitCode = -1;
    QByteArray error;
};

// Both arguments are the same folder. The archive size is put into the child's environment only
// when given, so the test process's own environment stays unchanged.
TilepressRun runTilepress(const QString& folder, const QByteArray& archiveBytes = QByteArray())
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!archiveBytes.isEmpty())
        environment.insert("TILEPRESS_ARCHIVE_BYTES", archiveBytes);
    run.setProcessEnvironment(environment);
    run.start(TILEPRESS_PROGRAM, { folder, folder });
    // Allows a minute, longer than the 30 seconds that waitForFinished grants by default.
    run.waitForFinished(60000);
    return { run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1, run.readAllStandardError() };
}

class TilepressTest : public testing::Test {
protected:
    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }
    QString root() const { return QString::fromStdString(folder.path().string()); }
    // Returns nothing because the fatal gtest assertions can only be used in void functions. The
    // names count up from data_0_0.bmp in the order of the images, which makes a tile's number in
    // the index its position in the vector.
    void writeSet(const std::vector<QImage>& tiles)
    {
        QStringList names;
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            names << "data_" + QString::number(qulonglong(t)) + "_0.bmp";
            ASSERT_TRUE(writeTilepressFile(root() + "/" + names.back(), indexedBitmapBytes(tiles[t])));
        }
        // North-west (10 + t, 49), south-east (11 + t, 48), south-west (10 + t, 48).
        ASSERT_TRUE(writeTilepressFile(path("raster.cfu"), rastertiles::rasterDescription(names)));
    }

    TempFolder folder { "tilepress" };
};

TEST_F(TilepressTest, PiecesReadBackEqualTheTilesAtFullAndHalfResolution)
{
    // The first image has cut-off pieces at its east and south edges and the second fills one
    // piece exactly.
    const std::vector<QImage> tiles = { rastertiles::patternTile(600, 300, 0), rastertiles::patternTile(256, 256, 11) };
    writeSet(tiles);
    // Small archives, so that the pieces spread over several.
    const TilepressRun run = runTilepress(root(), "1500");
    ASSERT_EQ(run.exitCode, 0) << run.error.constData();

    const QByteArray index = readTilepressFile(path("Raster.bin"));
    // The header is four letters and six 4-byte numbers: 4 + 6 x 4 = 28.
    ASSERT_GE(index.size(), 28);
    QDataStream in(index);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    char magic[4];
    in.readRawData(magic, 4);
    EXPECT_EQ(QByteArray(magic, 4), QByteArray("KRAS"));
    quint32 version, scaleA, scaleB, pieceSize, archives, count;
    in >> version >> scaleA >> scaleB >> pieceSize >> archives >> count;
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(scaleA, 100000u);
    EXPECT_EQ(scaleB, 4000u);
    EXPECT_EQ(pieceSize, 256u);
    // 600 x 300: 3 x 2 pieces, halved 300 x 150: 2 x 1; 256 x 256: 1, halved 1.
    ASSERT_EQ(count, 6u + 2u + 1u + 1u);
    EXPECT_GE(archives, 2u);
    // A record takes 68 bytes: 4 + 1 + 1 + 2 + 2 + 2 + 4 + 4 = 20 for the numbers and 6 x 8 = 48
    // for the corners.
    EXPECT_EQ(index.size(), 28 + int(count) * 68);
    // Archives are numbered from 0 with five digits: Img00000.mnr, Img00001.mnr.
    for (quint32 a = 0; a < archives; ++a)
        EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/Img%1.mnr").arg(a, 5, 10, QLatin1Char('0'))));

    for (quint32 r = 0; r < count; ++r) {
        quint32 tile, offset, length;
        quint8 resolution, zero;
        quint16 column, row, archive;
        // The stream has no separators, so the fields must be read in this order and with exactly
        // these widths; one wrong type would shift the records after it.
        double corners[6];
        in >> tile >> resolution >> zero >> column >> row >> archive >> offset >> length;
        for (double& c : corners)
            in >> c;
        // Checked first, because the number is used as an index into the source images below.
        ASSERT_LT(tile, 2u);
        const QByteArray packed
            = readTilepressFile(root() + QStringLiteral("/Img%1.mnr").arg(archive, 5, 10, QLatin1Char('0')))
                  .mid(int(offset), int(length));
        // mid() cuts a range at the end of the file, so a record that points past its archive
        // shows up here as too short.
        ASSERT_EQ(packed.size(), int(length));
        rastertiles::RasterPiece piece;
        ASSERT_TRUE(rastertiles::inflatePiece(packed, piece));
        const QByteArray& raw = piece.raw;
        const int w = piece.width, h = piece.height, colours = piece.colours;
        ASSERT_EQ(colours, 40);
        const QImage& source = tiles[tile];
        // Resolution 0 is the full image; the other takes every second pixel of every second row,
        // without averaging.
        const int step = resolution == 0 ? 1 : 2;
        const int sourceWidth = source.width() / step, sourceHeight = source.height() / step;
        // Pieces at the edge keep the rest: a width of 600 gives 256, 256 and 88, halved to 300 it
        // gives 256 and 44.
        EXPECT_EQ(w, std::min(256, sourceWidth - column * 256)) << r;
        EXPECT_EQ(h, std::min(256, sourceHeight - row * 256)) << r;
        // The colour table starts at byte 6 with red, green and blue for each entry; with 40
        // colours the pixels follow from byte 6 + 3 x 40 = 126.
        for (int c = 0; c < colours; ++c)
            ASSERT_EQ(qRgb(quint8(raw[6 + 3 * c]), quint8(raw[7 + 3 * c]), quint8(raw[8 + 3 * c])), source.color(c));
        // The palette indexes must match, not just the colours. At half resolution, pixel 3 of
        // column 1 comes from source column (256 + 3) x 2 = 518.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(quint8(raw[6 + 3 * colours + y * w + x]),
                    source.constScanLine((row * 256 + y) * step)[(column * 256 + x) * step])
                    << r << " " << x << " " << y;
        // The first piece of a tile starts at its north-west corner.
        if (column == 0 && row == 0) {
            // Tiles are placed one unit apart, so the west edge is 10 for tile 0 and 11 for tile
            // 1.
            EXPECT_DOUBLE_EQ(corners[0], 10.0 + tile);
            EXPECT_DOUBLE_EQ(corners[1], 49.0);
        }
    }

    const QList<QByteArray> log = readTilepressFile(path("Tilepress.log")).split('\n');
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], QByteArray("100%"));
    EXPECT_TRUE(log[1].startsWith("Tilepress: 2 tiles, 10 pieces in ")) << log[1].constData();
    // No temporary file may remain after a successful run.
    EXPECT_TRUE(QDir(root()).entryList({ "*.part", "*.part.*" }).isEmpty());
}

TEST_F(TilepressTest, AnUnusableDescriptionNamesFileAndLineAndLeavesNoIndex)
{
    QImage colour(8, 8, QImage::Format_RGB32);
    colour.fill(Qt::red);
    const struct {
        const char* name;
        QByteArray description;
        int line;
    } cases[] = {
        { "bad line", "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 1 @ 2\r\nRASTER data_0_0.bmp @ 1 @ 2\r\n", 3 },
        { "bad version", "RASTER_VERSION @ 7\r\nRASTER_SCALE @ 1 @ 2\r\n", 1 },
        { "missing tile",
            "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 1 @ 2\r\nRASTER data_0_0.bmp @ 1 @ 2 @ 3 @ 4 @ 5 @ 6\r\n"
            "RASTER gone.bmp @ 1 @ 2 @ 3 @ 4 @ 5 @ 6\r\n",
            4 },
        { "24-bit tile", "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 1 @ 2\r\nRASTER colour.bmp @ 1 @ 2 @ 3 @ 4 @ 5 @ 6\r\n",
            3 },
        { "path in a name",
            "RASTER_VERSION @ 1\r\nRASTER_SCALE @ 1 @ 2\r\nRASTER ../data_0_0.bmp @ 1 @ 2 @ 3 @ 4 @ 5 @ 6\r\n", 3 },
    };
    // Both bitmaps serve all cases; only the description is rewritten for each.
    ASSERT_TRUE(writeTilepressFile(path("data_0_0.bmp"), indexedBitmapBytes(rastertiles::patternTile(8, 8, 0))));
    ASSERT_TRUE(colour.save(path("colour.bmp"), "BMP"));
    for (const auto& c : cases) {
        ASSERT_TRUE(writeTilepressFile(path("raster.cfu"), c.description));
        const TilepressRun run = runTilepress(root());
        EXPECT_NE(run.exitCode, 0) << c.name;
        // Messages begin with path:line:, compared as bytes in the local encoding because standard
        // error is read as bytes.
        const QByteArray location = (path("raster.cfu") + ":" + QString::number(c.line) + ":").toLocal8Bit();
        EXPECT_TRUE(run.error.startsWith(location)) << c.name << ": " << run.error.constData();
        const QList<QByteArray> log = readTilepressFile(path("Tilepress.log")).split('\n');
        ASSERT_GE(log.size(), 2) << c.name;
        // The message also takes the log's second line, where a successful run has its summary.
        EXPECT_TRUE(log[1].startsWith(location)) << c.name;
        EXPECT_FALSE(QFile::exists(path("Raster.bin"))) << c.name;
        EXPECT_TRUE(QDir(root()).entryList({ "*.mnr", "*.part", "*.part.*" }).isEmpty()) << c.name;
    }
}

} // namespace
