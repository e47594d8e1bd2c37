#include "bench/BenchCheck.h"

#include <atomic>

namespace {
std::atomic<bool> benchCheckDisagreed{false};
}

bool benchAgree(benchmark::State& state, bool agree, const std::string& what)
{
    if (!agree) {
        benchCheckDisagreed = true;
        state.SkipWithError(("answers disagree: " + what).c_str());
    }
    return agree;
}

bool benchAnswersDisagreed()
{
    return benchCheckDisagreed;
}

int runCheckedBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A filter that matches nothing has checked nothing.
    const size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ran == 0 || benchAnswersDisagreed() ? 1 : 0;
}
