#pragma once

// The memory figures of the benchmarks that measure a step in a fresh process of their own program
// (gpx_format, long_imports): the resident size now, and a program run to its end with its peak.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace processmemory {

// The resident size now, in bytes.
inline double residentNow()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024.0;
    return 0;
}

// Runs the program (argv[0], with its arguments, up to a null) to its end and prints its peak
// resident size in bytes. Called in a small fresh process of the benchmark ("--peak-of PROGRAM
// ARGS..."): the kernel counts the peak of the process that starts a program into the program's own.
// The program's exit status, 1 when it could not be started or did not end by itself.
inline int peakOf(char** argv)
{
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return 1;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::printf("%.0f\n", usage.ru_maxrss * 1024.0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace processmemory
