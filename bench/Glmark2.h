#pragma once

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>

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
    const std::string command
        = std::string(program ? program : "glmark2") + " --off-screen -s " + size + " -b " + scene + " 2>/dev/null";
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

// The benchmark body of a glmark2 reference row: runs the scene once and reports its frames per
// second (kept in fps for the ratios of the other rows); skipped without a display or glmark2.
inline void benchmarkGlmark2Scene(benchmark::State& state, const char* size, const char* scene, double& fps)
{
    if (!std::getenv("DISPLAY")) {
        benchCannotRun(state, "no X display: run under xvfb-run");
        return;
    }
    for (auto _ : state)
        fps = runGlmark2(size, scene);
    if (fps <= 0) {
        benchCannotRun(state, "glmark2 did not run (Debian package glmark2-x11)");
        return;
    }
    state.counters["fps"] = fps;
}
