#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

// The compiler's handler of failed checks. Each report is logged with its source and line (under
// 0x10000080) and counted as an error of the run's summary; the user sees the check by its name (the
// source file's name without folder and ending) and line, with the input file and line being read
// when it failed: the first kShownPerCheck reports of each check, then only their count. The run goes
// on after a report: a failed check does not change the run's result.
class CompilerAssertionHandler : public AssertionHandler {
public:
    static constexpr uint32_t kShownPerCheck = 10;

    // Installs itself as the process-wide handler for its lifetime.
    CompilerAssertionHandler();
    ~CompilerAssertionHandler() override;
    CompilerAssertionHandler(const CompilerAssertionHandler&) = delete;
    CompilerAssertionHandler& operator=(const CompilerAssertionHandler&) = delete;

    void Report(const char* file, int32_t line) override;
    uint32_t GetCount() const;
    // Logs, user-visible, how many failed checks were reported and how often each check failed.
    void PrintCounts() const;

    // "DbCountryCode" for ".../Global/DbCountryCode.cpp".
    static std::string CheckName(const char* file);

private:
    AssertionHandler* m_previous;
    // Guards m_count and m_counts.
    mutable std::mutex m_lock;
    uint32_t m_count = 0;
    // Reports per check (name, line).
    std::map<std::pair<std::string, int32_t>, uint32_t> m_counts;
};
