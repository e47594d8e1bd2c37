// The Garmin map export as a user reaches it on the demo with the product's Garmin map export: the
// mobile chooser (Alt+C), "Garmin GPS", "Karte zu Garmin GPS exportieren", the export dialog on the
// device's CustomMaps folder, "Exportieren". Every tile of the KMZ on the device is then compared
// with the demo map decoded whole, at the full and at half the resolution.
//
// VENTORA_OVERLAY_STITCH=<file>.png keeps the tiles of the full resolution stitched in that file
// and those of half the resolution in <file>-50.png.
#include "OrbelGUI/WinPyrel.h"
#include "app/VersionControl.h"
#include "app/demo/DemoInstallation.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileSelect.h"
#include "mobileexport/tests/OverlayTileCheck.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace garmin_map_export_test {

using namespace mainwindowtest;

// Plays the user in the export dialog: the map's name typed, the resolution chosen, "Exportieren"
// clicked; every other box as the suite's prompter answers it.
class GarminExportUser : public CancellingPrompter {
public:
    GarminExportUser(WinMobileDeviceExportDialog* exportDialog, int resolution)
        : dialog(exportDialog)
        , resolutionIndex(resolution)
    {
        before = setPrompter(this);
    }
    ~GarminExportUser() override { setPrompter(before); }
    int execDialog(QDialog* shown) override
    {
        shown->setResult(QDialog::Rejected);
        if (shown != dialog)
            return shown->result();
        ++dialogsShown;
        targetFolder = dialog->targetFolder();
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog);
        dialog->filenameLineEdit->selectAll();
        QTest::keyClicks(dialog->filenameLineEdit, QStringLiteral("Demo"));
        dialog->resolutionComboBox->setCurrentIndex(resolutionIndex);
        QTest::mouseClick(dialog->exportPushButton, Qt::LeftButton);
        dialog->hide();
        return shown->result();
    }

    WinMobileDeviceExportDialog* dialog;
    int resolutionIndex;
    int dialogsShown = 0;
    bool exposed = false;
    QString targetFolder;

private:
    Prompter* before = nullptr;
};

QString stitchPath(int divisor)
{
    const QString path = QString::fromLocal8Bit(qgetenv("VENTORA_OVERLAY_STITCH"));
    if (path.isEmpty() || divisor == 1)
        return path;
    QString stem = path;
    if (stem.endsWith(QLatin1String(".png")))
        stem.chop(4);
    return stem + QStringLiteral("-%1.png").arg(100 / divisor);
}

TEST(GarminMapExportTest, EveryTileOnTheDeviceIsTheMapAtEitherResolution)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    const bool another = !mainWindowInstallation().empty();
    static TempFolder user("garminexport");
    WinPyrel* w = mainWindowOnTheDemo(user, { { "GARMINGPSMAPEXPORT", "True" } });
    if (another)
        GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(VersionControl::instance()->garminGpsMapExport());
    ASSERT_TRUE(showActive(w));
    w->slot2D(true);

    // A Garmin device on a removable drive.
    TempFolder drive("garmindrive");
    const QString device = QString::fromStdString(drive.path().string());
    ASSERT_TRUE(QDir().mkpath(device + "/Garmin"));
    QFile description(device + "/Garmin/GarminDevice.xml");
    ASSERT_TRUE(description.open(QIODevice::WriteOnly));
    description.write("<?xml version=\"1.0\"?><Device/>\n");
    description.close();
    setenv("VENTORA_REMOVABLE_DRIVES", device.toLocal8Bit().constData(), 1);

    // The map the export reads, decoded whole.
    const MapExportSource source = MapExportSource::fromCurrentProduct();
    const QString mapPath = QString(source.dataBasisName + source.mapFile).replace(QLatin1Char('\\'), QLatin1Char('/'));
    overlaycheck::WholeMap map;
    std::string error;
    ASSERT_TRUE(overlaycheck::decodeWholeMap(QFile::encodeName(mapPath).toStdString(), demo::demoArea(), map, error))
        << error;

    for (const int resolution : { 0, 1 }) {
        const int divisor = 1 << resolution;
        GarminExportUser user(w->mobileExportDialog, resolution);
        QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(w->mobileSelect->isVisible());
        auto* brand = w->mobileSelect->findChild<QAbstractButton*>("buttonGPS");
        ASSERT_NE(brand, nullptr);
        QTest::mouseClick(brand, Qt::LeftButton);
        auto* exportMap = w->mobileSelect->findChild<QAbstractButton*>("b_Garmin_Map2Mobile");
        ASSERT_NE(exportMap, nullptr);
        ASSERT_TRUE(exportMap->isVisible() && exportMap->isEnabled());
        QTest::mouseClick(exportMap, Qt::LeftButton);

        ASSERT_EQ(user.dialogsShown, 1) << user.asked.join('\n').toStdString();
        EXPECT_TRUE(user.exposed);
        EXPECT_EQ(user.targetFolder, device + "/Garmin/CustomMaps");
        EXPECT_EQ(user.asked, QStringList { QString::fromUtf8("Information|Der Kartenexport war erfolgreich.") })
            << "divisor " << divisor;
        const QString kmz = device + "/Garmin/CustomMaps/Demo.kmz";
        overlaycheck::Overlay overlay;
        ASSERT_TRUE(overlaycheck::readOverlay(QFile::encodeName(kmz).toStdString(), overlay, error)) << error;
        if (!stitchPath(divisor).isEmpty()) {
            EXPECT_TRUE(overlaycheck::stitchOverlay(overlay, 256, stitchPath(divisor)));
        }
        ASSERT_GE(overlay.tiles.size(), 4u) << "divisor " << divisor;
        int onMap = 0, white = 0, pixels = 0;
        for (const overlaycheck::OverlayTile& tile : overlay.tiles) {
            ASSERT_TRUE(tile.image) << tile.href;
            const overlaycheck::TileReport report = overlaycheck::compareWithMap(tile, map);
            EXPECT_EQ(report.blocksWrong, 0) << "divisor " << divisor << ", " << tile.href << ": " << report.firstWrong;
            onMap += report.blocksOnMap;
            white += report.whitePixelsOnMap;
            pixels += report.pixelsOnMap;
        }
        EXPECT_GT(onMap, 100) << "divisor " << divisor;
        EXPECT_LT(white, pixels / 1000) << "divisor " << divisor << ": " << white << " of " << pixels
                                        << " pixels on the map are white";
        // Nothing beside the map: no temporary of the archive is left.
        EXPECT_EQ(QDir(device + "/Garmin/CustomMaps").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "Demo.kmz" });
    }
    unsetenv("VENTORA_REMOVABLE_DRIVES");
}

} // namespace garmin_map_export_test
