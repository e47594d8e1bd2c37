#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <atomic>
#include <cstdint>

// The compiler's handler of failed checks: each report is logged with its source and line and
// counted as an error of the run's summary, so that a run with failed checks is not taken for a
// clean one. The run goes on after a report.
class CompilerAssertionHandler : public AssertionHandler {
public:
    // Installs itself as the process-wide handler for its lifetime.
    CompilerAssertionHandler();
    ~CompilerAssertionHandler() override;
    CompilerAssertionHandler(const CompilerAssertionHandler&) = delete;
    CompilerAssertionHandler& operator=(const CompilerAssertionHandler&) = delete;

    void Report(const char* file, int32_t line) override;
    uint32_t GetCount() const { return m_count.load(); }

private:
    AssertionHandler* m_previous;
    std::atomic<uint32_t> m_count { 0 };
};
