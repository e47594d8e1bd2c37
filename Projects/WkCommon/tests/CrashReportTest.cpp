/*
 * Provokes real faults in forked child processes and checks what the crash handling leaves behind:
 * the exit status, the report Exception.txt, the message on standard error and the dump. A child
 * typically sets the report folder, creates a CrashGuard and faults; the parent waits for it and
 * reads the files from a TempFolder. The fork keeps the test runner alive and gives each child its
 * own copy of the process-wide crash state. The last test calls the text and signal mapping
 * functions directly, without a fault.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/UtilProcs/CrashGuard.h"
#include "Projects/WkCommon/UtilProcs/CrashReport.h"
#include "Projects/WkCommon/UtilProcs/OSTimer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crash_report_test {

// The sanitizers own the fault signals and check the memory the report reads; crash reports are
// tested in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "crash reports are not tested under the sanitizers"
#else
// Expands to an empty statement here. The other form returns from the function it stands in, so
// the macro belongs directly in the test body, before any child is started.
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

namespace {

// Runs body in a child process and returns its wait status. The child's standard error (where a
// report's message goes) is the file errorPath names, else nowhere.
int RunChild(const std::function<void()>& body, const std::string& errorPath = "/dev/null")
{
    // The child works on a copy of the parent's memory: what body changes there is not seen by the
    // test, which has to rely on the wait status and on files.
    pid_t pid = fork();
    if (pid == 0) {
        int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // If the file cannot be opened, the child keeps the standard error it inherited.
        if (error >= 0)
            dup2(error, STDERR_FILENO);
        body();
        // A body that returns ends with status 0. _exit skips the exit handlers and stream buffers
        // copied from the test runner, which would otherwise run or be flushed a second time.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A file that cannot be opened gives an empty string, so a missing report shows up in the callers
// as missing text or a count of 0.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts runs of 80 dashes, taking one such run as the mark of one report. The search goes on 80
// characters after a hit, so the same dashes are not counted twice.
size_t CountReports(const std::string& report)
{
    size_t count = 0;
    for (size_t pos = report.find(std::string(80, '-')); pos != std::string::npos;
         pos = report.find(std::string(80, '-'), pos + 80))
        count++;
    return count;
}

// Volatile keeps the compiler from working out the division or the address at compile time, so the
// fault really happens when the program runs.
volatile int g_zero = 0;
volatile uintptr_t g_address16 = 0x10;

// Uses up the stack. Reading pad after the inner call keeps the call from becoming a loop, and
// each frame holds at least 256 bytes, so a stack of 8 MiB is gone after at most 32768 calls. The
// depth limit gives the recursion a formal end that is not reached before that.
int Recurse(volatile int* depth)
{
    volatile char pad[256];
    pad[0] = static_cast<char>(*depth);
    if (++*depth > 1000000000)
        return 0;
    return Recurse(depth) + pad[0];
}

} // namespace

TEST(CrashReport, GuardedFaultsWriteAReportAndEndWithMinusOne)
{
    SKIP_UNDER_SANITIZERS();
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* expectedText;
    };
    // The expected texts include the line break after the exception name, so an access violation
    // must be followed directly by its "reading at" or "writing at" line.
    const Case cases[] = {
        { "read at 0", [] { (void)*static_cast<volatile int*>(nullptr); },
            "ACCESS_VIOLATION\nreading at 0x00000000\n" },
        { "write at 0x10", [] { *reinterpret_cast<volatile int*>(g_address16) = 1; },
            "ACCESS_VIOLATION\nwriting at 0x00000010\n" },
        { "divide by zero", [] { g_zero = 10 / g_zero; }, "INT_DIVIDE_BY_ZERO\n" },
        { "illegal instruction", [] { __builtin_trap(); }, "ILLEGAL_INSTRUCTION\n" },
        { "stack overflow",
            [] {
                volatile int depth = 0;
                Recurse(&depth);
            },
            "STACK_OVERFLOW\n" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The folder is set before the fault, so the report goes to this case's own folder and the
        // cases cannot add to each other's file.
        int status = RunChild([&] {
            SetCrashReportFolder(folder.path().c_str());
            CrashGuard guard("unit test thread");
            c.fault();
        });
        // A guarded fault has to end in a normal exit; death by the signal itself would fail here.
        // An exit status keeps 8 bits, so -1 arrives as 255.
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 255) << c.name;
        std::string report = ReadFile(folder.file("Exception.txt"));
        EXPECT_NE(report.find(c.expectedText), std::string::npos) << c.name << ":\n" << report;
        EXPECT_EQ(CountReports(report), 1u) << c.name;
        // These parts must be in the report whatever the kind of fault.
        for (const char* section : { "except. addr.\t: 0x", "thread: unit test thread\n", "Registers:\n",
                 "Last error: ", "Modules:\n  ", "Memory load: ", "OS-version: ", "Callstack:\n", "  ExcAddr.   0x" })
            EXPECT_NE(report.find(section), std::string::npos) << c.name << " lacks " << section;
    }
}

// Whether the system writes a core into the dumping process's working folder (a core pattern without
// a folder or a program) and the core limit may be raised above 0.
bool CoresGoIntoTheWorkingFolder()
{
    // A pattern such as "core" qualifies. One that starts with '|' hands the core to a program,
    // and one with a '/' puts it in another folder. The hard limit is tested because a process may
    // raise its soft limit up to that value.
    std::string pattern = ReadFile("/proc/sys/kernel/core_pattern");
    struct rlimit limit;
    return !pattern.empty() && pattern[0] != '|' && pattern.find('/') == std::string::npos
        && getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_max != 0;
}

TEST(CrashReport, TheMessageGoesToStandardErrorAndTheDumpBesideTheReport)
{
    SKIP_UNDER_SANITIZERS();
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* message; // the start of standard error
    };
    const Case cases[] = {
        { "read at 0", [] { (void)*static_cast<volatile int*>(nullptr); },
            "ACCESS_VIOLATION\nreading at 0x00000000\nmodule: wk_common_tests\nversion: " },
        { "divide by zero", [] { g_zero = 10 / g_zero; }, "INT_DIVIDE_BY_ZERO\nmodule: wk_common_tests\nversion: " },
        { "a failure without a signal",
            [] {
                // Calls CrashReport directly with a default CrashInfo, so there is no faulting
                // address and the message says "(not found)" for the module. CrashReport returns
                // to its caller; the _exit gives this case the same status as the real faults.
                CrashInfo info;
                CrashReport(WK_EXCEPTION_CPP, &info, "dump thread");
                _exit(255);
            },
            "Exception 0xE06D7363\nmodule: (not found)\n[0x00000000-0x00000000]\nexcept. addr.\t: 0x00000000\n\n"
            "thread: dump thread\n\n" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // An earlier run's dump is replaced.
        {
            // The three bytes of "old" would fail both checks of the dump below: they are too
            // short for a core file and not empty.
            std::ofstream old(folder.file("minidump.dmp"));
            old << "old";
        }
        int status = RunChild(
            [&] {
                SetCrashReportFolder(folder.path().c_str());
                CrashGuard guard("dump thread");
                c.fault();
            },
            folder.file("stderr.txt"));
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 255) << c.name;

        std::string message = ReadFile(folder.file("stderr.txt"));
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // "starts with" test. The text after it, such as the version, varies and is left open.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ":\n" << message;
        EXPECT_NE(message.find("thread: dump thread\n\n"), std::string::npos) << message;
        EXPECT_NE(message.find("\ntickcount: "), std::string::npos) << message;
        EXPECT_EQ(CountReports(ReadFile(folder.file("Exception.txt"))), 1u) << c.name;

        std::string dump = ReadFile(folder.file("minidump.dmp"));
        if (CoresGoIntoTheWorkingFolder()) {
            // An ELF core file (e_type 4).
            ASSERT_GE(dump.size(), 64u) << c.name;
            // The literal is split because a hex escape takes all hex digits that follow: in
            // "\x7fELF" the E would become part of the number.
            EXPECT_EQ(dump.substr(0, 4),
                "\x7f"
                "ELF")
                << c.name;
            // The type is a 16-bit field at offset 16 of the ELF header, put together here low
            // byte first.
            EXPECT_EQ(static_cast<unsigned char>(dump[16]) | static_cast<unsigned char>(dump[17]) << 8, 4) << c.name;
        } else {
            // Without a core in the working folder there may be no dump or an empty one, but the
            // old content has to be gone either way.
            EXPECT_TRUE(dump.empty()) << c.name << ": the system keeps its core elsewhere";
        }
        // Nothing is left of the dump's work folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }
}

TEST(CrashReport, AccessViolationNamesTheRegionAndTheCallStackNamesTheProgram)
{
    SKIP_UNDER_SANITIZERS();
    TempFolder folder;
    int status = RunChild([&] {
        SetCrashReportFolder(folder.path().c_str());
        CrashGuard guard("t");
        (void)*static_cast<volatile int*>(nullptr);
    });
    ASSERT_TRUE(WIFEXITED(status));
    std::string report = ReadFile(folder.file("Exception.txt"));
    // Nothing is mapped at address 0, so the region is described as free, with base and size 0.
    EXPECT_NE(report.find("Information about address of access violation (0x00000000): \n"
                          "  VirtualQuery: AllocationBase: 00000000 RegionSize: 00000000 Type: FREE\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("module: wk_common_tests version: "), std::string::npos) << report;
    EXPECT_NE(report.find("  stack 0000 0x"), std::string::npos) << report;
    EXPECT_NE(report.find("Stack data:                  +4       +8       +C"), std::string::npos) << report;
}

TEST(CrashReport, OnlyTheFirstReportOfAProcessIsWrittenAndRunsAppend)
{
    SKIP_UNDER_SANITIZERS();
    TempFolder folder;
    // Both calls are made in one process, so the second must leave no trace. The exit status 0
    // checked below shows that neither call ends the process.
    int status = RunChild([&] {
        SetCrashReportFolder(folder.path().c_str());
        CrashInfo info;
        CrashReport(WK_EXCEPTION_ILLEGAL_INSTRUCTION, &info, "first");
        CrashReport(WK_EXCEPTION_ACCESS_VIOLATION, &info, "second");
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A new process may write its own report again, and it is added to the same file: "first" and
    // "second run" make two.
    status = RunChild([&] {
        SetCrashReportFolder(folder.path().c_str());
        CrashGuard guard("second run");
        __builtin_trap();
    });
    std::string report = ReadFile(folder.file("Exception.txt"));
    EXPECT_EQ(CountReports(report), 2u) << report;
    EXPECT_NE(report.find("thread: first\n"), std::string::npos);
    EXPECT_EQ(report.find("thread: second\n"), std::string::npos);
    EXPECT_NE(report.find("thread: second run\n"), std::string::npos);
}

TEST(CrashReport, UnguardedFaultsTakeTheirUsualCourse)
{
    SKIP_UNDER_SANITIZERS();
    TempFolder folder;
    int status = RunChild([&] {
        SetCrashReportFolder(folder.path().c_str());
        {
            // The guard is gone when its block ends, so the fault raised later is no longer
            // covered by it.
            CrashGuard guard("over");
        }
        signal(SIGSEGV, SIG_DFL); // the test runner may have a handler of its own
        // A guard that lived and ended on another thread must not leave this thread guarded
        // either.
        std::thread other([] { CrashGuard guard("other thread"); });
        other.join();
        raise(SIGSEGV);
    });
    // The child has to die from the signal itself, in contrast to the exit with 255 of a guarded
    // fault, and no report may be written.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(std::filesystem::exists(folder.file("Exception.txt")));
}

TEST(CrashReport, FailuresInTimerClientsAreReported)
{
    SKIP_UNDER_SANITIZERS();
    struct ThrowingClient : OSTimerClient {
        ThrowingClient()
            : OSTimerClient(10, false)
        {
        }
        // The exception leaves OnTimer uncaught and is expected in the report under the same code
        // text as WK_EXCEPTION_CPP above.
        void OnTimer() override { throw std::runtime_error("client failed"); }
    };
    struct FaultingClient : OSTimerClient {
        FaultingClient()
            : OSTimerClient(10, false)
        {
        }
        // A real memory fault on the timer's thread, to be reported like one on a guarded thread.
        void OnTimer() override { (void)*static_cast<volatile int*>(nullptr); }
    };
    struct Case {
        std::function<OSTimerClient*()> make;
        const char* expectedText;
    };
    const Case cases[] = {
        { [] { return new ThrowingClient; }, "Exception 0xE06D7363\n" },
        { [] { return new FaultingClient; }, "ACCESS_VIOLATION\nreading at 0x00000000\n" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        int status = RunChild([&] {
            SetCrashReportFolder(folder.path().c_str());
            OSTimer timer;
            timer.Start();
            timer.Add(c.make());
            // Keeps the child alive while the timer thread calls the client, whose failure should
            // end the process first. If nothing fails, the child returns with status 0 and the
            // check for 255 catches it.
            sleep(5);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 255);
        std::string report = ReadFile(folder.file("Exception.txt"));
        EXPECT_NE(report.find(c.expectedText), std::string::npos) << report;
        EXPECT_NE(report.find("thread: OSTimer::TimerProc\n"), std::string::npos) << report;
    }
}

TEST(CrashReport, ExceptionTexts)
{
    struct Case {
        uint32_t code;
        bool hasAddress;
        bool write;
        uintptr_t address;
        const char* text;
        const char* second;
    };
    // Addresses are padded to eight hex digits: 0xABCDEF becomes 0x00ABCDEF. The second text is
    // empty in the rows without an access address, and a code without a name is shown as a number.
    const Case cases[] = {
        { WK_EXCEPTION_DATATYPE_MISALIGNMENT, false, false, 0, "DATATYPE_MISALIGNMENT", "" },
        { WK_EXCEPTION_ACCESS_VIOLATION, true, false, 0, "ACCESS_VIOLATION", "reading at 0x00000000\n" },
        { WK_EXCEPTION_ACCESS_VIOLATION, true, true, 0xABCDEF, "ACCESS_VIOLATION", "writing at 0x00ABCDEF\n" },
        { WK_EXCEPTION_ILLEGAL_INSTRUCTION, false, false, 0, "ILLEGAL_INSTRUCTION", "" },
        { WK_EXCEPTION_INT_DIVIDE_BY_ZERO, false, false, 0, "INT_DIVIDE_BY_ZERO", "" },
        { WK_EXCEPTION_STACK_OVERFLOW, false, false, 0, "STACK_OVERFLOW", "" },
        { 0x12345678, false, false, 0, "Exception 0x12345678", "" },
    };
    for (const Case& c : cases) {
        // Text and address go to separate buffers, each passed with its size; the second must be a
        // valid empty string when there is no address to show.
        CrashInfo info;
        info.exceptionCode = c.code;
        info.hasAccessAddress = c.hasAddress;
        info.accessIsWrite = c.write;
        info.accessAddress = c.address;
        char text[64];
        char second[64];
        GetExceptionText(info, text, sizeof text, second, sizeof second);
        EXPECT_STREQ(text, c.text);
        EXPECT_STREQ(second, c.second);
    }
    // The same signal and signal code give an access violation or a stack overflow depending on
    // the last argument alone, so the caller has to find out which one it is.
    EXPECT_EQ(ExceptionCodeOfSignal(SIGSEGV, SEGV_MAPERR, false), WK_EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(ExceptionCodeOfSignal(SIGSEGV, SEGV_MAPERR, true), WK_EXCEPTION_STACK_OVERFLOW);
    EXPECT_EQ(ExceptionCodeOfSignal(SIGBUS, BUS_ADRALN, false), WK_EXCEPTION_DATATYPE_MISALIGNMENT);
    EXPECT_EQ(ExceptionCodeOfSignal(SIGFPE, FPE_INTDIV, false), WK_EXCEPTION_INT_DIVIDE_BY_ZERO);
    EXPECT_EQ(ExceptionCodeOfSignal(SIGILL, ILL_ILLOPN, false), WK_EXCEPTION_ILLEGAL_INSTRUCTION);
}

} // namespace crash_report_test
