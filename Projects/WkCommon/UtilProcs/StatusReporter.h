#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// Receiver of status messages. The default reporter discards everything.
class StatusReporter {
public:
    virtual ~StatusReporter() { }
    virtual void Report(const char* source, ZtString text, int32_t level, bool flag) { }
    // A numbered step of a run with its text.
    virtual void ReportStep(int32_t step, const ZtString& text) { }
};

// The installed reporter, else the default one (created on first use).
StatusReporter* GetStatusReporter();
// Installs a reporter (null restores the default) and returns the one it replaces. The caller
// keeps ownership.
StatusReporter* SetStatusReporter(StatusReporter* reporter);
