#pragma once

// A program run to its end as a process of its own by the benchmarks that time a whole program
// (poi_compile, region_compile's mkgmap): its exit status, CPU time and peak resident size, as the
// kernel accounts them for the finished child.

#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace processrun {

struct Figures {
    int status = -1; // the exit status, -1 when it did not start or did not end by itself
    double cpuSeconds = 0; // user and system time of the program and its threads
    double peakMiB = 0;
};

// Runs the program (arguments[0], looked up in PATH unless it is a path) with its arguments; its
// standard output goes into the file output (created anew), and its error output too with
// errorsToo (else it is this program's).
inline Figures Run(const std::vector<std::string>& arguments, const std::string& output, bool errorsToo)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorsToo)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Figures figures;
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    if (started != 0 || wait4(pid, &status, 0, &usage) != pid)
        return figures;
    figures.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6
        + double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
    figures.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return figures;
}

} // namespace processrun
