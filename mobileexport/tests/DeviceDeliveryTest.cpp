// The one delivery of a road's result set: the old set stays whole until the new one is, the map
// file is the last new file in place, and every failure says why.
#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/tests/RoadTestSupport.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <iostream>
#include <map>

namespace device_delivery_test {

// The folder as the device would read it after each rename: which map file is there, and whether
// the companions beside it belong to it.
enum class MapState { Old, None, New, Mixed };

// A PC folder that fails its k-th placement and notes the folder's state after each rename.
class WatchedFolder : public LocalDeliveryTarget {
public:
    WatchedFolder(const QString& folder, std::map<QString, QByteArray> oldSet, std::map<QString, QByteArray> newSet)
        : folder(folder)
        , oldSet(std::move(oldSet))
        , newSet(std::move(newSet))
    {
    }
    bool placeTemporary(const QString& temporary) override
    {
        if (++placements == failAt) {
            failed(Failure::CannotWrite, "injected");
            return false;
        }
        const bool placed = LocalDeliveryTarget::placeTemporary(temporary);
        states.push_back(state());
        return placed;
    }
    bool rename(const QString& from, const QString& to) override
    {
        const bool renamed = LocalDeliveryTarget::rename(from, to);
        states.push_back(state());
        return renamed;
    }
    // What the folder holds under the set's names.
    MapState state() const
    {
        const QString map = folder + "/Kartello.qvx";
        if (!QFile::exists(map))
            return MapState::None;
        const std::map<QString, QByteArray>* set = readRoadFile(map) == oldSet.at("qvx") ? &oldSet : &newSet;
        for (const auto& file : *set)
            if (readRoadFile(folder + "/Kartello." + file.first) != file.second)
                return MapState::Mixed;
        return set == &oldSet ? MapState::Old : MapState::New;
    }
    QString folder;
    std::map<QString, QByteArray> oldSet, newSet;
    int placements = 0;
    int failAt = 0;
    std::vector<MapState> states;
};

class DeviceDeliveryTest : public testing::Test {
protected:
    QString work(const QString& name) const { return QString::fromStdString(workFolder.file(name.toStdString())); }
    QString card(const QString& name) const { return QString::fromStdString(cardFolder.file(name.toStdString())); }
    QStringList cardFiles() const
    {
        return QDir(QString::fromStdString(cardFolder.path().string())).entryList(QDir::Files | QDir::Hidden);
    }

    TempFolder workFolder { "deliverywork" };
    TempFolder cardFolder { "deliverycard" };
    RoadPrompter prompter;
};

// A failure at each rename puts the old map back whole; between the renames the folder never holds
// a map file beside another map's companions.
TEST_F(DeviceDeliveryTest, TheMapFileGoesLastAndAnyFailedRenameBringsBackTheOldMap)
{
    const std::map<QString, QByteArray> oldSet { { "qvx", "old map" }, { "bbs", "old boxes" }, { "zls", "0-1408\n" } };
    const std::map<QString, QByteArray> newSet { { "qvx", "new map, longer" }, { "bbs", "new boxes" },
        { "zls", "0-1408\n" } };
    for (int failAt = 0; failAt <= 3; ++failAt) {
        SCOPED_TRACE(failAt);
        for (const auto& file : oldSet)
            ASSERT_TRUE(writeRoadFile(card("Kartello." + file.first), file.second));
        for (const auto& file : newSet)
            ASSERT_TRUE(writeRoadFile(work("Kartello." + file.first), file.second));
        WatchedFolder folder(QString::fromStdString(cardFolder.path().string()), oldSet, newSet);
        folder.failAt = failAt;
        DeviceDelivery delivery(folder);
        for (const char* suffix : { "qvx", "bbs", "zls" })
            delivery.add(work(QString("Kartello.") + suffix), card(QString("Kartello.") + suffix));
        EXPECT_EQ(delivery.deliver(), failAt == 0);
        for (MapState state : folder.states)
            EXPECT_NE(state, MapState::Mixed);
        EXPECT_EQ(folder.state(), failAt == 0 ? MapState::New : MapState::Old);
        // Nothing but the set is left: no temporary, no old file set aside.
        EXPECT_EQ(cardFiles(), (QStringList { "Kartello.bbs", "Kartello.qvx", "Kartello.zls" }));
    }
}

// A drive pulled, or swapped for a write-protected card, between two files of a set: the box's
// words say which, and the old set is on the drive as it was.
TEST_F(DeviceDeliveryTest, ADriveThatFailsBetweenFilesKeepsTheOldSetAndSaysWhy)
{
    const QString drive = QString::fromStdString(cardFolder.file("drive"));
    std::unique_ptr<SmallDisk> protectedCard;
    const struct Case {
        const char* what;
        std::function<bool()> fault; // done after the first file is written; false: cannot be done here
        const char* words; // the failure text
        QString kept; // where the old set is afterwards
    } cases[] = {
        { "the drive pulled (its folder gone)", [&] { return QDir().rename(drive, drive + "-pulled"); },
            "Das Zielverzeichnis \"%1\" ist nicht mehr vorhanden: Das Gerät oder Laufwerk wurde entfernt. Die alte "
            "Rasterkarte bleibt auf dem Gerät.",
            drive + "-pulled" },
        { "a write-protected card in its place",
            [&] {
                protectedCard = std::make_unique<SmallDisk>(drive.toStdString(), 64 * 1024);
                return protectedCard->makeReadOnly();
            },
            "In das Zielverzeichnis \"%1\" kann nicht geschrieben werden (Read-only file system). Die alte Rasterkarte "
            "bleibt auf dem Gerät.",
            drive },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(drive));
        ASSERT_TRUE(writeRoadFile(drive + "/raster.bin", "old index"));
        ASSERT_TRUE(writeRoadFile(drive + "/Img00000.mnr", "old archive"));
        ASSERT_TRUE(writeRoadFile(work("raster.bin"), QByteArray(100000, 'n')));
        ASSERT_TRUE(writeRoadFile(work("Img00000.mnr"), "new archive"));
        bool faulted = true;
        DeviceDelivery::betweenFiles() = [&](int written) {
            if (written == 1)
                faulted = c.fault();
        };
        LocalDeliveryTarget folder;
        DeviceDelivery delivery(folder);
        delivery.add(work("raster.bin"), drive + "/raster.bin");
        delivery.add(work("Img00000.mnr"), drive + "/Img00000.mnr");
        const bool delivered = delivery.deliver();
        DeviceDelivery::betweenFiles() = nullptr;
        protectedCard.reset();
        if (!faulted) {
            std::cout << "Not tried: " << c.what << ": " << SmallDisk::reason() << "\n";
            continue;
        }
        EXPECT_FALSE(delivered);
        EXPECT_EQ(delivery.failureText(), QString::fromUtf8(c.words).arg(drive));
        EXPECT_EQ(readRoadFile(c.kept + "/raster.bin"), QByteArray("old index"));
        EXPECT_EQ(readRoadFile(c.kept + "/Img00000.mnr"), QByteArray("old archive"));
        // Nothing new under the set's names (a temporary on the card that was swapped out stays
        // until the next write of the map there clears it).
        EXPECT_EQ(QDir(drive).entryList({ "raster.bin", "Img*" }, QDir::Files | QDir::Hidden),
            c.kept == drive ? (QStringList { "Img00000.mnr", "raster.bin" }) : QStringList());
        QDir(drive + "-pulled").removeRecursively();
    }
}

// A drive unmounted while its map is written: its mount point is an empty folder again, and what
// lands there is not what was written. Told as a drive that is gone, never as delivered, and
// nothing of the map is left in the empty folder.
TEST_F(DeviceDeliveryTest, ADriveUnmountedMidExportIsNotToldAsDelivered)
{
    const QString drive = QString::fromStdString(cardFolder.file("drive"));
    ASSERT_TRUE(QDir().mkpath(drive));
    auto disk = std::make_unique<SmallDisk>(drive.toStdString(), 1024 * 1024);
    if (!disk->active())
        GTEST_SKIP() << SmallDisk::reason();
    ASSERT_TRUE(writeRoadFile(drive + "/Kartello.qvx", "old map"));
    for (const char* name : { "Kartello.qvx", "Kartello.bbs", "Kartello.zls" })
        ASSERT_TRUE(writeRoadFile(work(name), QByteArray("new ") + name));
    DeviceDelivery::betweenFiles() = [&](int written) {
        if (written == 2)
            disk.reset();
    };
    LocalDeliveryTarget folder;
    DeviceDelivery delivery(folder);
    for (const char* name : { "Kartello.qvx", "Kartello.bbs", "Kartello.zls" })
        delivery.add(work(name), drive + "/" + name);
    EXPECT_FALSE(delivery.deliver());
    DeviceDelivery::betweenFiles() = nullptr;
    EXPECT_TRUE(delivery.failureText().startsWith(
        QString::fromUtf8("Das Zielverzeichnis \"%1\" ist nicht mehr vorhanden").arg(drive)))
        << delivery.failureText().toStdString();
    EXPECT_EQ(QDir(drive).entryList({ "Kartello.*" }, QDir::Files | QDir::Hidden), QStringList());
}

// A new map smaller than the old one leaves no old archive behind; one that is too big for the
// card even in the old one's place is refused before anything is written.
TEST_F(DeviceDeliveryTest, StaleFilesGoWithTheOldMapAndATooBigMapIsRefusedFirst)
{
    ASSERT_TRUE(writeRoadFile(card("raster.bin"), "old index"));
    ASSERT_TRUE(writeRoadFile(card("Img00000.mnr"), "old 0"));
    ASSERT_TRUE(writeRoadFile(card("Img00001.mnr"), "old 1"));
    ASSERT_TRUE(writeRoadFile(work("raster.bin"), "new index"));
    ASSERT_TRUE(writeRoadFile(work("Img00000.mnr"), "new 0"));
    {
        LocalDeliveryTarget folder;
        DeviceDelivery delivery(folder);
        delivery.add(work("raster.bin"), card("raster.bin"));
        delivery.add(work("Img00000.mnr"), card("Img00000.mnr"));
        delivery.addStale(card("Img00001.mnr"));
        ASSERT_TRUE(delivery.deliver()) << delivery.failureText().toStdString();
    }
    EXPECT_EQ(cardFiles(), (QStringList { "Img00000.mnr", "raster.bin" }));
    EXPECT_EQ(readRoadFile(card("Img00000.mnr")), QByteArray("new 0"));

    TempFolder small("deliverysmall");
    SmallDisk disk(small.path().string(), 256 * 1024);
    if (!disk.active())
        GTEST_SKIP() << SmallDisk::reason();
    const QString map = QString::fromStdString(small.file("map.k2g"));
    ASSERT_TRUE(writeRoadFile(map, QByteArray(100 * 1024, 'o')));
    ASSERT_TRUE(writeRoadFile(work("map.k2g"), QByteArray(300 * 1024, 'n')));
    LocalDeliveryTarget folder;
    DeviceDelivery delivery(folder);
    delivery.add(work("map.k2g"), map);
    EXPECT_FALSE(delivery.deliver());
    EXPECT_TRUE(prompter.texts.isEmpty()) << "no question when even the old map's room is too small";
    EXPECT_TRUE(delivery.failureText().startsWith(
        QString::fromUtf8("Auf dem Gerät ist nicht genug Platz für den Kartenausschnitt (nötig: 300.00 KB, frei: ")))
        << delivery.failureText().toStdString();
    EXPECT_EQ(readRoadFile(map), QByteArray(100 * 1024, 'o'));
    EXPECT_EQ(QDir(QString::fromStdString(small.path().string())).entryList(QDir::Files), QStringList { "map.k2g" });
}

// The Windows CE device: a link cut part way through a file leaves the old device file as it was
// and is told as a broken connection, not as a full card; the next copy clears what the cut left.
TEST_F(DeviceDeliveryTest, ACutLinkKeepsTheOldDeviceFileAndSaysTheConnectionBroke)
{
    qputenv("VENTORA_CE_LIBRARY", VENTORA_CE_STANDIN);
    TempFolder device("deliverydevice");
    qputenv("VENTORA_CE_STANDIN_ROOT", QByteArray::fromStdString(device.path().string()));
    const QString onDevice = QString::fromStdString(device.file("tour.gpx"));
    ASSERT_TRUE(writeRoadFile(onDevice, "old tour"));
    const QByteArray tour(3 * 1024 * 1024 + 5, 't');
    ASSERT_TRUE(writeRoadFile(work("tour.gpx"), tour));
    const struct {
        const char* cut;
    } cases[] = { { "0" }, { "1000" }, { "3145732" } }; // before the first byte, within, before the last byte
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        qputenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES", c.cut);
        prompter.texts.clear();
        EXPECT_FALSE(RapiHelper::copyToDevice(work("tour.gpx"), "\\tour.gpx", nullptr, false, false));
        EXPECT_EQ(prompter.texts,
            QStringList { QString::fromUtf8(
                "Achtung: Die Datei konnte nicht kopiert werden! Die Verbindung zum mobilen Gerät ist abgebrochen.") });
        EXPECT_EQ(readRoadFile(onDevice), QByteArray("old tour"));
    }
    qunsetenv("VENTORA_CE_STANDIN_CUT_AFTER_BYTES");
    EXPECT_TRUE(RapiHelper::copyToDevice(work("tour.gpx"), "\\tour.gpx", nullptr, false, false));
    EXPECT_EQ(readRoadFile(onDevice), tour);
    EXPECT_EQ(QDir(QString::fromStdString(device.path().string())).entryList(QDir::Files | QDir::Hidden),
        QStringList { "tour.gpx" });
    qunsetenv("VENTORA_CE_STANDIN_ROOT");
}

} // namespace device_delivery_test
