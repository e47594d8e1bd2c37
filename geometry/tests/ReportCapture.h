#pragma once

// Capturing the geometry library's reports in tests.

#include "geometry/base/ErrorReporting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Runs action with the standard error stream captured and returns what the reporter wrote. The
// reporter runs with its defaults (no ERRORLEVEL, no ERROUT), so that no test depends on settings
// that another one left behind.
template<class F> std::string captureReports(F&& action)
{
    unsetenv("ERRORLEVEL");
    unsetenv("ERROUT");
    initErrorReporting();
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

// The same with every report shown, warnings included; the defaults are restored afterwards.
template<class F> std::string captureAllReports(F&& action)
{
    setenv("ERRORLEVEL", "0", 1);
    unsetenv("ERROUT");
    initErrorReporting();
    testing::internal::CaptureStderr();
    action();
    std::string text = testing::internal::GetCapturedStderr();
    unsetenv("ERRORLEVEL");
    initErrorReporting();
    return text;
}
