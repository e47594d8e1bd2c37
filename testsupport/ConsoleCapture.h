#pragma once

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

// What this process, and every program it starts meanwhile, writes to its standard output and
// standard error while the object lives: both descriptors point to one scratch file (made with
// tmpfile, gone when closed) and back to where they pointed when the object goes. A check that
// fails meanwhile prints into the file too; text() shows it.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        flushAll();
        file = std::tmpfile();
        if (!file)
            return;
        savedOut = ::dup(STDOUT_FILENO);
        savedErr = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file), STDOUT_FILENO);
        ::dup2(::fileno(file), STDERR_FILENO);
    }
    ~ConsoleCapture()
    {
        restore();
        if (file)
            std::fclose(file);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Puts the descriptors back; text() still answers what was caught.
    void restore()
    {
        flushAll();
        if (savedOut >= 0) {
            ::dup2(savedOut, STDOUT_FILENO);
            ::close(savedOut);
            savedOut = -1;
        }
        if (savedErr >= 0) {
            ::dup2(savedErr, STDERR_FILENO);
            ::close(savedErr);
            savedErr = -1;
        }
    }

    std::string text()
    {
        flushAll();
        std::string all;
        if (!file)
            return all;
        // Read by position: the writers share the descriptor's offset, which stays where it is.
        char buffer[4096];
        off_t at = 0;
        ssize_t got = 0;
        while ((got = ::pread(::fileno(file), buffer, sizeof buffer, at)) > 0) {
            all.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        return all;
    }

private:
    static void flushAll()
    {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    }

    std::FILE* file = nullptr;
    int savedOut = -1;
    int savedErr = -1;
};
