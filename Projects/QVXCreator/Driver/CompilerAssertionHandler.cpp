/*
 * Turns each failed check into a log line, a summary error and a count per check. Report updates
 * the counters under m_lock first, and the count it takes there decides whether the user still
 * gets a warning; PrintCounts reads the same counters. Construction installs the handler and
 * destruction puts back the one that was there before, so nested handlers must be destroyed in
 * reverse order of construction.
 */
#include "Projects/QVXCreator/Driver/CompilerAssertionHandler.h"

#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/MessageSummary.h"

#include "ZtString/ZtString.h"

#include <cstdio>
#include <cstring>

namespace {

const uint32_t kCompilerAssertionHandlerUserCode = 0x10001000;
const uint32_t kCompilerAssertionHandlerErrorCode = 0x10000080;

} // namespace

CompilerAssertionHandler::CompilerAssertionHandler()
    : m_previous(SetAssertionHandler(this))
{
}

CompilerAssertionHandler::~CompilerAssertionHandler()
{
    SetAssertionHandler(m_previous);
}

std::string CompilerAssertionHandler::CheckName(const char* file)
{
    std::string name = file != nullptr ? file : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // A dot at position 0 does not start an ending: ".cfg" stays ".cfg", while "a.b.cpp" becomes
    // "a.b". A null file gives an empty name.
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

void CompilerAssertionHandler::Report(const char* file, int32_t line)
{
    const std::string name = CheckName(file);
    uint32_t reports = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_count++;
        // A new check starts at 0, so its first report gets 1. Taking the number under the lock
        // gives two threads that fail the same check different numbers.
        reports = ++m_counts[std::make_pair(name, line)];
    }
    char text[512];
    // A long path is cut so that the text fits in 511 characters and its terminating null.
    std::snprintf(text, sizeof text, "Assertion failed: %s, line %d", file != nullptr ? file : "", line);
    GetLogger()->Print(kCompilerAssertionHandlerErrorCode, "%s", text);
    GetMessageSummary()->RecordError(ZtString(text));

    // With kShownPerCheck at 10, reports 1 to 10 print the plain warning, the 11th adds that
    // further ones are only counted, and the 12th returns here, already logged and counted.
    if (reports > kShownPerCheck + 1)
        return;
    std::string where;
    std::string input;
    int32_t inputLine = 0;
    if (InputPosition::GetCurrent(input, inputLine))
        where = " (reading " + input + (inputLine > 0 ? ", line " + std::to_string(inputLine) : std::string()) + ")";
    if (reports <= kShownPerCheck)
        GetLogger()->Print(kCompilerAssertionHandlerUserCode, "WARNING: failed check %s, line %d%s", name.c_str(), line,
            where.c_str());
    else
        GetLogger()->Print(kCompilerAssertionHandlerUserCode,
            "WARNING: failed check %s, line %d%s: further failures of this check are only counted", name.c_str(), line,
            where.c_str());
}

uint32_t CompilerAssertionHandler::GetCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}

void CompilerAssertionHandler::PrintCounts() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_count == 0)
        return;
    Logger* logger = GetLogger();
    logger->Print(
        kCompilerAssertionHandlerUserCode, "WARNING: %u failed checks were reported during the run:", m_count);
    for (const auto& check : m_counts)
        logger->Print(kCompilerAssertionHandlerUserCode, "WARNING:   %s, line %d: %u times", check.first.first.c_str(),
            check.first.second, check.second);
}
