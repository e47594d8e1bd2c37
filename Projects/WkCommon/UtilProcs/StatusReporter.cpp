/*
 * Keeps one process-wide reporter in an atomic pointer, where null stands for the built-in
 * default.
 */
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"

#include <atomic>

namespace {

StatusReporter& DefaultReporter()
{
    static StatusReporter reporter;
    return reporter;
}

std::atomic<StatusReporter*> g_reporter { nullptr };

} // namespace

StatusReporter* GetStatusReporter()
{
    StatusReporter* reporter = g_reporter.load(std::memory_order_acquire);
    return reporter ? reporter : &DefaultReporter();
}

StatusReporter* SetStatusReporter(StatusReporter* reporter)
{
    // The exchange publishes a finished reporter to threads that load it with acquire. Callers
    // never get null.
    StatusReporter* previous = g_reporter.exchange(reporter, std::memory_order_acq_rel);
    return previous ? previous : &DefaultReporter();
}
