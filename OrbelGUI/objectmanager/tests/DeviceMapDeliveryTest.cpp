// Map exports and tours onto devices as a user makes them: the object window's device menu, the
// export dialog filled in and "Exportieren" pressed, the boxes answered. The drives and the device
// fail on the way (a small card that fills, a drive pulled between two files, a Windows CE link cut
// part way), and the old files must be on the device byte for byte afterwards, with a box that
// says why.
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"

#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/MobileExportHost.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/tests/MapArchiveFixture.h"
#include "mobileexport/tests/RoadTestSupport.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>

#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>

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
    QString name = "Demo";
    QString folder; // empty: the folder the dialog found
    int format = -1;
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
        ::setenv("VENTORA_REMOVABLE_DRIVES", drives.file("f").c_str(), 1);
        QDir().mkpath(drive());
    }
    void TearDown() override
    {
        DeviceDelivery::betweenFiles() = nullptr;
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

    TempFolder archive { "deliverymap" };
    TempFolder temp { "deliverytemp" };
    // TMPDIR as it was before the case (unset again when it was unset).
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
    ::setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
    ::setenv("VENTORA_CE_STANDIN_PROFILES", "SD=Storage Card", 1);
    const QString maps = QString::fromStdString(device.file("Storage Card/Karten"));
    ASSERT_TRUE(QDir().mkpath(maps));
    const QByteArray oldMap(5000, 'o');
    ASSERT_TRUE(writeRoadFile(maps + "/Demo.k2g", oldMap));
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

// "Vantel Trek" > "Tour(en) exportieren" while the link breaks in the tour: the old tour stays on
// the device whole, not half a new one under its name, and the box says the connection broke.
TEST_F(DeviceMapDeliveryTest, ACutLinkKeepsTheOldTourOnTheDevice)
{
    TempFolder device("deliveryce");
    ::setenv("VENTORA_CE_STANDIN_ROOT", device.path().c_str(), 1);
    const QString tracks = QString::fromStdString(device.file("Storage Card/TrovelPND/Tracks"));
    ASSERT_TRUE(QDir().mkpath(tracks));
    ASSERT_TRUE(writeRoadFile(tracks + "/Runde.gpx", "old tour"));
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

} // namespace device_map_delivery_test
