#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include "OrbelGUI/objectmanager/DeviceExportHost.h"
#include "app/VersionControl.h"
#include "mobileexport/QtDirectoryBrowser.h"
#include "mobileexport/QtDirectoryBrowserItem.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/SyncWidget.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sys/mount.h>

namespace {

// The files in the picker's folders (each folder opened), in the tree's order.
QList<QtDirectoryBrowserItem*> pickerFileItems(PDAWidget* picker)
{
    QList<QtDirectoryBrowserItem*> files;
    QtDirectoryBrowser* pane = picker->pane();
    for (int i = 0; i < pane->topLevelItemCount(); ++i) {
        auto* folder = static_cast<QtDirectoryBrowserItem*>(pane->topLevelItem(i));
        folder->setOpen(true);
        for (int c = 0; c < folder->childCount(); ++c) {
            auto* item = static_cast<QtDirectoryBrowserItem*>(folder->child(c));
            if (item->itemType() == QtDirectoryBrowserItem::FileItem
                || item->itemType() == QtDirectoryBrowserItem::DeviceFileItem)
                files << item;
        }
    }
    return files;
}

QStringList pickerFiles(PDAWidget* picker)
{
    QStringList paths;
    for (QtDirectoryBrowserItem* item : pickerFileItems(picker))
        paths << item->path();
    return paths;
}

QtDirectoryBrowserItem* pickerItem(PDAWidget* picker, const QString& path)
{
    for (QtDirectoryBrowserItem* item : pickerFileItems(picker))
        if (item->path() == path)
            return item;
    return nullptr;
}

// Three removable drives for one test: e empty, f and g given folders by the test.
class DeviceDrives {
public:
    DeviceDrives()
        : tmp("device-drives")
    {
        for (const char* name : { "e", "f", "g" })
            QDir().mkpath(root(name));
        ::setenv("VENTORA_REMOVABLE_DRIVES", (tmp.file("e") + ":" + tmp.file("f") + ":" + tmp.file("g")).c_str(), 1);
    }
    ~DeviceDrives() { ::unsetenv("VENTORA_REMOVABLE_DRIVES"); }
    QString root(const char* drive) const { return QString::fromStdString(tmp.file(drive)); }
    QString folder(const char* drive, const QString& path) const
    {
        const QString full = root(drive) + "/" + path;
        QDir().mkpath(full);
        return full;
    }
    void file(const char* drive, const QString& path) const
    {
        std::ofstream(root(drive).toStdString() + "/" + path.toStdString()) << "x";
    }
    TempFolder tmp;
};

TEST(DeviceFolderTest, TheFirstQualifyingDriveGivesTheFolderCreatingTheTourFolder)
{
    DeviceDrives drives;
    drives.folder("f", "TrovelPND");
    drives.folder("g", "TrovelPND");
    drives.folder("f", "Garmin");
    drives.folder("g", "Garmin");
    drives.file("g", "Garmin/GarminDevice.xml");

    EXPECT_EQ(WinMobileDeviceExportDialog::findDeviceFolder("Tracks", "TrovelPND", false, ""),
        drives.root("f") + "/TrovelPND/Tracks");
    EXPECT_TRUE(QFileInfo(drives.root("f") + "/TrovelPND/Tracks").isDir());
    EXPECT_FALSE(QFileInfo::exists(drives.root("g") + "/TrovelPND/Tracks"));
    // The marker file decides between drives; backslashes are the device's way of writing folders.
    EXPECT_EQ(WinMobileDeviceExportDialog::findDeviceFolder("CustomMaps", "Garmin", false, "Garmin\\GarminDevice.xml"),
        drives.root("g") + "/Garmin/CustomMaps");
    // Without a tour folder the drive's root.
    EXPECT_EQ(WinMobileDeviceExportDialog::findDeviceFolder("", "TrovelPND", false, ""), drives.root("f"));
    EXPECT_EQ(WinMobileDeviceExportDialog::findDeviceFolder("Tracks", "App\\TrovelPND", true, ""), QString());

    // A tour folder that can't be made ends the search, although a later drive would do.
    drives.folder("f", "App");
    drives.file("f", "App/TrovelPND");
    drives.folder("g", "App/TrovelPND");
    drives.folder("e", "App/TrovelPND");
    drives.file("e", "App/TrovelPND/Tracks");
    EXPECT_EQ(WinMobileDeviceExportDialog::findDeviceFolder("Tracks", "App\\TrovelPND", false, ""), QString());
}

class DeviceTourTest : public ObjectWindowFixture { };

TEST_F(DeviceTourTest, SelectedLinesGoToTheDriveUnderSafeNamesAndComeBackAsTours)
{
    DeviceDrives drives;
    const QString tracks = drives.folder("g", "TrovelPND") + "/Tracks";
    Path* tour = addLine("Runde", 3);
    Path* hostile = addLine("../..\\C:evil", 2);
    POI* point = addPoint("Gipfel");
    select({ tour, hostile, point });

    window->slotExportLinesToRemovableDrive();
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour(en) wurde erfolgreich exportiert." });
    EXPECT_EQ(QDir(tracks).entryList(QDir::Files | QDir::Hidden), (QStringList { ".._.._C_evil.gpx", "Runde.gpx" }));
    EXPECT_TRUE(QDir(drives.root("g")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "nothing beside the tour folder";

    // A tour that is there already is replaced only on Yes: any other answer is a failure.
    prompter.messages.clear();
    window->slotExportLinesToRemovableDrive();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].startsWith("Datei überschreiben?: Eine Datei mit dem folgenden Dateinamen "
                                                "existiert bereits: Runde.gpx"));
    EXPECT_EQ(prompter.messages[1], "Fehler: Die Tour(en) konnte nicht exportiert werden.");

    // The import copies through a private folder: a file of the same name in the system's
    // temporary folder is neither in the way nor touched.
    const QString stale = QDir::temp().filePath("Runde.gpx");
    const bool madeStale = !QFile::exists(stale);
    if (madeStale)
        std::ofstream(stale.toStdString()) << "stale";
    manager->clear();
    stack->push(new QtCommand("Vorher"));
    prompter.messages.clear();
    QString picked = tracks + "/Runde.gpx";
    window->slotPDAGPXSelected(&picked, PDAWidget::DriveTransfer);
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour wurde erfolgreich importiert." });
    ASSERT_EQ(manager->topLevelObjects().size(), 1);
    EXPECT_EQ(manager->topLevelObjects().first()->type(), GEO_PATH);
    EXPECT_EQ(stack->count(), 0) << "an undo from before the import would drop the tour";
    EXPECT_TRUE(QFile::exists(picked));
    if (madeStale)
        QFile::remove(stale);
}

TEST_F(DeviceTourTest, FailuresAreToldBeforeTheSummary)
{
    {
        DeviceDrives drives;
        drives.folder("f", "App/TrovelPND");
        select({ addPoint("Gipfel") });
        window->slotExportLinesToLowranceDevice();
        EXPECT_EQ(prompter.messages,
            (QStringList { "Fehler: Sie müssen mindestens eine Linie auswählen, die exportiert werden soll.\n\n"
                           "Die Tour(en) konnte nicht exportiert werden." }));
    }
    // No drive holds the brand's folder.
    DeviceDrives empty;
    select({ addLine("Runde") });
    for (void (WinObject::*entry)() : { &WinObject::slotExportLinesToMandoDevice, &WinObject::slot_IBEX_Export }) {
        prompter.messages.clear();
        (window.get()->*entry)();
        EXPECT_EQ(prompter.messages,
            (QStringList { "Fehler: Das Exportverzeichnis ist ungültig.\n\n"
                           "Die Tour(en) konnte nicht exportiert werden." }));
    }
    // IBEX takes the GPXImport folder of the drive's root.
    empty.folder("f", "GPXImport");
    prompter.messages.clear();
    window->slot_IBEX_Export();
    EXPECT_TRUE(QFile::exists(empty.root("f") + "/GPXImport/Runde.gpx"));

    // Import: nothing for no path; a missing file or a device path without the link fails.
    prompter.messages.clear();
    window->slotPDAGPXSelected(nullptr, PDAWidget::DriveTransfer);
    QString none;
    window->slotPDAGPXSelected(&none, PDAWidget::DriveTransfer);
    EXPECT_TRUE(prompter.messages.isEmpty());
    QString missing = empty.root("f") + "/fehlt.gpx";
    QString device = "\\Storage Card\\TrovelPND\\Tracks\\Runde.gpx";
    window->slotPDAGPXSelected(&missing, PDAWidget::DriveTransfer);
    window->slotPDAGPXSelected(&device, PDAWidget::RapiTransfer);
    EXPECT_EQ(prompter.messages,
        (QStringList {
            "Fehler: Die Tour konnte nicht importiert werden.", "Fehler: Die Tour konnte nicht importiert werden." }));
}

} // namespace

namespace {

// The remote API is loaded once per process: point it at the stand-in before any test runs.
const bool ceStandInChosen = ::setenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN, 1) == 0;

// A Windows CE device played by a folder, with the Xplova's storage profile.
class CeDevice {
public:
    CeDevice()
        : tmp("ce-device")
    {
        ::setenv("VENTORA_CE_STANDIN_ROOT", tmp.path().c_str(), 1);
        ::setenv("VENTORA_CE_STANDIN_PROFILES", "Other=SD;Tascora=Storage Card", 1);
    }
    ~CeDevice()
    {
        ::unsetenv("VENTORA_CE_STANDIN_ROOT");
        ::unsetenv("VENTORA_CE_STANDIN_PROFILES");
    }
    QString file(const QString& devicePath) const
    {
        return QString::fromStdString(tmp.path().string()) + QString(devicePath).replace('\\', '/');
    }
    TempFolder tmp;
};

// One failure, one box: the copy's reason, the tour it was, the outcome, each a sentence apart.
TEST_F(DeviceTourTest, AFolderTheCeDeviceCannotMakeIsToldInOneBox)
{
    ASSERT_TRUE(ceStandInChosen);
    select({ addLine("Runde", 3) });
    CeDevice device; // without a storage card: no folder below it can be made
    // "Vantel Trek" > "Tour(en) exportieren" of the device menu.
    window->findChild<QAction*>("actionExportVantelTour")->trigger();
    EXPECT_EQ(prompter.messages,
        QStringList { "Fehler: Das folgende Verzeichnis konnte nicht auf dem mobilen Gerät gefunden bzw. erstellt "
                      "werden: \\Storage Card\\App\\TrovelPND\\Tracks\n"
                      "Die Datei konnte nicht übertragen werden.\n\n"
                      "Die Tour mit dem folgenden Namen konnte nicht auf das Gerät übertragen werden: Runde\n\n"
                      "Die Tour(en) konnte nicht exportiert werden." });
}

TEST_F(DeviceTourTest, AFullDriveIsToldAsFull)
{
    DeviceDrives drives;
    const std::string mountPoint = drives.root("f").toStdString();
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small drive: mounting a tmpfs failed (" << std::strerror(errno)
                     << "); the test needs to be root";
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount { mountPoint };
    drives.folder("f", "TrovelPND/Tracks");
    // A tour of some hundred kilobytes for a drive of 64.
    select({ addLine("Runde", 3000) });
    // "Rutego" > "Tour(en) exportieren" of the device menu.
    window->findChild<QAction*>("actionExportRutegoTour")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString text = prompter.messages[0];
    EXPECT_TRUE(text.startsWith("Fehler: Die Tour mit dem folgenden Namen konnte nicht exportiert werden, da auf dem "
                                "Laufwerk nicht genügend Speicherplatz frei ist: "
        + drives.root("f") + "/TrovelPND/Tracks/Runde.gpx\nDie Tour braucht "))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(" KB, frei sind [0-9]+ KB\\.\n\nDie Tour\\(en\\) konnte nicht "
                                                 "exportiert werden\\.$")))
        << text.toStdString();
    EXPECT_EQ(QDir(drives.root("f") + "/TrovelPND/Tracks").entryList(QDir::Files | QDir::Hidden), QStringList())
        << "nothing half written is left";

    // With room the same tour goes there.
    ::umount(mountPoint.c_str());
    ASSERT_EQ(::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=4m"), 0);
    drives.folder("f", "TrovelPND/Tracks");
    prompter.messages.clear();
    window->findChild<QAction*>("actionExportRutegoTour")->trigger();
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour(en) wurde erfolgreich exportiert." });
}

TEST_F(DeviceTourTest, TheFileExchangeOpensOnlyWithADeviceAndKeepsItsWindow)
{
    ASSERT_TRUE(ceStandInChosen);
    EXPECT_FALSE(window->slotPathToPDA());
    SyncWidget* exchange = window->syncWidget;
    ASSERT_NE(exchange, nullptr);
    EXPECT_FALSE(exchange->isVisible());
    EXPECT_EQ(exchange->windowTitle(), "Dateiabgleich mit mobilem Gerät");
    EXPECT_TRUE(exchange->isModal());
    EXPECT_EQ(
        prompter.messages, QStringList { "Fehler: Es konnte keine Verbindung zum mobilen Gerät hergestellt werden." });

    CeDevice device;
    prompter.messages.clear();
    window->findChild<QAction*>("actionExchangeFilesWithMobileDevice")->trigger();
    EXPECT_EQ(window->syncWidget, exchange);
    EXPECT_TRUE(exchange->isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());
    exchange->hide();
}

TEST_F(DeviceTourTest, ThePhoneLinksStartTheirSearchInWindowsOfTheirOwn)
{
    ASSERT_NE(window->iPhoneConnect, nullptr);
    ASSERT_NE(window->androidConnect, nullptr);
    EXPECT_FALSE(window->iPhoneConnect->isVisible());
    EXPECT_EQ(window->iPhoneConnect->parentWidget(), nullptr);
    window->iPhoneConnect->setStateText("Auswahl");
    window->slot_IPhoneConnect();
    EXPECT_TRUE(window->iPhoneConnect->isVisible());
    EXPECT_EQ(window->iPhoneConnect->stateText(), "Suche iPhone");
    EXPECT_EQ(window->iPhoneConnect->windowTitle(), "Verbindung zum iPhone");
    EXPECT_FALSE(window->androidConnect->isVisible());
    window->slot_AndroidConnect();
    EXPECT_EQ(window->androidConnect->stateText(), "Suche Smartphone");
    EXPECT_EQ(window->androidConnect->windowTitle(), "Verbindung zu Android");
    EXPECT_NE(window->androidConnect->findChild<QPushButton*>("buttonNoConnect"), nullptr);
    EXPECT_EQ(window->iPhoneConnect->findChild<QPushButton*>("buttonNoConnect"), nullptr);
    window->iPhoneConnect->hide();
    window->androidConnect->hide();
}

TEST_F(DeviceTourTest, ToursGoOntoTheWindowsCeDeviceAndComeBack)
{
    ASSERT_TRUE(ceStandInChosen);
    Path* tour = addLine("Runde", 3);
    select({ tour });
    {
        // No device answers.
        window->slotExportLinesToVantelDevice();
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].startsWith("Fehler: Es konnte keine Verbindung zum mobilen Gerät"));
        EXPECT_TRUE(prompter.messages[0].endsWith("aktiv ist.\n\nDie Tour(en) konnte nicht exportiert werden."));
    }
    CeDevice device;
    QDir().mkpath(device.file("\\Storage Card"));
    prompter.messages.clear();
    // Without "\Storage Card\TrovelPND\Tracks" the tours go below "App", whose folder the copy makes.
    QDir().mkpath(device.file("\\Storage Card\\App\\TrovelPND"));
    window->slotExportLinesToVantelDevice();
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour(en) wurde erfolgreich exportiert." });
    EXPECT_TRUE(QFile::exists(device.file("\\Storage Card\\App\\TrovelPND\\Tracks\\Runde.gpx")));

    // The Xplova's folder is made on the device; a tour there is replaced only on OK, and the
    // dialog's device family is given back.
    window->exportDialog()->setDeviceType(3);
    prompter.messages.clear();
    window->slotExportLinesToVantelCrossoverDevice();
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour(en) wurde erfolgreich exportiert." });
    const QString crossover = device.file("\\Storage Card\\GPXTracks\\Runde.gpx");
    EXPECT_TRUE(QFile::exists(crossover));
    prompter.messages.clear();
    window->slotExportLinesToVantelCrossoverDevice();
    EXPECT_EQ(prompter.messages,
        (QStringList { "Tourexport auf Xplova: Die Tour besteht schon auf dem Gerät. Wollen "
                       "Sie sie überschreiben?",
            "Information: Die Tour(en) wurde erfolgreich exportiert." }));
    EXPECT_EQ(window->exportDialog()->deviceType(), 3);

    // Back from the device: the picked device file is fetched into a private folder and imported.
    manager->clear();
    prompter.messages.clear();
    QString picked = "\\Storage Card\\GPXTracks\\Runde.gpx";
    window->slotPDAGPXSelected(&picked, PDAWidget::RapiTransfer);
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour wurde erfolgreich importiert." });
    EXPECT_EQ(manager->topLevelObjects().size(), 1);
    EXPECT_TRUE(QFile::exists(crossover)) << "the device keeps its tour";
}

TEST_F(DeviceTourTest, TheTourPickerListsTheDeviceFolderAndImportsTheGpxFileDoubleClicked)
{
    // A drive: the tour folder is made below the brand's folder; only GPX files are handed on.
    DeviceDrives drives;
    drives.folder("f", "App/TrovelPND");
    select({ addLine("Runde", 3) });
    window->slotExportLinesToMandoDevice();
    drives.file("f", "App/TrovelPND/Tracks/notiz.txt");
    manager->clear();
    prompter.messages.clear();
    window->slot_Becker_Import();
    PDAWidget* picker = window->findChild<PDAWidget*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isModal());
    EXPECT_EQ(picker->windowTitle(), "Becker Tourimport");
    const QString tracks = drives.root("f") + "/App/TrovelPND/Tracks";
    ASSERT_EQ(pickerFiles(picker), (QStringList { tracks + "/Runde.gpx", tracks + "/notiz.txt" }));
    picker->slotItemDoubleClicked(pickerItem(picker, tracks + "/notiz.txt"));
    EXPECT_TRUE(prompter.messages.isEmpty());
    picker->slotItemDoubleClicked(pickerItem(picker, tracks + "/Runde.gpx"));
    EXPECT_EQ(prompter.messages, QStringList { "Information: Die Tour wurde erfolgreich importiert." });
    EXPECT_EQ(manager->topLevelObjects().size(), 1);
    delete picker;

    // No drive holds the folder: the picker opens on nothing.
    window->slotImportLineFromRemovableDrive();
    picker = window->findChild<PDAWidget*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(pickerFiles(picker).isEmpty());
    delete picker;

    // The Windows CE device: a warning while none answers, then its tour folder.
    prompter.messages.clear();
    window->slotImportLineFromVantelDevice();
    EXPECT_EQ(
        prompter.messages, QStringList { "Fehler: Es konnte keine Verbindung zum mobilen Gerät hergestellt werden." });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->findChild<PDAWidget*>());
    CeDevice device;
    QDir().mkpath(device.file("\\Storage Card\\TrovelPND\\Tracks"));
    std::ofstream(device.file("\\Storage Card\\TrovelPND\\Tracks\\Alb.gpx").toStdString()) << "x";
    window->slotImportLineFromVantelDevice();
    picker = window->findChild<PDAWidget*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(pickerFiles(picker), QStringList { "\\Storage Card\\TrovelPND\\Tracks\\Alb.gpx" });
    delete picker;
}

TEST_F(DeviceTourTest, TheExportHostServesTheDialogWithoutAViewOrProduct)
{
    // No 2D view in this process: no area and no texture tree; without a current product no
    // project file is written (the project file writer's own tests write them).
    Path* tour = addLine("Runde", 3);
    DeviceExportHost host;
    EXPECT_FALSE(host.visibleArea().getWidth() > 0);
    EXPECT_EQ(host.mapSource().textureTree, nullptr);
    TempFolder folder("export-host");
    const QString file = QString::fromStdString(folder.file("Tour.yqt"));
    EXPECT_FALSE(host.saveObjects(file, { tour }));
    EXPECT_FALSE(QFile::exists(file));

    // The dialog the object manager makes for itself takes its area from there: an empty section.
    WinMobileDeviceExportDialog* dialog = window->exportDialog();
    EXPECT_FALSE(window->slotKt2GoExportMapToPC());
    EXPECT_FALSE(dialog->exportSection().getWidth() > 0);
}

TEST_F(DeviceTourTest, EachMapExportEntryPassesItsDeviceAndTarget)
{
    const struct {
        bool (WinObject::*entry)();
        int device;
        int target;
    } cases[] = {
        { &WinObject::slotExportMapToPDA, 1, 2 },
        { &WinObject::slotKt2GoExportMapToPC, 1, 1 },
        { &WinObject::slotExportMapToVantelDevice, 2, 2 },
        { &WinObject::slotVantelExportMapToPC, 2, 1 },
        { &WinObject::slot_Becker_Map2PC, 2, 1 },
        { &WinObject::slot_Becker_Map2Mobile, 2, 3 },
        { &WinObject::slotRutegoExportMapToPC, 3, 1 },
        { &WinObject::slotMyGuideExportMapToPC, 4, 1 },
        { &WinObject::slotExportMapToVantelCrossoverDevice, 5, 2 },
        { &WinObject::slotVantelCrossoverExportMapToPC, 5, 1 },
        { &WinObject::slotExportMapToLowranceDevice, 6, 3 },
        { &WinObject::slotLowranceExportMapToPC, 6, 1 },
        { &WinObject::slotExportMapToMandoDevice, 8, 3 },
        { &WinObject::slotMandoExportMapToPC, 8, 1 },
        { &WinObject::slotExportMapToMyNavDevice, 9, 2 },
        { &WinObject::slotExportMapToMyNavDeviceUSB, 9, 3 },
        { &WinObject::slotExportMapToMyNavPC, 9, 1 },
        { &WinObject::slot_IBEX_Map2Mobile, 10, 3 },
        { &WinObject::slot_IBEX_Map2PC, 10, 1 },
    };
    WinMobileDeviceExportDialog* dialog = window->exportDialog();
    // Without a Windows CE device the device entries stop at the connection warning.
    dialog->setDeviceType(0);
    EXPECT_FALSE(window->slotExportMapToPDA());
    EXPECT_EQ(dialog->deviceType(), 0);
    EXPECT_EQ(
        prompter.messages, QStringList { "Fehler: Es konnte keine Verbindung zum mobilen Gerät hergestellt werden." });

    CeDevice device;
    int row = 0;
    for (const auto& c : cases) {
        dialog->setDeviceType(0);
        (window.get()->*c.entry)();
        EXPECT_EQ(dialog->deviceType(), c.device) << "row " << row;
        EXPECT_EQ(dialog->exportTarget(), c.target) << "row " << row;
        ++row;
    }
    window->exportMapToPhone(nullptr);
    EXPECT_EQ(dialog->deviceType(), 11);
    EXPECT_EQ(dialog->exportTarget(), 4);

    // A product without the Garmin map export starts none.
    dialog->setDeviceType(0);
    window->slotExportMapToGarminGPSDevice();
    EXPECT_EQ(dialog->deviceType(), 0);
}

TEST_F(DeviceTourTest, TheDeviceMenuShowsTheFamiliesOfTheProduct)
{
    // A full product without the Xplova and the Garmin map export.
    QStringList shown, hidden;
    for (QAction* action : window->menuMobileDevice->actions())
        (action->isVisible() ? shown : hidden) << action->menu()->objectName();
    EXPECT_EQ(shown, (QStringList { "menuKartello2Go", "menuVantelTrek", "menuRutego", "menuLowrance", "menuMando" }));
    EXPECT_EQ(hidden, (QStringList { "menuMyGuide", "menuVantelCrossover", "menuGarminGPS" }));
    auto* vantel = window->menuMobileDevice->findChild<QMenu*>("menuVantelTrek");
    QStringList texts;
    for (QAction* action : vantel->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts,
        (QStringList { "Kartenexport zum PC", "Kartenexport zum mobilen Gerät", "-", "Tour importieren",
            "Tour(en) exportieren" }));

    // The actions reach their entries; the Garmin one stays unconnected however often the product
    // is looked at again.
    DeviceDrives drives;
    select({ addLine("Runde") });
    window->findChild<QAction*>("actionExportRutegoTour")->trigger();
    EXPECT_EQ(prompter.messages,
        (QStringList { "Fehler: Das Exportverzeichnis ist ungültig.\n\n"
                       "Die Tour(en) konnte nicht exportiert werden." }));
    window->findChild<QAction*>("actionExportMandoMaptoPC")->trigger();
    EXPECT_EQ(window->exportDialog()->deviceType(), 8);
    window->exportDialog()->setDeviceType(0);
    window->slotSwitchProduct();
    window->slotSwitchProduct();
    window->findChild<QAction*>("actionExportMaptoGarminGPSDevice")->trigger();
    EXPECT_EQ(window->exportDialog()->deviceType(), 0);
}

// The device menus as products of each kind show them: the product's description keys are set as
// its XML would set them, and a window is made for each.
TEST_F(DeviceTourTest, TheDeviceMenusFollowTheEditionAndTheProductsDevices)
{
    const struct {
        const char* lite;
        const char* crossover;
        const char* navibe;
        const char* garmin;
        bool menuShown;
        QStringList shown;
    } cases[] = {
        { "True", "False", "False", "False", true, {} },
        { "True", "True", "False", "True", true, { "menuVantelCrossover" } },
        { "True", "False", "True", "False", false, {} },
        { "False", "True", "True", "True", true,
            { "menuKartello2Go", "menuVantelTrek", "menuRutego", "menuVantelCrossover", "menuLowrance", "menuGarminGPS",
                "menuMando" } },
    };
    VersionControl* product = VersionControl::instance();
    for (const auto& c : cases) {
        product->setValue("VENTORALITE", c.lite);
        product->setValue("VANTELCROSSOVER", c.crossover);
        product->setValue("NAVIBEGPS", c.navibe);
        product->setValue("GARMINGPSMAPEXPORT", c.garmin);
        WinObject made;
        QStringList shown;
        for (QAction* action : made.menuMobileDevice->actions())
            if (action->isVisible())
                shown << action->menu()->objectName();
        EXPECT_EQ(shown, c.shown) << c.lite << c.crossover << c.navibe << c.garmin;
        EXPECT_EQ(made.menuMobileDevice->menuAction()->isVisible(), c.menuShown) << c.lite << c.navibe;

        // A hidden family's actions start nothing; the lite Xplova's do.
        made.exportDialog()->setDeviceType(0);
        made.findChild<QAction*>("actionExportMandoMaptoPC")->trigger();
        made.findChild<QAction*>("actionExportVantelCrossoverMaptoPC")->trigger();
        const int expected = c.lite == QString("True") ? (c.crossover == QString("True") ? 5 : 0) : 5;
        EXPECT_EQ(made.exportDialog()->deviceType(), expected) << c.lite << c.crossover;
        // A product switch that keeps the Garmin export leaves one connection: one click, one export.
        made.slotSwitchProduct();
        made.slotSwitchProduct();
        made.exportDialog()->setDeviceType(0);
        made.findChild<QAction*>("actionExportMaptoGarminGPSDevice")->trigger();
        EXPECT_EQ(made.exportDialog()->deviceType(), c.shown.contains("menuGarminGPS") ? 7 : 0);
    }
    for (const char* key : { "VENTORALITE", "VANTELCROSSOVER", "NAVIBEGPS", "GARMINGPSMAPEXPORT" })
        product->setValue(key, "False");
}

// In the German program with its decimal comma, never a group separator.
TEST(RapiHelperTest, SizesReadAsTheDeviceListsShowThem)
{
    const struct {
        int bytes;
        const char* text;
        const char* german;
    } cases[] = { { 0, "0 B", "0 B" }, { 1023, " 1023 B", " 1023 B" }, { 1024, " 1.00 KB", " 1,00 KB" },
        { 32768, "32.00 KB", "32,00 KB" }, { 1048575 + 1048576 * 1022, "1023.00 MB", "1023,00 MB" },
        { 1048576, " 1.00 MB", " 1,00 MB" }, { 1073741824, " 1.00 GB", " 1,00 GB" }, { -1, " 4.00 GB", " 4,00 GB" } };
    const QLocale before;
    for (const bool german : { false, true }) {
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        for (const auto& c : cases)
            EXPECT_EQ(RapiHelper::formatSize(c.bytes), QString(german ? c.german : c.text)) << c.bytes;
    }
    QLocale::setDefault(before);
}

} // namespace
