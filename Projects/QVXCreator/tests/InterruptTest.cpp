// A run interrupted while it writes its QVX file: in a child process that signals itself at the
// moment the file is being written under its temporary name.
#include "TestSupport.h"

#include "Projects/QVXCreator/Driver/QVXCreatorApp.h"
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TerminalSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace interrupt_test {

namespace {

// Raises the signal when the log shows the line, after noting whether the part file exists then.
class SignalOnLine : public LogConsoleCallback {
public:
    SignalOnLine(const std::string& line, int signalNumber, const std::string& folder, const std::string& part,
        const std::string& marker)
        : m_line(line)
        , m_signal(signalNumber)
        , m_folder(folder)
        , m_part(part)
        , m_marker(marker)
    {
    }
    // Called with each log line, in the middle of the run. It does nothing until a line contains
    // the wanted text, which makes the moment of the signal depend on the progress of the work and
    // not on a timer.
    void WriteLine(const char16_t* line) override
    {
        const std::string text = Utf16ToUtf8(line, std::char_traits<char16_t>::length(line));
        if (text.find(m_line) == std::string::npos)
            return;
        // The marker has to be written before raise, because the process may end inside raise and
        // not come back here.
        if (!FilesStartingWith(m_folder, m_part).empty())
            std::ofstream(m_marker) << "seen";
        raise(m_signal);
    }

private:
    std::string m_line;
    int m_signal;
    std::string m_folder;
    std::string m_part;
    std::string m_marker;
};

} // namespace

TEST(InterruptTest, ASignalWhileTheQvxFileIsWrittenRemovesItsPartAndTheWorkFolder)
{
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        // New folders for each signal, so that files left by one run cannot affect the checks of
        // the next.
        const TempFolder work;
        const TempFolder temp;
        WriteTextFile(work.file("pois.csv"), StandardPoiFile());
        const pid_t child = fork();
        if (child == 0) {
            // The child leaves through _exit and so skips the destructors. Otherwise its copies of
            // the TempFolder objects could clean up the folders that the parent still has to look
            // at. Status 127 matches none of the expected ones, so a failed chdir fails the test.
            if (chdir(work.path().c_str()) != 0)
                _exit(127);
            // Sends temporary files into a folder of their own, where anything left over can be
            // found by a simple check for emptiness.
            setenv("TMPDIR", temp.path().c_str(), 1);
            const int output = open(work.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(output, STDOUT_FILENO);
            AsStartedFromATerminal();
            InterruptCleanup::Install();
            // The POI block is being written: the file is open under its temporary name.
            SignalOnLine signaller(
                "POI block starts at offset", signalNumber, work.path().string(), "out.qvx.part", work.file("seen"));
            GetLogger()->SetMasks(0x10001002, 0x10000000);
            // The logger receives a pointer to the signaller, which is declared outside the block
            // of the application and therefore outlives the run.
            GetLogger()->Open(&signaller, ZtString(""));
            const std::vector<ZtString> arguments = { ZtString("-i"), ZtString("pois.csv"), ZtString("-o"),
                ZtString("out.qvx"), ZtString("-w"), ZtString("0") };
            {
                QVXCreatorApp app(arguments.data(), static_cast<int32_t>(arguments.size()));
                app.ApplyOptions();
                app.Run();
            }
            // Reached only if no signal ended the run. The parent then sees status 0 and the test
            // fails.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must end by a regular exit, not be killed by the signal, or there would be no
        // exit status to compare. The statuses expected are 143 for SIGTERM, 130 for SIGINT and
        // 129 for SIGHUP.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
        // Without this check the next one would also pass if the signal came before any file had
        // been created.
        EXPECT_TRUE(std::filesystem::exists(work.file("seen"))) << "the part file was there when the signal came";
        // The prefix covers both out.qvx and the names beginning with out.qvx.part.
        EXPECT_EQ(FilesStartingWith(work.path(), "out.qvx"), std::vector<std::string>())
            << "neither the file nor its temporary";
        EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "the private cluster database is gone";
        std::ifstream in(work.file("output.txt"));
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(
            output.find("the run's temporary files are removed, exit status " + std::to_string(128 + signalNumber)),
            std::string::npos)
            << output;
    }
}

} // namespace interrupt_test
