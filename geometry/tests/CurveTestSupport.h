#pragma once

#include "geometry/tests/ReportCapture.h"

// Helpers of the curve tests: report capture and texts, a stream locale with a decimal comma, and
// a guard that puts a process-wide sampling setting back.

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

namespace curve_test {

using ::captureReports;

// The text of a report of level 3 to 5 (error) or 6 to 8 (fatal) at the default threshold.
inline std::string errorReport(const std::string& where, const std::string& message)
{
    return "\nError in " + where + ": " + message + "\n";
}

inline std::string fatalReport(const std::string& where, const std::string& message)
{
    return "\nFatal Error in " + where + ": " + message + "\n";
}

// A locale whose numbers carry a decimal comma and grouped thousands; the classic locale when the
// German locale is not generated (the tests then check nothing more than without it).
inline std::locale decimalCommaLocale()
{
    try {
        return std::locale("de_DE.UTF-8");
    } catch (const std::exception&) {
        ADD_FAILURE() << "de_DE.UTF-8 is not generated";
        return std::locale::classic();
    }
}

// Restores an int setting at the end of a test.
class SettingGuard {
public:
    explicit SettingGuard(int& setting)
        : setting(setting)
        , saved(setting)
    {
    }
    SettingGuard(const SettingGuard&) = delete;
    SettingGuard& operator=(const SettingGuard&) = delete;
    ~SettingGuard() { setting = saved; }

private:
    int& setting;
    int saved;
};

} // namespace curve_test
