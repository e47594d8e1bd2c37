// Map exports and tours onto devices as a user makes them: the object window's device menu, the
// export dialog filled in and "Exportieren" pressed, the boxes answered. The drives and the device
// fail on the way (a small card that fills, a drive pulled between two files, a Windows CE link cut
// part way), and the old files must be on the device byte for byte afterwards, with a box that
// says why.
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include "app/SpecialFolders.h"
#include "mobileexport/DeliveryJournal.h"
#include "mobileexport/DeliveryRecovery.h"
#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/MobileExportHost.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WorkFolders.h"
#include "mobileexport/tests/MapArchiveFixture.h"
#include "mobileexport/tests/RoadTestSupport.h"
#include "testsupport/ProgramProcess.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace device_map_delivery_test {

// The synthetic tile archive as the map, 10 m a pixel, over a section of a few tiles.
class ArchiveHost : public MobileExportHost {
public:
    BBox2D visibleArea() const override { return BBox2D(P2D(3510000, 5410000), P2D(3525000, 5420000)); }
    MapExportSource mapSource() const override { return source; }
    bool saveObjects(const QString&, const QList<KtGeoObject*>&) override { return false; }
    MapExportSource source;
};

// Answers the boxes as RoadPrompter does and fills in the export dialog as the user does: the name
// typed, the folder picked, a format chosen, "Exportieren" clicked.
class DeliveryPrompter : public RoadPrompter {
public:
    int execDialog(QDialog* dialog) override
    {
        auto* exportDialog = qobject_cast<WinMobileDeviceExportDialog*>(dialog);
        if (!exportDialog)
            return QDialog::Rejected;
        dialog->setResult(QDialog::Rejected);
        if (format >= 0)
            exportDialog->exportFormatComboBox->setCurrentIndex(format);
        if (!folder.isEmpty())
            exportDialog->directoryTreeWidget->setPathLabel(folder);
        exportDialog->filenameLineEdit->selectAll();
        QTest::keyClicks(exportDialog->filenameLineEdit, name);
        QTest::mouseClick(exportDialog->exportPushButton, Qt::LeftButton);
        return dialog->result();
    }
    // The folder chosen to keep a map on the PC; empty: that dialog cancelled.
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return pcFolder; }
    QString name = "Demo";
    QString folder; // empty: the folder the dialog found
    int format = -1;
    QString pcFolder;
};

// The special folders read again once a case's application data folder is gone.
struct SpecialFoldersAgain {
    ~SpecialFoldersAgain() { initSpecialFolders(); }
};

const bool deliveryCeStandInChosen = ::setenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN, 1) == 0;

class DeviceMapDeliveryTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        ObjectWindowFixture::SetUp();
        ASSERT_TRUE(deliveryCeStandInChosen);
        ASSERT_TRUE(maparchive::writeMapArchive(archive));
        host.source.dataBasisName = QString::fromStdString(archive.path().string()) + "/";
        host.source.mapFile = "map.qtf";
        host.source.exportMetersPerPixel = 10;
        host.source.levelCount = 1;
        host.source.modelBox = BBox3D(P3D(3500000, 5400000, 0), P3D(3540000, 5440000, 0));
        window->setDeviceExportDialog(&dialog);
        dialog.setHost(&host);
        fixtureTexts = setPrompter(&user);
        env.set("TMPDIR", temp.path().c_str());
        // The list of deliveries under way lives in the application data.
        env.set("VENTORA_APPDATA_DIR", appData.path().c_str());
        initSpecialFolders();
        ::setenv("VENTORA_REMOVABLE_DRIVES", drives.file("f").c_str(), 1);
        QDir().mkpath(drive());
        // The companion programs: stand-ins that copy their input to their output.
        const QString programs = QString::fromStdString(tools.path().string());
        ASSERT_TRUE(writeRoadFile(programs + "/QVXCreatorCustomerApp", kCompilerStub, true));
        ASSERT_TRUE(writeRoadFile(programs + "/Boxwright", kCompilerStub, true));
        host.source.toolFolder = programs + "/";
    }
    void TearDown() override
    {
        DeviceDelivery::betweenFiles() = nullptr;
        DeviceDelivery::beforeRename() = nullptr;
        setPrompter(fixtureTexts);
        window->setDeviceExportDialog(nullptr);
        for (const char* name : { "VENTORA_REMOVABLE_DRIVES", "VENTORA_CE_STANDIN_ROOT", "VENTORA_CE_STANDIN_PROFILES",
                 "VENTORA_CE_STANDIN_CUT_AFTER_BYTES" })
            ::unsetenv(name);
        ObjectWindowFixture::TearDown();
    }
    // A device menu entry, chosen.
    void choose(const char* action)
    {
        QAction* entry = window->findChild<QAction*>(action);
        ASSERT_NE(entry, nullptr) << action;
        entry->trigger();
    }
    QString drive() const { return QString::fromStdString(drives.file("f")); }
    QString folderFiles(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ');
    }
    // What the work folders left in the temporary folder.
    QString leftInTemp() const
    {
        return QDir(temp.path().c_str()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ');
    }

    // DISABLED_KilledExportRun as a program of its own, exporting into `folder` by `road` and
    // killed before step `kill` of the delivery (with `stop`, stopped there until SIGCONT instead).
    // Its scratch folders go below `child`; its application data is this case's unless named.
    void startExportRun(QProcess& run, const TempFolder& child, int road, const QString& folder, int kill,
        bool stop = false, const QString& appDataOfTheRun = QString()) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VENTORA_TEST_TMP", QString::fromStdString(child.path().string()));
        environment.insert("TMPDIR", QString::fromStdString(child.path().string()));
        environment.insert("DELIVERY_KILL_TEMP", QString::fromStdString(temp.path().string()));
        environment.insert("DELIVERY_KILL_APPDATA",
            appDataOfTheRun.isEmpty() ? QString::fromStdString(appData.path().string()) : appDataOfTheRun);
        environment.insert("DELIVERY_KILL_DRIVE", drive());
        environment.insert("DELIVERY_KILL_FOLDER", folder);
        environment.insert("DELIVERY_KILL_ROAD", QString::number(road));
        environment.insert("DELIVERY_KILL_AT", QString::number(kill));
        if (stop)
            environment.insert("DELIVERY_STOP", "1");
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(),
            { "--gtest_also_run_disabled_tests", "--gtest_filter=DeviceMapDeliveryTest.DISABLED_KilledExportRun" });
    }

    // The Windows CE device played by the stand-in below `device`, its card holding "Karten/Demo.k2g"
    // with the bytes; the card's folder, empty when it could not be made.
    QString cardWithMap(const TempFolder& device, const QByteArray& map) const
    {
        ::setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
        ::setenv("VENTORA_CE_STANDIN_PROFILES", "SD=Storage Card", 1);
        const QString maps = QString::fromStdString(device.file("Storage Card/Karten"));
        return QDir().mkpath(maps) && writeRoadFile(maps + "/Demo.k2g", map) ? maps : QString();
    }

    // The stand-in device below `device` with the tour "Runde" on it ("old tour"); its tour folder,
    // empty when it could not be made.
    QString tracksWithOldTour(const TempFolder& device) const
    {
        ::setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
        const QString tracks = QString::fromStdString(device.file("Storage Card/TrovelPND/Tracks"));
        return QDir().mkpath(tracks) && writeRoadFile(tracks + "/Runde.gpx", "old tour") ? tracks : QString();
    }

    // The names of the deliveries still noted as under way.
    QStringList pendingDeliveries() const
    {
        return QDir(QString::fromStdString(appData.file("Kartello/Lieferungen"))).entryList(QDir::Files);
    }

    TempFolder archive { "deliverymap" };
    TempFolder temp { "deliverytemp" };
    TempFolder appData { "deliveryappdata" };
    TempFolder tools { "deliverytools" };
    SpecialFoldersAgain foldersAgain;
    // TMPDIR and the application data as they were before the case (unset again when they were unset).
    ScopedEnv env;
    TempFolder drives { "deliverydrives" };
    TempFolder pc { "deliverypc" };
    ArchiveHost host;
    DeliveryPrompter user;
    Prompter* fixtureTexts = nullptr;
    WinMobileDeviceExportDialog dialog { nullptr, Qt::WindowFlags() };
};

// "Lowrance" > "Kartenexport zum mobilen Gerät" onto a 420 KiB drive whose 300,000-byte map leaves
// too little room for the new one beside it: "Ja" to replace, then No to removing the old map first
// keeps it byte for byte and says what is needed and free; Yes puts the new map in its place; a map
// that does not fit at all is refused before anything is written.
TEST_F(DeviceMapDeliveryTest, AMapExportOntoAFullDriveKeepsTheOldMapAndSaysWhy)
{
    // The new map, once to a PC folder ("Lowrance" > "Kartenexport zum PC").
    user.folder = QString::fromStdString(pc.path().string());
    choose("actionExportLowranceMaptoPC");
    ASSERT_EQ(user.texts, QStringList { "Information: Der Kartenexport war erfolgreich." });
    const QByteArray fresh = readRoadFile(user.folder + "/Demo.k2g");
    ASSERT_GT(fresh.size(), 0);

    SmallDisk disk(drive().toStdString(), 420 * 1024);
    if (!disk.active())
        GTEST_SKIP() << SmallDisk::reason();
    const QString maps = drive() + "/App/TrovelPND/Maps";
    ASSERT_TRUE(QDir().mkpath(maps));
    const QByteArray oldMap(300000, 'o');
    ASSERT_TRUE(writeRoadFile(maps + "/Demo.k2g", oldMap));
    // Something else on the drive leaves half the new map's room free.
    const qint64 free = QStorageInfo(drive()).bytesAvailable();
    ASSERT_GT(free, fresh.size());
    ASSERT_TRUE(writeRoadFile(drive() + "/other.bin", QByteArray(int(free - fresh.size() / 2), 'x')));

    const struct {
        QMessageBox::StandardButton removeOldFirst;
        bool delivered;
    } answers[] = { { QMessageBox::No, false }, { QMessageBox::Yes, true } };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.delivered);
        user.texts.clear();
        user.folder.clear();
        user.answers = { QMessageBox::Yes, a.removeOldFirst };
        choose("actionExportMaptoLowranceDevice");
        ASSERT_GE(user.texts.size(), 3) << user.texts.join('\n').toStdString();
        EXPECT_TRUE(user.texts[0].startsWith("Achtung: Eine Datei mit diesem Dateinamen existiert bereits."));
        EXPECT_TRUE(user.texts[1].startsWith(QString::fromUtf8(
            "Zu wenig Speicherplatz: Auf dem Gerät ist nicht genug Platz für die neue Rasterkarte neben der alten "
            "(nötig: ")))
            << user.texts[1].toStdString();
        if (a.delivered) {
            EXPECT_EQ(user.texts.last(), "Information: Der Kartenexport war erfolgreich.");
            EXPECT_EQ(readRoadFile(maps + "/Demo.k2g").size(), fresh.size());
        } else {
            ASSERT_EQ(user.texts.size(), 4) << user.texts.join('\n').toStdString();
            EXPECT_TRUE(user.texts[2].startsWith(QString::fromUtf8(
                "Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Auf dem Gerät ist "
                "nicht genug Platz für die neue Rasterkarte neben der alten (nötig: ")))
                << user.texts[2].toStdString();
            EXPECT_TRUE(user.texts[2].endsWith(QString::fromUtf8("Die alte Rasterkarte bleibt auf dem Gerät.")));
            EXPECT_EQ(user.texts[3], "Fehler: Der Kartenexport war nicht erfolgreich.");
            EXPECT_EQ(readRoadFile(maps + "/Demo.k2g"), oldMap);
        }
        EXPECT_EQ(folderFiles(maps), "Demo.k2g");
        EXPECT_EQ(leftInTemp(), "");
    }

    // No old map, and no room for the new one: nothing is written.
    ASSERT_TRUE(QFile::remove(maps + "/Demo.k2g"));
    ASSERT_TRUE(writeRoadFile(drive() + "/other.bin", QByteArray(int(free + oldMap.size() - fresh.size() / 2), 'x')));
    user.texts.clear();
    choose("actionExportMaptoLowranceDevice");
    ASSERT_EQ(user.texts.size(), 2) << user.texts.join('\n').toStdString();
    EXPECT_TRUE(user.texts[0].startsWith(QString::fromUtf8(
        "Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Auf dem Gerät ist nicht "
        "genug Platz für den Kartenausschnitt (nötig: ")))
        << user.texts[0].toStdString();
    EXPECT_EQ(user.texts[1], "Fehler: Der Kartenexport war nicht erfolgreich.");
    EXPECT_EQ(folderFiles(maps), "");
}

// "Kartello2Go" > "Kartenexport zum PC" in the format 1.x (the map and its directory file) into a
// folder of a drive that is pulled after the first file is written: the box says the folder is
// gone, and the drive holds its old pair as it was.
TEST_F(DeviceMapDeliveryTest, ADrivePulledBetweenTheFilesOfAMapKeepsTheOldPair)
{
    const QString folder = drive() + "/Karten";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeRoadFile(folder + "/Demo.k2g", "old map"));
    ASSERT_TRUE(writeRoadFile(folder + "/Demo.k2g.blobDir", "old directory"));
    DeviceDelivery::betweenFiles() = [&](int written) {
        if (written == 1)
            QDir().rename(drive(), drive() + "-pulled");
    };
    user.folder = folder;
    user.format = 0;
    choose("actionExportMapToPC");
    ASSERT_EQ(user.texts.size(), 3) << user.texts.join('\n').toStdString();
    EXPECT_TRUE(user.texts[0].startsWith("Achtung: Eine Datei mit diesem Dateinamen existiert bereits."));
    EXPECT_EQ(user.texts[1],
        QString::fromUtf8("Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Das "
                          "Zielverzeichnis \"%1\" ist nicht mehr vorhanden: Das Gerät oder Laufwerk wurde "
                          "entfernt. Die alte Rasterkarte bleibt auf dem Gerät.")
            .arg(folder));
    EXPECT_EQ(user.texts[2], "Fehler: Der Kartenexport war nicht erfolgreich.");
    EXPECT_EQ(readRoadFile(drive() + "-pulled/Karten/Demo.k2g"), QByteArray("old map"));
    EXPECT_EQ(readRoadFile(drive() + "-pulled/Karten/Demo.k2g.blobDir"), QByteArray("old directory"));
    EXPECT_EQ(leftInTemp(), "");
}

// "Kartello2Go" > "Kartenexport zum mobilen Gerät" while the Windows CE link breaks part way through
// the map: the retry question says the connection broke, the device keeps its old map; once the
// link holds, the next export replaces it and leaves nothing of the cut copy.
TEST_F(DeviceMapDeliveryTest, ACutLinkToTheWindowsCeDeviceKeepsItsOldMap)
{
    TempFolder device("deliveryce");
    const QByteArray oldMap(5000, 'o');
    const QString maps = cardWithMap(device, oldMap);
    ASSERT_FALSE(maps.isEmpty());
    ::setenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES", "1000", 1);
    user.folder = "\\Storage Card\\Karten";
    // Replace it (asked once, before the map is made), then not again, and do not keep it on the PC.
    user.answers = { QMessageBox::Yes, QMessageBox::No, QMessageBox::No };
    choose("actionExportMapToMobileDevice");
    ASSERT_EQ(user.texts.size(), 4) << user.texts.join('\n').toStdString();
    EXPECT_EQ(user.texts[0], QString::fromUtf8("Achtung: Vorhandene Datei überschreiben?"));
    EXPECT_EQ(user.texts[1],
        QString::fromUtf8("Fehler beim Kopieren: Das Kopieren des Kartenausschnitts ist fehlgeschlagen. Die "
                          "Verbindung zum mobilen Gerät ist abgebrochen. Die alte Rasterkarte bleibt auf dem "
                          "Gerät. Wollen Sie es nochmal versuchen?"));
    EXPECT_EQ(user.texts[3], "Fehler: Der Kartenexport war nicht erfolgreich.");
    EXPECT_EQ(readRoadFile(maps + "/Demo.k2g"), oldMap);

    ::unsetenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES");
    user.texts.clear();
    choose("actionExportMapToMobileDevice");
    EXPECT_EQ(user.texts.last(), "Information: Der Kartenexport war erfolgreich.")
        << user.texts.join('\n').toStdString();
    EXPECT_NE(readRoadFile(maps + "/Demo.k2g"), oldMap);
    EXPECT_EQ(folderFiles(maps), "Demo.k2g");
    EXPECT_EQ(leftInTemp(), "");
}

// A copy onto the Windows CE device that fails, not tried again ("Nein"), then the offer to keep
// the map on the PC: refused, or taken with the folder dialog cancelled, the export is told as
// failed; taken with a folder, the map is saved there and said so. The device keeps its old map.
TEST_F(DeviceMapDeliveryTest, AFailedDeviceCopyIsToldAsFailedUnlessTheMapIsKeptOnThePc)
{
    TempFolder device("deliveryce");
    const QByteArray oldMap(5000, 'o');
    const QString maps = cardWithMap(device, oldMap);
    ASSERT_FALSE(maps.isEmpty());
    const QString pcFolder = QString::fromStdString(pc.path().string());
    const struct {
        const char* what;
        QMessageBox::StandardButton keep;
        QString folder;
        QStringList last;
    } cases[] = {
        { "not kept", QMessageBox::No, QString(), { "Fehler: Der Kartenexport war nicht erfolgreich." } },
        { "the folder dialog cancelled", QMessageBox::Yes, QString(),
            { "Fehler: Der Kartenexport war nicht erfolgreich." } },
        { "kept on the PC", QMessageBox::Yes, pcFolder,
            { "Sicherung erfolgreich: Der Kartenausschnitt wurde erfolgreich gespeichert.",
                "Information: Der Kartenexport war erfolgreich." } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES", "1000", 1);
        user.texts.clear();
        user.folder = "\\Storage Card\\Karten";
        user.pcFolder = c.folder;
        user.answers = { QMessageBox::Yes, QMessageBox::No, c.keep };
        choose("actionExportMapToMobileDevice");
        ASSERT_EQ(user.texts.size(), 3 + c.last.size()) << user.texts.join('\n').toStdString();
        EXPECT_TRUE(user.texts[1].endsWith("Wollen Sie es nochmal versuchen?")) << user.texts[1].toStdString();
        EXPECT_EQ(user.texts[2],
            "Kartenauschnitt speichern: Wollen Sie den generierten Kartenausschnitt auf dem PC speichern?");
        EXPECT_EQ(user.texts.mid(3), c.last);
        EXPECT_EQ(readRoadFile(maps + "/Demo.k2g"), oldMap);
        EXPECT_EQ(QFileInfo(pcFolder + "/Demo.k2g").size() > 2000, !c.folder.isEmpty());
    }
}

// "Vantel Trek" > "Tour(en) exportieren" while the link breaks in the tour: the old tour stays on
// the device whole, not half a new one under its name, and the box says the connection broke.
TEST_F(DeviceMapDeliveryTest, ACutLinkKeepsTheOldTourOnTheDevice)
{
    TempFolder device("deliveryce");
    const QString tracks = tracksWithOldTour(device);
    ASSERT_FALSE(tracks.isEmpty());
    select({ addLine("Runde", 200) });
    ::setenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES", "100", 1);
    choose("actionExportVantelTour");
    ASSERT_FALSE(user.texts.isEmpty());
    EXPECT_TRUE(user.texts.last().contains(
        QString::fromUtf8("Die Datei konnte nicht kopiert werden! Die Verbindung zum mobilen Gerät ist abgebrochen.")))
        << user.texts.join('\n').toStdString();
    EXPECT_TRUE(user.texts.last().endsWith("Die Tour(en) konnte nicht exportiert werden."));
    EXPECT_EQ(readRoadFile(tracks + "/Runde.gpx"), QByteArray("old tour"));
}

// The roads of the killed runs: the three files of a QVX map onto a device's drive (the map, its
// boxes and ranges) and "Kartello2Go" 1.x saved on the PC (the map and its directory).
enum class KilledRoad { QvxSet, Kt2GoOnThePc };

// One export as a program of its own, killed (kill -9) before the step of the delivery that
// DELIVERY_KILL_AT names, into the folders that the calling case names. Run only by that case.
TEST_F(DeviceMapDeliveryTest, DISABLED_KilledExportRun)
{
    env.set("TMPDIR", qgetenv("DELIVERY_KILL_TEMP").constData());
    env.set("VENTORA_APPDATA_DIR", qgetenv("DELIVERY_KILL_APPDATA").constData());
    initSpecialFolders();
    ::setenv("VENTORA_REMOVABLE_DRIVES", qgetenv("DELIVERY_KILL_DRIVE").constData(), 1);
    const int kill = qEnvironmentVariableIntValue("DELIVERY_KILL_AT");
    const bool stop = qEnvironmentVariableIsSet("DELIVERY_STOP");
    DeviceDelivery::beforeRename() = [kill, stop](int step) {
        if (step == kill)
            ::kill(::getpid(), stop ? SIGSTOP : SIGKILL);
    };
    if (KilledRoad(qEnvironmentVariableIntValue("DELIVERY_KILL_ROAD")) == KilledRoad::QvxSet) {
        // The QVX road's delivery of what its programs made in its work folder (the road itself
        // renders with OpenGL).
        const QString work = QString::fromStdString(WorkFolders::make());
        const QString folder = qEnvironmentVariable("DELIVERY_KILL_FOLDER");
        LocalDeliveryTarget drive;
        DeviceDelivery delivery(drive);
        for (const char* name : { "Kartello.qvx", "Kartello.bbs", "Kartello.zls" }) {
            ASSERT_TRUE(writeRoadFile(work + name, QByteArray("new ") + name));
            delivery.add(work + name, folder + "/" + name);
        }
        delivery.deliver();
    } else {
        user.folder = qEnvironmentVariable("DELIVERY_KILL_FOLDER");
        user.format = 0;
        choose("actionExportMapToPC");
    }
    std::cerr << "Not killed: " << user.texts.join('\n').toStdString() << "\n";
    std::_Exit(0);
}

// The program killed (kill -9) at each rename of a map's files onto a drive, then started again.
// The killed run leaves the old map set aside and perhaps part of the new one; the start puts the
// old map back whole, or keeps the new one once it was whole, says so in one box, and leaves no
// file set aside, no temporary, no journal and no note of the delivery, nor the dead run's work
// folder. Killed before the first rename, the old map was never touched: no box.
TEST_F(DeviceMapDeliveryTest, AProgramKilledBetweenTheRenamesOfAMapFindsItWholeAtTheNextStart)
{
    const QString driveMaps = drive() + "/MapRegions";
    const QString pcMaps = QString::fromStdString(pc.path().string());
    const struct Road {
        const char* what;
        KilledRoad road;
        QString folder;
        std::map<QString, QByteArray> oldSet;
        QString mapFile;
        int renames; // set aside and put in place
    } roads[] = {
        { "a QVX map: the map, its boxes and ranges on the device's drive", KilledRoad::QvxSet, driveMaps,
            { { "Kartello.qvx", "old map" }, { "Kartello.bbs", "old boxes" }, { "Kartello.zls", "old ranges\n" } },
            "Kartello.qvx", 6 },
        { "Kartello2Go 1.x: the map and its directory saved on the PC", KilledRoad::Kt2GoOnThePc, pcMaps,
            { { "Demo.k2g", "old map" }, { "Demo.k2g.blobDir", "old directory" } }, "Demo.k2g", 4 },
    };
    for (const Road& road : roads) {
        for (int kill = 0; kill <= road.renames; ++kill) {
            SCOPED_TRACE(std::string(road.what) + ", killed at step " + std::to_string(kill));
            QDir(road.folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(road.folder));
            for (const auto& file : road.oldSet)
                ASSERT_TRUE(writeRoadFile(road.folder + "/" + file.first, file.second));
            TempFolder child("deliverykilled");
            QProcess run;
            startExportRun(run, child, int(road.road), road.folder, kill);
            ASSERT_TRUE(run.waitForFinished(120000));
            ASSERT_EQ(run.exitStatus(), QProcess::CrashExit) << "the export ran to its end";
            // What the killed run left: its work folder and, as it had begun, its note.
            EXPECT_NE(leftInTemp(), "");
            EXPECT_EQ(pendingDeliveries().size(), 2) << pendingDeliveries().join(' ').toStdString();

            user.texts.clear();
            DeliveryRecovery::atStart();
            const bool whole = kill == road.renames;
            const QString map = QDir::toNativeSeparators(road.folder + "/" + road.mapFile);
            if (kill == 0)
                EXPECT_EQ(user.texts, QStringList());
            else
                EXPECT_EQ(user.texts,
                    QStringList {
                        QString::fromUtf8("Kartenexport: Ein Kartenexport nach \"%1\" wurde unterbrochen. %2")
                            .arg(map,
                                whole ? QString::fromUtf8("Die neue Karte war schon vollständig übertragen und bleibt.")
                                      : QString::fromUtf8("Die alte Karte ist wiederhergestellt.")) });
            QStringList names;
            for (const auto& file : road.oldSet) {
                names << file.first;
                const QByteArray now = readRoadFile(road.folder + "/" + file.first);
                if (whole)
                    EXPECT_NE(now, file.second) << file.first.toStdString();
                else
                    EXPECT_EQ(now, file.second) << file.first.toStdString();
            }
            names.sort();
            EXPECT_EQ(folderFiles(road.folder), names.join(' '));
            EXPECT_EQ(leftInTemp(), "");
            EXPECT_EQ(pendingDeliveries(), QStringList());
            // A second start finds nothing more to do.
            user.texts.clear();
            DeliveryRecovery::atStart();
            EXPECT_EQ(user.texts, QStringList());
        }
    }
}

// A start while a second instance of the program exports: the work folder of the running one
// stays; once that one ends without removing it (killed), the next start removes it.
TEST_F(DeviceMapDeliveryTest, AStartLeavesTheWorkFolderOfAProgramStillRunning)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(toChild[1]);
        const std::string folder = WorkFolders::make();
        const char answer = folder.empty() ? '-' : '+';
        (void)!::write(fromChild[1], &answer, 1);
        char wait = 0;
        (void)!::read(toChild[0], &wait, 1);
        std::_Exit(0);
    }
    ::close(toChild[0]);
    char answer = 0;
    ASSERT_EQ(::read(fromChild[0], &answer, 1), 1);
    ASSERT_EQ(answer, '+');
    const QString running = leftInTemp();
    ASSERT_TRUE(running.startsWith("Kartello-")) << running.toStdString();
    DeliveryRecovery::atStart();
    EXPECT_EQ(leftInTemp(), running);
    ::close(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    DeliveryRecovery::atStart();
    EXPECT_EQ(leftInTemp(), "");
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join('\n').toStdString();
}

// A drive whose program is killed before its n-th change of a name (a rename or a removal).
class KilledAtChange : public LocalDeliveryTarget {
public:
    explicit KilledAtChange(int n)
        : at(n)
    {
    }
    bool rename(const QString& from, const QString& to) override
    {
        change();
        return LocalDeliveryTarget::rename(from, to);
    }
    bool remove(const QString& path) override
    {
        change();
        return LocalDeliveryTarget::remove(path);
    }

private:
    void change()
    {
        if (done++ == at)
            ::kill(::getpid(), SIGKILL);
    }
    const int at;
    int done = 0;
};

// The files of a folder by name, and the folder made to hold just those again.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = readRoadFile(folder + "/" + name);
    return files;
}

bool putFiles(const QString& folder, const std::map<QString, QByteArray>& files)
{
    QDir(folder).removeRecursively();
    bool ok = QDir().mkpath(folder);
    for (const auto& file : files)
        ok = writeRoadFile(folder + "/" + file.first, file.second) && ok;
    return ok;
}

// A start that puts right what a delivery killed at one step left, run in a child killed before its
// own n-th change of a name; true when it was killed.
bool startKilledAtChange(const QString& folder, int change)
{
    const pid_t start = ::fork();
    if (start == 0) {
        KilledAtChange drive(change);
        DeliveryRecovery::recoverFolder(drive, folder);
        std::_Exit(0);
    }
    int status = 0;
    return start > 0 && ::waitpid(start, &status, 0) == start && WIFSIGNALED(status);
}

// The start itself killed at each of its steps while it puts right a QVX map's delivery that was
// killed at each of its own, then a start: the old set whole (the new one where it was placed
// whole), never the other set's box, nothing else left. Old and new files have the same sizes, so
// that only the journal tells the sets apart.
TEST_F(DeviceMapDeliveryTest, AStartKilledWhileItPutsAMapRightIsFinishedByTheNextStart)
{
    const QString folder = drive() + "/MapRegions";
    const QString list = QString::fromStdString(appData.file("Kartello/Lieferungen"));
    const QStringList names { "Kartello.bbs", "Kartello.qvx", "Kartello.zls" };
    const QString head = QString::fromUtf8("Kartenexport: Ein Kartenexport nach \"%1\" wurde unterbrochen. ")
                             .arg(QDir::toNativeSeparators(folder + "/Kartello.qvx"));
    for (int kill = 1; kill <= 6; ++kill) {
        std::map<QString, QByteArray> oldSet;
        for (const QString& name : names)
            oldSet[name] = "old " + name.toUtf8();
        ASSERT_TRUE(putFiles(folder, oldSet));
        TempFolder child("deliverykilled");
        QProcess run;
        startExportRun(run, child, int(KilledRoad::QvxSet), folder, kill);
        ASSERT_TRUE(run.waitForFinished(120000));
        ASSERT_EQ(run.exitStatus(), QProcess::CrashExit) << "the export ran to its end";
        const std::map<QString, QByteArray> killedFolder = filesOf(folder), killedList = filesOf(list);
        const bool whole = kill == 6;
        for (int change = 0;; ++change) {
            SCOPED_TRACE("delivery killed at step " + std::to_string(kill) + ", the start at its change "
                + std::to_string(change));
            ASSERT_TRUE(putFiles(folder, killedFolder));
            ASSERT_TRUE(putFiles(list, killedList));
            const bool killed = startKilledAtChange(folder, change);
            user.texts.clear();
            DeliveryRecovery::atStart();
            ASSERT_LE(user.texts.size(), 1) << user.texts.join('\n').toStdString();
            if (!user.texts.isEmpty()) {
                EXPECT_EQ(user.texts[0],
                    head
                        + (whole ? QString::fromUtf8("Die neue Karte war schon vollständig übertragen und bleibt.")
                                 : QString::fromUtf8("Die alte Karte ist wiederhergestellt.")));
            }
            for (const QString& name : names)
                EXPECT_EQ(readRoadFile(folder + "/" + name), (whole ? "new " : "old ") + name.toUtf8())
                    << name.toStdString();
            EXPECT_EQ(folderFiles(folder), names.join(' '));
            EXPECT_EQ(pendingDeliveries(), QStringList());
            if (!killed)
                break;
            ASSERT_LT(change, 20) << "the start never ran to its end";
        }
    }
}

// A start where an old companion cannot go back (a folder took its name): the old map file waits
// aside with it, never beside the companions of another set, and the box says where it lies; once
// the name is free the next start puts the old set back whole.
TEST_F(DeviceMapDeliveryTest, AnOldMapWhoseCompanionCannotGoBackWaitsAsideForTheNextStart)
{
    const QString folder = drive() + "/MapRegions";
    std::map<QString, QByteArray> oldSet;
    for (const char* name : { "Kartello.bbs", "Kartello.qvx", "Kartello.zls" })
        oldSet[name] = QByteArray("old ") + name;
    ASSERT_TRUE(putFiles(folder, oldSet));
    TempFolder child("deliverykilled");
    QProcess run;
    // Killed with the map and its boxes aside.
    startExportRun(run, child, int(KilledRoad::QvxSet), folder, 2);
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QDir().mkpath(folder + "/Kartello.bbs/taken"));

    DeliveryRecovery::atStart();
    ASSERT_EQ(user.texts.size(), 1) << user.texts.join('\n').toStdString();
    const QString head = QString::fromUtf8("Kartenexport: Ein Kartenexport nach \"%1\" wurde unterbrochen. ")
                             .arg(QDir::toNativeSeparators(folder + "/Kartello.qvx"));
    EXPECT_TRUE(user.texts[0].startsWith(head + QString::fromUtf8("Die alte Karte konnte nicht zurückgelegt werden.")))
        << user.texts[0].toStdString();
    EXPECT_TRUE(user.texts[0].contains(
        QString::fromUtf8("Sie liegt unter \"%1_old.").arg(QDir::toNativeSeparators(folder + "/Kartello.qvx"))))
        << user.texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + "/Kartello.qvx"));

    ASSERT_TRUE(QDir(folder + "/Kartello.bbs").removeRecursively());
    user.texts.clear();
    DeliveryRecovery::atStart();
    EXPECT_EQ(user.texts, QStringList { head + QString::fromUtf8("Die alte Karte ist wiederhergestellt.") });
    EXPECT_EQ(filesOf(folder), oldSet);
    EXPECT_EQ(pendingDeliveries(), QStringList());
}

// A second instance of the program while the first one's delivery is under way (stopped before it
// puts the new map file in place): its start leaves that set, its journal and its note alone, and
// "Kartenexport zum PC" of the same map into that folder is refused in its box rather than writing
// over the first one's journal, also when the first could note nothing in its application data (a
// folder it may not write, another user's program). The first then ends its delivery whole.
TEST_F(DeviceMapDeliveryTest, ASecondInstanceLeavesADeliveryUnderWayAlone)
{
    const QString folder = QString::fromStdString(pc.path().string());
    TempFolder unwritable("deliverynoappdata");
    // A file where its application data folder should be.
    const QString noAppData = QString::fromStdString(unwritable.file("appdata"));
    ASSERT_TRUE(writeRoadFile(noAppData, "not a folder"));
    for (const bool noted : { true, false }) {
        SCOPED_TRACE(noted ? "noted in the application data" : "noted nowhere");
        ASSERT_TRUE(putFiles(folder, { { "Demo.k2g", "old map" }, { "Demo.k2g.blobDir", "old directory" } }));
        user.texts.clear();
        TempFolder child("deliverylive");
        QProcess run;
        startExportRun(run, child, int(KilledRoad::Kt2GoOnThePc), folder, 3, true, noted ? QString() : noAppData);
        for (int i = 0; i < 1200 && !programprocess::isStopped(run.processId()); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(programprocess::isStopped(run.processId())) << "the first instance never reached its delivery";
        const std::map<QString, QByteArray> underWay = filesOf(folder);
        ASSERT_TRUE(underWay.count("Demo.k2g_journal"));
        const QStringList notes = pendingDeliveries();
        ASSERT_EQ(notes.size(), noted ? 2 : 0);

        DeliveryRecovery::atStart();
        EXPECT_EQ(user.texts, QStringList());
        user.folder = folder;
        user.format = 0;
        choose("actionExportMapToPC");
        ASSERT_GE(user.texts.size(), 2) << user.texts.join('\n').toStdString();
        EXPECT_EQ(user.texts[user.texts.size() - 2],
            QString::fromUtf8("Sicherung fehlgeschlagen: Der Kartenausschnitt konnte nicht gespeichert werden. Ein "
                              "früherer Kartenexport nach \"%1\" ist noch nicht abgeschlossen.")
                .arg(QDir::toNativeSeparators(folder + "/Demo.k2g")));
        EXPECT_EQ(user.texts.last(), "Fehler: Der Kartenexport war nicht erfolgreich.");
        EXPECT_EQ(filesOf(folder), underWay);
        EXPECT_EQ(pendingDeliveries(), notes);

        ::kill(pid_t(run.processId()), SIGCONT);
        ASSERT_TRUE(run.waitForFinished(120000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(folderFiles(folder), "Demo.k2g Demo.k2g.blobDir");
        EXPECT_NE(readRoadFile(folder + "/Demo.k2g"), "old map");
        EXPECT_EQ(pendingDeliveries(), QStringList());
    }
}

// An older device library removes the old map only once the new set is written whole to
// temporaries beside it; a start killed at each step while it clears a delivery cut before that
// removal keeps the old map, and the next start says nothing.
TEST_F(DeviceMapDeliveryTest, AStartKilledWhileItClearsADeliveryThatRemovedNothingKeepsTheOldMap)
{
    const QString folder = drive() + "/Karten";
    DeliveryJournal journal;
    journal.id = "noprogram000";
    DeliveryJournal::File map;
    map.target = "Demo.k2g";
    map.size = 12;
    map.temporary = "Demo.k2g_temp.a1b2c3";
    map.old = DeliveryJournal::Old::Removed;
    journal.files.push_back(map);
    const std::map<QString, QByteArray> cut { { "Demo.k2g", QByteArray(5000, 'o') },
        { "Demo.k2g_temp.a1b2c3", "the new map." }, { "Demo.k2g_journal", journal.text() } };
    for (int change = 0;; ++change) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(putFiles(folder, cut));
        const bool killed = startKilledAtChange(folder, change);
        LocalDeliveryTarget drive;
        EXPECT_EQ(DeliveryRecovery::recoverFolder(drive, folder), QStringList());
        // A temporary that the kill left once the journal was gone is removed by the next copy there.
        EXPECT_EQ(readRoadFile(folder + "/Demo.k2g"), QByteArray(5000, 'o'));
        EXPECT_FALSE(QFileInfo::exists(folder + "/Demo.k2g_journal"));
        if (!killed)
            break;
        ASSERT_LT(change, 10);
    }
}

// "Vantel Trek" > "Tour(en) exportieren" over a tour on the Windows CE device, whose move refuses a
// name that is taken: the old tour goes only once the new one is whole on the device beside it,
// and the new one takes its name.
TEST_F(DeviceMapDeliveryTest, ATourReplacesItsOldFileOnADeviceWhoseMoveReplacesNothing)
{
    TempFolder device("deliveryce");
    const QString tracks = tracksWithOldTour(device);
    ASSERT_FALSE(tracks.isEmpty());
    select({ addLine("Runde", 200) });
    choose("actionExportVantelTour");
    EXPECT_FALSE(user.texts.join('\n').contains("nicht")) << user.texts.join('\n').toStdString();
    const QByteArray tour = readRoadFile(tracks + "/Runde.gpx");
    EXPECT_TRUE(tour.startsWith("<?xml")) << tour.left(60).toStdString();
    EXPECT_EQ(folderFiles(tracks), "Runde.gpx");
}

// An older device library, without the move: the stand-in built without it. The library is loaded
// once a process, so this suite runs in one of its own.
class OlderCeLibraryDeliveryTest : public DeviceMapDeliveryTest {
protected:
    void SetUp() override
    {
        ::setenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN_NO_MOVE, 1);
        DeviceMapDeliveryTest::SetUp();
    }
};

// "Kartello2Go" > "Kartenexport zum mobilen Gerät" onto a device whose library cannot move files:
// the new map is written whole beside the old one first, so a link cut then keeps the old map and
// says so; cut after the old map went for the new one to take its name, the box says the old map
// was removed, and the next export clears what was left and puts the new map there.
TEST_F(OlderCeLibraryDeliveryTest, ADeviceWithoutAMoveKeepsItsOldMapOrSaysItWasRemoved)
{
    if (RapiHelper::canMoveFiles())
        GTEST_SKIP() << "the device library with the move was loaded before: this suite runs in a process of its own";
    user.folder = QString::fromStdString(pc.path().string());
    choose("actionExportMapToPC");
    const qint64 fresh = readRoadFile(user.folder + "/Demo.k2g").size();
    ASSERT_GT(fresh, 2000);

    TempFolder device("deliveryce");
    ::setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
    const QString maps = QString::fromStdString(device.file("Storage Card/Karten"));
    ASSERT_TRUE(QDir().mkpath(maps));
    const QByteArray oldMap(5000, 'o');
    const struct {
        qint64 cut; // bytes the link carries
        const char* told;
        bool oldKept;
    } cases[] = {
        { 1000, "Die alte Rasterkarte bleibt auf dem Gerät.", true },
        { fresh + 1500, "Die alte Rasterkarte wurde vor der Übertragung entfernt.", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        ASSERT_TRUE(writeRoadFile(maps + "/Demo.k2g", oldMap));
        ::setenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES", std::to_string(c.cut).c_str(), 1);
        user.texts.clear();
        user.folder = "\\Storage Card\\Karten";
        // Replace it, then not again, and do not keep it on the PC.
        user.answers = { QMessageBox::Yes, QMessageBox::No, QMessageBox::No };
        choose("actionExportMapToMobileDevice");
        ASSERT_EQ(user.texts.size(), 4) << user.texts.join('\n').toStdString();
        EXPECT_EQ(user.texts[3], "Fehler: Der Kartenexport war nicht erfolgreich.");
        EXPECT_EQ(user.texts[1],
            QString::fromUtf8("Fehler beim Kopieren: Das Kopieren des Kartenausschnitts ist fehlgeschlagen. Die "
                              "Verbindung zum mobilen Gerät ist abgebrochen. %1 Wollen Sie es nochmal versuchen?")
                .arg(QString::fromUtf8(c.told)));
        if (c.oldKept)
            EXPECT_EQ(readRoadFile(maps + "/Demo.k2g"), oldMap);
        else
            EXPECT_FALSE(QFileInfo(maps + "/Demo.k2g").size() == fresh);
        ::unsetenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES");
        // The next export, with the link holding: the new map in place, nothing else left.
        user.texts.clear();
        user.answers = { QMessageBox::Yes };
        choose("actionExportMapToMobileDevice");
        EXPECT_EQ(user.texts.last(), "Information: Der Kartenexport war erfolgreich.")
            << user.texts.join('\n').toStdString();
        EXPECT_EQ(QFileInfo(maps + "/Demo.k2g").size(), fresh);
        EXPECT_EQ(folderFiles(maps), "Demo.k2g");
    }
}

} // namespace device_map_delivery_test
