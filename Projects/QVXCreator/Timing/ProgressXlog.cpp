/*
 * Logs the progress of a counted loop with an estimate of the remaining time. Start fixes the
 * number of steps and the reporting distance, and Step is then called with zero-based indices
 * until the last one ends the run. Two stopwatches are kept apart: one measures the silence since
 * the last estimate line, the other the whole run, from which the rate is taken.
 */
#include "Projects/QVXCreator/Timing/ProgressXlog.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Shared by all instances, with 0 for no limit. Start reads it, so a change does not affect a run
// already under way.
std::atomic<uint32_t> g_progressXlogMaximumInterval { 0 };

} // namespace

void ProgressXlog::SetMaximumInterval(uint32_t milliseconds)
{
    g_progressXlogMaximumInterval = milliseconds;
}

uint32_t ProgressXlog::GetMaximumInterval()
{
    return g_progressXlogMaximumInterval;
}

ProgressXlog::ProgressXlog(uint32_t code)
    : m_code(code)
    , m_prefix("")
{
    m_stopwatch.Start();
}

void ProgressXlog::Start(int32_t total, int32_t percentStep, int32_t minimumSeconds)
{
    if (total < 1 || percentStep < 1) {
        GetLogger()->Print(m_code, "ProgressXlog::Start(%d,%d) ignored due to invalid parameters.", total, percentStep);
        return;
    }
    // 10 percent of 250 steps gives a distance of 25. For short loops the result may round to 0,
    // as with 1 percent of 5, and is raised to 1.
    const float step = static_cast<float>(percentStep) * 0.01f * static_cast<float>(total);
    const long rounded = std::lround(step);
    m_reportStep = rounded < 1 ? 1 : static_cast<int32_t>(rounded);
    m_total = total;
    m_minimumInterval = minimumSeconds > 0 ? static_cast<uint32_t>(minimumSeconds) * 1000u : 0;
    const uint32_t maximum = GetMaximumInterval();
    // An interval of 0 means no reports by time, so a set maximum replaces it as well as any
    // longer interval: with a maximum of 10000, both 0 and 30 seconds become 10000 ms.
    if (maximum != 0 && (m_minimumInterval == 0 || m_minimumInterval > maximum))
        m_minimumInterval = maximum;
    m_lastStep = 0;
    m_nextReport = m_reportStep;
    m_runStopwatch.Start();
}

void ProgressXlog::Step(int32_t index, bool force)
{
    // A total of 0 marks that no run is active, as after the last step.
    if (m_total == 0)
        return;
    if (index >= m_total) {
        GetLogger()->Print(m_code, " OVERWOUND ProgressXlog (step %d/%d)", index, m_total);
        return;
    }
    const uint32_t elapsed = m_stopwatch.GetElapsed();
    // A line is due when the index reaches the next mark, when it is forced, or when the interval
    // has passed. Despite its name, m_minimumInterval therefore limits how long the log stays
    // silent between calls.
    if (index < m_nextReport && !force && !(m_minimumInterval != 0 && elapsed >= m_minimumInterval))
        return;
    if (index == m_total - 1) {
        const ZtByteArray line = (m_prefix + " 100.0%, FINISHED").ToLatin1();
        GetLogger()->Print(m_code, " %s", line.GetConstData());
        // Ends the run: with the total at 0, further steps are ignored until the next Start.
        m_reportStep = 0;
        m_lastStep = 0;
        m_nextReport = 0;
        m_total = 0;
        return;
    }
    const double percent = (static_cast<double>(index) + 1.0) * 100.0 / m_total;
    // The rate of the whole run, not of the stretch since the last line: a line that the longest
    // interval brings while the loop's count stands still (the work of a step is being done) would
    // otherwise take that one step for the rate of the rest. Before a percent of the steps is done
    // there is no rate to go by.
    const uint64_t done = static_cast<uint64_t>(index) + 1;
    char number[32];
    std::snprintf(number, sizeof number, " %5.1f%%, remaining ", percent);
    ZtString estimate("unknown");
    // For 250 steps the estimate begins with the third: 3 * 100 reaches 250, 2 * 100 does not.
    if (done * 100 >= static_cast<uint64_t>(m_total)) {
        // Elapsed time times steps left over steps done: 25 of 250 steps in 10 seconds leave 10000
        // * 225 / 25 = 90000 ms. The product needs 64 bits, and the result is capped to fit the
        // formatter.
        const uint64_t remaining
            = static_cast<uint64_t>(m_runStopwatch.GetElapsed()) * static_cast<uint64_t>(m_total - index - 1) / done;
        estimate = m_formatter(remaining > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(remaining));
    }
    const ZtByteArray line = (m_prefix + number + estimate).ToLatin1();
    GetLogger()->Print(m_code, " %s", line.GetConstData());
    m_nextReport += m_reportStep;
    // Held at the last index so that the finishing step is still due: with 250 steps and a
    // distance of 25, the mark after 225 is 249, not 250.
    if (m_nextReport > m_total - 1)
        m_nextReport = m_total - 1;
    m_lastStep = index;
    m_stopwatch.Start();
}

// Cuts off fractions of a second. 3725000 ms gives 1 h, 2 m and 5 s.
ZtString ProgressXlog::FormatRemaining(uint32_t milliseconds)
{
    const uint32_t days = milliseconds / 86400000;
    uint32_t rest = milliseconds % 86400000;
    const uint32_t hours = rest / 3600000;
    rest %= 3600000;
    const uint32_t minutes = rest / 60000;
    const uint32_t seconds = rest % 60000 / 1000;
    char text[64];
    int length = 0;
    if (days != 0)
        length += std::snprintf(text + length, sizeof text - length, "%2ud ", days);
    // Once a larger unit is shown, the smaller ones follow even at zero, so exactly one day still
    // lists 0 hours, minutes and seconds.
    if (days != 0 || hours != 0)
        length += std::snprintf(text + length, sizeof text - length, "%2uh ", hours);
    if (days != 0 || hours != 0 || minutes != 0)
        length += std::snprintf(text + length, sizeof text - length, "%2um ", minutes);
    std::snprintf(text + length, sizeof text - length, "%2us ", seconds);
    return ZtString(text);
}
