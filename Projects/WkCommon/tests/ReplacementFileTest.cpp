// Files replaced through a fresh temporary: what stays when a run fails, is interrupted or finds a
// planted name, and what a commit leaves.
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "testsupport/FolderFlushFault.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TerminalSignals.h"
#include "testsupport/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace replacement_file_test {

namespace {

// Returns the bytes of the file unchanged. A file that cannot be opened yields an empty string
// instead of an error, so a check on the result alone cannot tell a missing file from an empty
// one.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so the
// text is complete before the next line runs. Earlier contents are cut off.
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted because a directory iterator gives no fixed order. Entries of every kind are listed, so a
// leftover temporary shows up as an extra name.
std::vector<std::string> Names(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Leaves the new contents in the temporary and does not commit; the caller decides whether to call
// Commit or let the object go. Success needs a zero result from Write and the full byte count, and
// the file is closed before a commit can follow.
bool WriteThrough(ReplacementFile& output, const std::string& text)
{
    File file;
    uint32_t written = 0;
    const bool ok = output.Open(file) && file.Write(text.data(), static_cast<uint32_t>(text.size()), &written) == 0
        && written == text.size();
    file.Close();
    return ok;
}

} // namespace

TEST(ReplacementFile, ACommitReplacesTheFileAndNothingElse)
{
    const TempFolder folder;
    const std::string target = folder.file("out.qvx");
    Write(target, "old");
    // A mode unlike the usual default, so the later check shows that the replacement takes over
    // the permissions of the file it replaces.
    chmod(target.c_str(), 0640);
    // Planted under the old temporary name: a link to a victim, and a user's own file.
    Write(folder.file("victim"), "victim");
    // The link is relative and resolves to victim in the same folder. Anything written through
    // this name would change the victim's text, which is compared after the commit.
    std::filesystem::create_symlink("victim", folder.file("out.qvx.part"));
    {
        // The inner scope ends the object before the folder is listed, so its destructor has had
        // its chance to delete something by then.
        ReplacementFile output(ZtString::FromUtf8(target.c_str()));
        ASSERT_TRUE(WriteThrough(output, "new"));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(output.GetTemporaryPath().rfind(target + ".part.", 0), 0u) << output.GetTemporaryPath();
        EXPECT_EQ(Read(target), "old") << "untouched until the commit";
        ASSERT_TRUE(output.Commit());
    }
    EXPECT_EQ(Read(target), "new");
    struct stat status = {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(folder.file("victim")), "victim");
    EXPECT_EQ(Names(folder), (std::vector<std::string> { "out.qvx", "out.qvx.part", "victim" }));

    // Not committed: the old file stays and the temporary goes.
    {
        ReplacementFile output(ZtString::FromUtf8(target.c_str()));
        ASSERT_TRUE(WriteThrough(output, "spoilt"));
    }
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Names(folder), (std::vector<std::string> { "out.qvx", "out.qvx.part", "victim" }));
}

TEST(ReplacementFile, ATargetThatIsNoRegularFileIsRefused)
{
    const TempFolder folder;
    // A blocking open of a FIFO for writing waits for a reader, so the type has to be found out
    // without such an open or the test would hang here.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.file("dir"));
    struct Case {
        std::string path;
        const char* failure;
    };
    const Case cases[]
        = { { folder.file("fifo"), "it is not a regular file" }, { folder.file("dir"), "it is not a regular file" },
              { folder.file("missing/out.qvx"), "its folder does not exist" } };
    for (const Case& c : cases) {
        ReplacementFile output(ZtString::FromUtf8(c.path.c_str()));
        File file;
        EXPECT_FALSE(output.Open(file)) << c.path;
        EXPECT_FALSE(file.IsOpen());
        const ZtByteArray failure = output.GetFailure().ToUtf8();
        EXPECT_STREQ(failure.GetConstData(), c.failure) << c.path;
    }
    struct stat status = {};
    // Looks at the entry itself and shows that the refused FIFO was not replaced by a regular
    // file.
    ASSERT_EQ(lstat(folder.file("fifo").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(Names(folder), (std::vector<std::string> { "dir", "fifo" }));
}

// A file the user may not write is refused with the system's reason; a commit that put the new file in
// place but could not flush its folder says so, not that the file could not be moved into place.
TEST(ReplacementFile, AReadOnlyTargetIsRefusedAndAnUnflushedFolderIsToldAsSuch)
{
    const TempFolder folder;
    // The user needs write access to the folder, otherwise the refusal could come from the folder
    // and not from the mode of the target.
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(folder.path().string()));
    const std::string readOnly = folder.file("ro.qvx");
    Write(readOnly, "old map");
    ASSERT_TRUE(UnprivilegedUser::giveToUser(readOnly));
    // Comes after the contents are written. With 0444 even the owner is denied opening the file
    // for writing.
    chmod(readOnly.c_str(), 0444);
    {
        ReplacementFile output(ZtString::FromUtf8(readOnly.c_str()));
        File file;
        bool opened = true;
        {
            // The superuser passes permission checks, so the open has to happen while this object
            // is alive.
            UnprivilegedUser user;
            ASSERT_TRUE(user.active());
            // Proves that this user can create and replace files in the folder, which leaves the
            // read-only target as the only reason for the refusal below. The probe is removed so
            // that it does not appear in the final listing.
            ASSERT_TRUE(ReplacementFile::WriteWhole(ZtString::FromUtf8(folder.file("probe").c_str()), "p"));
            ASSERT_EQ(unlink(folder.file("probe").c_str()), 0);
            opened = output.Open(file);
        }
        EXPECT_FALSE(opened);
        EXPECT_STREQ(output.GetFailure().ToUtf8().GetConstData(), "Permission denied");
    }
    EXPECT_EQ(Read(readOnly), "old map");
    EXPECT_EQ(Names(folder), std::vector<std::string> { "ro.qvx" });

    const std::string target = folder.file("out.qvx");
    Write(target, "old");
    ReplacementFile output(ZtString::FromUtf8(target.c_str()));
    ASSERT_TRUE(WriteThrough(output, "new"));
    {
        // Only the commit runs under the failing flushes; the temporary was written before.
        folderflushfault::FailingFolderFlushes brokenDisk;
        EXPECT_FALSE(output.Commit());
    }
    EXPECT_EQ(output.GetStatus(), platform::FileReplacement::Status::FolderNotFlushed);
    EXPECT_STREQ(output.GetFailure().ToUtf8().GetConstData(),
        "the new file is in place, but its folder could not be flushed to the disk (Input/output error), so a power "
        "loss may bring back the old file");
    // A false result from Commit does not imply that the old file is still there. With
    // FolderNotFlushed the new contents are already visible, so a caller has to look at the
    // status.
    EXPECT_EQ(Read(target), "new");
}

// The temporary is registered with the interrupt clean-up under its real name while it exists.
TEST(ReplacementFile, AnInterruptRemovesTheTemporary)
{
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        const TempFolder folder;
        const std::string target = folder.file("out.qvx");
        Write(target, "old");
        // The signal ends the process that receives it, so each one is raised in a child and
        // judged by the parent.
        const pid_t child = fork();
        if (child == 0) {
            const int output = open(folder.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(output, STDOUT_FILENO);
            AsStartedFromATerminal();
            // Installed before the temporary exists, so there is no moment at which an interrupt
            // would miss it.
            InterruptCleanup::Install();
            ReplacementFile replacement(ZtString::FromUtf8(target.c_str()));
            if (!WriteThrough(replacement, "half"))
                _exit(1);
            // Hands the temporary's name to the parent. The stream is closed at the end of the
            // statement, so the name is in the file before the signal is raised.
            std::ofstream(folder.file("made")) << replacement.GetTemporaryPath();
            raise(signalNumber);
            // Reached only if raise returns. The status is then 0 and fails the check in the
            // parent, and _exit keeps the child from running the rest of the test program.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child has to exit by itself after cleaning up; death by the signal's default action
        // would fail here. The codes are 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
        const std::string temporary = Read(folder.file("made"));
        // An empty name does not exist either, so without this check the next one could pass
        // although no temporary was ever made.
        EXPECT_FALSE(temporary.empty());
        EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary;
        EXPECT_EQ(Read(target), "old");
    }
}

} // namespace replacement_file_test
