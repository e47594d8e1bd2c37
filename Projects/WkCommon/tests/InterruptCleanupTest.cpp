// Removing a run's registered temporary files when a signal ends it.
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TerminalSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace interrupt_cleanup_test {

namespace {

// Only the file's existence matters to the tests, not what it holds.
void Touch(const std::string& path)
{
    std::ofstream(path) << "x";
}

} // namespace

TEST(InterruptCleanup, ASignalRemovesTheRegisteredFilesAndFoldersAndEndsTheProcess)
{
    struct Case {
        int signalNumber;
        std::string line;
    };
    const Case cases[] = {
        { SIGTERM, "Terminated (SIGTERM): the run's temporary files are removed, exit status 143\n" },
        { SIGINT, "Interrupted (SIGINT): the run's temporary files are removed, exit status 130\n" },
        { SIGHUP, "Hung up (SIGHUP): the run's temporary files are removed, exit status 129\n" },
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        const std::string part = folder.file("out.qvx.part");
        const std::string work = folder.file("QVXCreator-abcdef");
        const std::string done = folder.file("done.part");
        const std::string other = folder.file("other.txt");
        Touch(part);
        std::filesystem::create_directory(work);
        // A directory has to be empty before it can be removed, so the cleanup must work through
        // all 300 files first.
        for (int i = 0; i < 300; i++)
            Touch(work + "/file" + std::to_string(i));
        Touch(done);
        Touch(other);
        // The signal ends the process, so each case needs a child. Handlers and registrations are
        // made in the child alone, which leaves the test process with its own signal handling and
        // with its slots free for the slot test below.
        const pid_t child = fork();
        if (child == 0) {
            const int output = open(folder.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Only standard output goes to the file, which is later compared as a whole: the
            // message must appear once, with nothing around it.
            dup2(output, STDOUT_FILENO);
            // Comes before Install, which leaves a signal alone if it finds it ignored.
            AsStartedFromATerminal();
            InterruptCleanup::Install();
            InterruptCleanup::Add(part, false);
            InterruptCleanup::Add(work, true);
            // Moved into place before the signal: no longer the run's to remove.
            InterruptCleanup::Remove(InterruptCleanup::Add(done, false));
            raise(c.signalNumber);
            // Reached only if the signal did not end the process; status 0 then fails the check
            // below. _exit also skips destructors, so the child does not clean up the folder the
            // parent still has to inspect.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The process must exit by itself with 128 plus the signal number, for example 128 + 15 =
        // 143 for SIGTERM, and not be killed by the signal.
        ASSERT_TRUE(WIFEXITED(status)) << c.signalNumber;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber);
        EXPECT_FALSE(std::filesystem::exists(part));
        EXPECT_FALSE(std::filesystem::exists(work));
        EXPECT_TRUE(std::filesystem::exists(done));
        EXPECT_TRUE(std::filesystem::exists(other));
        std::ifstream in(folder.file("output.txt"));
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.line);
    }
}

// nohup and background jobs start the run with these signals ignored: they must stay ignored.
TEST(InterruptCleanup, AnIgnoredSignalStaysIgnored)
{
    for (const int signalNumber : { SIGINT, SIGHUP }) {
        const TempFolder folder;
        const std::string part = folder.file("out.qvx.part");
        Touch(part);
        const pid_t child = fork();
        if (child == 0) {
            AsStartedFromATerminal();
            // Set after the terminal defaults and before Install, because Install has to find the
            // signal already ignored.
            std::signal(signalNumber, SIG_IGN);
            InterruptCleanup::Install();
            InterruptCleanup::Add(part, false);
            raise(signalNumber);
            // 7 differs from the 129 and 130 of a cleanup exit, so it proves that raise returned
            // and the run went on.
            _exit(7);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << signalNumber;
        EXPECT_EQ(WEXITSTATUS(status), 7) << "the run went on";
        EXPECT_TRUE(std::filesystem::exists(part)) << "nothing was cleaned up";
    }
}

TEST(InterruptCleanup, SlotsAreLimitedAndFreedAgain)
{
    EXPECT_EQ(InterruptCleanup::Add(std::string(5000, 'x'), false), -1) << "a path too long for a slot";
    EXPECT_EQ(InterruptCleanup::Add("", false), -1);
    // Filling every slot works only if none is in use at the start and the two refused paths above
    // took none.
    int32_t slots[InterruptCleanup::kSlots];
    for (int32_t& slot : slots) {
        slot = InterruptCleanup::Add("/nonexistent/a", false);
        EXPECT_GE(slot, 0);
    }
    EXPECT_EQ(InterruptCleanup::Add("/nonexistent/b", false), -1) << "all slots taken";
    // With a single slot free, the next Add has to return that very one, in whatever order it
    // searches.
    InterruptCleanup::Remove(slots[3]);
    EXPECT_EQ(InterruptCleanup::Add("/nonexistent/c", false), slots[3]);
    // slots[3] is in use again by now, so the loop frees each slot once and leaves none taken for
    // later tests in this process.
    for (int32_t slot : slots)
        InterruptCleanup::Remove(slot);
}

} // namespace interrupt_cleanup_test
