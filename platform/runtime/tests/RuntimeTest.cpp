/*
 * Tests loading a shared library and starting programs, against real files and processes in
 * temporary folders. The library test walks one object through load, lookup, call and unload. The
 * program tests use small shell scripts and judge them by the files they leave or the ProgramRun
 * they answer. A detached program reports nothing back, so its test polls for an output file
 * through waitForFile().
 */
#include "platform/runtime/KtUpdater.h"
#include "platform/runtime/ProgramStart.h"
#include "platform/runtime/SharedLibrary.h"

#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using testfiles::readAll;

// Waits up to five seconds for a file that a detached program writes.
bool waitForFile(const std::string& path)
{
    for (int i = 0; i < 500; ++i) {
        // A file can exist before its content is there, so an empty one counts as not ready.
        if (std::filesystem::exists(path) && !readAll(path).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SharedLibraryTest, LoadsTheUpdaterStandInAndFindsOnlyItsExport)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.load(VENTORA_UPDATER_STANDIN)) << library.error();
    // The refused second load must leave the first library in place, since the lookups below still
    // use it.
    EXPECT_FALSE(library.load(VENTORA_UPDATER_STANDIN)) << "a second load on one object";
    auto check = reinterpret_cast<KtUpdaterCheckFunction>(library.symbol(KT_UPDATER_CHECK_SYMBOL));
    ASSERT_NE(check, nullptr);
    ::setenv("VENTORA_UPDATER_STANDIN_RESULT", "7", 1);
    // The variable set above reaches the library because both share one process environment.
    // Getting 7 back shows that the looked-up address is the real function.
    EXPECT_EQ(check("Kartello\\Ventora"), 7);
    ::unsetenv("VENTORA_UPDATER_STANDIN_RESULT");
    EXPECT_EQ(library.symbol("noSuchFunction"), nullptr);
    EXPECT_FALSE(library.error().empty());
    library.unload();
    // After unload() the name that was found before must answer null. The pointer in check is
    // stale from here on and must not be called.
    EXPECT_EQ(library.symbol(KT_UPDATER_CHECK_SYMBOL), nullptr);

    platform::SharedLibrary missing;
    EXPECT_FALSE(missing.load("/nonexistent/libKtUpdater.so"));
    EXPECT_FALSE(missing.error().empty());
    EXPECT_FALSE(missing.isLoaded());
}

TEST(ProgramStartTest, ArgumentsArriveAsTheyAreWithoutAShell)
{
    TempFolder tmp("program");
    const std::string script = tmp.file("tool.sh");
    const std::string out = tmp.file("args.txt");
    {
        // The inner block closes the stream, so the script is complete on disk before it is
        // started.
        std::ofstream s(script);
        // The script collects its arguments in a .part file and renames it at the end.
        // waitForFile() therefore cannot see a half-written list.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out << ".part'; done\n"
          << "mv '" << out << ".part' '" << out << "'\n";
    }
    ::chmod(script.c_str(), 0755);
    // A shell that interpreted either of the last two arguments would create this file.
    const std::string marker = tmp.file("injected");
    ASSERT_TRUE(platform::startDetached(script, { "one two", "; touch " + marker, "$(touch " + marker + ")" }));
    ASSERT_TRUE(waitForFile(out));
    EXPECT_EQ(readAll(out), "one two\n; touch " + marker + "\n$(touch " + marker + ")\n");
    EXPECT_FALSE(std::filesystem::exists(marker));

    // A failed start has to be reported to the caller even though the program would run detached.
    EXPECT_FALSE(platform::startDetached(tmp.file("missing-program")));
    EXPECT_FALSE(platform::startDetached(""));
}

TEST(ProgramStartTest, RunAndWaitAnswersExitCodeTimeoutAndFailedStart)
{
    TempFolder tmp("waited");
    const struct {
        const char* script;
        int timeoutMs;
        bool succeeded, timedOut;
        int exitCode;
    } cases[] = { { "exit 0", 10000, true, false, 0 }, { "exit 3", 10000, false, false, 3 },
        { "sleep 30", 300, false, true, -1 } };
    for (const auto& c : cases) {
        const platform::ProgramRun run
            = platform::runAndWait("/bin/sh", { "-c", c.script }, c.timeoutMs, tmp.path().string());
        EXPECT_TRUE(run.started) << c.script;
        EXPECT_EQ(run.succeeded(), c.succeeded) << c.script;
        EXPECT_EQ(run.timedOut, c.timedOut) << c.script;
        // The -1 in the time-out row is a filler: the exit code is compared just for programs that
        // ended by themselves.
        if (!c.timedOut) {
            EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        }
    }
    // Started in the working folder given.
    ASSERT_TRUE(platform::runAndWait("/bin/sh", { "-c", "pwd > here.txt" }, 10000, tmp.path().string()).succeeded());
    // The relative name here.txt also lands in the given folder, so both the file's place and its
    // content prove the working folder.
    EXPECT_EQ(readAll(tmp.file("here.txt")), tmp.path().string() + "\n");
    EXPECT_FALSE(platform::runAndWait(tmp.file("missing-program"), {}, 1000).started);
}

} // namespace
