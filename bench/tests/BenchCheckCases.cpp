// One benchmark per way a benchmark can end, for bench/tests/run-all-cases.sh: the program runs the
// case its file is named after (the script links it under each name), so that bench/run-all.sh
// sees one program per case.
#include "bench/BenchCheck.h"
#include "bench/BenchRun.h"
#include "bench/QtApplication.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

int answer(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int i = 1; i <= 100; ++i)
            benchmark::DoNotOptimize(sum += i);
    }
    return sum;
}

void agrees(benchmark::State& state)
{
    benchAgree(state, answer(state) == 5050, "the sum of 1 to 100");
}
void disagrees(benchmark::State& state)
{
    benchAgree(state, answer(state) == 5051, "the sum of 1 to 100");
}

// A wrong answer reported as a bare error, not through benchAgree.
void wrongAnswerAsError(benchmark::State& state)
{
    if (answer(state) != 5051)
        state.SkipWithError("the sum is not the reference's");
}

void cannotRun(benchmark::State& state)
{
    benchCannotRun(state, "the frobnicator is not installed");
}

// Two rows whose answers the second one compares.
int sides[2] = { -1, -1 };
void side(benchmark::State& state, int which)
{
    sides[which] = answer(state);
    benchSideDone("the sums of both sides");
    if (sides[0] < 0 || sides[1] < 0)
        return;
    benchCompared("the sums of both sides");
    benchAgree(state, sides[0] == sides[1], "the sums of both sides");
}
void ours(benchmark::State& state)
{
    side(state, 0);
}
void reference(benchmark::State& state)
{
    side(state, 1);
}

// A Qt benchmark on the shared main: its application and a window it keeps must be gone before the
// program's statics, or the exit crashes.
void qtApplication(benchmark::State& state)
{
    benchApplication("offscreen");
    QWidget& window = benchKept<QWidget>();
    for (auto _ : state)
        window.resize(64, 32);
    benchAgree(state, window.width() == 64, "the window's width");
}

// A run that only a signal ends, for bench/tests/stopped-runs.sh: a file in its run folder, a child
// that would outlive it and that child's own child, then a wait.
void stoppedRun(benchmark::State& state)
{
    for (auto _ : state) { }
    std::ofstream(benchRunFolder() + "/partial.txt") << "half of the work";
    if (fork() == 0) {
        execlp("sh", "sh", "-c", "sleep 300 & wait", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::fprintf(stderr, "stopped_run: started\n");
    for (;;)
        pause();
}

} // namespace

int main(int argc, char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    const std::string name = slash ? slash + 1 : argv[0];
    if (name == "agrees")
        benchmark::RegisterBenchmark("BM_Agrees", agrees);
    else if (name == "disagrees")
        benchmark::RegisterBenchmark("BM_Disagrees", disagrees);
    else if (name == "wrong_answer_as_error")
        benchmark::RegisterBenchmark("BM_WrongAnswerAsError", wrongAnswerAsError);
    else if (name == "cannot_run")
        benchmark::RegisterBenchmark("BM_CannotRun", cannotRun);
    else if (name == "both_sides") {
        benchmark::RegisterBenchmark("BM_Ours", ours);
        benchmark::RegisterBenchmark("BM_Reference", reference);
    } else if (name == "one_side")
        benchmark::RegisterBenchmark("BM_Ours", ours);
    else if (name == "qt_application")
        benchmark::RegisterBenchmark("BM_QtApplication", qtApplication);
    else if (name == "stopped_run")
        benchmark::RegisterBenchmark("BM_StoppedRun", stoppedRun)->Iterations(1);
    else if (name == "error_with_status_0") {
        // A program that runs its benchmarks without runCheckedBenchmarks and ends with 0 whatever
        // they reported.
        benchmark::RegisterBenchmark("BM_WrongAnswerAsError", wrongAnswerAsError);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    } else {
        std::fprintf(stderr, "%s: no such case\n", name.c_str());
        return 2;
    }
    return runCheckedBenchmarks(argc, argv);
}
