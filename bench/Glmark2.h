#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The reference side of the GL benchmarks: one glmark2 scene run off-screen on the same display
// (Debian package glmark2-x11; VENTORA_GLMARK2 names another program). Its frames per second, or 0
// when it cannot run.
inline double runGlmark2(const char* size, const char* scene)
{
    const char* program = std::getenv("VENTORA_GLMARK2");
    const std::string command = std::string(program ? program : "glmark2") + " --off-screen -s " + size + " -b " +
                                scene + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    double fps = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        const char* found = std::strstr(line, "FPS:");
        if (found)
            fps = std::atof(found + 4);
    }
    pclose(pipe);
    return fps;
}
