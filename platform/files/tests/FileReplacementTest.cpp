#include "platform/files/FileReplacement.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <algorithm>
#include <functional>
#include <vector>
#include <unistd.h>

// Every fsync of this test program passes here, so that a test can see which files and folders a
// commit flushes, and in which order, and can make the flush of a folder fail as a broken disk does.
namespace file_replacement_flushes {
bool recording = false;
bool failFolders = false;
std::vector<std::string> flushed;
} // namespace file_replacement_flushes

extern "C" int fsync(int fd)
{
    namespace f = file_replacement_flushes;
    struct stat st { };
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (f::recording) {
        char target[PATH_MAX] = { };
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        f::flushed.push_back(std::string(folder ? "folder " : "file ") + (n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?"));
    }
    if (folder && f::failFolders) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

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

TEST(FileReplacement, TheRenameIsFlushedWithItsFolderAndAFailedFolderFlushIsSaid)
{
    namespace f = file_replacement_flushes;
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "real");
    writeAll(folder.file("real/doc.xml"), "old");
    fs::create_symlink("real/doc.xml", folder.file("doc.lnk"));
    const std::string target = fs::canonical(folder.path() / "real").string() + "/doc.xml";

    f::flushed.clear();
    f::recording = true;
    const FileReplacement::Status status = platform::replaceFileWith(folder.file("doc.lnk"), "new", 3);
    f::recording = false;
    EXPECT_EQ(status, FileReplacement::Status::Committed);
    // The temporary's bytes first, then the folder of the link's target that holds the rename.
    ASSERT_EQ(f::flushed.size(), 2u);
    EXPECT_EQ(f::flushed[0].rfind("file " + target + "_temp.", 0), 0u) << f::flushed[0];
    EXPECT_EQ(f::flushed[1], "folder " + fs::canonical(folder.path() / "real").string());

    // A disk that fails the folder's flush: the new file is in place, but the commit says it failed.
    f::failFolders = true;
    FileReplacement replacement(folder.file("doc.lnk"));
    ASSERT_TRUE(replacement.open());
    ASSERT_TRUE(replacement.write("newer", 5));
    EXPECT_FALSE(replacement.commit());
    f::failFolders = false;
    EXPECT_EQ(replacement.status(), FileReplacement::Status::FolderNotFlushed);
    EXPECT_EQ(replacement.error(), EIO);
    EXPECT_EQ(readAll(folder.file("real/doc.xml")), "newer");
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string>{"doc.xml"});
}

} // namespace file_replacement_test
