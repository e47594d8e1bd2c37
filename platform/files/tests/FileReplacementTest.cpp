/*
 * Checks against real files in temporary folders that a replacement either takes its target's
 * place whole or leaves it as it was. Most tests set up files, links or special files, run a
 * replacement through open, write and commit or through the one-call replaceFileWith, then compare
 * contents, modes and folder listings. The flush tests also go through the fsync defined here,
 * steered by flags that outlive a test, so a test that sets one puts it back before it ends. The
 * notice test shares a list with its callback in the same way and clears it first.
 */
#include "platform/files/FileReplacement.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"
#include "testsupport/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// Every fsync of this test program passes here, so that a test can see which files and folders a
// commit flushes, and in which order, and can make the flush of a folder fail as a broken disk does.
namespace file_replacement_flushes {
bool recording = false;
bool failFolders = false;
// Holds one entry for each recorded call, in call order, as "file " or "folder " followed by the
// path the descriptor had at that moment. A temporary therefore appears under its temporary name,
// since it is flushed before the rename.
std::vector<std::string> flushed;
} // namespace file_replacement_flushes

// A definition in the program takes precedence over the C library's, so the code under test
// reaches this one without knowing it. The real flush has to go through the raw system call,
// because calling fsync by name here would recurse without end.
extern "C" int fsync(int fd)
{
    namespace f = file_replacement_flushes;
    struct stat st { };
    // A descriptor that fstat cannot examine counts as a file, so it is passed on to the kernel,
    // which reports its own error.
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (f::recording) {
        char target[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink writes no terminating zero, so the length it returns sets the end of the text.
        // A failed lookup is recorded as "?" and the flush still goes ahead.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        f::flushed.push_back(std::string(folder ? "folder " : "file ")
            + (n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?"));
    }
    // This comes after the recording, so a flush that is made to fail still shows in the list.
    // Files are flushed for real even then, which lets a commit get as far as its folder.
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

// The link rows check that the change lands in the file at the end of the links while the path
// that was written remains a link.
TEST(FileReplacement, RegularTargetsAreReplacedKeepingTheirModeAndLinksStayLinks)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "real");
    const std::string text = "new contents\n";

    struct Case {
        const char* name;
        // Runs inside the loop, just before the row's replacement, so the lambdas may capture the
        // folder by reference and each row adds its files to those of the rows before it.
        std::function<std::string()> setUp; // returns the path to write; the file that must change
        const char* changed;
        mode_t mode;
    };
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 a newly made file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    const Case cases[] = {
        { "new file", [&] { return folder.file("new.txt"); }, "new.txt", static_cast<mode_t>(0666 & ~mask) },
        { "private file",
            [&] {
                writeAll(folder.file("p.txt"), "old");
                ::chmod(folder.file("p.txt").c_str(), 0600);
                return folder.file("p.txt");
            },
            "p.txt", 0600 },
        { "group-writable file",
            [&] {
                // The chmod after the write makes the mode independent of the mask. Under a mask
                // of 022 a plain new file would get 0644, so finding 0664 afterwards shows that
                // the mode came from the old file.
                writeAll(folder.file("g.txt"), "old");
                ::chmod(folder.file("g.txt").c_str(), 0664);
                return folder.file("g.txt");
            },
            "g.txt", 0664 },
        { "link to a file elsewhere",
            [&] {
                writeAll(folder.file("real/a.txt"), "old");
                ::chmod(folder.file("real/a.txt").c_str(), 0640);
                fs::create_symlink("real/a.txt", folder.file("a.lnk"));
                return folder.file("a.lnk");
            },
            "real/a.txt", 0640 },
        { "chain of links",
            [&] {
                writeAll(folder.file("real/b.txt"), "old");
                ::chmod(folder.file("real/b.txt").c_str(), 0600);
                fs::create_symlink("b.txt", folder.file("real/b2.lnk"));
                // The outer link is absolute and the inner one relative. The name "b.txt" has to
                // be resolved from real/, where the inner link lies, and not from the folder of
                // the path that was written.
                fs::create_symlink(folder.file("real/b2.lnk"), folder.file("b.lnk"));
                return folder.file("b.lnk");
            },
            "real/b.txt", 0600 },
        { "dangling link",
            [&] {
                // The link's folder real/ exists but c.txt does not, so the replacement has to
                // create the file there, with the mode of a new file, and leave the link in place.
                fs::create_symlink("real/c.txt", folder.file("c.lnk"));
                return folder.file("c.lnk");
            },
            "real/c.txt", static_cast<mode_t>(0666 & ~mask) },
    };
    for (const Case& c : cases) {
        const std::string path = c.setUp();
        // Taken before the replacement, because a rename onto the path itself would turn a link
        // into a regular file, and the contents read through that path would still look right.
        const bool wasLink = fs::is_symlink(path);
        EXPECT_EQ(
            platform::replaceFileWith(path, text.data(), text.size(), ".part"), FileReplacement::Status::Committed)
            << c.name;
        EXPECT_EQ(readAll(folder.file(c.changed)), text) << c.name;
        EXPECT_EQ(modeOf(folder.file(c.changed)), c.mode) << c.name;
        EXPECT_EQ(fs::is_symlink(path), wasLink) << c.name;
    }
    // No temporary left anywhere.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

// A file the user may not write is refused before anything is made, with the system's reason, although
// its folder would let a rename replace it; as root the case runs as a user without root's rights.
TEST(FileReplacement, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas)
{
    TempFolder folder("replace");
    // Without this the unprivileged user could not make files in the folder, and a refusal would
    // prove nothing about the permission of the file itself.
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(folder.path().string()));
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<std::string()> setUp; // returns the path to write
        const char* kept; // the file that must stay as it was
        bool needsRoot; // another user's file is made by root only
    };
    // The mode is set last: a file that is already 0444 or 0400 could not be filled by an ordinary
    // user.
    const auto readOnlyOfTheUser = [&](const char* name, mode_t mode) {
        writeAll(folder.file(name), std::string("old ") + name);
        UnprivilegedUser::giveToUser(folder.file(name));
        ::chmod(folder.file(name).c_str(), mode);
        return folder.file(name);
    };
    const Case cases[] = {
        { "read-only file of the user's own", [&] { return readOnlyOfTheUser("ro.qvx", 0444); }, "ro.qvx", false },
        { "link to a read-only file",
            [&] {
                readOnlyOfTheUser("ro2.gpx", 0400);
                fs::create_symlink("ro2.gpx", folder.file("ro2.lnk"));
                return folder.file("ro2.lnk");
            },
            "ro2.gpx", false },
        { "another user's file",
            [&] {
                writeAll(folder.file("root.xml"), "root's settings");
                ::chmod(folder.file("root.xml").c_str(), 0644);
                return folder.file("root.xml");
            },
            "root.xml", true },
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !root)
            continue;
        const std::string path = c.setUp();
        // Contents, mode and names are noted after the set-up and before the attempt, so that even
        // a temporary left behind would show as a difference.
        const std::string before = readAll(folder.file(c.kept));
        const mode_t mode = modeOf(folder.file(c.kept));
        const std::vector<std::string> names = namesIn(folder.path());
        // Made outside the block so that its status and error can still be read after the
        // unprivileged user is gone. The call that has to be refused, open(), runs inside it.
        FileReplacement replacement(path);
        bool opened = true;
        {
            UnprivilegedUser user;
            ASSERT_TRUE(user.active()) << "root could not give up its rights";
            // The user may make files in the folder: only the file's permission stands in the way.
            ASSERT_EQ(platform::replaceFileWith(folder.file("probe"), "p", 1), FileReplacement::Status::Committed);
            // The probe must go before the names are compared, or it would itself count as a
            // change to the folder.
            ASSERT_EQ(::unlink(folder.file("probe").c_str()), 0);
            opened = replacement.open();
        }
        EXPECT_FALSE(opened) << c.name;
        EXPECT_EQ(replacement.status(), FileReplacement::Status::NotWritable) << c.name;
        EXPECT_EQ(replacement.error(), EACCES) << c.name;
        EXPECT_STREQ(std::strerror(replacement.error()), "Permission denied") << c.name;
        // An empty path shows that the refusal came before a temporary was made, not that one was
        // made and then removed.
        EXPECT_TRUE(replacement.temporaryPath().empty()) << c.name;
        EXPECT_EQ(readAll(folder.file(c.kept)), before) << c.name;
        EXPECT_EQ(modeOf(folder.file(c.kept)), mode) << c.name;
        EXPECT_EQ(namesIn(folder.path()), names) << c.name;
    }

    // Root may write what it has no write permission for, as open(2) lets it: its file is replaced.
    if (root) {
        writeAll(folder.file("root.ro"), "old");
        ::chmod(folder.file("root.ro").c_str(), 0444);
        EXPECT_EQ(platform::replaceFileWith(folder.file("root.ro"), "new", 3), FileReplacement::Status::Committed);
        EXPECT_EQ(readAll(folder.file("root.ro")), "new");
        // The new file ends up read-only like the old one, so the contents must have been written
        // before that mode could matter or through a descriptor already open.
        EXPECT_EQ(modeOf(folder.file("root.ro")), 0444u);
    }
}

TEST(FileReplacement, WhatIsNotARegularFileIsNeverTouched)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "dir");
    // Opening a FIFO for writing blocks until a reader comes, and none does here, so a replacement
    // that opened its target before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", folder.file("fifo.lnk"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("sock");
    // The strict comparison leaves room for the terminating zero, which the zeroed address already
    // holds after the copied path.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder. The descriptor stays open until
    // the checks are over, but the entry would outlast it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        std::string path;
        FileReplacement::Status expected;
    };
    // The last two rows fail for other reasons than the type: one names a folder that does not
    // exist, and the other gives no path to resolve. Each has its own status.
    const Case cases[] = {
        { folder.file("fifo"), FileReplacement::Status::NotRegular },
        { folder.file("fifo.lnk"), FileReplacement::Status::NotRegular },
        { folder.file("sock"), FileReplacement::Status::NotRegular },
        { folder.file("dir"), FileReplacement::Status::NotRegular },
        { folder.file("missing/x.txt"), FileReplacement::Status::NoFolder },
        { "", FileReplacement::Status::CannotResolve },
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
    // This is the target's name plus the suffix with no random part, the name a simple scheme
    // would pick for its temporary. Writing there would destroy a file that belongs to the user.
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
    EXPECT_EQ(
        namesIn(folder.path()), (std::vector<std::string> { "out.qvx", "out.qvx.part", "out.qvx.part.lnk", "victim" }));

    // A second replacement of the same target shows that the dropped one left nothing that stands
    // in its way.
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
    // The target was absent when open() accepted it, so the type has to be looked at again at the
    // commit. A rename would otherwise replace the FIFO without any error.
    ASSERT_EQ(::mkfifo(folder.file("late").c_str(), 0600), 0);
    EXPECT_FALSE(replacement.commit());
    EXPECT_EQ(replacement.status(), FileReplacement::Status::NotRegular);
    EXPECT_TRUE(fs::is_fifo(folder.file("late")));
    // The replacement object is still alive here, so the failed commit itself has removed the
    // temporary, without waiting for the destructor.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "late" });
}

TEST(FileReplacement, SameFileByIdentityWhateverTheSpelling)
{
    TempFolder folder("replace");
    fs::create_directories(folder.path() / "sub");
    writeAll(folder.file("in.xml"), "doc");
    // It has the same contents as in.xml, so a comparison by contents would wrongly call the two
    // the same file.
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
    // The recorded paths come from /proc with links resolved, so the expected path must be
    // canonical too, in case the temporary folder is itself reached through a link.
    const std::string target = fs::canonical(folder.path() / "real").string() + "/doc.xml";

    f::flushed.clear();
    f::recording = true;
    const FileReplacement::Status status = platform::replaceFileWith(folder.file("doc.lnk"), "new", 3);
    f::recording = false;
    EXPECT_EQ(status, FileReplacement::Status::Committed);
    // The temporary's bytes first, then the folder of the link's target that holds the rename.
    ASSERT_EQ(f::flushed.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // random end of the temporary's name is left out.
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
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string> { "doc.xml" });
}

// With the program's notice installed, a write whose file is in place although its folder could not
// be flushed counts as done and the notice hears of it, by the name the writer used; without one the
// commit's answer stands.
std::vector<std::pair<std::string, int>> noticesHeard;
// Gets no context besides its arguments, so what it hears goes into a list outside any test.
void hearNotice(const std::string& path, int error)
{
    noticesHeard.emplace_back(path, error);
}

TEST(FileReplacement, TheProgramsNoticeTellsAFolderThatCouldNotBeFlushed)
{
    namespace f = file_replacement_flushes;
    TempFolder folder("replace");
    writeAll(folder.file("doc.xml"), "old");
    fs::create_symlink("doc.xml", folder.file("doc.lnk"));
    noticesHeard.clear();
    // Stays on for the writes of "one", "two" and "three", so all three meet the same failure and
    // differ in whether a notice is installed and which call is used.
    f::failFolders = true;
    FileReplacement unheard(folder.file("doc.lnk"));
    ASSERT_TRUE(unheard.open() && unheard.write("one", 3));
    EXPECT_FALSE(platform::commitInPlace(unheard));
    const platform::FolderNotFlushedNotice before = platform::setFolderNotFlushedNotice(hearNotice);
    EXPECT_EQ(before, nullptr);
    FileReplacement heard(folder.file("doc.lnk"));
    ASSERT_TRUE(heard.open() && heard.write("two", 3));
    EXPECT_TRUE(platform::commitInPlace(heard));
    // The true answer does not hide what happened: the status still names the failed flush for a
    // caller that asks.
    EXPECT_EQ(heard.status(), FileReplacement::Status::FolderNotFlushed);
    EXPECT_EQ(platform::replaceFileWith(folder.file("doc.xml"), "three", 5), FileReplacement::Status::Committed);
    f::failFolders = false;
    // With folder flushes working again this write must add nothing to the list, which is why two
    // entries are expected and not three.
    EXPECT_EQ(platform::replaceFileWith(folder.file("doc.xml"), "four", 4), FileReplacement::Status::Committed);
    // The notice holds for the whole program, so it is taken out again before other tests run.
    platform::setFolderNotFlushedNotice(nullptr);
    const std::vector<std::pair<std::string, int>> told { { folder.file("doc.lnk"), EIO },
        { folder.file("doc.xml"), EIO } };
    EXPECT_EQ(noticesHeard, told);
    EXPECT_EQ(readAll(folder.file("doc.xml")), "four");
}

} // namespace file_replacement_test
