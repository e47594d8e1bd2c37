#include "platform/files/FileReplacement.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <algorithm>
#include <functional>
#include <vector>
#include <unistd.h>

namespace file_replacement_test {

namespace fs = std::filesystem;
using platform::FileReplacement;

using testfiles::modeOf;
using testfiles::namesIn;
using testfiles::readAll;
using testfiles::writeAll;

TEST(FileReplacement, RegularTargetsAreReplacedKeepingTheirModeAndLinksStayLinks)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "real");
    const std::string text = "new contents\n";

    struct Case {
        const char* name;
        std::function<std::string()> setUp;  // returns the path to write; the file that must change
        const char* changed;
        mode_t mode;
    };
    const mode_t mask = [] { const mode_t m = ::umask(0); ::umask(m); return m; }();
    const Case cases[] = {
        {"new file", [&] { return folder.file("new.txt"); }, "new.txt", static_cast<mode_t>(0666 & ~mask)},
        {"private file", [&] { writeAll(folder.file("p.txt"), "old"); ::chmod(folder.file("p.txt").c_str(), 0600);
                               return folder.file("p.txt"); }, "p.txt", 0600},
        {"read-only file", [&] { writeAll(folder.file("ro.txt"), "old"); ::chmod(folder.file("ro.txt").c_str(), 0444);
                                 return folder.file("ro.txt"); }, "ro.txt", 0444},
        {"link to a file elsewhere", [&] { writeAll(folder.file("real/a.txt"), "old"); ::chmod(folder.file("real/a.txt").c_str(), 0640);
                                           fs::create_symlink("real/a.txt", folder.file("a.lnk")); return folder.file("a.lnk"); },
         "real/a.txt", 0640},
        {"chain of links", [&] { writeAll(folder.file("real/b.txt"), "old");  ::chmod(folder.file("real/b.txt").c_str(), 0600);
                                 fs::create_symlink("b.txt", folder.file("real/b2.lnk"));
                                 fs::create_symlink(folder.file("real/b2.lnk"), folder.file("b.lnk")); return folder.file("b.lnk"); },
         "real/b.txt", 0600},
        {"dangling link", [&] { fs::create_symlink("real/c.txt", folder.file("c.lnk")); return folder.file("c.lnk"); },
         "real/c.txt", static_cast<mode_t>(0666 & ~mask)},
    };
    for (const Case& c : cases) {
        const std::string path = c.setUp();
        const bool wasLink = fs::is_symlink(path);
        EXPECT_EQ(platform::replaceFileWith(path, text.data(), text.size(), ".part"), FileReplacement::Status::Committed) << c.name;
        EXPECT_EQ(readAll(folder.file(c.changed)), text) << c.name;
        EXPECT_EQ(modeOf(folder.file(c.changed)), c.mode) << c.name;
        EXPECT_EQ(fs::is_symlink(path), wasLink) << c.name;
    }
    // No temporary left anywhere.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST(FileReplacement, WhatIsNotARegularFileIsNeverTouched)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "dir");
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", folder.file("fifo.lnk"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address { };
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("sock");
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        std::string path;
        FileReplacement::Status expected;
    };
    const Case cases[] = {
        {folder.file("fifo"), FileReplacement::Status::NotRegular},
        {folder.file("fifo.lnk"), FileReplacement::Status::NotRegular},
        {folder.file("sock"), FileReplacement::Status::NotRegular},
        {folder.file("dir"), FileReplacement::Status::NotRegular},
        {folder.file("missing/x.txt"), FileReplacement::Status::NoFolder},
        {"", FileReplacement::Status::CannotResolve},
    };
    const std::vector<std::string> before = namesIn(folder.path());
    for (const Case& c : cases) {
        FileReplacement replacement(c.path, ".part");
        EXPECT_FALSE(replacement.open()) << c.path;
        EXPECT_EQ(replacement.status(), c.expected) << c.path;
    }
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_TRUE(fs::is_fifo(folder.file("fifo")));
    EXPECT_TRUE(fs::is_socket(folder.file("sock")));
    ::close(sock);
}

TEST(FileReplacement, LeftoversAndPlantedLinksAreNeverWrittenIntoAndAnUncommittedWriteLeavesTheOldFile)
{
    TempFolder folder("replace");
    writeAll(folder.file("out.qvx"), "old map");
    writeAll(folder.file("victim"), "victim");
    writeAll(folder.file("out.qvx.part"), "user's own file");
    fs::create_symlink("victim", folder.file("out.qvx.part.lnk"));
    {
        FileReplacement replacement(folder.file("out.qvx"), ".part");
        ASSERT_TRUE(replacement.open());
        EXPECT_NE(replacement.temporaryPath(), folder.file("out.qvx.part"));
        EXPECT_TRUE(replacement.write("half", 4));
        // Dropped without commit, as a failed run drops it.
    }
    EXPECT_EQ(readAll(folder.file("out.qvx")), "old map");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"out.qvx", "out.qvx.part", "out.qvx.part.lnk", "victim"}));

    FileReplacement replacement(folder.file("out.qvx"), ".part");
    ASSERT_TRUE(replacement.open());
    ASSERT_TRUE(replacement.write("new map", 7));
    ASSERT_TRUE(replacement.commit());
    EXPECT_EQ(readAll(folder.file("out.qvx")), "new map");
    EXPECT_EQ(readAll(folder.file("out.qvx.part")), "user's own file");
    EXPECT_EQ(readAll(folder.file("victim")), "victim");
}

TEST(FileReplacement, ATargetThatBecameAFifoBeforeTheCommitIsLeftAlone)
{
    TempFolder folder("replace");
    FileReplacement replacement(folder.file("late"));
    ASSERT_TRUE(replacement.open());
    ASSERT_TRUE(replacement.write("x", 1));
    ASSERT_EQ(::mkfifo(folder.file("late").c_str(), 0600), 0);
    EXPECT_FALSE(replacement.commit());
    EXPECT_EQ(replacement.status(), FileReplacement::Status::NotRegular);
    EXPECT_TRUE(fs::is_fifo(folder.file("late")));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"late"});
}

TEST(FileReplacement, SameFileByIdentityWhateverTheSpelling)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "sub");
    writeAll(folder.file("in.xml"), "doc");
    writeAll(folder.file("other.xml"), "doc");
    fs::create_symlink("../in.xml", folder.file("sub/link.xml"));
    fs::create_hard_link(folder.file("in.xml"), folder.file("hard.xml"));
    const std::string in = folder.file("in.xml");
    EXPECT_TRUE(platform::isSameFile(in, folder.file("sub/../in.xml")));
    EXPECT_TRUE(platform::isSameFile(in, folder.file("sub/link.xml")));
    EXPECT_TRUE(platform::isSameFile(in, folder.file("hard.xml")));
    EXPECT_FALSE(platform::isSameFile(in, folder.file("other.xml")));
    EXPECT_FALSE(platform::isSameFile(in, folder.file("absent.xml")));
}

} // namespace file_replacement_test
