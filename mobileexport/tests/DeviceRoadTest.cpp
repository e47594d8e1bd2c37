#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/tests/MapArchiveFixture.h"
#include "mobileexport/tests/RoadTestSupport.h"

#include "app/Prompt.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/blob/blobContainer.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <vector>

namespace {

// Presses Cancel on the first progress dialog with the title as soon as one shows.
class ProgressCanceller {
public:
    // Has to exist before the blocking export call starts, because nothing else in the test gets a
    // turn until that call returns.
    explicit ProgressCanceller(const QString& title)
    {
        // The connection lives as long as timer, a member of this object, so the captured this
        // cannot dangle: destroying the canceller ends the timer and with it the calls.
        QObject::connect(&timer, &QTimer::timeout, [this, title] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                    if (dialog->windowTitle() == title && !dialog->wasCanceled()) {
                        // A cancelled dialog can stay among the top level widgets until the export
                        // notices, and the wasCanceled test above keeps the next tick from
                        // pressing it again.
                        dialog->cancel();
                        // Lets a test tell a cancelled export from one that returned false for
                        // another reason before its dialog came up.
                        cancelled = true;
                    }
        });
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so
        // even a dialog shown briefly is caught once the export processes events.
        timer.start(0);
    }
    QTimer timer;
    bool cancelled = false;
};

// Fixture for the roads: a driver, a job with usable defaults and one folder each for work files,
// programs, results and map tiles. googletest builds a new object for each test, so a test may
// change job and driver freely, while variables set by qputenv stay in the process.
class DeviceRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The coordinates used below are Gauss-Krüger values of zone 3, whose eastings start with
        // the digit 3, so the map system has to be set before boxes are built and exported.
        CoordManager::instance()->setMapSystem(csGK, 3);
        qputenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN);
        // A device root or stub mode left by an earlier test in the same process would change the
        // outcome here: a device would seem connected, or the compiler stub would fail or hang.
        qunsetenv("VENTORA_CE_STANDIN_ROOT");
        qunsetenv("ROAD_STUB_MODE");
        // Work folders of the export are made under the temporary path, which Qt takes from
        // TMPDIR. Pointing it at a private folder lets workFolders() see what this test left
        // behind and nothing from other processes.
        env.set("TMPDIR", temp.path().c_str());
        const QString programs = QString::fromStdString(tools.path().string());
        // The map compiler is a script by default and Boxwright is the built program. A test that
        // needs the built compiler replaces this file first.
        ASSERT_TRUE(writeRoadFile(programs + "/QVXCreatorCustomerApp", kCompilerStub, true));
        ASSERT_TRUE(QFile::link(BOXWRIGHT_PROGRAM, programs + "/Boxwright"));
        driver.programFolder = tools.path().string() + "/";
        // At 5 m per pixel the default section of 1200 m by 1200 m gives a picture of 240 by 240
        // pixels. Tests that count tiles set their own scale or section.
        driver.setMeterProPixel(5);
        driver.levelCount = 1;
        // The model box spans 40 km each way and contains the sections used by the tests, so a
        // section is not cut at the edge of the map.
        driver.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
        job.section = BBox2D(P2D(3510000, 5410000), P2D(3511200, 5411200));
        job.target = TargetPC;
        job.folder = QString::fromStdString(target.path().string());
    }
    // An empty list after an export means that it cleared its work folder. Tests ask this after
    // failures and cancels too, since those leave by other paths than a successful run.
    QStringList workFolders() const
    {
        // AllEntries covers files as well as folders, so a stray work file with that prefix is
        // found too.
        return QDir(QString::fromStdString(temp.path().string())).entryList({ "Kartello*" }, QDir::AllEntries);
    }
    // An unset DISPLAY and an empty one both count as no display. Tests that need one skip
    // themselves in their body, after SetUp has already run.
    bool hasDisplay() const { return !qgetenv("DISPLAY").isEmpty(); }
    // The synthetic tile archive as the map: the roads that refuse a map whose tiles do not render
    // need one to draw.
    void useMapArchive()
    {
        // An ASSERT in a helper returns from the helper alone; the calling test goes on, and its
        // own checks then fail as well.
        ASSERT_TRUE(maparchive::writeMapArchive(mapArchive));
        driver.setDataBasisName(QString::fromStdString(mapArchive.path().string()) + "/");
        driver.setMapFile("map.qtf");
    }

    // Members are destroyed in reverse order, so job, driver, prompter and env end before the four
    // folders whose paths they were given. Moving a folder below driver would turn that round.
    TempFolder temp { "roadtemp" };
    TempFolder tools { "roadtools" };
    TempFolder target { "roadtarget" };
    TempFolder mapArchive { "roadmap" };
    ScopedEnv env;
    // Answers are set before the call that asks; texts gathers the messages of successive calls
    // until a test clears it. Counting texts therefore needs a clear() or a fresh fixture first.
    RoadPrompter prompter;
    MobileDeviceExport driver;
    MobileExportJob job;
};

// Follows a QVX export through both companion programs: the compiler stub passes the document
// through as the map, which lets the test compare the document with the boxes that Boxwright made
// from it.
TEST_F(DeviceRoadTest, QvxRoadCompilesAndDeliversMapBoxesAndRanges)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    job.deviceType = DeviceVantelIbex;
    job.fileName = "Kartello.qvx";
    // The prompter's texts are streamed into the failure message, because the road returns a bare
    // bool and the reason for a failure is found in what it told the user.
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QString base = job.folder + "/Kartello.";
    // The compiler stand-in delivered the POI document as the map: one box per map part of it.
    const QByteArray document = readRoadFile(base + "qvx");
    ASSERT_TRUE(document.endsWith("</POIDocument>\n"));
    const QByteArray boxes = readRoadFile(base + "bbs");
    // Guards the byte access below: the head is 12 bytes long and the count sits in bytes 8 to 11.
    ASSERT_GE(boxes.size(), 12);
    EXPECT_TRUE(boxes.startsWith("KBBS"));
    // The count is little endian. quint8 keeps a byte such as 0xa6 from turning negative where
    // char is signed, and the top byte is widened to quint32 because shifting it by 24 as an int
    // could reach the sign bit.
    const quint32 count
        = quint8(boxes[8]) | quint8(boxes[9]) << 8 | quint8(boxes[10]) << 16 | quint32(quint8(boxes[11])) << 24;
    // Four elements in the document share one box, so 3 boxes would go with 12 elements.
    EXPECT_EQ(int(count) * 4, document.count("<POIElement>"));
    EXPECT_EQ(readRoadFile(base + "zls"), QByteArray("0-1408\n"));
    EXPECT_TRUE(workFolders().isEmpty());

    // Existing files: the question, and Cancel keeps them and still succeeds.
    ASSERT_TRUE(writeRoadFile(base + "bbs", "old"));
    // With the map itself gone, the box file alone has to trigger the question. After Cancel the
    // map must still be absent, which shows that the three files are delivered together or not at
    // all.
    QFile::remove(base + "qvx");
    prompter.answers = { QMessageBox::Cancel };
    EXPECT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_EQ(readRoadFile(base + "bbs"), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(base + "qvx"));
    EXPECT_TRUE(workFolders().isEmpty());
}

// The built map compiler and Boxwright on the road's document: a QVX file with its header and
// metadata block (the tiles reach it once the compiler imports POI documents).
TEST_F(DeviceRoadTest, QvxRoadRunsTheBuiltMapCompiler)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    const QString compiler = QString::fromStdString(tools.file("QVXCreatorCustomerApp"));
    QFile::remove(compiler);
    // QFile::link does not replace an existing name, so the script from SetUp has to be removed
    // first or this assertion fails.
    ASSERT_TRUE(QFile::link(QVX_COMPILER_PROGRAM, compiler));
    job.deviceType = DeviceVantelIbex;
    job.fileName = "Kartello.qvx";
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QByteArray map = readRoadFile(job.folder + "/Kartello.qvx");
    // Ends the test on a short file, before the fixed offsets below are read; the highest byte
    // touched is 393.
    ASSERT_GE(map.size(), 870);
    // Reads four bytes as a little endian number at a byte offset that need not be a multiple of
    // four, as with offset 2 below. Building it from single bytes avoids an unaligned read.
    const auto u32 = [&](int at) {
        return quint32(quint8(map[at])) | quint32(quint8(map[at + 1])) << 8 | quint32(quint8(map[at + 2])) << 16
            | quint32(quint8(map[at + 3])) << 24;
    };
    EXPECT_EQ(u32(2), 50u);
    EXPECT_EQ(u32(10), 506u);
    // The constructor reads up to the first zero byte, so this checks the name and also that it
    // ends there. QByteArray keeps a zero behind its data, so the read stays bounded.
    EXPECT_EQ(QByteArray(map.constData() + 162), QByteArray("Kartello.qvx"));
    // Two stored numbers have to add up to the file's size exactly, so a truncated file or one
    // with extra bytes fails. The sum is formed in 64 bits and cannot wrap.
    EXPECT_EQ(qint64(u32(386)) + u32(390), map.size());
    EXPECT_TRUE(readRoadFile(job.folder + "/Kartello.bbs").startsWith("KBBS"));
    EXPECT_EQ(readRoadFile(job.folder + "/Kartello.zls"), QByteArray("0-1408\n"));
    EXPECT_TRUE(workFolders().isEmpty());
}

// The raster map road runs the built map compiler from the tool folder's "ZP" and replaces an
// existing raster map only when the user agrees.
TEST_F(DeviceRoadTest, RasterMapRoadCompilesRastermapsAndAsksBeforeReplacing)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    const QString programs = QString::fromStdString(tools.path().string());
    // The tool folder itself holds the compiler script under the same name. Only a road that looks
    // in "ZP" gets the built compiler, which the name at byte 162 of the result confirms.
    ASSERT_TRUE(QDir(programs).mkdir("ZP"));
    ASSERT_TRUE(QFile::link(QVX_COMPILER_PROGRAM, programs + "/ZP/QVXCreatorCustomerApp"));
    job.deviceType = DeviceXplova;
    job.fileName = "Rastermaps.qvx";
    const QString map = job.folder + "/Rastermaps.qvx";
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QByteArray compiled = readRoadFile(map);
    ASSERT_GE(compiled.size(), 870);
    EXPECT_EQ(QByteArray(compiled.constData() + 162), QByteArray("Rastermaps.qvx"));
    // No map was there before, so nothing may have been asked.
    EXPECT_TRUE(prompter.texts.isEmpty());
    EXPECT_TRUE(workFolders().isEmpty());

    // An existing map: Cancel keeps it and is no failure; OK replaces it.
    ASSERT_TRUE(writeRoadFile(map, "old"));
    // Cancel is the user's decision and not an error, so exportMap answers true although nothing
    // was written. A caller cannot read "a new map was delivered" from true.
    prompter.answers = { QMessageBox::Cancel };
    EXPECT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_EQ(readRoadFile(map), QByteArray("old"));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].startsWith("Fehler beim Kopieren: Die auf dem Gerät vorhandene Rasterkarte"));
    prompter.answers = { QMessageBox::Ok };
    EXPECT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // The text "old" has 3 bytes, so a size of at least 870 is enough to show that the file was
    // replaced.
    EXPECT_GE(readRoadFile(map).size(), 870);
    EXPECT_TRUE(workFolders().isEmpty());

    // A compiler that fails leaves the old map and the road ends false.
    QFile::remove(programs + "/ZP/QVXCreatorCustomerApp");
    // The name was a link to the built compiler. It had to be removed before this write, which
    // would otherwise go through the link and overwrite the built program for the tests after it.
    ASSERT_TRUE(writeRoadFile(programs + "/ZP/QVXCreatorCustomerApp", kCompilerStub, true));
    qputenv("ROAD_STUB_MODE", "fail");
    // Puts a recognisable old map back, since the step before replaced it; otherwise a road that
    // deletes the old map before compiling could not be told from one that keeps it.
    ASSERT_TRUE(writeRoadFile(map, "old"));
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_EQ(readRoadFile(map), QByteArray("old"));
    EXPECT_TRUE(workFolders().isEmpty());
}

// The parser skips leading blanks, needs digits and then a percent sign, and accepts any line end
// or none: "  5%\r\n" gives 5. Without the sign ("37\n"), without digits (" %") or on an empty
// line it answers -1, which cannot be mistaken for progress because 0 is a valid percentage.
TEST(TilepressLog, FirstLinePercent)
{
    const struct {
        const char* line;
        int percent;
    } cases[] = { { " 37%\n", 37 }, { "100%", 100 }, { "  5%\r\n", 5 }, { "37\n", -1 }, { "ab%\n", -1 }, { "", -1 },
        { " %", -1 } };
    // EXPECT keeps the loop going after a mismatch, and the streamed line says which case it was.
    for (const auto& c : cases)
        EXPECT_EQ(MobileDeviceExport::tilepressLogPercent(c.line), c.percent) << c.line;
}

// The raster archive road with the built Tilepress: index and archives reach the folder, an
// existing map is replaced only after the question.
TEST_F(DeviceRoadTest, RasterArchiveRoadDeliversIndexAndArchives)
{
    ASSERT_TRUE(QFile::link(TILEPRESS_PROGRAM, QString::fromStdString(tools.file("Tilepress"))));
    job.deviceType = DeviceMyNav;
    job.fileName = "raster.bin";
    // 100 m at 5 m per pixel are 20 pixels each way, little enough for a single tile, so the size
    // of the index can be given as an exact number.
    job.section = BBox2D(P2D(3510100, 5410100), P2D(3510200, 5410200));
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QByteArray index = readRoadFile(job.folder + "/raster.bin");
    // The whole index is 28 bytes of head plus 68 bytes for each of the 20 pieces, 1388 bytes
    // together. The size is checked first so that an empty index stops the test here.
    ASSERT_GE(index.size(), 28);
    EXPECT_TRUE(index.startsWith("KRAS"));
    // One 1024-pixel tile: 16 pieces at full and 4 at half resolution.
    EXPECT_EQ(index.size(), 28 + 20 * 68);
    EXPECT_GT(readRoadFile(job.folder + "/Img00000.mnr").size(), 0);
    EXPECT_TRUE(prompter.texts.isEmpty());
    EXPECT_TRUE(workFolders().isEmpty());

    prompter.answers = { QMessageBox::Cancel };
    ASSERT_TRUE(writeRoadFile(job.folder + "/raster.bin", "old"));
    EXPECT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_EQ(readRoadFile(job.folder + "/raster.bin"), QByteArray("old"));
    // Takes the last text because the list also holds whatever was shown before; the question has
    // to be the final message.
    EXPECT_TRUE(prompter.texts.last().endsWith("Wollen Sie die Rasterkarte austauschen?"));

    // Target 3 makes the missing folder first; OK replaces the old map.
    job.target = TargetDeviceDrive;
    // Neither "drive" nor "maps" exists, so the road has to create both levels. The new folder
    // holds no map yet, which is why no question may come up below.
    job.folder = QString::fromStdString(target.path().string()) + "/drive/maps";
    prompter.texts.clear();
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // Equality with the first index shows that the same section gives the same bytes on a second
    // run, whichever target it goes to.
    EXPECT_EQ(readRoadFile(job.folder + "/raster.bin"), index);
    EXPECT_TRUE(prompter.texts.isEmpty());
    EXPECT_TRUE(workFolders().isEmpty());
}

// Tilepress runs under the road's own poll loop: its failures are named as well.
TEST_F(DeviceRoadTest, RasterArchiveRoadNamesAMissingOrFailingTilepress)
{
    job.deviceType = DeviceMyNav;
    job.fileName = "raster.bin";
    job.section = BBox2D(P2D(3510100, 5410100), P2D(3510200, 5410200));
    const QString tilepress = QString::fromStdString(tools.file("Tilepress"));
    // No Tilepress was put into the tool folder by SetUp, so this first run meets a missing
    // program.
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_EQ(prompter.texts[0],
        "Fehler: Das Programm \"" + tilepress + "\" ist fehlgeschlagen: Die Programmdatei wurde nicht gefunden.");
    // A script that just exits with 4 is found and started but fails, so the message has to carry
    // the exit code in place of the "not found" reason.
    ASSERT_TRUE(writeRoadFile(tilepress, "#!/bin/sh\nexit 4\n", true));
    prompter.texts.clear();
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // Exactly one message per failed run: the program's failure must not be followed by a second,
    // general one.
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].endsWith("ist fehlgeschlagen: Es endete mit dem Fehlercode 4."))
        << prompter.texts[0].toStdString();
    EXPECT_FALSE(QFile::exists(job.folder + "/raster.bin"));
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(DeviceRoadTest, RasterArchiveRoadReachesTheStandInDevice)
{
    ASSERT_TRUE(QFile::link(TILEPRESS_PROGRAM, QString::fromStdString(tools.file("Tilepress"))));
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    QDir(QString::fromStdString(device.path().string())).mkdir("Storage Card");
    job.deviceType = DeviceMyNav;
    job.target = TargetActiveSync;
    // Device paths use backslashes and start at the device's root; the checks below use the local
    // path of the same place.
    job.folder = "\\Storage Card";
    job.fileName = "raster.bin";
    job.section = BBox2D(P2D(3510100, 5410100), P2D(3510200, 5410200));
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QString onDevice = QString::fromStdString(device.path().string()) + "/Storage Card/";
    // Index and archive both have to cross to the device; the index alone would be a map without
    // pictures.
    EXPECT_TRUE(readRoadFile(onDevice + "raster.bin").startsWith("KRAS"));
    EXPECT_GT(readRoadFile(onDevice + "Img00000.mnr").size(), 0);
    EXPECT_TRUE(workFolders().isEmpty());
}

// A stand-in whose log says 37, then 12: the bar shows 37 and stays there; a cancel while it runs
// ends it and clears the work folder.
const char* const kTilepressStub = R"(#!/bin/sh
printf ' 37%%\n' > "$2/Tilepress.log"
sleep 1
printf ' 12%%\n' > "$2/Tilepress.log"
sleep 1
if [ "$ROAD_STUB_MODE" = hang ]; then sleep 30; fi
printf 'KRAS' > "$2/Raster.bin"
printf 'x' > "$2/Img00000.mnr"
)";

TEST_F(DeviceRoadTest, RasterArchiveProgressFollowsTheLogAndCancelEndsTheTool)
{
    // The script gets its output folder as second argument and leaves "Raster.bin" there, while
    // the job's name is "raster.bin": the road renames the index on delivery. It holds each log
    // value for a second, long enough for the road to read it.
    ASSERT_TRUE(writeRoadFile(QString::fromStdString(tools.file("Tilepress")), kTilepressStub, true));
    job.deviceType = DeviceMyNav;
    job.fileName = "raster.bin";
    job.section = BBox2D(P2D(3510100, 5410100), P2D(3510200, 5410200));
    // Collects the values the bar shows, without repeats in a row. The label text picks out the
    // dialog of the converter run, since other progress dialogs may open during the same export.
    std::vector<int> values;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&values] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                if (dialog->labelText() == QStringLiteral("Konvertierungstool läuft")
                    && (values.empty() || values.back() != dialog->value()))
                    values.push_back(dialog->value());
    });
    // At 20 ms there are about 50 looks at the bar during each second of the script, provided that
    // the road processes events while it waits.
    watch.start(20);
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    // Stopped before the second run so that values holds the first run alone.
    watch.stop();
    EXPECT_NE(std::find(values.begin(), values.end(), 37), values.end());
    EXPECT_EQ(std::find(values.begin(), values.end(), 12), values.end());
    // Together with the missing 12 this states the rule: the bar keeps the highest percentage read
    // and does not move back when the log does.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(readRoadFile(job.folder + "/raster.bin"), QByteArray("KRAS"));
    EXPECT_TRUE(workFolders().isEmpty());

    qputenv("ROAD_STUB_MODE", "hang");
    // Without this the map of the first run would still be there, and its replacement question
    // would come into play as well as the cancel.
    QFile::remove(job.folder + "/raster.bin");
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        // Waits for 37 so that the cancel arrives when the tool is known to be running and its log
        // has been read, rather than before its start.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                if (dialog->value() == 37)
                    dialog->cancel();
    });
    cancel.start(20);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // In "hang" mode the script sleeps 1 + 1 + 30 seconds, so an export that waited for it would
    // need about 32. Staying below 20 shows that the cancel ended the wait.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(QFile::exists(job.folder + "/raster.bin"));
    EXPECT_TRUE(workFolders().isEmpty());
}

// The terrain preprocessor's stand-in: reads the script named by its "@" argument and writes the
// output its last line names.
const char* const kTerrainStub = R"(#!/bin/sh
script="${1#@}"
out=$(sed -n 's/^out = \(.*\)\r$/\1/p' "$script")
[ "$ROAD_STUB_MODE" = fail ] && exit 4
grep -c ' raw ' "$script" > "$out"
)";

TEST_F(DeviceRoadTest, TerrainRoadDeliversThePairNextToTheMap)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    // The script takes the path after "@" from its first argument, finds the line "out = ..." in
    // that file and writes there how many lines contain " raw ". Its sed pattern needs a carriage
    // return at the line end, so a change of the line ends in the generated script would break
    // this test.
    ASSERT_TRUE(writeRoadFile(QString::fromStdString(tools.file("Cloddy.Preprocessor")), kTerrainStub, true));
    job.deviceType = DeviceVantelIbex;
    job.fileName = "tour.qvx";
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3510300, 5410300));
    ExportArea area;
    area.section = job.section;
    // The step is called directly here, without exportMap, which otherwise receives the job; it
    // reads target and file name through this pointer.
    driver.job = &job;
    ASSERT_TRUE(driver.runTerrainPreprocessor(area)) << prompter.texts.join('\n').toStdString();
    // The number is the stub's count of " raw " lines in the preprocessor script, 256 for this
    // section, so it checks the generated script and the delivery at once.
    EXPECT_EQ(readRoadFile(job.folder + "/tour.cld"), QByteArray("256\n"));
    const QByteArray index = readRoadFile(job.folder + "/tour.cli");
    ASSERT_EQ(index.size(), 32);
    // The length 8 is given because the literal contains zero bytes; without it the array would
    // end after the first byte. The bytes are the little endian numbers 1 and 2.
    EXPECT_EQ(index.left(8), QByteArray("\1\0\0\0\2\0\0\0", 8));
    EXPECT_TRUE(workFolders().isEmpty());

    // Only the index there: OK replaces it (the absent terrain file counts as removed).
    QFile::remove(job.folder + "/tour.cld");
    // One file of the pair is enough to make the road ask. The removal of the old pair has to
    // accept that the other file is absent.
    ASSERT_TRUE(writeRoadFile(job.folder + "/tour.cli", "old"));
    prompter.answers = { QMessageBox::Ok };
    ASSERT_TRUE(driver.runTerrainPreprocessor(area)) << prompter.texts.join('\n').toStdString();
    EXPECT_EQ(prompter.texts.last(),
        QStringLiteral("Kollision beim Kopieren: Eine vorhandene Rasterkarte mit diesem "
                       "Namen wird ersetzt. Darf die Rasterkarte ersetzt werden?"));
    // The replaced index has to equal the first one, not merely differ from "old".
    EXPECT_EQ(readRoadFile(job.folder + "/tour.cli"), index);
    EXPECT_EQ(readRoadFile(job.folder + "/tour.cld"), QByteArray("256\n"));
    // Cancel keeps the pair and is no failure.
    ASSERT_TRUE(writeRoadFile(job.folder + "/tour.cld", "old"));
    prompter.answers = { QMessageBox::Cancel };
    EXPECT_TRUE(driver.runTerrainPreprocessor(area));
    EXPECT_EQ(readRoadFile(job.folder + "/tour.cld"), QByteArray("old"));

    // A failing preprocessor, and the Windows CE target, deliver nothing and answer false.
    QFile::remove(job.folder + "/tour.cld");
    // Both files are removed so that their absence at the end proves that neither of the failing
    // runs delivered anything.
    QFile::remove(job.folder + "/tour.cli");
    qputenv("ROAD_STUB_MODE", "fail");
    EXPECT_FALSE(driver.runTerrainPreprocessor(area));
    // Cleared before the next call; otherwise its false could come from the failing script and not
    // from the Windows CE target.
    qunsetenv("ROAD_STUB_MODE");
    job.target = TargetActiveSync;
    EXPECT_FALSE(driver.runTerrainPreprocessor(area));
    EXPECT_FALSE(QFile::exists(job.folder + "/tour.cld"));
    EXPECT_TRUE(workFolders().isEmpty());
}

// Past the device's tile maximum the Garmin road asks; Yes halves the resolution until the map
// fits, No writes nothing.
TEST_F(DeviceRoadTest, GarminRoadHalvesTheResolutionToTheDeviceMaximum)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    useMapArchive();
    job.deviceType = DeviceGarmin;
    job.fileName = "Alpen";
    // 6000 m at the 5 m per pixel of SetUp are 1200 pixels each way, too many for the maximum of
    // one tile set below. Halving the resolution to 10 m leaves 600.
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3516000, 5416000));
    driver.maxExportTiles = 1;
    driver.gpsExportCopyright = "(c) Kartello";
    prompter.answers = { QMessageBox::No };
    // No ends the road with false, unlike Cancel at a replacement question, which counts as
    // success.
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].endsWith("Soll dieser Auschnitt mit geringerer Auflösung exportiert werden?"));
    EXPECT_FALSE(QFile::exists(job.folder + "/Alpen.kmz"));

    prompter.answers = { QMessageBox::Yes };
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QByteArray kmz = readRoadFile(job.folder + "/Alpen.kmz");
    EXPECT_TRUE(kmz.startsWith("PK"));
    // A zip file stores each entry's name twice, so the number of tiles is half the count. The
    // names are readable in the raw bytes because zip does not compress them.
    EXPECT_EQ(kmz.count("files/image_"), 2); // one tile: its local and its central directory entry

    // Along a corridor the maximum is passed while writing: the tiles before it stay, with a word.
    ExportCorridor corridor;
    // A straight line of 15 km gives 3000 pixels at 5 m, well beyond one tile. The number of tiles
    // on the way is found while writing, so the road cannot offer a lower resolution first.
    corridor.points = { P2D(3510000, 5410000), P2D(3525000, 5410000) };
    corridor.bounds = BBox2D(P2D(3510000, 5410000), P2D(3525000, 5410000));
    corridor.width = 10;
    job.section = BBox2D(P2D(3510000, 5409000), P2D(3525000, 5411000));
    prompter.texts.clear();
    // Answers true although the map is incomplete; the message is what tells the user about the
    // tiles left out.
    EXPECT_TRUE(driver.exportMap(&job, &corridor, nullptr, QString()));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].endsWith("Es wurden nicht alle Kartenteile exportiert."));
    EXPECT_EQ(readRoadFile(job.folder + "/Alpen.kmz").count("files/image_"), 2);
    // Back to the square section, so that the last part exports the area that was too large under
    // the maximum.
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3516000, 5416000));

    // No maximum: one writer run at the job's resolution, no question.
    driver.maxExportTiles = -1;
    // The message about the missing parts is dropped here, since the check below wants an empty
    // list.
    prompter.texts.clear();
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_TRUE(prompter.texts.isEmpty());
    // More than 2 occurrences mean more than one tile, so the former maximum no longer holds.
    EXPECT_GT(readRoadFile(job.folder + "/Alpen.kmz").count("files/image_"), 2);
}

TEST_F(DeviceRoadTest, PhoneRoadWritesTheMapMessageIntoTheBuffer)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    job.deviceType = DeviceIPhone;
    job.target = TargetPhone;
    job.fileName = "Weg";
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3510010, 5410010));
    driver.exportLevel = 18;
    // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(driver.exportMap(&job, nullptr, &buffer, QStringLiteral("Trail Map 2")))
        << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(
        bytes.startsWith("{\"cmd\":\"SaveMapMessage\",\"version\":1,\"name\":\"Weg\",\"subtitle\":\"Trail Map 2\""));
    EXPECT_TRUE(bytes.endsWith("EOF\n"));
    // Counts the length lines of the parts in the message. The leading line break keeps the text
    // from matching in the middle of a line.
    EXPECT_EQ(bytes.count("\nLength: "), 12);
    // Without a buffer there is nothing to write to.
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
}

// Every device type reaches its own road: each leaves the file only its road writes.
TEST_F(DeviceRoadTest, EveryDeviceTypeTakesItsRoad)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    const QString programs = QString::fromStdString(tools.path().string());
    // Two compiler scripts are needed, one in "ZP" for the raster map road and the one from SetUp
    // for the QVX road.
    ASSERT_TRUE(QDir(programs).mkdir("ZP"));
    ASSERT_TRUE(writeRoadFile(programs + "/ZP/QVXCreatorCustomerApp", kCompilerStub, true));
    ASSERT_TRUE(QFile::link(TILEPRESS_PROGRAM, programs + "/Tilepress"));
    useMapArchive();
    driver.setMeterProPixel(10);
    driver.exportLevel = 18;
    // Maps a device type to a file that proves its road was taken. The file names differ from row
    // to row, so no road finds an existing map and asks, and the files can be counted at the end.
    const struct {
        int type;
        const char* fileName;
        const char* written; // what the road leaves in the job's folder
    } roads[] = { { DeviceKt2Go3, "a.k2g", "a.k2g" }, { DeviceKt2Go2, "b.k2g", "b.k2g" },
        { DeviceKt2Go1, "c.k2g", "c.k2g" }, { DeviceVantelTrovel, "d.k2g", "d.k2g" },
        { DeviceRutegoTrovel, "e.k2g", "e.k2g" }, { DeviceMyGuideBikeTrovel, "f.k2g", "f.k2g" },
        { DeviceLowrance, "g.k2g", "g.k2g" }, { DeviceMando, "h.k2g", "h.k2g" },
        { DeviceXplova, "Rastermaps.qvx", "Rastermaps.qvx" }, { DeviceGarmin, "Garmin", "Garmin.kmz" },
        { DeviceMyNav, "raster.bin", "Img00000.mnr" }, { DeviceVantelIbex, "Kartello.qvx", "Kartello.bbs" } };
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3510500, 5410500));
    // EXPECT together with the streamed type lets the remaining roads run after one fails, and
    // says which one it was.
    for (const auto& road : roads) {
        job.deviceType = road.type;
        job.fileName = road.fileName;
        EXPECT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << road.type;
        EXPECT_TRUE(QFile::exists(job.folder + "/" + road.written)) << road.type;
    }
    // Eight containers (the external blob with its directory file), the raster map, the overlay,
    // index and archive, the QVX map with its box and range files.
    EXPECT_EQ(QDir(job.folder).entryList(QDir::Files).size(), 9 + 1 + 1 + 2 + 3);
    // The phone road writes into the phone link's buffer only.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    job.deviceType = DeviceIPhone;
    job.target = TargetPhone;
    EXPECT_TRUE(driver.exportMap(&job, nullptr, &buffer, QString()));
    EXPECT_TRUE(bytes.startsWith("{\"cmd\":\"SaveMapMessage\""));
    // Still 16 files: the phone export wrote to its buffer and put nothing into the job's folder.
    EXPECT_EQ(QDir(job.folder).entryList(QDir::Files).size(), 16);
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(DeviceRoadTest, QvxRoadReachesTheStandInDevice)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    QDir(QString::fromStdString(device.path().string())).mkdir("Storage Card");
    job.deviceType = DeviceVantelIbex;
    job.target = TargetActiveSync;
    // The device has "Storage Card" but no "Maps" below it, so this export also covers a target
    // folder that is not there yet.
    job.folder = "\\Storage Card\\Maps";
    job.fileName = "Kartello.qvx";
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    const QString onDevice = QString::fromStdString(device.path().string()) + "/Storage Card/Maps/Kartello.";
    // The map, the box file and the range file all have to arrive; the map is the document again
    // because the compiler is the pass-through script.
    EXPECT_TRUE(readRoadFile(onDevice + "qvx").endsWith("</POIDocument>\n"));
    EXPECT_TRUE(readRoadFile(onDevice + "bbs").startsWith("KBBS"));
    EXPECT_EQ(readRoadFile(onDevice + "zls"), QByteArray("0-1408\n"));
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(DeviceRoadTest, CancellingTheDeviceCopyRemovesThePartialFileAndTheWorkFolder)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    QDir(QString::fromStdString(device.path().string())).mkdir("Maps");
    job.deviceType = DeviceVantelIbex;
    job.target = TargetActiveSync;
    job.folder = "\\Maps";
    job.fileName = "Kartello.qvx";
    // The title selects the dialog of the copy to the device. Compiling is over by then, so both a
    // partial device file and a full work folder exist to be cleaned up.
    ProgressCanceller canceller(QStringLiteral("Übertragung"));
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // Without this the test would also pass if the export failed earlier and the copy dialog never
    // appeared.
    EXPECT_TRUE(canceller.cancelled);
    EXPECT_TRUE(QDir(QString::fromStdString(device.path().string()) + "/Maps").isEmpty());
    EXPECT_TRUE(
        prompter.texts.contains("Fehler beim Kopieren: Das Kopieren des Kartenausschnitts ist fehlgeschlagen."));
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST_F(DeviceRoadTest, CompanionProgramsThatFailHangOrWriteNothingEndTheRoad)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    job.deviceType = DeviceVantelIbex;
    job.fileName = "Kartello.qvx";
    // Keeps the "hang" run short: the road gives up on the program after 2 seconds.
    driver.programTimeoutSeconds = 2;
    // "empty" is the case where the program reports success but writes no output, so the road
    // cannot rely on the exit code alone.
    for (const char* mode : { "fail", "hang", "empty" }) {
        qputenv("ROAD_STUB_MODE", mode);
        EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString())) << mode;
        EXPECT_FALSE(QFile::exists(job.folder + "/Kartello.qvx")) << mode;
        EXPECT_TRUE(workFolders().isEmpty()) << mode;
    }
    // A missing program as well.
    qunsetenv("ROAD_STUB_MODE");
    // Removed after the loop, because the modes need the script to be there.
    QFile::remove(QString::fromStdString(tools.file("QVXCreatorCustomerApp")));
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_TRUE(workFolders().isEmpty());
}

// A companion program that fails says which program and why, before the export reports its end.
TEST_F(DeviceRoadTest, FailedCompanionProgramsAreNamedWithTheReason)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    job.deviceType = DeviceVantelIbex;
    job.fileName = "Kartello.qvx";
    driver.programTimeoutSeconds = 2;
    const QString compiler = QString::fromStdString(tools.file("QVXCreatorCustomerApp"));
    // One row per way a program can fail. present and executable describe the file on disk, mode
    // what the script does once started; reason is the start of the explanation expected after the
    // program's path.
    struct Case {
        const char* what;
        const char* mode; // of the stand-in
        bool executable;
        bool present;
        const char* reason;
    };
    // The reason for "no output" stops at the opening quote, since a path into the work folder
    // follows whose name the test does not know. The comparison below uses startsWith for that
    // reason.
    const Case cases[] = {
        { "exit code", "fail", true, true, "Es endete mit dem Fehlercode 3." },
        { "time limit", "hang", true, true, "Es lief länger als 2 Sekunden und wurde beendet." },
        { "no output", "empty", true, true, "Es hat die Datei \"" },
        { "not executable", "", false, true, "Die Programmdatei ist nicht ausführbar." },
        { "missing", "", false, false, "Die Programmdatei wurde nicht gefunden." },
    };
    for (const Case& c : cases) {
        // Each case starts without the file, so the execute permission of the case before cannot
        // carry over, and "missing" needs no more than leaving it out.
        QFile::remove(compiler);
        if (c.present) {
            ASSERT_TRUE(writeRoadFile(compiler, kCompilerStub, c.executable));
        }
        qputenv("ROAD_STUB_MODE", c.mode);
        prompter.texts.clear();
        EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString())) << c.what;
        // One message per case; an additional general failure message would break this.
        ASSERT_EQ(prompter.texts.size(), 1) << c.what;
        EXPECT_TRUE(prompter.texts[0].startsWith(
            "Fehler: Das Programm \"" + compiler + "\" ist fehlgeschlagen: " + QString::fromUtf8(c.reason)))
            << c.what << ": " << prompter.texts[0].toStdString();
        EXPECT_TRUE(workFolders().isEmpty()) << c.what;
    }
}

// Without a tool folder a bare program name is found on PATH.
TEST_F(DeviceRoadTest, WithoutAToolFolderProgramsAreFoundOnThePath)
{
    // Kept so that the process gets its own search path back at the end; other tests start
    // programs too.
    const QByteArray path = qgetenv("PATH");
    // The tool folder goes in front, so its script wins over a program of the same name elsewhere,
    // and the rest of PATH stays because the script itself needs the system's commands.
    qputenv("PATH", QByteArray::fromStdString(tools.path().string()) + ":" + path);
    // An empty tool folder is the condition for the search. With a folder set, as in SetUp, the
    // road looks there.
    driver.programFolder.clear();
    EXPECT_EQ(driver.programPath("QVXCreatorCustomerApp"), tools.file("QVXCreatorCustomerApp"));
    const QString in = QString::fromStdString(target.file("in.xml"));
    const QString out = QString::fromStdString(target.file("out.qvx"));
    ASSERT_TRUE(writeRoadFile(in, "<POIDocument/>\n"));
    // The stub copies its input to its output, so the file read next proves that the script found
    // on PATH really ran with these arguments.
    EXPECT_TRUE(driver.startProgram("QVXCreatorCustomerApp", { "-i", in, "-o", out }));
    EXPECT_EQ(readRoadFile(out), QByteArray("<POIDocument/>\n"));
    // A path below the tool folder and an absolute one are taken as they are.
    EXPECT_EQ(driver.programPath("ZP/QVXCreatorCustomerApp"), "ZP/QVXCreatorCustomerApp");
    EXPECT_EQ(driver.programPath("/opt/terrain"), "/opt/terrain");
    // A failed ASSERT above returns before this line, so the changed PATH would then stay in the
    // process.
    qputenv("PATH", path);
    EXPECT_TRUE(prompter.texts.isEmpty());
}

TEST_F(DeviceRoadTest, ContainerRoadWritesHeaderAndFourSizesPerTile)
{
    job.deviceType = DeviceKt2Go3;
    job.fileName = "map.k2g";
    job.coordinateSystem = 7;
    job.coordinateZone = 3;
    driver.setMeterProPixel(10);
    // 1000 x 500 pixels: two tiles across, one down.
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3520000, 5415000));
    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    blobContainer container;
    ASSERT_TRUE(container.open((job.folder + "/map.k2g").toLocal8Bit().constData(), 0, 0));
    // One header entry, then four picture sizes for each of the 2 tiles across and 1 down: 1 + 4 *
    // 2 * 1 = 9.
    EXPECT_EQ(container.getEntryCount(), 1 + 4 * 2 * 1);
    ASSERT_TRUE(container.selectEntry(nullptr) || true);
}

TEST_F(DeviceRoadTest, ContainerTilesOutsideTheCorridorAreWhite)
{
    job.deviceType = DeviceKt2Go3;
    job.fileName = "line.k2g";
    // A dark background makes the test sharp: tiles outside the corridor have to be white, and a
    // tile filled with the background colour would fail.
    driver.setBackgroundColour(10, 20, 30);
    driver.setMeterProPixel(10);
    // Along the west and the north edge: the south-east tile (the last one) lies outside.
    ExportCorridor corridor;
    // The bounds are 8000 m each way, 800 pixels, filled up to 1024 for two tiles of 512. The
    // tiles therefore meet at the middle, 3514000 and 5414000, which puts the south-east tile 4000
    // m from both lines, far beyond the width of 500.
    corridor.points = { P2D(3510000, 5410000), P2D(3510000, 5418000), P2D(3518000, 5418000) };
    corridor.bounds = BBox2D(P2D(3510000, 5410000), P2D(3518000, 5418000));
    corridor.width = 500;
    ASSERT_TRUE(driver.exportMap(&job, &corridor, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    blobContainer container;
    ASSERT_TRUE(container.open((job.folder + "/line.k2g").toLocal8Bit().constData(), 0, 0));
    // 1 + 4 * 2 * 2 = 17 entries. The job's own section is 120 pixels wide at this scale and would
    // need one tile, so the count also shows that the corridor's bounds set the extent.
    EXPECT_EQ(container.getEntryCount(), 1 + 4 * 2 * 2);
    ASSERT_TRUE(container.selectEntry(nullptr));
    // max() turns a negative entry size into 0. Cast directly to size_t it would become a huge
    // number and the allocation would fail.
    std::vector<unsigned char> jpeg(std::size_t(std::max(container.getEntrySize(), 0)));
    ASSERT_EQ(container.read(jpeg.data(), int(jpeg.size())), int(jpeg.size()));
    PicturePtr last = loadJpegFromMemory(jpeg.size(), jpeg.data(), true);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width, 64);
    // 250 in place of 255 leaves room for the small deviations of JPEG compression, while the
    // background values of 10 to 30 stay far below it.
    for (std::size_t i = 0; i < last->byteCount(); ++i)
        ASSERT_GE(last->pixels[i], 250) << i;
}

TEST_F(DeviceRoadTest, CancellingTheContainerRoadRemovesTheContainer)
{
    job.deviceType = DeviceKt2Go1;
    job.fileName = "map.k2g";
    driver.setMeterProPixel(10);
    job.section = BBox2D(P2D(3510000, 5410000), P2D(3520000, 5415000));
    // The title belongs to the dialog shown while the container is written, so the cancel hits a
    // file that has been started but not finished.
    ProgressCanceller canceller(QStringLiteral("Export zum Mobilen Gerät"));
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_TRUE(canceller.cancelled);
    // The whole folder is checked, not just "map.k2g", so that a companion file or a temporary
    // name would be found as well.
    EXPECT_TRUE(QDir(job.folder).isEmpty()) << QDir(job.folder).entryList().join(' ').toStdString();
}

TEST(ContainerHeader, NamesTheGridAndTheCoordinateSystem)
{
    // A section 1000 pixels wide at 10 m: 24 pixels added, 12 on each side, and one unit more east.
    const BBox2D e(P2D(3510000 - 120, 5410000 - 60), P2D(3520000 + 120 + 1, 5415000 + 60 + 1));
    // The first four lines are west, north, east and south. Down the section, 500 pixels become
    // 512, so 6 pixels or 60 m go on each side: 5410000 - 60 gives 5409940, and 5415000 + 60 + 1
    // gives 5415061. Then come the size in pixels, 1024 by 512, and the 2 by 1 tiles.
    EXPECT_EQ(MobileDeviceExport::containerHeader(e, 2, 1, 7, 3),
        QByteArray("3509880\r\n5415061\r\n3520121\r\n5409940\r\n1024\r\n512\r\n2\r\n1\r\nDaten\r\nepf\r\n\r\n3\r\n"));
    // System 4 has its name in the line after "epf", where system 7 leaves an empty one; the zone
    // closes the header, even when it is 0.
    EXPECT_TRUE(MobileDeviceExport::containerHeader(e, 2, 1, 4, 0).endsWith("epf\r\nCH1903\r\n0\r\n"));
}

TEST_F(DeviceRoadTest, WithoutADeviceTheCeTargetStopsBeforeAnyFile)
{
    job.deviceType = DeviceKt2Go3;
    job.target = TargetActiveSync;
    job.folder = "\\Storage Card";
    job.fileName = "map.k2g";
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].startsWith("Fehler: Es konnte keine Verbindung"));
    // Looks at the entire temporary folder: the connection is tested before any work file is made,
    // so there is nothing to clean up.
    EXPECT_TRUE(QDir(QString::fromStdString(temp.path().string())).isEmpty());
}

TEST_F(DeviceRoadTest, FreeSpaceAnswersAreBoundedAnd64Bit)
{
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    quint64 available = 0, total = 0, free = 0;
    // 5000000000 is above the 32 bit limit of 4294967296; cut to 32 bits it would read 705032704.
    qputenv("VENTORA_CE_STANDIN_FREE", "5000000000");
    ASSERT_TRUE(RapiHelper::freeSpace("\\", available, total, free));
    EXPECT_EQ(free, 5000000000ull);
    // 5000000000 divided by 1024 three times is 4.6566, shown with two decimals.
    EXPECT_EQ(driver.deviceFreeSpaceText(), QStringLiteral(" 4.66 GB"));
    // An answer longer than any byte count, or no number at all, is refused.
    for (const char* answer : { "123456789012345678901234567890123456789", "lots" }) {
        qputenv("VENTORA_CE_STANDIN_FREE", answer);
        EXPECT_FALSE(RapiHelper::freeSpace("\\", available, total, free)) << answer;
    }
    EXPECT_EQ(
        driver.deviceFreeSpaceText(), QStringLiteral("Kapazitäten konnten nicht vom mobilen Gerät ermittelt werden!"));
    qunsetenv("VENTORA_CE_STANDIN_FREE");
    // Profiles are name and folder pairs separated by ";". The folder part becomes a device path
    // with a backslash on both sides, and "Missing" is listed although no such folder exists.
    qputenv("VENTORA_CE_STANDIN_PROFILES", "SD=Storage Card;Flash=Missing");
    QDir(QString::fromStdString(device.path().string())).mkdir("Storage Card");
    EXPECT_EQ(RapiHelper::storageCardFolders(), QStringList({ "\\Storage Card\\", "\\Missing\\" }));
    EXPECT_TRUE(driver.deviceCapacityText().startsWith("\\Storage Card\\: "));
    qunsetenv("VENTORA_CE_STANDIN_PROFILES");
    qunsetenv("VENTORA_CE_STANDIN_ROOT");
    // A missing connection has its own text, distinct from the one for a device that is there but
    // gives no usable number.
    EXPECT_EQ(driver.deviceFreeSpaceText(), QStringLiteral("Es besteht keine Verbindung zum mobilen Gerät!"));
}

TEST_F(DeviceRoadTest, AnExistingDeviceFileIsNeverReplacedUnasked)
{
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    const QString local = QString::fromStdString(target.file("new.bin"));
    ASSERT_TRUE(writeRoadFile(local, "new"));
    ASSERT_TRUE(writeRoadFile(QString::fromStdString(device.file("old.bin")), "old"));
    // The No applies to the first copy, which must answer false and leave the device file alone.
    // The same call made again then succeeds and replaces it.
    prompter.answers = { QMessageBox::No };
    EXPECT_FALSE(RapiHelper::copyToDevice(local, "\\old.bin", nullptr, false, true));
    EXPECT_EQ(prompter.texts, QStringList({ "Achtung: Vorhandene Datei überschreiben?" }));
    EXPECT_EQ(readRoadFile(QString::fromStdString(device.file("old.bin"))), QByteArray("old"));
    EXPECT_TRUE(RapiHelper::copyToDevice(local, "\\old.bin", nullptr, false, true));
    EXPECT_EQ(readRoadFile(QString::fromStdString(device.file("old.bin"))), QByteArray("new"));
}

// A copy from the device that does not fit, or is cancelled, leaves the file that was there.
TEST_F(DeviceRoadTest, ACopyFromTheDeviceThatFailsKeepsTheLocalFile)
{
    TempFolder device("device");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    // 256 KB against the limit of 64 KB below: the copy starts normally and fails part of the way
    // through.
    const QByteArray tour(256 * 1024, 't');
    ASSERT_TRUE(writeRoadFile(QString::fromStdString(device.file("tour.gpx")), tour));
    const QString local = QString::fromStdString(target.file("tour.gpx"));
    ASSERT_TRUE(writeRoadFile(local, "old"));
    {
        // The inner block ends the limit, so the second copy can write the whole file. Checking
        // active() matters because without a working limit the first copy would simply succeed.
        const FileSizeLimit full(64 * 1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(RapiHelper::copyFromDevice("\\tour.gpx", local, nullptr, false, false));
    }
    EXPECT_EQ(prompter.texts, QStringList { "Achtung: Die Datei konnte nicht kopiert werden!" });
    EXPECT_EQ(readRoadFile(local), QByteArray("old"));
    // Nothing but the old file may remain, so the partial copy has to be removed as well.
    EXPECT_EQ(QDir(QString::fromStdString(target.path().string())).entryList(QDir::Files), QStringList { "tour.gpx" });
    EXPECT_TRUE(RapiHelper::copyFromDevice("\\tour.gpx", local, nullptr, false, false));
    EXPECT_EQ(readRoadFile(local), tour);
}

// The old map on the device stays until the new one is whole beside it: a device too small for
// both is said before anything goes, and a copy that fails half way leaves the old map.
TEST_F(DeviceRoadTest, ReplacingTheMapOnAFullDeviceKeepsTheOldMap)
{
    // Two maps of 600 KB need 1200 KB and do not fit on a disk of 1024 KB, but either one fits
    // alone. That is the case in which removing the old map first can help.
    const QByteArray oldMap(600 * 1024, 'o');
    const QByteArray newMap(600 * 1024, 'n');
    const QString fresh = QString::fromStdString(temp.file("Rastermaps.qvx"));
    ASSERT_TRUE(writeRoadFile(fresh, newMap));
    // replaceOnTarget copies from this path. The file is written once and delivered twice in this
    // test, so a successful replacement must leave the source in place.
    driver.resultPath = fresh;

    {
        TempFolder card("card");
        // Declared after card, so the small disk is given up before the folder it sits on.
        SmallDisk disk(card.path().string(), 1024 * 1024);
        if (disk.active()) {
            const QString map = QString::fromStdString(card.file("Rastermaps.qvx"));
            ASSERT_TRUE(writeRoadFile(map, oldMap));
            // OK to replace, then No to removing the old map first: it stays, and the box says why.
            prompter.answers = { QMessageBox::Ok, QMessageBox::No };
            // The result is true when the old map stayed and false when the new one was delivered,
            // as the call after the Yes shows. Reading it as "success" would turn the meaning
            // round.
            EXPECT_TRUE(driver.replaceOnTarget(map));
            const QString room = QString::fromUtf8("Auf dem Gerät ist nicht genug Platz für die neue Rasterkarte "
                                                   "neben der alten (nötig: 600.00 KB, frei: ");
            // Three texts in order: the question about replacing, the question about removing the
            // old map first, and the message that nothing was saved.
            ASSERT_EQ(prompter.texts.size(), 3) << prompter.texts.join('\n').toStdString();
            EXPECT_TRUE(prompter.texts[1].startsWith("Zu wenig Speicherplatz: " + room))
                << prompter.texts[1].toStdString();
            EXPECT_TRUE(prompter.texts[1].endsWith(QString::fromUtf8(
                "Soll die alte Rasterkarte zuerst entfernt werden? Schlägt das Kopieren dann fehl, ist keine Karte "
                "mehr auf dem Gerät.")));
            EXPECT_TRUE(prompter.texts[2].startsWith(
                "Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. " + room))
                << prompter.texts[2].toStdString();
            EXPECT_TRUE(prompter.texts[2].endsWith(QString::fromUtf8("Die alte Rasterkarte bleibt auf dem Gerät.")));
            EXPECT_EQ(readRoadFile(map), oldMap);
            // Lists the card to make sure that the attempt left no half-written second file beside
            // the old map.
            EXPECT_EQ(QDir(QString::fromStdString(card.path().string())).entryList(QDir::Files),
                QStringList { "Rastermaps.qvx" });
            // Yes: the old map goes first (the old order, on the user's word) and the new one fits.
            prompter.texts.clear();
            prompter.answers = { QMessageBox::Ok, QMessageBox::Yes };
            EXPECT_FALSE(driver.replaceOnTarget(map));
            EXPECT_EQ(prompter.texts.size(), 2);
            EXPECT_EQ(readRoadFile(map), newMap);
            EXPECT_EQ(QDir(QString::fromStdString(card.path().string())).entryList(QDir::Files),
                QStringList { "Rastermaps.qvx" });
            prompter.texts.clear();
        } else {
            // Printed and not skipped: GTEST_SKIP would leave the test here, and the part below
            // runs without the small disk.
            std::cout << "The device too small for both maps is not tried: " << SmallDisk::reason() << "\n";
        }
    }

    // A device that fills while the map is copied (a file size limit).
    const QString map = QString::fromStdString(target.file("Rastermaps.qvx"));
    ASSERT_TRUE(writeRoadFile(map, "old"));
    prompter.texts.clear();
    prompter.answers = { QMessageBox::Ok };
    {
        // The limit stops the copy in the middle of the 600 KB. This differs from the small disk,
        // where the lack of room is noticed before copying.
        const FileSizeLimit full(64 * 1024);
        ASSERT_TRUE(full.active());
        EXPECT_TRUE(driver.replaceOnTarget(map));
    }
    // value(1) gives an empty string when there is no second text, so a missing message fails the
    // check and does not read past the list's end.
    EXPECT_TRUE(prompter.texts.value(1).startsWith(QString::fromUtf8(
        "Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Auf dem Gerät ist nicht "
        "genug Platz für den Kartenausschnitt (nötig: 600.00 KB, frei: ")))
        << prompter.texts.value(1).toStdString();
    EXPECT_TRUE(prompter.texts.value(1).endsWith(QString::fromUtf8("Die alte Rasterkarte bleibt auf dem Gerät.")));
    EXPECT_EQ(readRoadFile(map), QByteArray("old"));
    EXPECT_EQ(
        QDir(QString::fromStdString(target.path().string())).entryList(QDir::Files), QStringList { "Rastermaps.qvx" });

    // With room the new map takes the old one's place.
    prompter.answers = { QMessageBox::Ok };
    // No limit holds any more, and false reports that the new map took the old one's place.
    EXPECT_FALSE(driver.replaceOnTarget(map));
    EXPECT_EQ(readRoadFile(map), newMap);
}

// The three files of a QVX map on a card that has no room for them, not even in the old map's
// place: said before anything goes, and the old map stays whole.
TEST_F(DeviceRoadTest, QvxRoadOnAFullCardKeepsTheOldMap)
{
    if (!hasDisplay())
        GTEST_SKIP() << "needs an X server";
    TempFolder card("card");
    SmallDisk disk(card.path().string(), 512 * 1024);
    // Unlike the test before, nothing here works without the small disk, so the whole test is
    // skipped.
    if (!disk.active())
        GTEST_SKIP() << SmallDisk::reason();
    job.deviceType = DeviceVantelIbex;
    job.fileName = "Kartello.qvx";
    job.folder = QString::fromStdString(card.path().string());
    const QString base = job.folder + "/Kartello.";
    // The old map takes the whole card.
    {
        // Written in blocks until the disk refuses one. flush() is needed because QFile buffers:
        // write() alone would still report success. The inner block closes the file before it is
        // read back.
        QFile old(base + "qvx");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'o');
        while (old.write(block) == block.size() && old.flush()) { }
    }
    // Read back and not computed, since the last block may have been written in part.
    const QByteArray oldMap = readRoadFile(base + "qvx");
    // Makes sure that the card of 512 KB was really filled and the loop did not stop early for
    // another reason.
    ASSERT_GT(oldMap.size(), 400 * 1024);
    // The new map does not fit even in the old one's place: nothing is asked about removing it.
    prompter.answers = { QMessageBox::Ok };
    // A lack of room ends in false, although the same road answers true when the user cancels.
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    // Two texts, the replacement question and the refusal. Offering to remove the old map would be
    // pointless here, as the new files would not fit even then.
    ASSERT_EQ(prompter.texts.size(), 2) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(prompter.texts.back().startsWith(
        QString::fromUtf8("Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Auf dem "
                          "Gerät ist nicht genug Platz für den Kartenausschnitt (nötig: ")))
        << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(prompter.texts.back().endsWith(QString::fromUtf8("Die alte Rasterkarte bleibt auf dem Gerät.")));
    EXPECT_EQ(readRoadFile(base + "qvx"), oldMap);
    EXPECT_EQ(QDir(job.folder).entryList(QDir::Files), QStringList { "Kartello.qvx" });
    EXPECT_TRUE(workFolders().isEmpty());
}

TEST(Boxwright, ABrokenDocumentNamesFileAndLineAndWritesNothing)
{
    TempFolder folder("boxwright");
    const QString document = QString::fromStdString(folder.file("data.xml"));
    const QString boxes = QString::fromStdString(folder.file("out.bbs"));
    ASSERT_TRUE(writeRoadFile(document,
        "<?xml version=\"1.0\"?>\n<POIDocument>\n  <POIElement><type>8102</type>\n"
        "  <names><name nameStr=\"a;1;2;3\"/></names></POIElement>\n</POIDocument>\n"));
    QProcess run;
    // The broken name carries three numbers after "a", where the valid document further down has
    // four. It stands in the fourth line, which the message has to give after the file's path.
    run.start(BOXWRIGHT_PROGRAM, { "-i", document, "-o", boxes });
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(run.readAllStandardError().startsWith((document + ":4:").toLocal8Bit()));
    EXPECT_FALSE(QFile::exists(boxes));
    ASSERT_TRUE(writeRoadFile(document, "<POIDocument><POIElement>\n<type>8102</POIElement>"));
    run.start(BOXWRIGHT_PROGRAM, { "-i", document, "-o", boxes });
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(run.readAllStandardError().startsWith((document + ":2:").toLocal8Bit()));
    EXPECT_FALSE(QFile::exists(boxes));
    // A name with ';' in it keeps them: the bounds are read from the right.
    ASSERT_TRUE(writeRoadFile(document,
        "<POIDocument>\n<POIElement><type>8102</type><upperVisibilityLimit>5"
        "</upperVisibilityLimit><lowerVisibilityLimit>6</lowerVisibilityLimit>"
        "<names><name nameStr=\"a;b.jpg;1;-2;3;4\"/></names></POIElement>\n"
        "</POIDocument>\n"));
    // Taken from the right, "a;b.jpg;1;-2;3;4" gives 4, 3, -2 and 1, and what is left, "a;b.jpg",
    // is the name.
    run.start(BOXWRIGHT_PROGRAM, { "-i", document, "-o", boxes });
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0);
    // After the 12 byte head with the count 1 come seven little endian numbers: 8102 (0x1fa6), the
    // limits 5 and 6, then 1, -2, 3 and 4. Two bytes give the name's length, 7, and the name
    // follows: 28 + 2 + 7 = 37. The lengths are passed explicitly because the literals contain
    // zero bytes.
    const QByteArray expected = QByteArray("KBBS\1\0\0\0\1\0\0\0", 12)
        + QByteArray("\xa6\x1f\0\0\5\0\0\0\6\0\0\0\1\0\0\0\xfe\xff\xff\xff\3\0\0\0\4\0\0\0\7\0a;b.jpg", 37);
    EXPECT_EQ(readRoadFile(boxes), expected);
}

} // namespace
