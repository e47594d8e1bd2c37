#pragma once

#include <csignal>
#include <sys/resource.h>

// A full disk for the scope: files of the process may not grow past the given size (writes past it
// fail instead of raising SIGXFSZ). The limit before is restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        set = ::getrlimit(RLIMIT_FSIZE, &before) == 0;
        rlimit small = before;
        small.rlim_cur = bytes;
        set = set && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (set)
            ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool active() const { return set; }

private:
    rlimit before {};
    void (*previousHandler)(int) = nullptr;
    bool set = false;
};
