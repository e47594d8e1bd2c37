// Where a waited-for program's output goes: into the file given, after what it holds, never onto
// this process's console; a file that cannot be opened keeps the program neither from starting nor
// quiet.
#include "platform/runtime/ProgramStart.h"

#include "testsupport/ConsoleCapture.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace program_output_test {

using testfiles::readAll;

TEST(ProgramOutputTest, OutputAndErrorsAreAppendedToTheFileAndNeverReachTheConsole)
{
    TempFolder tmp("program-output");
    const std::string log = tmp.file("programs.log");
    const std::string linked = tmp.file("linked.log");
    const std::string target = tmp.file("elsewhere.txt");
    ASSERT_EQ(::symlink(target.c_str(), linked.c_str()), 0);
    struct Case {
        const char* what;
        std::string file;
        const char* script;
        bool succeeded;
        std::string logged; // the file afterwards
    };
    const Case cases[] = {
        { "a new file", log, "echo eins; echo zwei >&2", true, "eins\nzwei\n" },
        { "appended", log, "echo drei; exit 4", false, "eins\nzwei\ndrei\n" },
        // A planted link is not written through: the program runs, its output goes nowhere.
        { "a link", linked, "echo vier", true, "" },
        { "no folder", tmp.file("missing/x.log"), "echo fuenf", true, "" },
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        const platform::ProgramRun run
            = platform::runAndWait("/bin/sh", { "-c", c.script }, 10000, std::string(), c.file);
        const std::string shown = console.text();
        console.restore();
        EXPECT_TRUE(run.started) << c.what;
        EXPECT_EQ(run.succeeded(), c.succeeded) << c.what;
        EXPECT_EQ(shown, "") << c.what;
        if (c.file == log) {
            EXPECT_EQ(readAll(log), c.logged) << c.what;
        }
    }
    struct stat made { };
    ASSERT_EQ(::stat(log.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u) << "for the user alone";
    EXPECT_NE(::access(target.c_str(), F_OK), 0) << "nothing written through the link";

    // Without a file the program writes to this process's output, as before.
    ConsoleCapture console;
    ASSERT_TRUE(platform::runAndWait("/bin/sh", { "-c", "echo sechs" }, 10000).succeeded());
    EXPECT_EQ(console.text(), "sechs\n");
}

} // namespace program_output_test
