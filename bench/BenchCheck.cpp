/*
 * Runs the selected benchmarks behind a reporter that inspects every run, then turns what was
 * recorded into the exit status. Benchmark bodies leave their disagreements and comparisons in
 * shared state as they go, and the reporter adds errors raised directly through SkipWithError.
 * Once the runs are over, the records are summed up on standard error, and the end work follows. A
 * watcher must be registered before the runs it is to see.
 */
#include "bench/BenchCheck.h"

#include "bench/BenchRun.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::atomic<bool> benchCheckDisagreed { false };

// Every comparison a side ran for, and whether it was made; the reasons of the disagreements; the
// watcher of the runs. Guarded by comparisonsLock.
std::mutex comparisonsLock;
// False while only a side has reported, true once the comparison is made; a false left at the end
// fails the program.
std::map<std::string, bool> comparisons;
std::vector<std::string> disagreements;
std::function<void(const benchmark::BenchmarkReporter::Run&)> runWatch;
std::vector<std::function<void()>> endWork;

const std::string cannotRunPrefix = "cannot run: ";

// Hands everything to the display reporter and notes every run that ended with an error other than
// a benchmark that cannot run here: a benchmark that calls SkipWithError itself fails the program too.
class FailureWatch : public benchmark::BenchmarkReporter {
public:
    // The display is borrowed, not owned: it must outlive this object.
    explicit FailureWatch(benchmark::BenchmarkReporter* display)
        : m_display(display)
    {
    }

    bool ReportContext(const Context& context) override
    {
        m_display->SetOutputStream(&GetOutputStream());
        m_display->SetErrorStream(&GetErrorStream());
        return m_display->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Copied under the lock but called without it, so a watcher may call the functions here
        // that take the same non-recursive mutex.
        std::function<void(const Run&)> watch;
        {
            std::lock_guard<std::mutex> guard(comparisonsLock);
            watch = runWatch;
        }
        for (const Run& run : runs) {
            // Only the start of the message counts: "cannot run: no display" leaves the flag
            // alone, "answers disagree: count" sets it.
            if (run.error_occurred && run.error_message.compare(0, cannotRunPrefix.size(), cannotRunPrefix) != 0)
                benchCheckDisagreed = true;
            if (watch)
                watch(run);
        }
        m_display->ReportRuns(runs);
    }

    void Finalize() override { m_display->Finalize(); }

private:
    benchmark::BenchmarkReporter* m_display;
};

} // namespace

bool benchAgree(benchmark::State& state, bool agree, const std::string& what)
{
    if (!agree) {
        benchCheckDisagreed = true;
        const std::string reason = "answers disagree: " + what;
        std::fprintf(stderr, "%s\n", reason.c_str());
        {
            std::lock_guard<std::mutex> guard(comparisonsLock);
            disagreements.push_back(reason);
        }
        // Marks the run as failed but does not leave the benchmark's function; the caller has the
        // returned value for that.
        state.SkipWithError(reason.c_str());
    }
    return agree;
}

void benchCannotRun(benchmark::State& state, const std::string& why)
{
    state.SkipWithError((cannotRunPrefix + why).c_str());
}

void benchSideDone(const std::string& comparison)
{
    std::lock_guard<std::mutex> guard(comparisonsLock);
    // An existing entry stays as it is, so a side that reports after the comparison was made does
    // not turn true back into false.
    comparisons.emplace(comparison, false);
}

void benchCompared(const std::string& comparison)
{
    std::lock_guard<std::mutex> guard(comparisonsLock);
    comparisons[comparison] = true;
}

bool benchAnswersDisagreed()
{
    return benchCheckDisagreed;
}

void benchWatchRuns(std::function<void(const benchmark::BenchmarkReporter::Run&)> watch)
{
    std::lock_guard<std::mutex> guard(comparisonsLock);
    runWatch = std::move(watch);
}

void benchAtEnd(std::function<void()> last)
{
    std::lock_guard<std::mutex> guard(comparisonsLock);
    endWork.push_back(std::move(last));
}

namespace {

int runBenchmarksAndCheck(int argc, char** argv)
{
    // Takes the flags it knows out of argv, so whatever is left is unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    FailureWatch watch(display.get());
    // A filter that matches nothing has checked nothing.
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    bool unmade = false;
    std::map<std::string, int> reasons;
    // Equal reasons are merged: one recorded by three repetitions prints once, with "(3 times)".
    for (const std::string& reason : disagreements)
        reasons[reason]++;
    for (const auto& [reason, times] : reasons)
        std::fprintf(stderr, "failed: %s%s\n", reason.c_str(),
            times > 1 ? (" (" + std::to_string(times) + " times)").c_str() : "");
    for (const auto& [comparison, made] : comparisons) {
        if (!made) {
            std::fprintf(
                stderr, "compared nothing: %s (the other side did not run: select both)\n", comparison.c_str());
            unmade = true;
        }
    }
    return ran == 0 || unmade || benchAnswersDisagreed() ? 1 : 0;
}

} // namespace

int runCheckedBenchmarks(int argc, char** argv)
{
    // Made as the program started; named here so that every program links it.
    static_cast<void>(benchRunFolder());
    // The status is settled before the end work, which also runs when the arguments were refused.
    const int status = runBenchmarksAndCheck(argc, argv);
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> guard(comparisonsLock);
            if (endWork.empty())
                break;
            // Taken from the back: A then B registered runs B, then A. The lock is released before
            // the call, so work may register more, which runs next.
            work = std::move(endWork.back());
            endWork.pop_back();
        }
        work();
    }
    return status;
}
