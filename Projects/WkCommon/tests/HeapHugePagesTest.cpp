#include "Projects/WkCommon/UtilProcs/HeapHugePages.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ProbeRun {
    int status = -1;
    pid_t pid = 0;
    std::string output;
};

// Runs the probe with exactly the given environment and arguments.
ProbeRun RunProbe(const std::vector<std::string>& environment, const std::vector<std::string>& arguments)
{
    ProbeRun run;
    std::vector<char*> argv { const_cast<char*>(WK_HEAP_PROBE) };
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const int failed = posix_spawn(&run.pid, WK_HEAP_PROBE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, static_cast<size_t>(got));
        waitpid(run.pid, &run.status, 0);
    }
    close(pipeEnds[0]);
    return run;
}

} // namespace

// The probe starts itself again where the kernel gives huge pages on request, and then finds its
// arguments and environment as they were given; a tunable the caller set stays the caller's.
TEST(HeapHugePagesTest, RestartKeepsArgumentsAndEnvironment)
{
    const bool onRequest = HeapHugePages::KernelMode() == "madvise";
    const std::vector<std::string> arguments { "a b",
        "Stra\xc3\x9f"
        "e \xc3\xa4\xc3\xa9 \xe2\x82\xac",
        "\xff\xfe", "" };
    struct Case {
        const char* name;
        const char* tunables; // nullptr: not set
        bool restarts;
        const char* heap; // what the probe's heap shows after the run
    };
    const Case cases[] = {
        { "not set", nullptr, onRequest, onRequest ? "1" : "0" },
        { "another tunable", "glibc.malloc.arena_max=2", onRequest, onRequest ? "1" : "0" },
        { "empty", "", onRequest, onRequest ? "1" : "0" },
        { "huge pages refused by the caller", "glibc.malloc.hugetlb=0", false, "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> environment { "PATH=/usr/bin:/bin", "LC_ALL=C" };
        if (c.tunables != nullptr)
            environment.push_back(std::string("GLIBC_TUNABLES=") + c.tunables);
        const ProbeRun run = RunProbe(environment, arguments);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        std::string expected = std::string("restarted ") + (c.restarts ? "1" : "0") + "\n";
        expected += std::string("tunables ") + (c.tunables != nullptr ? c.tunables : "(unset)") + "\n";
        expected += "marker 0\n";
#if defined(__SANITIZE_ADDRESS__)
        expected += "heap na\n";
#else
        // Under "always" the kernel backs the heap without the advice; under "never" not at all.
        expected += std::string("heap ") + c.heap + "\n";
#endif
        expected += "pid " + std::to_string(run.pid) + "\n";
        for (const std::string& a : arguments)
            expected += "arg " + a + "\n";
        EXPECT_EQ(run.output, expected);
    }
    if (!onRequest)
        GTEST_SKIP() << "the kernel gives huge pages " << HeapHugePages::KernelMode() << ": nothing to restart for";
}
