#pragma once

#include "Projects/WkCommon/UtilProcs/Stopwatch.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Progress of one long loop as percentage lines with the remaining time, logged under one message
// code: a line every given percentage of the steps (or when a minimum interval has passed), and a
// finish line at the last step. The remaining time goes by the rate of the run since Start; before
// a percent of the steps is done it is "unknown".
class ProgressXlog {
public:
    typedef ZtString (*DurationFormatter)(uint32_t milliseconds);

    explicit ProgressXlog(uint32_t code);
    virtual ~ProgressXlog() { }

    // Text in front of every line.
    void SetText(const ZtString& prefix) { m_prefix = prefix; }
    void SetDurationFormatter(DurationFormatter formatter) { m_formatter = formatter; }

    // Starts a run of total steps with a line every percentStep percent, or after minimumSeconds.
    void Start(int32_t total, int32_t percentStep, int32_t minimumSeconds);
    // Step index (0 .. total - 1) reached; force prints a line now.
    void Step(int32_t index, bool force);

    // " 1m  5s " for 65 000 ms: days, hours and minutes only from the first that is not 0.
    static ZtString FormatRemaining(uint32_t milliseconds);

    // The longest time between two lines of a run for every ProgressXlog started from now on (0, the
    // default: as each run's minimum interval says): a run with no minimum interval, or a longer
    // one, then also writes a line when that much time has passed since its last line.
    static void SetMaximumInterval(uint32_t milliseconds);
    static uint32_t GetMaximumInterval();

private:
    uint32_t m_code;
    ZtString m_prefix;
    int32_t m_reportStep = 0;
    uint32_t m_minimumInterval = 0;
    int32_t m_lastStep = 0;
    int32_t m_nextReport = 0;
    int32_t m_total = 0;
    DurationFormatter m_formatter = &ProgressXlog::FormatRemaining;
    // Since the last line (for the minimum interval) and since Start (for the rate).
    Stopwatch m_stopwatch;
    Stopwatch m_runStopwatch;
};
