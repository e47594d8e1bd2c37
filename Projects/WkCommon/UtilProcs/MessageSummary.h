#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// Warnings, errors and critical errors of a run, counted by their text, and a list of message
// lines; printed at the end of a run.
class MessageSummary {
public:
    typedef WkMapExtL<ZtString, const ZtString&, uint32_t, uint32_t> CountTable;

    MessageSummary();

    // Counts one more occurrence of the text.
    void RecordWarning(const ZtString& text);
    void RecordError(const ZtString& text);
    void RecordCriticalError(const ZtString& text);
    void AddMessageLine(const ZtString& line);

    // Logs (under 0x10000004) an empty line, a separator line and the headings "WARNING SUMMARY:",
    // "ERROR SUMMARY:" and "CRITICAL ERROR SUMMARY:", each followed by its entries.
    void PrintSummaries() const;
    // "Warnings:\n\n", one "'text' occured n times.\n" per warning, then "Errors:\n\n" and
    // "Critical Errors:\n\n" with theirs.
    ZtString GetSummaryText() const;
    // The message lines, each followed by a line feed.
    ZtString GetMessageLines() const;

private:
    CountTable m_warnings;
    CountTable m_criticalErrors;
    ZtStringArray m_lines;
    CountTable m_errors;
};

// The process-wide message summary, created on first use and destroyed at exit.
MessageSummary* GetMessageSummary();
