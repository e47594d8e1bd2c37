// What replacements leave behind when their process dies, and who may take it away: only the
// exact names of a replacement's own temporaries, only regular files, only when no live
// replacement holds them.
#include "platform/files/FileReplacement.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace replacement_leftovers_test {

namespace fs = std::filesystem;
using platform::FileReplacement;

using testfiles::modeOf;
using testfiles::namesIn;
using testfiles::readAll;
using testfiles::writeAll;

TEST(ReplacementLeftovers, OnlyTheExactNamesOfTheTemporariesAreTheirs)
{
    const struct {
        const char* name;
        bool theirs;
    } cases[] = {
        { "a.yqt_temp.Ab3xZ9", true }, { "a.yqt_temp.000000", true }, { "a.yqt_temp", false }, // no random part
        { "a.yqt_temp.Ab3xZ", false }, // five characters
        { "a.yqt_temp.Ab3xZ9Q", false }, // seven
        { "a.yqt_temp.Ab-xZ9", false }, // not a letter or digit
        { "a.yqt_temp.Ab3xZ9.bak", false }, { "b.yqt_temp.Ab3xZ9", false }, // another file's
        { "xa.yqt_temp.Ab3xZ9", false }, { "a.yqt.Ab3xZ9", false }, // another suffix
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isReplacementTemporaryName(c.name, "a.yqt", "_temp"), c.theirs) << c.name;
    // Without a suffix a name of six letters after the dot is anybody's ("notes.txt.backup").
    EXPECT_FALSE(platform::isReplacementTemporaryName("notes.txt.backup", "notes.txt", ""));
}

// A killed save leaves its temporary; the next replacement of the same file removes it, whatever its
// mode, and leaves alone what only looks like it, links (never followed) and other files' temporaries.
TEST(ReplacementLeftovers, TheNextReplacementRemovesWhatKilledOnesLeftAndNothingElse)
{
    TempFolder folder("leftovers");
    const std::string target = folder.file("tour.gpx");
    writeAll(target, "old", 0600);
    writeAll(folder.file("victim"), "victim");
    writeAll(folder.file("tour.gpx_temp.Kq81Zx"), "half", 0444); // a killed save's, read-only
    writeAll(folder.file("tour.gpx_temp.a0b1c2"), "half");
    writeAll(folder.file("tour.gpx_temp"), "user's"); // no random part
    writeAll(folder.file("tour.gpx_temp.backup1"), "user's"); // seven characters
    writeAll(folder.file("other.gpx_temp.Kq81Zx"), "another file's");
    fs::create_symlink("victim", folder.file("tour.gpx_temp.Lnk123")); // a planted link
    fs::create_directory(folder.file("tour.gpx_temp.Dir123"));

    ASSERT_EQ(platform::replaceFileWith(target, "new", 3), FileReplacement::Status::Committed);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(modeOf(target), 0600u) << "the leftover's mode is not passed on";
    EXPECT_EQ(readAll(folder.file("victim")), "victim");
    EXPECT_EQ(namesIn(folder.path()),
        (std::vector<std::string> { "other.gpx_temp.Kq81Zx", "tour.gpx", "tour.gpx_temp", "tour.gpx_temp.Dir123",
            "tour.gpx_temp.Lnk123", "tour.gpx_temp.backup1", "victim" }));
}

// The sweep of a whole folder (a settings folder at the program's start) takes the killed saves'
// temporaries of every file there, and nothing else: not what only looks like one, not one whose file
// is not there, not links or folders, not the temporary of a save that runs.
TEST(ReplacementLeftovers, AFolderSweepTakesTheLeftoversOfEveryFileThereAndNothingElse)
{
    TempFolder folder("leftovers");
    writeAll(folder.file("Ventora.xml"), "settings");
    writeAll(folder.file("Layout.xml"), "layout");
    writeAll(folder.file("victim"), "victim");
    // A save that runs (made first: its start removes its own file's leftovers).
    FileReplacement running(folder.file("Ventora.xml"));
    ASSERT_TRUE(running.open());
    const std::string held = running.temporaryPath().substr(folder.path().string().size() + 1);
    writeAll(folder.file("Ventora.xml_temp.Kq81Zx"), "half", 0600); // killed saves'
    writeAll(folder.file("Layout.xml_temp.a0b1c2"), "half", 0444);
    writeAll(folder.file("Notes_temp.backup"), "user's"); // no file "Notes"
    writeAll(folder.file("Ventora.xml_temp.backup1"), "user's"); // seven characters
    fs::create_symlink("victim", folder.file("Layout.xml_temp.Lnk123"));
    fs::create_directory(folder.file("Layout.xml_temp.Dir123"));

    EXPECT_EQ(platform::removeReplacementLeftoversIn(folder.path().string()), 2);
    std::vector<std::string> expected { "Layout.xml", "Layout.xml_temp.Dir123", "Layout.xml_temp.Lnk123",
        "Notes_temp.backup", "Ventora.xml", "Ventora.xml_temp.backup1", held, "victim" };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(readAll(folder.file("victim")), "victim");
    ASSERT_TRUE(running.write("new", 3));
    EXPECT_TRUE(running.commit());
    EXPECT_EQ(readAll(folder.file("Ventora.xml")), "new");
}

// Leftovers lie beside the file a link names, where its temporaries are made.
TEST(ReplacementLeftovers, ThroughALinkTheTargetsFolderIsCleaned)
{
    TempFolder folder("leftovers");
    fs::create_directories(folder.path() / "real");
    writeAll(folder.file("real/p.yqt"), "old", 0640);
    fs::create_symlink("real/p.yqt", folder.file("p.yqt"));
    writeAll(folder.file("real/p.yqt_temp.Zz0011"), "half");
    writeAll(folder.file("p.yqt_temp.Zz0011"), "not beside the target");
    ASSERT_EQ(platform::replaceFileWith(folder.file("p.yqt"), "new", 3), FileReplacement::Status::Committed);
    EXPECT_TRUE(fs::is_symlink(folder.file("p.yqt")));
    EXPECT_EQ(readAll(folder.file("real/p.yqt")), "new");
    EXPECT_EQ(modeOf(folder.file("real/p.yqt")), 0640u);
    EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string> { "p.yqt" });
    EXPECT_TRUE(fs::exists(folder.file("p.yqt_temp.Zz0011")));
}

// The temporary of a replacement that is still running, in another process, is not a leftover: it
// stays, and that replacement commits.
TEST(ReplacementLeftovers, ARunningReplacementsTemporaryIsLeftToIt)
{
    TempFolder folder("leftovers");
    const std::string target = folder.file("Ventora.xml");
    writeAll(target, "old");
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileReplacement replacement(target);
        const bool opened = replacement.open() && replacement.write("child", 5);
        char c = opened ? 'o' : 'f';
        if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1)
            ::_exit(3);
        ::_exit(opened && replacement.commit() ? 0 : 2);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    EXPECT_EQ(platform::removeReplacementLeftovers(target), 0);
    EXPECT_EQ(namesIn(folder.path()).size(), 2u) << "the child's temporary is there";
    c = 'g';
    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's commit failed";
    EXPECT_EQ(readAll(target), "child");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> { "Ventora.xml" });
    for (int fd : { toChild[0], toChild[1], toParent[0], toParent[1] })
        ::close(fd);
}

// A writer that opens the temporary by name writes into it; the target's mode is given only at the
// commit. One that puts another file in its place is refused.
TEST(ReplacementLeftovers, WritersByNameWriteIntoTheTemporaryAndMayNotReplaceIt)
{
    TempFolder folder("leftovers");
    const std::string target = folder.file("book.xlsx");
    writeAll(target, "old", 0640);
    {
        FileReplacement replacement(target);
        ASSERT_TRUE(replacement.open());
        std::ofstream byName(replacement.temporaryPath(), std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(byName.is_open()) << "the temporary is writable while open";
        byName << "by name";
        byName.close();
        ASSERT_TRUE(replacement.commit());
    }
    EXPECT_EQ(readAll(target), "by name");
    EXPECT_EQ(modeOf(target), 0640u);

    FileReplacement replacement(target);
    ASSERT_TRUE(replacement.open());
    const std::string temporary = replacement.temporaryPath();
    ASSERT_EQ(::unlink(temporary.c_str()), 0);
    writeAll(temporary, "a file of its own");
    EXPECT_FALSE(replacement.commit());
    EXPECT_EQ(readAll(target), "by name");
}

} // namespace replacement_leftovers_test
