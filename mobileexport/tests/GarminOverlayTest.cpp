// The Garmin road's KMZ ground overlay on the demo's 2D map (one JPEG 2000 image, cut into texture
// tiles as the 2D view cuts it): every tile is the map under its LatLonBox, a run whose tiles did not
// render is no success, and the archive replaces the device's old map in one step.
#include "mobileexport/MapSection.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/MobileExportHost.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/tests/OverlayTileCheck.h"
#include "mobileexport/tests/RoadTestSupport.h"

#include "app/demo/DemoInstallation.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

namespace garmin_overlay_test {

class GarminOverlayTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mapFolder = std::make_unique<TempFolder>("garminmap");
        std::string error;
        ASSERT_TRUE(demo::writeMap2D(QString::fromStdString(mapFolder->path().string()), error)) << error;
        ASSERT_TRUE(overlaycheck::decodeWholeMap(mapFolder->file("demo.jp2"), demo::demoArea(), map, error)) << error;
    }
    static void TearDownTestSuite()
    {
        map = overlaycheck::WholeMap();
        mapFolder.reset();
    }

    void SetUp() override
    {
        if (qgetenv("DISPLAY").isEmpty())
            GTEST_SKIP() << "needs an X server";
        CoordManager::instance()->setMapSystem(csGK, 3);
        // The texture tree as the 2D view makes it for a map of one 2048-pixel image: tiles of 256
        // pixels, three levels below the root, over the data basis corners.
        tree.treeArea = demo::demoArea();
        tree.dataArea = tree.treeArea;
        tree.maxLevel = 3;
        tree.tileWidth = tree.tileHeight = 256;
        driver.setMeterProPixel(6.25);
        driver.setBackgroundColour(236, 232, 220);
        driver.setDataBasisName(QString::fromStdString(mapFolder->path().string()) + "/");
        driver.setMapFile("demo.jp2");
        driver.exportLevel = -1;
        driver.setTextureTree(&tree);
        job.deviceType = DeviceGarmin;
        job.target = TargetDeviceDrive;
        job.folder = QString::fromStdString(device.path().string());
        job.fileName = "Demo";
        // The map with a margin beside it on every side.
        const BBox2D area = demo::demoArea();
        job.section = BBox2D(P2D(area.min.x - 2000, area.min.y - 2000), P2D(area.max.x + 2000, area.max.y + 2000));
    }

    QString kmz() const { return job.folder + "/Demo.kmz"; }
    // Reads the archive back and compares every tile with the map; the failures name the tile.
    void expectEveryTileIsTheMap(const std::string& what)
    {
        overlaycheck::Overlay overlay;
        std::string error;
        ASSERT_TRUE(overlaycheck::readOverlay(kmz().toStdString(), overlay, error)) << what << ": " << error;
        ASSERT_GE(overlay.tiles.size(), 4u) << what;
        int onMap = 0, white = 0, pixels = 0;
        for (const overlaycheck::OverlayTile& tile : overlay.tiles) {
            ASSERT_TRUE(tile.image) << what << ": " << tile.href;
            EXPECT_EQ(tile.image->width, 1024) << what;
            const overlaycheck::TileReport report = overlaycheck::compareWithMap(tile, map);
            EXPECT_EQ(report.blocksWrong, 0) << what << ", " << tile.href << ": " << report.firstWrong;
            onMap += report.blocksOnMap;
            white += report.whitePixelsOnMap;
            pixels += report.pixelsOnMap;
        }
        EXPECT_GT(onMap, 100) << what;
        EXPECT_LT(white, pixels / 1000) << what << ": " << white << " of " << pixels << " pixels on the map are white";
    }
    // The folder's entries other than the archive: leftovers of the export.
    QStringList leftovers() const
    {
        QStringList names = QDir(job.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll("Demo.kmz");
        return names;
    }

    static std::unique_ptr<TempFolder> mapFolder;
    static overlaycheck::WholeMap map;
    TempFolder device { "garmindevice" };
    QuadTreeMediator tree;
    RoadPrompter prompter;
    MobileDeviceExport driver;
    MobileExportJob job;
};

std::unique_ptr<TempFolder> GarminOverlayTest::mapFolder;
overlaycheck::WholeMap GarminOverlayTest::map;

// Every tile at the job's resolution and at half of it is the map under its LatLonBox, white
// beside the map.
TEST_F(GarminOverlayTest, EveryTileIsTheMapUnderItsBox)
{
    for (const int divisor : { 1, 2 }) {
        job.resolutionDivisor = divisor;
        testing::internal::CaptureStdout();
        const bool exported = driver.exportMap(&job, nullptr, nullptr, QString());
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(exported) << "divisor " << divisor << ": " << prompter.texts.join('\n').toStdString();
        EXPECT_EQ(printed.find("ERROR: loading file"), std::string::npos) << printed;
        expectEveryTileIsTheMap("divisor " + std::to_string(divisor));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// A map view that paints while the export lets events run leaves its own GL context current: the
// tiles are still drawn into the export's render target, not into the view's surface.
TEST_F(GarminOverlayTest, AContextMadeCurrentBetweenTilesTakesNoTile)
{
    RenderTexture view(64, 64);
    ASSERT_TRUE(view.Initialize(false, true, true, 8, 8, 8, 8));
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&view] { view.BeginCapture(); });
    painter.start(0);
    testing::internal::CaptureStdout();
    const bool exported = driver.exportMap(&job, nullptr, nullptr, QString());
    testing::internal::GetCapturedStdout();
    painter.stop();
    view.EndCapture();
    ASSERT_TRUE(exported) << prompter.texts.join('\n').toStdString();
    expectEveryTileIsTheMap("with a view painting");
}

// A run whose texture tiles do not load leaves white tiles: it is no success, and the device's
// old map stays as it was.
TEST_F(GarminOverlayTest, ARunWhoseTilesDoNotRenderFailsAndKeepsTheOldMap)
{
    TempFolder broken("garminbroken");
    ASSERT_TRUE(writeRoadFile(QString::fromStdString(broken.file("demo.jp2")), "no image"));
    const struct {
        const char* what;
        QString folder;
        QString file;
    } cases[] = {
        { "missing map", QString::fromStdString(mapFolder->path().string()) + "/", "gone.jp2" },
        { "not an image", QString::fromStdString(broken.path().string()) + "/", "demo.jp2" },
    };
    ASSERT_TRUE(writeRoadFile(kmz(), "old map"));
    for (const auto& c : cases) {
        driver.setDataBasisName(c.folder);
        driver.setMapFile(c.file);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString())) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(readRoadFile(kmz()), "old map") << c.what;
        EXPECT_TRUE(leftovers().isEmpty()) << c.what << ": " << leftovers().join(' ').toStdString();
    }
}

// The map of the dialog's export: the demo region's, its map file named by the case.
class GarminOverlayHost : public MobileExportHost {
public:
    BBox2D visibleArea() const override { return area; }
    MapExportSource mapSource() const override { return source; }
    bool saveObjects(const QString&, const QList<KtGeoObject*>&) override { return false; }
    BBox2D area;
    MapExportSource source;
};

// Presses "Exportieren" in the export dialog with the map's name typed; every box as RoadPrompter.
class GarminOverlayUser : public RoadPrompter {
public:
    int execDialog(QDialog* dialog) override
    {
        dialog->setResult(QDialog::Rejected);
        if (auto* exporter = qobject_cast<WinMobileDeviceExportDialog*>(dialog)) {
            exporter->filenameLineEdit->setText("Demo");
            exporter->exportPushButton->click();
        }
        return dialog->result();
    }
};

// Through the export dialog onto the device: a run whose tiles do not render ends with the failure
// box, never with "Der Kartenexport war erfolgreich.", and the map on the device stays.
TEST_F(GarminOverlayTest, TheDialogReportsARunWhoseTilesDidNotRenderAsAFailure)
{
    TempFolder drive("garmindrive");
    const QString garmin = QString::fromStdString(drive.path().string()) + "/Garmin";
    ASSERT_TRUE(QDir().mkpath(garmin + "/CustomMaps"));
    ASSERT_TRUE(writeRoadFile(garmin + "/GarminDevice.xml", "<Device/>"));
    ASSERT_TRUE(writeRoadFile(garmin + "/CustomMaps/Demo.kmz", "old map"));
    qputenv("VENTORA_REMOVABLE_DRIVES", QByteArray::fromStdString(drive.path().string()));
    GarminOverlayHost host;
    host.area = job.section;
    host.source.dataBasisName = QString::fromStdString(mapFolder->path().string()) + "/";
    host.source.exportMetersPerPixel = 6.25;
    host.source.textureTree = &tree;
    struct {
        const char* mapFile;
        bool succeeds;
        QString said;
        QByteArray leftOnTheDevice; // the archive's first bytes
    } cases[] = {
        { "gone.jp2", false, "Fehler: Der Kartenexport war nicht erfolgreich.", "old map" },
        { "demo.jp2", true, "Information: Der Kartenexport war erfolgreich.", "PK" },
    };
    for (const auto& c : cases) {
        host.source.mapFile = c.mapFile;
        GarminOverlayUser user;
        WinMobileDeviceExportDialog dialog(nullptr, Qt::WindowFlags());
        dialog.setHost(&host);
        testing::internal::CaptureStdout();
        // The chooser's Garmin entry: device 7 onto its drive.
        EXPECT_EQ(dialog.startExport(7, TargetDeviceDrive, nullptr), c.succeeds) << c.mapFile;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(user.texts, QStringList { c.said }) << c.mapFile;
        EXPECT_TRUE(readRoadFile(garmin + "/CustomMaps/Demo.kmz").startsWith(c.leftOnTheDevice)) << c.mapFile;
        EXPECT_EQ(QDir(garmin + "/CustomMaps").entryList(QDir::Files | QDir::Hidden), QStringList { "Demo.kmz" })
            << c.mapFile;
    }
    qunsetenv("VENTORA_REMOVABLE_DRIVES");
}

// The archive goes through a fresh temporary beside the old map: the old one's mode and a link to
// it stay; a cancelled run and a run into a folder that is gone leave the old map as it was.
TEST_F(GarminOverlayTest, TheArchiveReplacesTheOldMapInOneStep)
{
    TempFolder elsewhere("garminelsewhere");
    const QString real = QString::fromStdString(elsewhere.file("Demo.kmz"));
    ASSERT_TRUE(writeRoadFile(real, "old map"));
    ASSERT_EQ(::chmod(real.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(real, kmz()));
    // Two tiles' worth of section keeps the run short.
    const BBox2D area = demo::demoArea();
    job.section = BBox2D(P2D(area.min.x + 2000, area.min.y + 2000), P2D(area.min.x + 5000, area.min.y + 3000));

    ASSERT_TRUE(driver.exportMap(&job, nullptr, nullptr, QString())) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(kmz()).isSymLink());
    EXPECT_EQ(QFileInfo(kmz()).symLinkTarget(), real);
    EXPECT_TRUE(readRoadFile(real).startsWith("PK"));
    struct stat status { };
    ASSERT_EQ(::stat(real.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    EXPECT_EQ(
        QDir(QString::fromStdString(elsewhere.path().string())).entryList(QDir::Files), QStringList { "Demo.kmz" });

    // Cancel at the first tile.
    const QByteArray written = readRoadFile(real);
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                if (!dialog->wasCanceled())
                    dialog->cancel();
    });
    canceller.start(0);
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    canceller.stop();
    EXPECT_EQ(readRoadFile(real), written);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

    // A folder that is gone: nothing to replace, false.
    job.folder = QString::fromStdString(device.file("gone"));
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    EXPECT_FALSE(QFileInfo::exists(job.folder));
}

// A device without room for the overlay keeps its old one byte for byte, and the box says what is
// needed and free.
TEST_F(GarminOverlayTest, AFullDeviceKeepsTheOldMapAndSaysWhy)
{
    SmallDisk disk(device.path().string(), 96 * 1024);
    if (!disk.active())
        GTEST_SKIP() << SmallDisk::reason();
    const QByteArray oldMap(80 * 1024, 'o');
    ASSERT_TRUE(writeRoadFile(kmz(), oldMap));
    const BBox2D area = demo::demoArea();
    job.section = BBox2D(P2D(area.min.x + 2000, area.min.y + 2000), P2D(area.min.x + 5000, area.min.y + 3000));
    prompter.answers = { QMessageBox::No };
    EXPECT_FALSE(driver.exportMap(&job, nullptr, nullptr, QString()));
    ASSERT_FALSE(prompter.texts.isEmpty());
    EXPECT_TRUE(prompter.texts.last().startsWith(QString::fromUtf8(
        "Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Auf dem Gerät ist nicht genug "
        "Platz für ")))
        << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(prompter.texts.last().contains(QString::fromUtf8("(nötig: ")));
    EXPECT_TRUE(prompter.texts.last().endsWith(QString::fromUtf8("Die alte Rasterkarte bleibt auf dem Gerät.")));
    EXPECT_EQ(readRoadFile(kmz()), oldMap);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// The texture tiles under an output tile: all of them, named and placed as the tree finds them,
// rows south to north; a level that would need more than the cache holds gives way to a coarser
// one; without a tree the model box down to the level count.
TEST(GarminOverlayTextureTiles, AreEveryTileOfTheLevelUnderTheBox)
{
    QuadTreeMediator tree;
    tree.treeArea = BBox2D(P2D(0, 0), P2D(1600, 1600));
    tree.dataArea = tree.treeArea;
    tree.maxLevel = 3;
    MapSection section;
    section.textureTree = &tree;
    const struct {
        const char* what;
        BBox2D box;
        int level;
        std::size_t maxTiles;
        int expectedLevel;
        std::vector<std::string> names; // empty: check only the count
        std::size_t count;
    } cases[] = {
        // Three columns and two rows of 400-unit tiles; the edges at 400 and 1200 touch no more.
        { "3 x 2", BBox2D(P2D(410, 10), P2D(1590, 790)), 2, 32, 2, { "323", "233", "333", "123", "033", "133" }, 6 },
        { "edges only", BBox2D(P2D(400, 400), P2D(800, 800)), 2, 32, 2, { "123" }, 1 },
        { "beside the tree", BBox2D(P2D(1700, 0), P2D(1800, 100)), 2, 32, 2, {}, 0 },
        // Level 3 would take 64 textures, level 2 16.
        { "coarser", BBox2D(P2D(-100, -100), P2D(1700, 1700)), 3, 32, 2, {}, 16 },
        { "no maximum", BBox2D(P2D(-100, -100), P2D(1700, 1700)), 3, 0, 3, {}, 64 },
    };
    for (const auto& c : cases) {
        const std::vector<MapSection::TextureTile> tiles = section.textureTilesUnder(c.box, c.level, c.maxTiles);
        ASSERT_EQ(tiles.size(), c.count) << c.what;
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            if (!c.names.empty()) {
                EXPECT_EQ(tiles[k].name, c.names[k]) << c.what << " #" << k;
            }
            // The tree names and boxes the tile under its centre alike.
            const P2D centre(
                (tiles[k].box.min.x + tiles[k].box.max.x) / 2, (tiles[k].box.min.y + tiles[k].box.max.y) / 2);
            BBox2D box;
            std::string name;
            ASSERT_TRUE(tree.findTile(centre, c.expectedLevel, box, name)) << c.what;
            EXPECT_EQ(tiles[k].name, name) << c.what << " #" << k;
            EXPECT_DOUBLE_EQ(tiles[k].box.min.x, box.min.x) << c.what;
            EXPECT_DOUBLE_EQ(tiles[k].box.max.y, box.max.y) << c.what;
            if (k > 0) {
                EXPECT_TRUE(tiles[k].box.min.y > tiles[k - 1].box.min.y
                    || (tiles[k].box.min.y == tiles[k - 1].box.min.y && tiles[k].box.min.x > tiles[k - 1].box.min.x))
                    << c.what << ": south to north, west to east";
            }
        }
    }
    // Without a tree: the model box, no deeper than the level count, whatever level is asked.
    section.textureTree = nullptr;
    section.modelBox = BBox3D(P3D(0, 0, 0), P3D(1600, 1600, 0));
    section.levelCount = 1;
    std::vector<std::string> names;
    for (const MapSection::TextureTile& tile : section.textureTilesUnder(BBox2D(P2D(10, 10), P2D(1590, 1590)), 18, 32))
        names.push_back(tile.name);
    EXPECT_EQ(names, (std::vector<std::string> { "23", "33", "03", "13" }));
    section.levelCount = -1;
    EXPECT_TRUE(section.textureTilesUnder(BBox2D(P2D(10, 10), P2D(1590, 1590)), 1, 32).empty());
}

} // namespace garmin_overlay_test
