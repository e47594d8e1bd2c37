/*
 * Checks the drive lists and the medium watcher against files and folders made in a temporary
 * folder, so no real drive is needed. Some tests pass fake mount tables and a fake sysfs tree
 * straight to the From functions; others set the environment variables and go through the public
 * entry points. Variables belong to the whole process, so each test that sets one also unsets it
 * before it ends. The watcher is driven both by real folders and by functions that a test
 * supplies.
 */
#include "platform/media/DriveList.h"
#include "platform/media/MediaWatcher.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using platform::Drive;
using platform::DriveType;
using platform::MediaWatcher;

namespace {

void writeText(const std::string& path, const std::string& text)
{
    // The stream closes when the function returns, so the text is in the file before the code
    // under test reads it.
    std::ofstream out(path);
    out << text;
}

// Points the optical drive list at the given folders for one test.
class OverrideDrives {
public:
    explicit OverrideDrives(const std::string& value) { ::setenv("VENTORA_OPTICAL_DRIVES", value.c_str(), 1); }
    // Runs also when an ASSERT leaves the test early, so the variable does not reach the next
    // test.
    ~OverrideDrives() { ::unsetenv("VENTORA_OPTICAL_DRIVES"); }
};

TEST(DriveListTest, OpticalMountPointsComeFromFstabThenFromTheMountedFileSystems)
{
    TempFolder tmp("drives");
    // Covers a comment that contains an optical type, a list of types, a tab as separator, an
    // escaped blank and a file system that is not optical.
    writeText(tmp.file("fstab"),
        "# comment line /dev/sr9 /media/none iso9660\n"
        "UUID=1 / ext4 defaults 0 1\n"
        "/dev/sr0 /media/cdrom0 udf,iso9660 user,noauto 0 0\n"
        "/dev/sr1\t/media/dvd\\040drive iso9660 ro 0 0\n"
        "/dev/sdb1 /media/usb vfat defaults 0 0\n");
    // The drive cdrom0 is in both files and must appear once, at its fstab position; the drive
    // MAPS DVD is only mounted and must come last.
    writeText(tmp.file("mounts"),
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n"
        "/dev/sr2 /media/user/MAPS\\040DVD udf ro 0 0\n"
        "/dev/sdb1 /media/usb vfat rw 0 0\n");

    // The order is part of the check: root, the two fstab drives, then the one known only from the
    // mounts file.
    const std::vector<Drive> expected = {
        { "/", DriveType::Fixed },
        { "/media/cdrom0", DriveType::CdRom },
        { "/media/dvd drive", DriveType::CdRom },
        { "/media/user/MAPS DVD", DriveType::CdRom },
    };
    EXPECT_EQ(platform::listDrivesFrom(tmp.file("fstab"), tmp.file("mounts")), expected);

    // A disc is in the drive whose mount point carries an optical file system now.
    const struct {
        Drive drive;
        bool present;
    } cases[] = {
        { { "/media/cdrom0", DriveType::CdRom }, true },
        { { "/media/dvd drive", DriveType::CdRom }, false },
        { { "/media/user/MAPS DVD", DriveType::CdRom }, true },
        { { "/media/usb", DriveType::Removable }, false },
        { { "/", DriveType::Fixed }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::mediumPresentFrom(c.drive, tmp.file("mounts")), c.present) << c.drive.root;

    // Missing files list the root file system alone.
    EXPECT_EQ(platform::listDrivesFrom(tmp.file("none"), tmp.file("none")),
        (std::vector<Drive> { { "/", DriveType::Fixed } }));
}

TEST(DriveListTest, TheOverrideReplacesTheOpticalDrivesAndAFilledFolderHoldsAMedium)
{
    TempFolder tmp("drives");
    const std::string d = tmp.file("d"), e = tmp.file("e");
    std::filesystem::create_directories(d);
    // The value has the form "d:e::d": the empty piece and the second d must both vanish. Only d
    // exists as a folder, while e is listed all the same.
    OverrideDrives drives(d + ":" + e + "::" + d);
    EXPECT_TRUE(platform::opticalDrivesOverridden());
    const std::vector<Drive> expected = { { "/", DriveType::Fixed }, { d, DriveType::CdRom }, { e, DriveType::CdRom } };
    // ASSERT, because the lines below index into the list and mean nothing if it differs.
    ASSERT_EQ(platform::listDrives(), expected);

    EXPECT_FALSE(platform::mediumPresent(expected[1])) << "an empty folder is an empty drive";
    EXPECT_FALSE(platform::mediumPresent(expected[2])) << "a missing folder is an empty drive";
    writeText(d + "/DAT.Kt", "PRODUCT\n");
    EXPECT_TRUE(platform::mediumPresent(expected[1]));

    // Hard disks played by folders come right after the root.
    ::setenv("VENTORA_FIXED_DRIVES", (e + ":/").c_str(), 1);
    // The "/" in the variable is dropped, since the root is already listed. Folder e appears
    // twice, once per type, because repeats are removed within one variable and not across the
    // two.
    const std::vector<Drive> withFixed
        = { { "/", DriveType::Fixed }, { e, DriveType::Fixed }, { d, DriveType::CdRom }, { e, DriveType::CdRom } };
    EXPECT_EQ(platform::listDrives(), withFixed);
    ::unsetenv("VENTORA_FIXED_DRIVES");
}

TEST(MediaWatcherTest, EachArrivalAndRemovalIsReportedOnce)
{
    TempFolder tmp("media");
    const std::string d = tmp.file("d"), e = tmp.file("e");
    std::filesystem::create_directories(e);
    writeText(e + "/DAT.Kt", "already there\n");
    OverrideDrives drives(d + ":" + e);
    // Made after e was filled and while d does not exist, so its starting state is index 1 empty
    // and index 2 holding a disc.
    MediaWatcher watcher;

    using Change = MediaWatcher::Change;
    // Creating a folder that exists and rewriting its file change nothing for the watcher, so the
    // step can be repeated.
    auto insert = [&] {
        std::filesystem::create_directories(d);
        writeText(d + "/DAT.Kt", "PRODUCT\n");
    };
    // Removes the folder itself; the drive stays in the list through the variable and reads as
    // empty. Removing it again does nothing.
    auto eject = [&] { std::filesystem::remove_all(d); };
    struct Step {
        std::function<void()> act;
        std::vector<std::pair<Change, int>> events;
    };
    // Steps build on each other: each starts from the state the previous one left, so their order
    // matters. The numbers are positions in listDrives, where "/" is 0, d is 1 and e is 2.
    const Step steps[] = {
        { [] {}, {} }, // the disc in e was there from the start
        { insert, { { Change::Arrival, 1 } } },
        { [] {}, {} }, // still in the drive: no second arrival
        { insert, {} }, // the same arrival noticed again
        { eject, { { Change::Removal, 1 } } },
        { eject, {} },
        { insert, { { Change::Arrival, 1 } } }, // back in: reported again
        { [&] {
             // Here e is emptied but its folder stays, while d disappears. Both count as removals,
             // and they come in drive order although e is changed first.
             std::filesystem::remove(e + "/DAT.Kt");
             eject();
         },
            { { Change::Removal, 1 }, { Change::Removal, 2 } } },
    };
    int n = 0;
    for (const Step& step : steps) {
        step.act();
        std::vector<std::pair<Change, int>> got;
        for (const MediaWatcher::Event& event : watcher.poll())
            got.emplace_back(event.change, event.driveIndex);
        // The comparison covers the number, kind and order of events.
        EXPECT_EQ(got, step.events) << "step " << n;
        ++n;
    }
}

TEST(MediaWatcherTest, ADriveThatLeavesTheListReportsItsRemovalUnderItsLastIndex)
{
    // An automounted disc: its mount point exists only while the disc is in.
    std::vector<Drive> drives = { { "/", DriveType::Fixed }, { "/media/cdrom0", DriveType::CdRom } };
    bool present = true;
    // The lister captures by reference, so changes to the vector below show at the next poll. The
    // probe finds cdrom0 empty throughout, which leaves the added drive as the only source of
    // events.
    MediaWatcher watcher([&] { return drives; }, [&](const Drive& d) { return d.root != "/media/cdrom0" && present; });

    drives.push_back({ "/media/user/MAPS", DriveType::CdRom });
    auto events = watcher.poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].change, MediaWatcher::Change::Arrival);
    EXPECT_EQ(events[0].driveIndex, 2);
    EXPECT_EQ(events[0].root, "/media/user/MAPS");

    // The drive is no longer in the new list, so its index 2 can only come from the previous
    // snapshot.
    drives.pop_back();
    events = watcher.poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].change, MediaWatcher::Change::Removal);
    EXPECT_EQ(events[0].driveIndex, 2);
    // The removal was taken into the stored state, so it is not reported again.
    EXPECT_TRUE(watcher.poll().empty());
}

} // namespace

TEST(DriveListTest, RemovableDrivesAreTheMountedFileSystemsOfRemovableBlockDevices)
{
    TempFolder tmp("removable");
    // sysfs: sdb a removable stick with partition sdb1 (a link into the disk's folder, as the kernel
    // has it), sdc removable without partitions, sda a fixed disk.
    const std::string sys = tmp.file("sys");
    std::filesystem::create_directories(sys + "/disks/sdb/sdb1");
    std::filesystem::create_directories(sys + "/disks/sda/sda1");
    std::filesystem::create_directories(sys + "/sdc");
    writeText(sys + "/disks/sdb/removable", "1\n");
    writeText(sys + "/disks/sda/removable", "0\n");
    writeText(sys + "/sdc/removable", "1\n");
    // The link makes "sdb1/.." lead to disks/sdb, where the removable file lies; a plain folder at
    // this place would lead to sys instead.
    std::filesystem::create_directory_symlink(sys + "/disks/sdb/sdb1", sys + "/sdb1");
    std::filesystem::create_directory_symlink(sys + "/disks/sda/sda1", sys + "/sda1");
    // Two lines should remain: sdb1 through its disk and sdc through its own file. The others fail
    // by a 0 flag, an optical type, a source outside /dev/ or a device name containing a slash.
    writeText(tmp.file("mounts"),
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /media/user/STICK\\040ONE vfat rw 0 0\n"
        "/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n"
        "/dev/sdc /media/card exfat rw 0 0\n"
        "/dev/../sdc /media/evil vfat rw 0 0\n");
    const std::vector<Drive> expected
        = { { "/media/user/STICK ONE", DriveType::Removable }, { "/media/card", DriveType::Removable } };
    EXPECT_EQ(platform::listRemovableDrivesFrom(tmp.file("mounts"), sys), expected);

    // The override replaces them, in its order.
    ::setenv("VENTORA_REMOVABLE_DRIVES", (tmp.file("f") + ":" + tmp.file("e")).c_str(), 1);
    const std::vector<Drive> overridden = platform::listRemovableDrives();
    ::unsetenv("VENTORA_REMOVABLE_DRIVES");
    // The order f, e shows that the list follows the variable and is not sorted. Neither folder
    // was created, so existence is not required.
    EXPECT_EQ(overridden,
        (std::vector<Drive> { { tmp.file("f"), DriveType::Removable }, { tmp.file("e"), DriveType::Removable } }));
}
