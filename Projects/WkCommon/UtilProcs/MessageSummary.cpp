#include "Projects/WkCommon/UtilProcs/MessageSummary.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>
#include <string>

namespace {

const uint32_t kSummaryCode = 0x10000004;

void PrintTable(const char* heading, const MessageSummary::CountTable& table)
{
    Logger* logger = GetLogger();
    logger->Print(kSummaryCode, "%s", heading);
    MessageSummary::CountTable::Position pos = table.GetStartPosition();
    while (pos != nullptr) {
        MessageSummary::CountTable::CAssoc* assoc = nullptr;
        table.GetNextAssoc(pos, assoc);
        if (assoc == nullptr)
            break;
        ZtByteArray text = assoc->key.ToLatin1();
        logger->Print(kSummaryCode, "'%s' occured %d times", text.GetConstData(), static_cast<int>(assoc->value));
    }
}

void AppendTable(ZtString& out, const char* heading, const MessageSummary::CountTable& table)
{
    out += heading;
    MessageSummary::CountTable::Position pos = table.GetStartPosition();
    while (pos != nullptr) {
        MessageSummary::CountTable::CAssoc* assoc = nullptr;
        table.GetNextAssoc(pos, assoc);
        if (assoc == nullptr)
            break;
        out += "'";
        out += assoc->key;
        out += "' occured ";
        out += ZtString::FromNumber(static_cast<int32_t>(assoc->value));
        out += " times.\n";
    }
}

} // namespace

MessageSummary::MessageSummary()
    : m_warnings(nullptr, 10, 17)
    , m_criticalErrors(nullptr, 10, 17)
    , m_errors(nullptr, 10, 17)
{
}

void MessageSummary::RecordWarning(const ZtString& text)
{
    m_warnings[text]++;
}

void MessageSummary::RecordError(const ZtString& text)
{
    m_errors[text]++;
}

void MessageSummary::RecordCriticalError(const ZtString& text)
{
    m_criticalErrors[text]++;
}

void MessageSummary::AddMessageLine(const ZtString& line)
{
    m_lines.Add(line);
}

void MessageSummary::PrintSummaries() const
{
    GetLogger()->Print(kSummaryCode, "%s", "");
    LogIndentedLine(kSummaryCode, u'-', 0, 50);
    PrintTable("WARNING SUMMARY:", m_warnings);
    PrintTable("ERROR SUMMARY:", m_errors);
    PrintTable("CRITICAL ERROR SUMMARY:", m_criticalErrors);
}

ZtString MessageSummary::GetSummaryText() const
{
    ZtString text;
    AppendTable(text, "Warnings:\n\n", m_warnings);
    AppendTable(text, "Errors:\n\n", m_errors);
    AppendTable(text, "Critical Errors:\n\n", m_criticalErrors);
    return text;
}

ZtString MessageSummary::GetMessageLines() const
{
    ZtString text;
    for (int32_t i = 0; i < m_lines.GetSize(); i++) {
        text += m_lines.GetAt(i);
        text += "\n";
    }
    return text;
}

MessageSummary* GetMessageSummary()
{
    static MessageSummary summary;
    return &summary;
}
