// Tilepress run as a user runs it: a folder with a raster set, its command line, its exit status,
// its error stream and log, and what the target folder holds afterwards.
#include "testsupport/ProgramProcess.h"
#include "testsupport/RasterTiles.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tilepress_program_test {

namespace fs = std::filesystem;
using programprocess::readBytes;
using programprocess::writeBytes;
using rastertiles::patternTile;
using rastertiles::rasterDescription;
using testfiles::FileNode;
using testfiles::makeSocketNode;
using testfiles::namesBelow;
using testfiles::nodesBelow;

// `archiveBytes` set (even empty) becomes TILEPRESS_ARCHIVE_BYTES.
programprocess::Run runTilepress(const QString& source, const QString& target, const QByteArray* archiveBytes = nullptr)
{
    QStringList set;
    if (archiveBytes)
        set << "TILEPRESS_ARCHIVE_BYTES=" + QString::fromLatin1(*archiveBytes);
    return programprocess::run(
        QStringLiteral(TILEPRESS_PROGRAM), { source, target }, { "TILEPRESS_ARCHIVE_BYTES" }, set);
}

void appendU32(QByteArray& bytes, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        bytes += char((v >> (8 * k)) & 0xff);
}

void appendU16(QByteArray& bytes, quint16 v)
{
    bytes += char(v & 0xff);
    bytes += char(v >> 8);
}

enum class Coding { Plain, Rle8 };

// The rows of an RLE8 bitmap, bottom row first: runs of equal indices, each row ended.
QByteArray rle8Rows(const QImage& image)
{
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width();) {
            int run = 1;
            while (x + run < image.width() && run < 255 && line[x + run] == line[x])
                ++run;
            rows += char(run);
            rows += char(line[x]);
            x += run;
        }
        rows += QByteArray("\0\0", 2);
    }
    return rows + QByteArray("\0\1", 2);
}

// A Windows bitmap of an 8-bit image: file header, 40-byte info header, colour table, pixels.
QByteArray bitmapBytes(const QImage& image, Coding coding = Coding::Plain)
{
    QByteArray pixels;
    if (coding == Coding::Rle8) {
        pixels = rle8Rows(image);
    } else {
        const int stride = (image.width() + 3) / 4 * 4;
        for (int y = image.height() - 1; y >= 0; --y)
            pixels += QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), image.width())
                + QByteArray(stride - image.width(), '\0');
    }
    const int colours = image.colorCount();
    const quint32 offset = 14 + 40 + 4 * colours;
    QByteArray bytes = "BM";
    appendU32(bytes, offset + pixels.size());
    appendU32(bytes, 0);
    appendU32(bytes, offset);
    appendU32(bytes, 40);
    appendU32(bytes, quint32(image.width()));
    appendU32(bytes, quint32(image.height()));
    appendU16(bytes, 1);
    appendU16(bytes, 8);
    appendU32(bytes, coding == Coding::Rle8 ? 1 : 0);
    appendU32(bytes, pixels.size());
    appendU32(bytes, 2835);
    appendU32(bytes, 2835);
    appendU32(bytes, colours);
    appendU32(bytes, 0);
    for (const QRgb c : image.colorTable()) {
        bytes += char(qBlue(c));
        bytes += char(qGreen(c));
        bytes += char(qRed(c));
        bytes += '\0';
    }
    return bytes + pixels;
}

struct IndexRecord {
    quint32 tile = 0, offset = 0, length = 0;
    quint8 resolution = 0;
    quint16 column = 0, row = 0, archive = 0;
};

struct RasterIndex {
    quint32 archives = 0;
    std::vector<IndexRecord> records;
};

bool readRasterIndex(const QByteArray& bytes, RasterIndex& index)
{
    if (bytes.size() < 28 || !bytes.startsWith("KRAS"))
        return false;
    QDataStream in(bytes.mid(4));
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint32 version, scaleA, scaleB, pieceSize, count;
    in >> version >> scaleA >> scaleB >> pieceSize >> index.archives >> count;
    if (bytes.size() != 28 + int(count) * 68)
        return false;
    for (quint32 r = 0; r < count; ++r) {
        IndexRecord record;
        quint8 zero;
        double corner;
        in >> record.tile >> record.resolution >> zero >> record.column >> record.row >> record.archive >> record.offset
            >> record.length;
        for (int k = 0; k < 6; ++k)
            in >> corner;
        index.records.push_back(record);
    }
    return in.status() == QDataStream::Ok;
}

class TilepressProgram : public testing::Test {
protected:
    std::string file(const std::string& name) const { return folder.file(name); }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    QString root() const { return QString::fromStdString(folder.path().string()); }
    // The log's lines, the last one empty.
    QList<QByteArray> logLines() const { return readBytes(file("Tilepress.log")).split('\n'); }

    TempFolder folder { "tilepress" };
};

// Whole tiles, plain and RLE8, come out as pieces that hold exactly their pixels; the archives'
// temporaries are gone.
TEST_F(TilepressProgram, PiecesHoldExactlyThePixelsOfPlainAndRunLengthTiles)
{
    const std::vector<QImage> tiles = { patternTile(600, 300, 0), patternTile(300, 257, 11) };
    writeBytes(file("plain.bmp"), bitmapBytes(tiles[0]));
    writeBytes(file("runs.bmp"), bitmapBytes(tiles[1], Coding::Rle8));
    writeBytes(file("raster.cfu"), rasterDescription({ "plain.bmp", "runs.bmp" }));
    const QByteArray small = "3000";
    const programprocess::Run run = runTilepress(root(), root(), &small);
    ASSERT_EQ(run.exitCode, 0) << run.error.constData();

    RasterIndex index;
    ASSERT_TRUE(readRasterIndex(readBytes(file("Raster.bin")), index));
    // 600 x 300: 3 x 2, halved 2 x 1; 300 x 257: 2 x 2, halved 1 x 1.
    ASSERT_EQ(index.records.size(), 6u + 2u + 4u + 1u);
    EXPECT_GE(index.archives, 2u);
    for (const IndexRecord& r : index.records) {
        SCOPED_TRACE(testing::Message() << "tile " << r.tile << " resolution " << int(r.resolution) << " piece "
                                        << r.column << "," << r.row);
        const QByteArray packed
            = readBytes(file(QStringLiteral("Img%1.mnr").arg(r.archive, 5, 10, QLatin1Char('0')).toStdString()))
                  .mid(int(r.offset), int(r.length));
        rastertiles::RasterPiece piece;
        ASSERT_TRUE(rastertiles::inflatePiece(packed, piece));
        const QByteArray& raw = piece.raw;
        const int w = piece.width, h = piece.height, colours = piece.colours;
        ASSERT_EQ(colours, 40);
        ASSERT_EQ(piece.length, 6 + 3 * colours + w * h);
        const QImage& source = tiles[r.tile];
        const int step = r.resolution == 0 ? 1 : 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(quint8(raw[6 + 3 * colours + y * w + x]),
                    source.constScanLine((r.row * 256 + y) * step)[(r.column * 256 + x) * step])
                    << x << " " << y;
    }
    const QList<QByteArray> log = logLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], QByteArray("100%"));
    EXPECT_EQ(log[1], "Tilepress: 2 tiles, 13 pieces in " + QByteArray::number(index.archives) + " archives");
    for (const std::string& name : namesBelow(folder.path()))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// A tile that cannot be read whole ends the run with exit code 1 and names its line and what is
// wrong with it; no index and no archive is left, nor a temporary.
TEST_F(TilepressProgram, TilesThatCannotBeReadEndTheRunNamingWhatIsWrong)
{
    const QImage tile = patternTile(600, 400, 3);
    const QByteArray plain = bitmapBytes(tile);
    const QByteArray runs = bitmapBytes(tile, Coding::Rle8);
    // The same rows with their first run one pixel short, and with a jump in the first row.
    const int pixels = 14 + 40 + 4 * tile.colorCount();
    QByteArray shortRow = runs;
    shortRow[pixels] = char(quint8(shortRow[pixels]) - 1);
    QByteArray jump = runs;
    jump.insert(pixels, QByteArray("\0\2\1\0", 4));
    // Colour index 200 of a 40-colour table: in a plain row, in a run and in a literal stretch.
    QByteArray plainBeyond = plain;
    plainBeyond[pixels + 10] = char(200);
    QByteArray runBeyond = runs;
    runBeyond[pixels + 1] = char(200);
    QByteArray literalBeyond = runs;
    literalBeyond.insert(pixels, QByteArray("\0\3\1\310\2\0", 6));
    literalBeyond[pixels + 6] = char(quint8(literalBeyond[pixels + 6]) - 3);
    const auto withU32 = [](QByteArray bytes, int at, quint32 value) {
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = char((value >> (8 * k)) & 0xff);
        return bytes;
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason; // after "<raster.cfu>:3: "; %1 is the tile's path
    } cases[] = {
        { "plain, first 5000 bytes", [&](const std::string& p) { writeBytes(p, plain.left(5000)); },
            "tile is cut short: %1 holds 5000 bytes, its header asks for %2" },
        { "plain, one byte short", [&](const std::string& p) { writeBytes(p, plain.left(plain.size() - 1)); },
            "tile is cut short: %1 holds %3 bytes, its header asks for %2" },
        { "plain, inside the colour table", [&](const std::string& p) { writeBytes(p, plain.left(100)); },
            "tile is cut short: %1 ends before its colour table" },
        { "plain, inside the header", [&](const std::string& p) { writeBytes(p, plain.left(30)); },
            "tile is cut short: %1 ends inside its header" },
        { "RLE8, first half", [&](const std::string& p) { writeBytes(p, runs.left(runs.size() / 2)); },
            "tile is cut short or damaged: %1 does not give every pixel" },
        { "RLE8, a row one pixel short", [&](const std::string& p) { writeBytes(p, shortRow); },
            "tile is cut short or damaged: %1 does not give every pixel" },
        { "RLE8, a jump over pixels", [&](const std::string& p) { writeBytes(p, jump); },
            "tile is cut short or damaged: %1 does not give every pixel" },
        { "plain, an index beyond the colours", [&](const std::string& p) { writeBytes(p, plainBeyond); },
            "tile is damaged: %1 holds colour index 200, its colour table has 40 colours" },
        { "RLE8, a run beyond the colours", [&](const std::string& p) { writeBytes(p, runBeyond); },
            "tile is damaged: %1 holds colour index 200, its colour table has 40 colours" },
        { "RLE8, a stretch beyond the colours", [&](const std::string& p) { writeBytes(p, literalBeyond); },
            "tile is damaged: %1 holds colour index 200, its colour table has 40 colours" },
        { "300 colours", [&](const std::string& p) { writeBytes(p, withU32(plain, 46, 300)); },
            "tile is damaged: %1 gives 300 colours, 8 bits hold at most 256" },
        { "width 0", [&](const std::string& p) { writeBytes(p, withU32(plain, 18, 0)); },
            "tile is damaged: %1 has a width of 0" },
        { "height 0", [&](const std::string& p) { writeBytes(p, withU32(runs, 22, 0)); },
            "tile is damaged: %1 has a height of 0" },
        { "missing", [](const std::string&) {}, "tile missing: %1" },
        { "dangling link", [](const std::string& p) { fs::create_symlink("gone.bmp", p); }, "tile missing: %1" },
        { "a folder", [](const std::string& p) { fs::create_directory(p); }, "tile cannot be read: %1 is a folder" },
        { "a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
            "tile cannot be read: %1 is not a regular file" },
    };
    writeBytes(file("good.bmp"), bitmapBytes(patternTile(8, 8, 0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file("bad.bmp"));
        c.make(file("bad.bmp"));
        writeBytes(file("raster.cfu"), rasterDescription({ "bad.bmp", "good.bmp" }));
        const programprocess::Run run = runTilepress(root(), root());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        const QByteArray expected = (path("raster.cfu") + ":3: "
            + QString::fromLatin1(c.reason)
                  .replace("%1", path("bad.bmp"))
                  .replace("%2", QString::number(plain.size()))
                  .replace("%3", QString::number(plain.size() - 1)))
                                        .toLocal8Bit();
        EXPECT_EQ(run.error, expected + "\n");
        const QList<QByteArray> log = logLines();
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log[1], expected);
        std::vector<std::string> left = { "Tilepress.log", "bad.bmp", "good.bmp", "raster.cfu" };
        if (!fs::exists(fs::symlink_status(file("bad.bmp"))))
            left.erase(left.begin() + 1);
        EXPECT_EQ(namesBelow(folder.path()), left);
    }
}

// A description line whose tile name is no plain file name of the source folder ends the run with
// its line and what is wrong with the name; no tile beside the folder is read, nothing is written
// but the log.
TEST_F(TilepressProgram, TileNamesThatAreNoPlainFileNamesAreRefusedWithWhatIsWrong)
{
    fs::create_directory(file("sub"));
    writeBytes(file("sub/a.bmp"), bitmapBytes(patternTile(8, 8, 0)));
    writeBytes(file("good.bmp"), bitmapBytes(patternTile(8, 8, 0)));
    const struct {
        QString name;
        QString reason; // after "<raster.cfu>:4: "
    } cases[] = {
        { "sub/a.bmp", "tile name has a folder part: sub/a.bmp (a tile is a file of the source folder)" },
        { "../a.bmp", "tile name has a folder part: ../a.bmp (a tile is a file of the source folder)" },
        { "sub\\a.bmp", "tile name has a folder part: sub\\a.bmp (a tile is a file of the source folder)" },
        { "..", "tile name is no file name: .." },
        { "", "tile name is empty" },
        // A long name is repeated by its first 40 characters and its length.
        { "sub/" + QString(1 << 20, 'a'),
            "tile name has a folder part: sub/" + QString(36, 'a')
                + "... (1048580 characters) (a tile is a file of the source folder)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        writeBytes(file("raster.cfu"), rasterDescription({ "good.bmp", c.name }));
        const programprocess::Run run = runTilepress(root(), root());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, (path("raster.cfu") + ":4: " + c.reason + "\n").toLocal8Bit());
        EXPECT_EQ(namesBelow(folder.path()),
            (std::vector<std::string> { "Tilepress.log", "good.bmp", "raster.cfu", "sub", "sub/a.bmp" }));
    }
}

// A source or target that is no folder, and a description that is no regular file or is empty, are
// refused at once with what they are (a FIFO raster.cfu was waited on for ever; a FIFO or a file as a
// folder "does not exist" or "cannot be read"; an empty description was "line does not read: "; an
// empty target was the current folder). Nothing is written into the folders but the log of a
// description that does not read.
TEST_F(TilepressProgram, FoldersAndDescriptionsThatCannotBeUsedAreRefusedAtOnce)
{
    const auto fifo = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const auto plain = [](const std::string& p) { writeBytes(p, "a file"); };
    const struct {
        const char* name;
        std::function<void()> make;
        QString source, target;
        int exitCode;
        QString error; // %S is the source folder, %T the target folder
        bool logged; // the error is the log's closing line in the source folder
    } cases[] = {
        { "raster.cfu a FIFO", [&] { fifo(file("S/raster.cfu")); }, path("S"), path("S"), 1,
            "%S/raster.cfu:0: is not a regular file (a FIFO); it is not read", true },
        { "raster.cfu empty", [&] { writeBytes(file("S/raster.cfu"), ""); }, path("S"), path("S"), 1,
            "%S/raster.cfu:0: is empty: a raster description starts with the line RASTER_VERSION @ 1", true },
        { "target a FIFO", [&] { fifo(file("T")); }, path("S"), path("T"), 1,
            "%T:0: the target folder is not a folder but a FIFO", false },
        { "target a file", [&] { plain(file("T")); }, path("S"), path("T"), 1,
            "%T:0: the target folder is not a folder but a file", false },
        { "target missing", [] {}, path("S"), path("S/out"), 1, "%T:0: the target folder does not exist", false },
        { "source a FIFO", [&] { fifo(file("T")); }, path("T"), path("S"), 1,
            "%S:0: the source folder is not a folder but a FIFO", false },
        { "source a file", [&] { plain(file("T")); }, path("T"), path("S"), 1,
            "%S:0: the source folder is not a folder but a file", false },
        { "target empty", [] {}, path("S"), "", 2,
            "Tilepress: the target folder is empty; name the folder the archives are written into", false },
        { "source empty", [] {}, "", path("S"), 2,
            "Tilepress: the source folder is empty; name the folder that holds raster.cfu", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        fs::create_directory(file("S"));
        writeBytes(file("S/data_0_0.bmp"), bitmapBytes(patternTile(8, 8, 0)));
        c.make();
        if (!fs::exists(fs::symlink_status(file("S/raster.cfu"))))
            writeBytes(file("S/raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
        const std::map<std::string, FileNode> before = nodesBelow(folder.path());
        const programprocess::Run run = runTilepress(c.source, c.target);
        ASSERT_TRUE(run.finished) << "still waiting after 30 s";
        EXPECT_EQ(run.exitCode, c.exitCode);
        const QByteArray expected = QString(c.error).replace("%S", c.source).replace("%T", c.target).toLocal8Bit();
        EXPECT_EQ(run.error, expected + "\n");
        std::map<std::string, FileNode> after = nodesBelow(folder.path());
        if (c.logged) {
            const QList<QByteArray> log = readBytes(file("S/Tilepress.log")).split('\n');
            ASSERT_GE(log.size(), 2);
            EXPECT_EQ(log[1], expected);
            after.erase("S/Tilepress.log");
        }
        EXPECT_TRUE(after == before);
    }
}

// A description line that does not read ends the run with its number and the line, of which a
// long one is repeated by its first 40 characters and its length; nothing but the log is written.
TEST_F(TilepressProgram, ADescriptionLineThatDoesNotReadIsRepeatedInAFewDozenCharacters)
{
    writeBytes(file("good.bmp"), bitmapBytes(patternTile(8, 8, 0)));
    const QByteArray good = rasterDescription({ "good.bmp" });
    const struct {
        QByteArray line;
        QByteArray shown;
    } cases[] = {
        { "RASTER good.bmp @ 1", "RASTER good.bmp @ 1" },
        { "RASTER " + QByteArray(1 << 20, '@'), "RASTER " + QByteArray(33, '@') + "... (1048583 characters)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.left(60).constData());
        writeBytes(file("raster.cfu"), good + c.line + "\r\n");
        const programprocess::Run run = runTilepress(root(), root());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, (path("raster.cfu") + ":4: line does not read: ").toLocal8Bit() + c.shown + "\n");
        EXPECT_EQ(namesBelow(folder.path()), (std::vector<std::string> { "Tilepress.log", "good.bmp", "raster.cfu" }));
    }
}

// A log, index or archive name taken by something that is not a regular file is refused before
// anything is written, the log included, and the node stays as it was.
TEST_F(TilepressProgram, OutputsThatAreNotRegularFilesAreRefusedUntouched)
{
    const struct {
        const char* name;
        const char* output;
        std::function<bool(const std::string&)> make;
        const char* kind;
        bool needsRoot;
    } cases[] = {
        { "log as a FIFO", "Tilepress.log", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
            "a FIFO", false },
        { "log as a socket", "Tilepress.log", makeSocketNode, "a socket", false },
        { "log as a character device", "Tilepress.log",
            [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
            "a character device", true },
        { "index as a FIFO", "Raster.bin", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
            "a FIFO", false },
        { "index as a folder", "Raster.bin", [](const std::string& p) { return fs::create_directory(p); }, "a folder",
            false },
        { "first archive as a link to a FIFO", "Img00000.mnr",
            [](const std::string& p) {
                return ::mkfifo((p + ".fifo").c_str(), 0644) == 0 && ::symlink((p + ".fifo").c_str(), p.c_str()) == 0;
            },
            "a FIFO", false },
        { "a later archive as a socket", "Img00007.mnr", makeSocketNode, "a socket", false },
    };
    writeBytes(file("data_0_0.bmp"), bitmapBytes(patternTile(300, 20, 1)));
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("row \"%s\" skipped: making a device node needs root\n", c.name);
            continue;
        }
        ASSERT_TRUE(c.make(file(c.output)));
        const std::map<std::string, FileNode> before = nodesBelow(folder.path());
        const programprocess::Run run = runTilepress(root(), root());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.error.startsWith((path(c.output) + ":0: is not a regular file (" + c.kind + ")").toLocal8Bit()))
            << run.error.constData();
        EXPECT_TRUE(nodesBelow(folder.path()) == before);
        fs::remove_all(file(c.output));
        fs::remove_all(file(std::string(c.output) + ".fifo"));
    }
}

// Every file goes through a fresh temporary: links planted under the old temporary names are
// neither followed nor removed, a link in an output's place stays a link and its target takes
// the file with its mode kept.
TEST_F(TilepressProgram, FilesAreWrittenThroughFreshTemporariesKeepingLinks)
{
    writeBytes(file("data_0_0.bmp"), bitmapBytes(patternTile(300, 20, 1)));
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
    writeBytes(file("victim"), "the victim's bytes");
    for (const char* planted : { "Img00000.mnr.part", "Raster.bin.part", "Tilepress.log.part" })
        fs::create_symlink(file("victim"), file(planted));
    fs::create_directory(file("real"));
    writeBytes(file("real/index"), "old index");
    ::chmod(file("real/index").c_str(), 0640);
    fs::create_symlink("real/index", file("Raster.bin"));
    writeBytes(file("real/log"), "old log");
    fs::create_symlink(file("real/log"), file("Tilepress.log"));

    const programprocess::Run run = runTilepress(root(), root());
    EXPECT_EQ(run.exitCode, 0) << run.error.constData();
    EXPECT_EQ(readBytes(file("victim")), QByteArray("the victim's bytes"));
    for (const char* planted : { "Img00000.mnr.part", "Raster.bin.part", "Tilepress.log.part" })
        EXPECT_TRUE(fs::is_symlink(file(planted))) << planted;
    EXPECT_TRUE(fs::is_symlink(file("Raster.bin")));
    EXPECT_TRUE(fs::is_symlink(file("Tilepress.log")));
    RasterIndex index;
    EXPECT_TRUE(readRasterIndex(readBytes(file("real/index")), index));
    EXPECT_EQ(index.archives, 1u);
    struct stat st { };
    ASSERT_EQ(::stat(file("real/index").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(file("real/log")), "100%\nTilepress: 1 tiles, 3 pieces in 1 archives\n");
    EXPECT_EQ(namesBelow(folder.path()),
        (std::vector<std::string> { "Img00000.mnr", "Img00000.mnr.part", "Raster.bin", "Raster.bin.part",
            "Tilepress.log", "Tilepress.log.part", "data_0_0.bmp", "raster.cfu", "real", "real/index", "real/log",
            "victim" }));
}

// An input that is also one of the run's outputs, by name, link or hard link, is refused before
// anything is written and stays byte for byte.
TEST_F(TilepressProgram, AnInputThatIsAnOutputIsRefused)
{
    const QByteArray tile = bitmapBytes(patternTile(300, 20, 1));
    const struct {
        const char* name;
        std::function<void()> make;
        int line; // of raster.cfu
        const char* what; // %1: the input's path
        const char* input;
        const char* output;
    } cases[] = {
        { "a tile named Raster.bin",
            [&] {
                writeBytes(file("Raster.bin"), tile);
                writeBytes(file("raster.cfu"), rasterDescription({ "Raster.bin" }));
            },
            3, "the tile %1", "Raster.bin", "Raster.bin" },
        { "a tile linked to an old archive",
            [&] {
                writeBytes(file("Img00003.mnr"), tile);
                fs::create_symlink("Img00003.mnr", file("data_0_0.bmp"));
                writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
            },
            3, "the tile %1", "data_0_0.bmp", "Img00003.mnr" },
        { "the description as a hard link of the log",
            [&] {
                writeBytes(file("data_0_0.bmp"), tile);
                writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
                fs::create_hard_link(file("raster.cfu"), file("Tilepress.log"));
            },
            0, "the description", "raster.cfu", "Tilepress.log" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        c.make();
        const std::map<std::string, FileNode> before = nodesBelow(folder.path());
        const programprocess::Run run = runTilepress(root(), root());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        const QString expected = path("raster.cfu") + ":" + QString::number(c.line) + ": "
            + QString::fromLatin1(c.what).replace("%1", path(c.input)) + " is also " + path(c.output)
            + ", which this run writes; nothing is written\n";
        EXPECT_EQ(run.error, expected.toLocal8Bit());
        EXPECT_TRUE(nodesBelow(folder.path()) == before);
    }
}

// A run that makes fewer archives than the one before removes the old ones beyond its own, so the
// folder holds one map; a failed run leaves the earlier map as it was.
TEST_F(TilepressProgram, ArchivesOfAnEarlierRunDoNotOutliveANewMap)
{
    writeBytes(file("data_0_0.bmp"), bitmapBytes(patternTile(600, 300, 1)));
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
    // One piece per archive: eight of them.
    const QByteArray small = "1";
    ASSERT_EQ(runTilepress(root(), root(), &small).exitCode, 0);
    RasterIndex first;
    ASSERT_TRUE(readRasterIndex(readBytes(file("Raster.bin")), first));
    ASSERT_EQ(first.archives, 8u);

    // A failed run: the earlier map stays whole.
    const std::map<std::string, FileNode> earlier = nodesBelow(folder.path());
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp", "gone.bmp" }));
    EXPECT_EQ(runTilepress(root(), root()).exitCode, 1);
    std::map<std::string, FileNode> now = nodesBelow(folder.path());
    now.erase("Tilepress.log");
    now.erase("raster.cfu");
    std::map<std::string, FileNode> expected = earlier;
    expected.erase("Tilepress.log");
    expected.erase("raster.cfu");
    EXPECT_TRUE(now == expected);

    // A run of one archive: one archive is left, the one the index names.
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
    const programprocess::Run run = runTilepress(root(), root());
    EXPECT_EQ(run.exitCode, 0) << run.error.constData();
    RasterIndex second;
    ASSERT_TRUE(readRasterIndex(readBytes(file("Raster.bin")), second));
    EXPECT_EQ(second.archives, 1u);
    EXPECT_EQ(namesBelow(folder.path()),
        (std::vector<std::string> { "Img00000.mnr", "Raster.bin", "Tilepress.log", "data_0_0.bmp", "raster.cfu" }));
}

// TILEPRESS_ARCHIVE_BYTES that is not a whole number of bytes the index can address is refused
// before anything is written.
TEST_F(TilepressProgram, AnArchiveSizeThatIsNoNumberIsRefused)
{
    writeBytes(file("data_0_0.bmp"), bitmapBytes(patternTile(300, 20, 1)));
    writeBytes(file("raster.cfu"), rasterDescription({ "data_0_0.bmp" }));
    const std::map<std::string, FileNode> before = nodesBelow(folder.path());
    for (const QByteArray& value :
        { QByteArray("abc"), QByteArray(""), QByteArray("0"), QByteArray("-5"), QByteArray("12abc"), QByteArray(" 12"),
            QByteArray("+12"), QByteArray("4294967297"), QByteArray("99999999999999999999") }) {
        SCOPED_TRACE(value.constData());
        const programprocess::Run run = runTilepress(root(), root(), &value);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.error,
            "Tilepress: TILEPRESS_ARCHIVE_BYTES is \"" + value
                + "\"; it must be a whole number of bytes from 1 to 4294967296\n");
        EXPECT_TRUE(nodesBelow(folder.path()) == before);
    }
    const QByteArray largest = "4294967296";
    EXPECT_EQ(runTilepress(root(), root(), &largest).exitCode, 0);
}

} // namespace tilepress_program_test
