/*
 * Runs a read under limits on processor time, bytes allocated and bytes held at once, and aborts
 * the process when one is passed. withinBudget records the limits and starting values in the one
 * shared budgetedRead, sets the allocator's guard, runs the read and checks once more at the end.
 * Because that record is shared, measured reads must not nest or overlap.
 */
#include "fuzz/FuzzBudget.h"

#include "fuzz/AllocationWatch.h"
#include "fuzz/FuzzSupport.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENTORA_FUZZ_BUDGET_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VENTORA_FUZZ_BUDGET_ASAN 1
#endif

namespace fuzz {

namespace {

#ifdef VENTORA_FUZZ_BUDGET_ASAN
// The readers run some ten times slower in the sanitizer builds (and slower still with libFuzzer's
// coverage): the time a byte may take grows with them.
constexpr double kBudgetSlowdown = 10;
#else
constexpr double kBudgetSlowdown = 1;
#endif

// While set, withinBudget runs its read unmeasured.
bool budgetWarmingUp = false;

// Processor time of all threads together, so time spent waiting does not count.
double budgetProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The read being measured and what it may cost; the allocator's guard checks it while it runs.
struct BudgetedRead {
    // Kept as a pointer, so the text must outlive the read.
    const char* reader = nullptr;
    std::size_t documentBytes = 0;
    bool allocationsCounted = false;
    std::uint64_t allocatedBefore = 0;
    std::int64_t heldBefore = 0;
    double start = 0;
    std::uint64_t allocatedLimit = 0;
    std::uint64_t peakLimit = 0;
    double secondsLimit = 0;
};
BudgetedRead budgetedRead;

// Runs inside the allocator when the guard calls it, so it must not allocate.
Cost costSoFar()
{
    Cost cost;
    cost.seconds = budgetProcessSeconds() - budgetedRead.start;
    cost.allocated = allocationwatch::allocated() - budgetedRead.allocatedBefore;
    // The floor of 0 keeps a negative difference from becoming a huge unsigned number.
    cost.peak = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, allocationwatch::peakOfStretch() - budgetedRead.heldBefore));
    return cost;
}

// A cost exactly on its limit still passes.
bool overBudget(const Cost& cost)
{
    return (budgetedRead.allocationsCounted && cost.allocated > budgetedRead.allocatedLimit)
        || cost.peak > budgetedRead.peakLimit || cost.seconds > budgetedRead.secondsLimit;
}

[[noreturn]] void reportOverBudget(const Cost& cost, const char* when)
{
    // Comes first because fprintf may allocate, which would call the guard again from within
    // itself.
    allocationwatch::setGuard(nullptr, 0, 0);
    const BudgetedRead& r = budgetedRead;
    std::fprintf(stderr,
        "%s: a document of %zu bytes cost more than its budget %s: %llu bytes allocated (budget %s%llu), "
        "%llu bytes held at once (budget %llu), %.2f s (budget %.2f s)\n",
        r.reader, r.documentBytes, when, static_cast<unsigned long long>(cost.allocated),
        r.allocationsCounted ? "" : "not counted, ", static_cast<unsigned long long>(r.allocatedLimit),
        static_cast<unsigned long long>(cost.peak), static_cast<unsigned long long>(r.peakLimit), cost.seconds,
        r.secondsLimit);
    std::abort();
}

// Called by the allocator while a read runs: a read that goes past its budget ends where it does.
void budgetGuard()
{
    const Cost cost = costSoFar();
    if (overBudget(cost))
        reportOverBudget(cost, "while it was read");
}

} // namespace

void withinBudget(
    const char* reader, const Budget& budget, std::size_t documentBytes, const std::function<void()>& read)
{
    if (budgetWarmingUp) {
        read();
        return;
    }
    allocationwatch::start();
    BudgetedRead& r = budgetedRead;
    r.reader = reader;
    r.documentBytes = documentBytes;
    const std::uint64_t n = documentBytes;
    r.allocationsCounted = budget.allocatedPerByte != 0;
    // With 1,000,000 fixed bytes and 50 per byte, a document of 2,000 bytes may allocate
    // 1,100,000.
    r.allocatedLimit = budget.fixedBytes + budget.allocatedPerByte * n;
    r.peakLimit = budget.fixedBytes + budget.peakPerByte * n;
    // Only the part per byte is scaled: 1 s fixed plus 1 s for the bytes gives 2 s, or 11 s with
    // the sanitizer.
    r.secondsLimit = budget.fixedSeconds + budget.secondsPerByte * kBudgetSlowdown * static_cast<double>(n);
    r.allocatedBefore = allocationwatch::allocated();
    r.heldBefore = allocationwatch::startStretch();
    r.start = budgetProcessSeconds();
    // The marks are absolute totals, hence the starting values added in. UINT64_MAX is a mark that
    // is not reached, for a budget that leaves allocations uncounted.
    allocationwatch::setGuard(budgetGuard, r.allocationsCounted ? r.allocatedBefore + r.allocatedLimit : UINT64_MAX,
        r.heldBefore + static_cast<std::int64_t>(r.peakLimit));
    read();
    allocationwatch::setGuard(nullptr, 0, 0);
    const Cost cost = costSoFar();
    if (overBudget(cost))
        reportOverBudget(cost, "once it was read");
}

void warmUp()
{
    static bool done = false;
    if (done)
        return;
    // Set before the seeds run, so a call to warmUp from within one returns at once.
    done = true;
    budgetWarmingUp = true;
    // What the first runs set up once is thereby not charged to a measured read.
    for (const NamedInput& seed : seedInputs())
        LLVMFuzzerTestOneInput(seed.bytes.data(), seed.bytes.size());
    budgetWarmingUp = false;
}

} // namespace fuzz
