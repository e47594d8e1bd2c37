/*
 * Drives the device export dialog from start to finish without an event loop and checks what the
 * user would see and what lands on disk. A test hands a script to run(), startExport() prepares
 * the dialog for the device and opens it through the prompter, and the prompter runs the script
 * where the event loop would be, then returns the dialog's result. Drives, the Windows CE device
 * and the compile tools are played by temporary folders that environment variables and the host's
 * source point to. Those variables, the object manager and the tour writer are shared by the whole
 * process, so they must be set before an export starts and put back after each case.
 */
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/WinGammaAdjustment.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/tests/MapArchiveFixture.h"
#include "mobileexport/tests/RoadTestSupport.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStorageInfo>

#include <cstdlib>
#include <deque>
#include <functional>

namespace {

// The map of the export: the synthetic archive, 10 m per pixel, the tools of the test.
class ExportTestHost : public MobileExportHost {
public:
    // The dialog takes the section from here when an export starts, so a test that wants another
    // section has to change area before it calls run(); changing it inside the script comes too
    // late for that start.
    BBox2D visibleArea() const override { return area; }
    MapExportSource mapSource() const override { return source; }
    bool saveObjects(const QString& fileName, const QList<KtGeoObject*>& objects) override
    {
        // Writes only the objects' names, joined by commas, so a test can read from the project
        // file which objects were taken along and in which order: two tours give "Runde,../x".
        QStringList names;
        for (KtGeoObject* object : objects)
            names << object->name();
        // Recorded before the write, so the list shows the path that was asked for even when
        // writing fails.
        saved << fileName;
        return writeRoadFile(fileName, names.join(',').toUtf8());
    }
    BBox2D area;
    MapExportSource source;
    QStringList saved;
};

// Runs the scripts in place of the dialogs' event loops (the colour window's its own).
class ExportDialogPrompter : public RoadPrompter {
public:
    int execDialog(QDialog* dialog) override
    {
        // Rejected is the starting point, so a script that presses nothing acts like a user who
        // cancels. A button pressed in the script overrides it, and the result is read again only
        // after the script has returned.
        dialog->setResult(QDialog::Rejected);
        // The colour window is opened by a click inside the main script, so this call is nested in
        // another execDialog(). It has its own script and is left out of the count; shown
        // therefore counts the export dialog's openings alone.
        if (auto* gamma = qobject_cast<WinGammaAdjustment*>(dialog)) {
            if (gammaScript)
                gammaScript(*gamma);
            return gamma->result();
        }
        ++shown;
        if (script)
            script();
        return dialog->result();
    }
    std::function<void()> script;
    std::function<void(WinGammaAdjustment&)> gammaScript;
    int shown = 0;
};

// Set while the program's static objects are initialised, so the library choice stands before the
// first fixture is built. The flag is checked in SetUp because a failed setenv could not be
// reported from here.
const bool exportDialogCeChosen = ::setenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN, 1) == 0;

class DeviceExportDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(exportDialogCeChosen);
        CoordManager::instance()->setMapSystem(csGK, 3);
        ASSERT_TRUE(maparchive::writeMapArchive(archive));
        const QString programs = QString::fromStdString(tools.path().string());
        ASSERT_TRUE(writeRoadFile(programs + "/QVXCreatorCustomerApp", kCompilerStub, true));
        ASSERT_TRUE(QFile::link(BOXWRIGHT_PROGRAM, programs + "/Boxwright"));
        // The trailing slash matters: file names are appended to this text directly.
        host.source.dataBasisName = QString::fromStdString(archive.path().string()) + "/";
        host.source.mapFile = "map.qtf";
        host.source.exportMetersPerPixel = 10;
        host.source.levelCount = 1;
        // The map covers 40 km by 40 km from 3500000, 5400000. The section below starts 10 km
        // inside it and is 1200 m wide, which makes 120 pixels at 10 m per pixel; the pixel
        // positions in the preview test rest on these numbers.
        host.source.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
        host.source.toolFolder = programs;
        host.area = BBox2D(P2D(3510000, 5410000), P2D(3511200, 5411200));
        dialog.setHost(&host);
        // Temporary files of the export go into a folder of the case's own, so a test can list it
        // afterwards and prove that nothing was left behind.
        env.set("TMPDIR", temp.path().c_str());
        ::setenv("VENTORA_REMOVABLE_DRIVES", (drives.file("e") + ":" + drives.file("f")).c_str(), 1);
        ::setenv("VENTORA_FIXED_DRIVES", drives.file("c").c_str(), 1);
        // "e" and "f" are the removable drives, in that order, and "c" is the fixed one. The
        // folders have to exist because the searches look for device folders below them.
        for (const char* drive : { "c", "e", "f" })
            QDir().mkpath(drive_(drive));
        ::unsetenv("VENTORA_CE_STANDIN_ROOT");
        // Tours are written as their name, so the test sees which went where.
        WinMobileDeviceExportDialog::setTourWriter([](KtGeoObject* path, int, const QString& file, int& status) {
            status = 0;
            return writeRoadFile(file, path->name().toUtf8());
        });
    }
    void TearDown() override
    {
        // The manager is a singleton, so objects left in it would turn up in the next case's
        // section and line list.
        GeoObjectManager::instance()->clear();
        // The writer is static and would otherwise outlive the case and replace the tour export
        // for whatever runs next in this process.
        WinMobileDeviceExportDialog::setTourWriter(nullptr);
        for (const char* name : { "VENTORA_REMOVABLE_DRIVES", "VENTORA_FIXED_DRIVES", "VENTORA_CE_STANDIN_ROOT",
                 "VENTORA_CE_STANDIN_PROFILES" })
            ::unsetenv(name);
    }

    QString drive_(const char* name) const { return QString::fromStdString(drives.file(name)); }
    QString target_() const { return QString::fromStdString(target.path().string()); }
    QString device_(const QString& devicePath) const
    {
        // Turns a device path into the folder that plays it: "\Flash\MapRegions" becomes the root
        // folder followed by "/Flash/MapRegions". The device path must start with a backslash, or
        // the root's name and the first folder run together.
        return QString::fromStdString(ceRoot.path().string()) + QString(devicePath).replace('\\', '/');
    }
    // Plays the Windows CE device from a folder with the given storage profiles.
    void connectDevice(const char* profiles)
    {
        ::setenv("VENTORA_CE_STANDIN_ROOT", ceRoot.path().c_str(), 1);
        ::setenv("VENTORA_CE_STANDIN_PROFILES", profiles, 1);
    }

    Path* addTour(const QString& name, const std::vector<P2D>& points)
    {
        // The object is handed to the manager by raw pointer. Treat the returned pointer as usable
        // only until the manager is cleared, in TearDown or earlier in a test.
        auto* path = new Path(Path::lineType);
        path->setName(name);
        GeoObjectManager::instance()->addObject(path);
        for (const P2D& p : points) {
            PathPoint point;
            point.setPosition(p);
            path->appendPoint(point, true);
        }
        // Done once after the last point, so that the path's geometry covers all of them before
        // the dialog asks which section it lies in.
        path->updateGeometry(false);
        return path;
    }
    POI* addPoint(const QString& name, const P2D& at)
    {
        auto* point = new POI(1, 1);
        point->setName(name);
        point->setMapPosition(at);
        GeoObjectManager::instance()->addObject(point);
        return point;
    }
    // Runs an export start; the script plays the user while the dialog is open.
    bool run(int device, int targetCode, std::function<void()> script, QBuffer* buffer = nullptr)
    {
        // The script may capture the test's locals by reference, because startExport() runs it
        // before returning. It does not run at all when the export is refused before the dialog
        // opens, so values it would have set keep their initial state.
        prompter.script = std::move(script);
        return dialog.startExport(device, targetCode, buffer);
    }
    // The user picks a folder and presses "Exportieren".
    std::function<void()> exportInto(const QString& folder, const QString& name = QString())
    {
        // Folder and name are captured by value because the returned function is called later,
        // when the arguments of exportInto() are gone.
        return [this, folder, name] {
            // A null name leaves what the dialog put into the field, such as "Kartello" or
            // "Karte"; an empty but non-null name would clear the field instead.
            if (!name.isNull())
                dialog.filenameLineEdit->setText(name);
            dialog.directoryTreeWidget->setPathLabel(folder);
            dialog.exportPushButton->click();
        };
    }

    // Members are destroyed in reverse order, and the order here relies on it: the dialog goes
    // first, while the host it points to and the prompter still exist, and TMPDIR is restored
    // before the folder it named is removed.
    TempFolder archive { "dialogmap" };
    TempFolder tools { "dialogtools" };
    TempFolder target { "dialogtarget" };
    TempFolder temp { "dialogtemp" };
    // TMPDIR as it was before the case (unset again when it was unset).
    ScopedEnv env;
    TempFolder drives { "dialogdrives" };
    TempFolder ceRoot { "dialogdevice" };
    ExportDialogPrompter prompter;
    ExportTestHost host;
    WinMobileDeviceExportDialog dialog { nullptr, Qt::WindowFlags() };
};

TEST_F(DeviceExportDialogTest, TheFormatListFollowsTheOfferedBits)
{
    struct Case {
        int bits;
        QStringList labels;
        bool enabled;
        int format;
    };
    // Where several Kartello2Go versions are offered the newest is preselected and the list can be
    // changed. A list for the other devices is locked on its first entry, as the row with two such
    // devices shows. The last row expects an empty list that stays enabled and yields DeviceNone.
    const Case cases[] = {
        { DeviceKt2Go1 | DeviceKt2Go3, { "Kartello2Go Version 1.x", "Kartello2Go Version 3.x" }, true, DeviceKt2Go3 },
        { DeviceKt2Go1 | DeviceKt2Go2 | DeviceKt2Go3,
            { "Kartello2Go Version 1.x", "Kartello2Go Version 2.x", "Kartello2Go Version 3.x" }, true, DeviceKt2Go3 },
        { DeviceVantelTrovel, { "Vantel Trovel PND" }, false, DeviceVantelTrovel },
        { DeviceLowrance | DeviceXplova, { "Lowrance PND", "Xplova" }, false, DeviceLowrance },
        { DeviceIPhone, { "iPhone" }, false, DeviceIPhone },
        { DeviceNone | DeviceKt2Go1, {}, true, DeviceNone },
    };
    for (const Case& c : cases) {
        dialog.fillFormatList(c.bits);
        QStringList labels;
        for (int i = 0; i < dialog.exportFormatComboBox->count(); ++i)
            labels << dialog.exportFormatComboBox->itemText(i);
        EXPECT_EQ(labels, c.labels) << c.bits;
        EXPECT_EQ(dialog.exportFormatComboBox->isEnabled(), c.enabled) << c.bits;
        EXPECT_EQ(dialog.exportFormat(), c.format) << c.bits;
    }
    // The chosen entry leads back to its bit; any other text means none.
    dialog.fillFormatList(DeviceKt2Go1 | DeviceKt2Go2 | DeviceKt2Go3);
    // Index 1 of the three versions is 2.x. Changing the index must reach exportFormat() through
    // the combo box's signal, with no further call.
    dialog.exportFormatComboBox->setCurrentIndex(1);
    EXPECT_EQ(dialog.exportFormat(), DeviceKt2Go2);
    // Calls the slot directly, because the text is no entry of the list and could not be chosen
    // through the combo box.
    dialog.slotFormatComboBoxChanged("Kartello2Go");
    EXPECT_EQ(dialog.exportFormat(), DeviceNone);
    EXPECT_EQ(WinMobileDeviceExportDialog::formatExtension(DeviceXplova), ".qvx");
    EXPECT_EQ(WinMobileDeviceExportDialog::formatExtension(DeviceMyNav), ".bin");
    EXPECT_EQ(WinMobileDeviceExportDialog::formatExtension(DeviceGarmin), "");
    EXPECT_EQ(WinMobileDeviceExportDialog::formatExtension(DeviceMando), ".k2g");
}

TEST_F(DeviceExportDialogTest, ExportIsRefusedForTheFirstMissingChoice)
{
    struct Case {
        int device;
        const char* name;
        bool folder;
        bool clearFormats;
        double areaSide; // metres; at 10 m per pixel the estimate passes 1024 MB from about 600 km on
        const char* warning;
    };
    // Each row with a warning lacks exactly one thing, so its text shows which check spoke. The
    // last two rows are the counterparts: device 2 may exceed the size that stops device 1, and
    // device 11 passes without a folder.
    const Case cases[] = {
        { 1, "", true, false, 1200, "Bitte geben Sie einen korrekten Dateinamen für den Kartenausschnitt an." },
        { 1, "Tour", false, false, 1200, "Bitte wählen Sie ein zulässiges Zielverzeichnis für die Kartendatei aus." },
        { 1, "Tour", true, true, 1200, "Es ist kein Exportformat ausgewählt." },
        { 1, "Tour", true, false, 700000,
            "Kartenausschnitte von mehr als 1024 MB Größe können von Kartello2Go nicht verwaltet werden. Bitte "
            "reduzieren Sie die Größe des Kartenausschnitts." },
        { 2, "Tour", true, false, 700000, nullptr },
        // The phone has no target folder: an empty one does not count.
        { 11, "Karte", false, false, 1200, nullptr },
    };
    for (const Case& c : cases) {
        host.area = BBox2D(P2D(3500000, 5400000), P2D(3500000 + c.areaSide, 5400000 + c.areaSide));
        prompter.texts.clear();
        bool accepted = false;
        run(c.device, c.device == 11 ? TargetPhone : TargetPC, [&] {
            dialog.filenameLineEdit->setText(c.name);
            // The same dialog serves all rows, so the folder is also cleared explicitly; otherwise
            // the one from the row before would still count as chosen.
            dialog.directoryTreeWidget->setPathLabel(c.folder ? target_() : QString());
            if (c.clearFormats)
                dialog.exportFormatComboBox->clear();
            dialog.exportPushButton->click();
            // Read here because the next line overwrites it to keep the real export from starting.
            // For the same reason run()'s own return value says nothing about acceptance and is
            // ignored.
            accepted = dialog.result() == QDialog::Accepted;
            dialog.setResult(QDialog::Rejected); // stop before the map export
        });
        EXPECT_EQ(accepted, c.warning == nullptr) << c.device << " " << c.areaSide;
        if (c.warning)
            EXPECT_EQ(prompter.texts.value(0), QString("Warnung: ") + QString::fromUtf8(c.warning));
        else
            EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join('\n').toStdString();
    }
}

TEST_F(DeviceExportDialogTest, TheSummaryShowsAreaAndSizeOfTheSectionOrTheCorridor)
{
    // 10 km by 5 km, hence 50 km² and a preview of 500 by 250 pixels. The tour is 6 km long and
    // runs exactly east-west inside the section.
    host.area = BBox2D(P2D(3510000, 5410000), P2D(3520000, 5415000));
    Path* tour = addTour("Runde", { P2D(3512000, 5412000), P2D(3518000, 5412000) });
    double sizeOfSection = 0;
    run(1, TargetPC, [&] {
        // 50 km² at 10 m per pixel.
        EXPECT_EQ(dialog.areaValueLabel->text(), "50.0");
        EXPECT_EQ(dialog.areaLabel->text(), "Kartenfläche");
        // The second argument is 50 / 100 * 5.96 = 2.98. The estimate is kept in full precision
        // and only the label is rounded to one decimal.
        sizeOfSection = MobileDeviceExport::estimateSize(0, 50 / 100.0 * 5.96);
        EXPECT_DOUBLE_EQ(dialog.estimatedSize(), sizeOfSection);
        EXPECT_EQ(dialog.filesizeValueLabel->text(), QString::asprintf("%.1f", sizeOfSection));
        // The preview keeps the section's shape within 500 pixels.
        EXPECT_EQ(dialog.preview().size(), QSize(500, 250));
        // A lower resolution gives its own estimate.
        dialog.resolutionComboBox->setCurrentIndex(2);
        EXPECT_DOUBLE_EQ(dialog.estimatedSize(), MobileDeviceExport::estimateSize(2, 50 / 100.0 * 5.96));
        dialog.resolutionComboBox->setCurrentIndex(0);

        // A line widens the section by 10 km each way; only the corridor counts.
        dialog.exportAlongALineGroupBox->setChecked(true);
        // Entry 0 stands for the whole map, so the first line has index 1. Choosing it also
        // unchecks the objects: a corridor and the section's objects exclude each other, in both
        // directions, as the end of this case shows.
        dialog.chooseLineComboBox->setCurrentIndex(1);
        ASSERT_EQ(dialog.chosenLine(), tour);
        EXPECT_FALSE(dialog.exportObjectsCheckBox->isChecked());
        // The section now comes from the line's own extent and no longer from the visible area:
        // west edge 3502000 and north edge 5422000, both outside the 10 km by 5 km view.
        EXPECT_EQ(dialog.exportSection().min.x, 3512000 - 10000);
        EXPECT_EQ(dialog.exportSection().max.y, 5412000 + 10000);
        EXPECT_EQ(dialog.tileSizeLabel->text(), "500 m");
        // 6 km long and 1 km wide with round ends: about 6.8 km².
        const double corridorArea = dialog.areaValueLabel->text().toDouble();
        // The 500 m count to each side of the line: 6 km * 1 km, plus two half circles of radius
        // 0.5 km, 3.14159 * 0.25 = 0.79, together 6.79 km².
        EXPECT_NEAR(corridorArea, 6.0 + 3.14159 * 0.25, 0.5);
        EXPECT_NEAR(dialog.estimatedSize(), MobileDeviceExport::estimateSize(0, corridorArea), 0.01);
        // The map outside the corridor is white in the preview.
        const QImage mask = dialog.corridor().toImage();
        // The line has the same margin on all sides, so the picture's centre lies on it and must
        // keep the map's colour, while a pixel near the corner is far outside the corridor.
        EXPECT_NE(mask.pixel(mask.width() / 2, mask.height() / 2), qRgb(255, 255, 255));
        EXPECT_EQ(mask.pixel(2, 2), qRgb(255, 255, 255));

        dialog.tileSizeSlider->setValue(1000);
        EXPECT_EQ(dialog.tileSizeLabel->text(), "1000 m");
        // With 1000 m to each side the corridor has 6 * 2 + 3.14 = 15.1 km², about 2.2 times the
        // former area; the factor 1.7 leaves room for the tolerance allowed above.
        EXPECT_GT(dialog.areaValueLabel->text().toDouble(), corridorArea * 1.7);

        // Taking the objects along goes back to the whole section.
        dialog.exportObjectsCheckBox->setChecked(true);
        EXPECT_EQ(dialog.chosenLine(), nullptr);
        EXPECT_EQ(dialog.areaValueLabel->text(), "50.0");
        EXPECT_FALSE(dialog.exportAlongALineGroupBox->isChecked());
    });
}

TEST_F(DeviceExportDialogTest, ThePreviewShowsTheObjectsAndFollowsTheColourCorrection)
{
    // The middle of the 1200 m section, so pixel 60, 60 of the 120-pixel preview.
    POI* point = addPoint("Gipfel", P2D(3510600, 5410600));
    // A line exactly east-west moves on in no step; a diagonal one is drawn.
    addTour("Ost", { P2D(3510100, 5410300), P2D(3511100, 5410300) });
    // In preview pixels this runs from 10, 10 to 50, 50, rows counted from the north, and so
    // passes through pixel 30, 30, which is checked below.
    addTour("Diagonal", { P2D(3510100, 5411100), P2D(3510500, 5410700) });
    bool ok = false;
    const RGBAColor frame = point->frameColor(0, ok);
    // Converts the colour from 0..1 to 0..255, with 0.5 added so that the cut to int rounds to the
    // nearest value.
    const QColor expected(int(frame.r * 255 + 0.5), int(frame.g * 255 + 0.5), int(frame.b * 255 + 0.5));
    run(1, TargetPC, [&] {
        // The map is coarser than 500 pixels: 1200 m at 10 m per pixel. The point's square hangs
        // below its place, the preview's centre.
        const QImage shown = dialog.mapPreviewWidget->pixmap(Qt::ReturnByValue).toImage();
        ASSERT_EQ(shown.size(), QSize(120, 120));
        // The square covers row 80 but neither its anchor at row 60 nor row 90. The comparisons
        // with preview() also show that objects are drawn only on the widget's copy; the preview
        // itself stays the bare map, so a colour correction never works on drawn objects.
        EXPECT_EQ(QColor(shown.pixel(60, 80)), expected);
        EXPECT_NE(QColor(shown.pixel(60, 60)), expected);
        EXPECT_EQ(shown.pixel(60, 90), dialog.preview().pixel(60, 90));
        EXPECT_NE(shown.pixel(30, 30), dialog.preview().pixel(30, 30));
        const QRgb before = dialog.preview().pixel(100, 100);

        // Accepting a brighter setting brightens the preview; a cancelled window changes nothing.
        prompter.gammaScript = [](WinGammaAdjustment& gamma) {
            // The click is what accepts the window. The script used further down moves a slider
            // but presses nothing, so that window ends as rejected and its setting must be
            // dropped.
            gamma.slider_brightness_all->setValue(100);
            gamma.buttonOK->click();
        };
        dialog.adjustMapColorsPushButton->click();
        EXPECT_GT(qRed(dialog.preview().pixel(100, 100)), qRed(before));
        const QRgb brighter = dialog.preview().pixel(100, 100);
        prompter.gammaScript = [](WinGammaAdjustment& gamma) { gamma.slider_brightness_green->setValue(0); };
        dialog.adjustMapColorsPushButton->click();
        EXPECT_EQ(dialog.preview().pixel(100, 100), brighter);
        // "Karte zurücksetzen" renders the section again with neutral colours.
        dialog.originalMapButton->click();
        // Equality with the first value shows that the reset starts from the map again; undoing
        // the brightening on the corrected pixels could lose values that had been clipped.
        EXPECT_EQ(dialog.preview().pixel(100, 100), before);
    });
}

TEST_F(DeviceExportDialogTest, TheChosenFormatIndexIsKeptInTheSettings)
{
    dialog.fillFormatList(DeviceKt2Go1 | DeviceKt2Go2 | DeviceKt2Go3);
    dialog.exportFormatComboBox->setCurrentIndex(1);
    XML_File root;
    ASSERT_TRUE(root.openStringForSaving("Settings"));
    XML_File pda = root.addElement("PDA");
    dialog.saveSettings(pda);
    const QString text = root.closeToString();
    EXPECT_TRUE(text.contains("EXPORTFORMAT")) << text.toStdString();

    // Moves the choice away from the saved one first, so the check at the end can pass only if
    // loading really sets it back to index 1. The list must hold the same three versions as at
    // saving for that index to mean 2.x again.
    dialog.exportFormatComboBox->setCurrentIndex(2);
    XML_File loaded;
    ASSERT_TRUE(loaded.openStringForLoading(text, "Settings"));
    XML_File element = loaded.element("PDA");
    EXPECT_TRUE(dialog.loadSettings(element));
    EXPECT_EQ(dialog.exportFormat(), DeviceKt2Go2);
}

TEST_F(DeviceExportDialogTest, TheSectionTakesPointsOnItsEdgeAndOnlyWholePaths)
{
    // The section's east edge is x = 3511200. A point exactly on it belongs to the section, and
    // one a metre further does not; the same metre excludes the tour "Zu weit", whose last point
    // lies outside.
    POI* edge = addPoint("Rand", P2D(3511200, 5410500));
    addPoint("Draußen", P2D(3511201, 5410500));
    Path* inside = addTour("Innen", { P2D(3510100, 5410100), P2D(3511100, 5411100) });
    addTour("Zu weit", { P2D(3510100, 5410100), P2D(3511201, 5411100) });
    Path* second = addTour("Klein", { P2D(3510200, 5410200), P2D(3510900, 5410900) });
    run(1, TargetPC, [&] {
        EXPECT_EQ(dialog.objectsOfSection(), (std::vector<KtGeoObject*> { edge, inside, second }));
        QStringList lines;
        for (int i = 0; i < dialog.chooseLineComboBox->count(); ++i)
            lines << dialog.chooseLineComboBox->itemText(i);
        // "Zu weit" is missing from the section's objects but is still offered as a line, since a
        // chosen line brings a section of its own. The order is that of adding, so index 3 below
        // is "Klein".
        EXPECT_EQ(lines, (QStringList { "-- Ganze Karte --", "Innen", "Zu weit", "Klein" }));
        EXPECT_TRUE(dialog.exportAlongALineGroupBox->isEnabled());
        EXPECT_TRUE(dialog.exportObjectsCheckBox->isChecked());
        dialog.chooseLineComboBox->setCurrentIndex(3);
        EXPECT_EQ(dialog.chosenLine(), second);
    });
    // From here on the pointers taken above must not be used. The second start shows that the
    // boxes are worked out anew each time: with nothing to export they are unchecked and disabled.
    GeoObjectManager::instance()->clear();
    run(1, TargetPC, [&] {
        EXPECT_FALSE(dialog.exportObjectsCheckBox->isChecked());
        EXPECT_FALSE(dialog.exportObjectsCheckBox->isEnabled());
        EXPECT_FALSE(dialog.exportAlongALineGroupBox->isEnabled());
    });
}

TEST_F(DeviceExportDialogTest, EachDeviceFindsItsFolderOnTheDrives)
{
    struct Case {
        int device;
        int target;
        QStringList folders; // made on the drives before the start, "<drive>/<path>"
        QString found; // the target folder, below the drive folder; empty: refused
        const char* warning; // the refusal's title
    };
    // The rows fix where each device is looked for. With the folder on both removable drives, "e"
    // wins because it is listed first. Devices 3 and 6 ignore the fixed drive "c", while 8 and 9
    // accept it. Device 7 passes over "e", because a folder without the XML entry is not enough.
    const Case cases[] = {
        { 3, TargetPC, { "f/TrovelPND", "e/TrovelPND" }, "e/TrovelPND/Maps", nullptr },
        { 3, TargetPC, { "c/TrovelPND" }, "", "Kein Rutegogerät gefunden" },
        { 4, TargetPC, { "f/TrovelPND" }, "f/TrovelPND/Maps", nullptr },
        { 6, TargetDeviceDrive, { "f/App/TrovelPND" }, "f/App/TrovelPND/Maps", nullptr },
        { 6, TargetDeviceDrive, { "c/App/TrovelPND" }, "", "Kein Lowrancegerät gefunden" },
        { 8, TargetDeviceDrive, { "c/App/TrovelPND" }, "c/App/TrovelPND/Maps", nullptr },
        { 7, TargetDeviceDrive, { "e/Garmin", "f/Garmin", "f/Garmin/GarminDevice.xml/" }, "f/Garmin/CustomMaps",
            nullptr },
        { 7, TargetDeviceDrive, { "e/Garmin" }, "", "Kein unterstütztes Garmingerät gefunden" },
        { 9, TargetDeviceDrive, { "c/My Raster" }, "c/My Raster/Kartello", nullptr },
        { 9, TargetDeviceDrive, {}, "", "Kein MyNavgerät gefunden" },
        { 10, TargetDeviceDrive, { "f/MapRegions" }, "f/MapRegions", nullptr },
        { 10, TargetDeviceDrive, {}, "", "Kein Vantel IBEX gefunden" },
    };
    for (const Case& c : cases) {
        // The drives are emptied before every row, since a folder from the row before, or one made
        // by the search itself, would let a refusal row find a device.
        for (const char* drive : { "c", "e", "f" }) {
            QDir(drive_(drive)).removeRecursively();
            QDir().mkpath(drive_(drive));
        }
        for (const QString& folder : c.folders)
            QDir().mkpath(QString::fromStdString(drives.path().string()) + "/" + folder);
        prompter.texts.clear();
        const int shownBefore = prompter.shown;
        run(c.device, c.target, [] {});
        const QString row = QString("device %1 %2").arg(c.device).arg(c.folders.join(','));
        if (c.warning) {
            // A refusal comes before the dialog: one box and no opening. In the other rows the
            // empty script cancels the dialog, so only the preparation is tested and no map is
            // written.
            EXPECT_EQ(prompter.shown, shownBefore) << row.toStdString();
            ASSERT_EQ(prompter.texts.size(), 1) << row.toStdString();
            EXPECT_TRUE(prompter.texts[0].startsWith(QString::fromUtf8(c.warning) + ": ")) << row.toStdString();
        } else {
            EXPECT_EQ(prompter.shown, shownBefore + 1) << row.toStdString();
            // The rows create only the device's own folder, so a "Maps" or "CustomMaps" below it
            // that exists afterwards was made by the preparation.
            EXPECT_EQ(dialog.targetFolder(), QString::fromStdString(drives.path().string()) + "/" + c.found)
                << row.toStdString();
            // The map folder of a MyNav drive is made by the export.
            EXPECT_TRUE(QFileInfo(dialog.targetFolder()).isDir() || c.device == 9) << row.toStdString();
            EXPECT_TRUE(dialog.directoryTreeWidget->directoryTreeWidget->isHidden()) << row.toStdString();
        }
    }
    // The MyGuide test search makes "My Raster" beside the map folder.
    QDir().mkpath(drive_("e") + "/TrovelPND");
    // The last row left all drives empty, so "e" holds nothing but the folder made just above.
    // prepareForDevice() is called directly because no dialog is needed.
    ASSERT_TRUE(dialog.prepareForDevice(4, TargetDeviceDrive));
    EXPECT_TRUE(QFileInfo(drive_("e") + "/TrovelPND/My Raster").isDir());
}

// With a Windows CE device connected, the exports to a device drive and to a PC folder show the free
// memory of the disk the chosen folder is on, not the device's, and follow the folder the user picks.
TEST_F(DeviceExportDialogTest, TheFreeMemoryShownIsThatOfTheTargetsDisk)
{
    connectDevice("SD=Storage Card");
    QDir().mkpath(device_("\\Storage Card"));
    ::setenv("VENTORA_CE_STANDIN_FREE", "239512345678", 1);
    // The disk is mounted over the folder of drive "f", so the device folder has to be made after
    // this line; made earlier, it would be hidden below the mount. Being a local, the disk is
    // released before the fixture removes its folders.
    SmallDisk card(drive_("f").toStdString(), 2 * 1024 * 1024);
    if (!card.active())
        GTEST_SKIP() << SmallDisk::reason();
    ASSERT_TRUE(QDir().mkpath(drive_("f") + "/App/TrovelPND"));
    // Taken after the folders were made, as they can use up space on so small a disk. The device
    // reports 239512345678 bytes, far from anything a 2 MB card can show, so a mix-up of the two
    // cannot go unnoticed.
    const QString cardFree = RapiHelper::formatSize(quint64(QStorageInfo(drive_("f")).bytesAvailable()));
    const QString deviceFree = RapiHelper::formatSize(quint64(239512345678));
    QString shownOnDrive, cardsOnDrive, shownBeforePick, shownAfterPick;
    // "Lowrance" > "Kartenexport zum mobilen Gerät": the device's drive.
    run(6, TargetDeviceDrive, [&] {
        // The labels are copied while the dialog is open and compared after the run, when a later
        // start could already have changed them.
        shownOnDrive = dialog.deviceMemoryValueLabel->text();
        cardsOnDrive = dialog.storageCardMemoryValueLabel->text();
    });
    EXPECT_EQ(shownOnDrive, cardFree);
    EXPECT_EQ(cardsOnDrive, QDir::toNativeSeparators(drive_("f")) + ": " + cardFree);
    // "Kartenexport zum PC": nothing until a folder is picked, then the disk of the folder.
    run(1, TargetPC, [&] {
        shownBeforePick = dialog.deviceMemoryValueLabel->text();
        // "Neu" does not exist yet, so the free space has to come from the nearest folder above it
        // that does.
        dialog.directoryTreeWidget->setPathLabel(drive_("f") + "/App/TrovelPND/Neu");
        shownAfterPick = dialog.deviceMemoryValueLabel->text();
    });
    EXPECT_EQ(shownBeforePick, "");
    EXPECT_EQ(shownAfterPick, cardFree) << "the folder still to be made is on the card";
    // The Windows CE device's own export shows the device.
    QString shownForDevice;
    run(1, TargetActiveSync, [&] { shownForDevice = dialog.deviceMemoryValueLabel->text(); });
    EXPECT_EQ(shownForDevice, deviceFree);
    ::unsetenv("VENTORA_CE_STANDIN_FREE");
}

TEST_F(DeviceExportDialogTest, EachDeviceSetsItsNameAndDisplays)
{
    struct Case {
        int device;
        int target;
        const char* extension;
        const char* name; // null: the field keeps what it had
        bool nameEditable;
        bool sizeShown;
        bool memoryShown;
        bool lineShown;
    };
    // The first row comes back at the end: after devices that lock the name, hide displays or
    // disable the folder tree, the plain export must look as it did at the start.
    const Case cases[] = {
        { 1, TargetPC, ".k2g", nullptr, true, true, true, true },
        { 5, TargetPC, ".qvx", "Rastermaps", false, false, true, true },
        { 7, TargetPC, "", nullptr, true, false, false, true },
        { 9, TargetPC, ".bin", "Raster", false, true, true, true },
        { 10, TargetPC, ".qvx", "Kartello", true, false, true, true },
        { 11, TargetPhone, "", "Karte", true, false, false, false },
        { 1, TargetPC, ".k2g", nullptr, true, true, true, true },
    };
    for (const Case& c : cases) {
        // A known text before each row tells "keeps the name" from "sets its own name"; without it
        // a name left by the previous device would blur the two.
        dialog.filenameLineEdit->setText("vorher");
        ASSERT_TRUE(dialog.prepareForDevice(c.device, c.target)) << c.device;
        EXPECT_EQ(dialog.extentionLabel->text(), c.extension) << c.device;
        EXPECT_EQ(dialog.filenameLineEdit->text(), c.name ? c.name : "vorher") << c.device;
        EXPECT_EQ(dialog.filenameLineEdit->isEnabled(), c.nameEditable) << c.device;
        // isHidden() reports whether the widget itself was hidden. isVisible() would be false for
        // every widget here, because the dialog is never opened in this case.
        EXPECT_EQ(!dialog.filesizeValueLabel->isHidden(), c.sizeShown) << c.device;
        EXPECT_EQ(!dialog.groupBoxStorageOnDevice->isHidden(), c.memoryShown) << c.device;
        EXPECT_EQ(!dialog.exportAlongALineGroupBox->isHidden(), c.lineShown) << c.device;
        // Only the phone has no target folder; the next export has its tree again.
        EXPECT_EQ(dialog.directoryTreeWidget->isEnabled(), c.device != 11) << c.device;
    }
    // An unknown device disables the dialog; the next start enables it again.
    EXPECT_TRUE(dialog.prepareForDevice(12, TargetPC));
    // The call for an unknown device still returns true; the disabled dialog is the only sign that
    // nothing can be exported.
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_TRUE(dialog.prepareForDevice(1, TargetPC));
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(DeviceExportDialogTest, WindowsCeDevicesGetTheirMapFolder)
{
    // Each profile is a name and its folder, joined by "=" and separated by ";". This device has a
    // storage card and an internal memory, and both may hold an old map.
    connectDevice("SDMemory=SD Card;Tascora=Flash");
    QDir().mkpath(device_("\\SD Card"));
    QDir().mkpath(device_("\\Flash\\MapRegions"));
    QDir().mkpath(device_("\\Storage Card\\App\\TrovelPND\\Maps"));

    // Vantel: the device folder is the tree's start; the user picks the folder in it.
    ASSERT_TRUE(dialog.prepareForDevice(2, TargetActiveSync));
    // Only the start of the tree is set, so the target folder stays empty until the user picks
    // one. Once the folder directly below the card exists as well, it takes precedence over the
    // one below "App".
    EXPECT_EQ(dialog.directoryTreeWidget->devicePath(), "\\Storage Card\\App\\TrovelPND\\Maps");
    EXPECT_EQ(dialog.targetFolder(), "");
    QDir().mkpath(device_("\\Storage Card\\TrovelPND\\Maps"));
    ASSERT_TRUE(dialog.prepareForDevice(2, TargetActiveSync));
    EXPECT_EQ(dialog.directoryTreeWidget->devicePath(), "\\Storage Card\\TrovelPND\\Maps");
    // The Becker entry (Vantel, device drive) leaves the tree as it was.
    dialog.directoryTreeWidget->setPathLabel("vorher");
    ASSERT_TRUE(dialog.prepareForDevice(2, TargetDeviceDrive));
    EXPECT_EQ(dialog.targetFolder(), "vorher");

    // IBEX: one raster map on the device; the old ones in both memories go after a question.
    writeRoadFile(device_("\\Flash\\MapRegions\\Kartello.qvx"), "alt");
    QDir().mkpath(device_("\\SD Card\\MapRegions"));
    writeRoadFile(device_("\\SD Card\\MapRegions\\Kartello.qvx"), "alt");
    prompter.texts.clear();
    // The answers are used in the order of the questions. The first old map is deleted at once,
    // and cancelling the second ends the preparation with false but does not bring the first one
    // back.
    prompter.answers = { QMessageBox::Ok, QMessageBox::Cancel };
    EXPECT_FALSE(dialog.prepareForDevice(10, TargetActiveSync));
    EXPECT_FALSE(QFile::exists(device_("\\Flash\\MapRegions\\Kartello.qvx")));
    EXPECT_TRUE(QFile::exists(device_("\\SD Card\\MapRegions\\Kartello.qvx")));
    ASSERT_EQ(prompter.texts.size(), 2);
    EXPECT_TRUE(prompter.texts[0].startsWith("Kartenexport auf Vantel IBEX: Die auf dem Gerät vorhandene Rasterkarte"));
    prompter.texts.clear();
    // Only the card's map is left, so there is a single question, and with both memories free of
    // old maps the card is the target.
    EXPECT_TRUE(dialog.prepareForDevice(10, TargetActiveSync));
    EXPECT_EQ(prompter.texts.size(), 1);
    EXPECT_FALSE(QFile::exists(device_("\\SD Card\\MapRegions\\Kartello.qvx")));
    EXPECT_EQ(dialog.targetFolder(), "\\SD Card\\MapRegions");

    // Without a storage card the internal memory takes the map and nothing is asked.
    connectDevice("Tascora=Flash");
    writeRoadFile(device_("\\Flash\\MapRegions\\Rastermaps.qvx"), "alt");
    prompter.texts.clear();
    // Cancelling keeps the old map and stops the preparation; a device holds one raster map, so
    // the new one may not simply be put beside it.
    prompter.answers = { QMessageBox::Cancel };
    EXPECT_FALSE(dialog.prepareForDevice(5, TargetActiveSync));
    EXPECT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(QFile::exists(device_("\\Flash\\MapRegions\\Rastermaps.qvx")));

    // MyNav needs "My Raster" on the device.
    prompter.texts.clear();
    EXPECT_FALSE(dialog.prepareForDevice(9, TargetActiveSync));
    EXPECT_TRUE(prompter.texts.value(0).startsWith("Kein MyNavgerät gefunden: "));
    // The folder alone makes the device acceptable. Unlike the search on PC drives, the
    // preparation here also creates the map folder below it.
    QDir().mkpath(device_("\\SDMMC\\My Raster"));
    EXPECT_TRUE(dialog.prepareForDevice(9, TargetActiveSync));
    EXPECT_EQ(dialog.targetFolder(), "\\SDMMC\\My Raster\\Kartello");
    EXPECT_TRUE(QFileInfo(device_("\\SDMMC\\My Raster\\Kartello")).isDir());
}

TEST_F(DeviceExportDialogTest, AKartello2GoExportTakesTheSectionsToursAlong)
{
    // Three names for three paths through the tour export: a plain one, one with a path in it, and
    // one of two blanks that leaves no usable file name.
    addTour("Runde", { P2D(3510100, 5410100), P2D(3510900, 5410900) });
    addTour("../x", { P2D(3510200, 5410200), P2D(3510800, 5410800) });
    addTour("  ", { P2D(3510300, 5410300), P2D(3510700, 5410700) });
    addPoint("Gipfel", P2D(3510500, 5410500));

    // Version 3.x: the section's objects as one project file beside the map.
    EXPECT_TRUE(run(1, TargetPC, exportInto(target_(), " Tour ")));
    EXPECT_TRUE(QFile::exists(target_() + "/Tour.k2g"));
    // The map's name is trimmed to "Tour.k2g", while the project file takes the text of the field
    // as typed, blanks included.
    EXPECT_EQ(host.saved, QStringList { target_() + "/ Tour .yqt" });
    EXPECT_EQ(prompter.texts, QStringList { "Objektexport: Der Export der Karte und der Objekte war erfolgreich." });

    // Refusing to replace the project file: two lines in the log, and a failure after a good map.
    prompter.texts.clear();
    // Yes replaces the map and No keeps the project file, so the map is written although run()
    // returns false. That gives three texts: two questions and the closing report with its two
    // lines.
    prompter.answers = { QMessageBox::Yes, QMessageBox::No }; // the map container, then the project file
    EXPECT_FALSE(run(1, TargetPC, exportInto(target_(), " Tour ")));
    ASSERT_EQ(prompter.texts.size(), 3);
    EXPECT_TRUE(prompter.texts[1].startsWith("Datei existiert bereits: "));
    EXPECT_TRUE(prompter.texts[2].endsWith("Der Export der folgenden Datei wurde vom Benutzer abgebrochen: " + target_()
        + "/ Tour .yqt\nDie Objekte konnten nicht im Dateiformat YQT "
          "exportiert werden.\n"))
        << prompter.texts[2].toStdString();

    // Version 1.x: each tour as PTH; a name with a path stays in the folder, an empty one is refused.
    prompter.texts.clear();
    // The format has to be changed before the export button is pressed, so the function from
    // exportInto() is called at once inside this script. The name already ends in ".K2G"; the
    // extension is recognised whatever its case and is not appended again.
    EXPECT_FALSE(run(1, TargetPC, [&] {
        dialog.exportFormatComboBox->setCurrentIndex(0);
        exportInto(target_(), "Alt.K2G")();
    }));
    EXPECT_TRUE(QFile::exists(target_() + "/Alt.K2G"));
    // Three tours give two files: the slash in "../x" becomes an underscore, which keeps the file
    // in the target folder, and the blank name gives none.
    EXPECT_EQ(
        QDir(target_()).entryList({ "*.pth" }, QDir::Files | QDir::Hidden), (QStringList { ".._x.pth", "Runde.pth" }));
    EXPECT_TRUE(QDir(temp.path().c_str()).entryList({ "*.pth" }).isEmpty());
    ASSERT_FALSE(prompter.texts.isEmpty());
    // The three blanks at the end are one separator and the two of the name. In the report below
    // there are four, as another word follows.
    EXPECT_EQ(prompter.texts.first(), "Fehler: Die Tour mit dem folgenden Namen konnte nicht exportiert werden:   ");
    EXPECT_TRUE(prompter.texts.last().endsWith("Das Objekt    wurde nicht exportiert.\n"))
        << prompter.texts.last().toStdString();
    EXPECT_TRUE(prompter.texts.last().startsWith("Objektexport: Der Export der Objekte ist ganz oder teilweise"));

    // Cancelling ends with false and no box.
    prompter.texts.clear();
    EXPECT_FALSE(run(1, TargetPC, [] {}));
    EXPECT_TRUE(prompter.texts.isEmpty());
}

TEST_F(DeviceExportDialogTest, AVantelExportGoesOntoTheWindowsCeDeviceWithItsTours)
{
    // Without a device the export stops before the dialog.
    EXPECT_FALSE(run(2, TargetActiveSync, [] { ADD_FAILURE() << "no dialog without a device"; }));
    // The script must not have run: this box is the only output, and the device is connected only
    // after this check.
    EXPECT_EQ(
        prompter.texts, QStringList { "Fehler: Es konnte keine Verbindung zum mobilen Gerät hergestellt werden." });

    connectDevice("SDMemory=Storage Card");
    QDir().mkpath(device_("\\Storage Card\\TrovelPND\\Maps"));
    // The tours do not go beside the map but into this folder next to "Maps".
    QDir().mkpath(device_("\\Storage Card\\TrovelPND\\Tracks"));
    addTour("Runde", { P2D(3510100, 5410100), P2D(3510900, 5410900) });
    addTour("../x", { P2D(3510200, 5410200), P2D(3510800, 5410800) });
    prompter.texts.clear();
    EXPECT_TRUE(run(2, TargetActiveSync, [&] {
        EXPECT_EQ(dialog.filenameLineEdit->isEnabled(), true);
        EXPECT_TRUE(dialog.exportObjectsCheckBox->isHidden());
        EXPECT_FALSE(dialog.exportObjectsCheckBox->isChecked());
        // The box is hidden for this device; checked anyway, the tours go as GPX.
        dialog.exportObjectsCheckBox->setChecked(true);
        exportInto("\\Storage Card\\TrovelPND\\Maps", "Harz")();
    })) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(device_("\\Storage Card\\TrovelPND\\Maps\\Harz.k2g")).size() > 0);
    EXPECT_EQ(QDir(device_("\\Storage Card\\TrovelPND\\Tracks")).entryList(QDir::Files | QDir::Hidden),
        (QStringList { ".._x.gpx", "Runde.gpx" }));
    EXPECT_EQ(prompter.texts.last(), "Objektexport: Der Export der Karte und der Objekte war erfolgreich.");
    EXPECT_TRUE(QDir(temp.path().c_str()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    // Unchecked, only the map: the plain success box.
    prompter.texts.clear();
    // Answers the question about replacing the map written just before. The script leaves the
    // objects' box alone, and no tours go along, so a new start has cleared the tick from the
    // previous run.
    prompter.answers = { QMessageBox::Yes };
    EXPECT_TRUE(run(2, TargetActiveSync, exportInto("\\Storage Card\\TrovelPND\\Maps", "Harz")));
    EXPECT_EQ(prompter.texts.last(), "Information: Der Kartenexport war erfolgreich.");

    // Kartello2Go onto the device: the objects' project file goes beside the map, through a private
    // temporary folder.
    prompter.texts.clear();
    EXPECT_TRUE(run(1, TargetActiveSync, exportInto("\\Storage Card\\Karten", "Tour")))
        << prompter.texts.join('\n').toStdString();
    // "Karten" was not made by the test; the export creates the folder on the device.
    EXPECT_TRUE(QFile::exists(device_("\\Storage Card\\Karten\\Tour.k2g")));
    EXPECT_EQ(readRoadFile(device_("\\Storage Card\\Karten\\Tour.yqt")), "Runde,../x");
    EXPECT_EQ(prompter.texts.last(), "Objektexport: Der Export der Karte und der Objekte war erfolgreich.");
    // Lists folders too, because here a temporary folder was used and must itself be gone, not
    // just emptied.
    EXPECT_TRUE(QDir(temp.path().c_str()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DeviceExportDialogTest, AnIbexExportCompilesTheQvxMapIntoAPcFolder)
{
    if (qgetenv("DISPLAY").isEmpty())
        GTEST_SKIP() << "needs an X server";
    addTour("Runde", { P2D(3510100, 5410100), P2D(3510900, 5410900) });
    EXPECT_TRUE(run(10, TargetPC, [&] {
        // The name was set by the preparation, and exportInto() is given none, so the files below
        // carry it.
        EXPECT_EQ(dialog.filenameLineEdit->text(), "Kartello");
        EXPECT_TRUE(dialog.exportObjectsCheckBox->isHidden());
        dialog.resolutionComboBox->setCurrentIndex(0);
        exportInto(target_())();
    })) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(target_() + "/Kartello.qvx"));
    EXPECT_TRUE(QFile::exists(target_() + "/Kartello.bbs"));
    // The tour lies in the section, but the objects' box is hidden and unchecked for this device,
    // so only the map and its companion file are written.
    EXPECT_FALSE(QFile::exists(target_() + "/Runde.gpx"));
    EXPECT_EQ(prompter.texts, QStringList { "Information: Der Kartenexport war erfolgreich." });

    // The phone gets its map message in the buffer, and no box on success.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the export starts. It is declared after the
    // byte array it writes to and so is destroyed first.
    buffer.open(QIODevice::WriteOnly);
    prompter.texts.clear();
    EXPECT_TRUE(run(11, TargetPhone, exportInto(QString()), &buffer)) << prompter.texts.join('\n').toStdString();
    EXPECT_TRUE(bytes.startsWith("{\"cmd\":\"SaveMapMessage\""));
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join('\n').toStdString();

    // A compiler that fails: the failure box, no objects.
    qputenv("ROAD_STUB_MODE", "fail");
    prompter.texts.clear();
    EXPECT_FALSE(run(10, TargetPC, exportInto(target_())));
    // The variable belongs to the whole process; left set, it would make the compiler fail in
    // later cases too.
    qunsetenv("ROAD_STUB_MODE");
    EXPECT_EQ(prompter.texts.last(), "Fehler: Der Kartenexport war nicht erfolgreich.");
}

} // namespace
