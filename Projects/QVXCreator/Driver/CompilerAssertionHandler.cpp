#include "Projects/QVXCreator/Driver/CompilerAssertionHandler.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/MessageSummary.h"

#include "ZtString/ZtString.h"

#include <cstdio>

CompilerAssertionHandler::CompilerAssertionHandler()
    : m_previous(SetAssertionHandler(this))
{
}

CompilerAssertionHandler::~CompilerAssertionHandler()
{
    SetAssertionHandler(m_previous);
}

void CompilerAssertionHandler::Report(const char* file, int32_t line)
{
    m_count++;
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed: %s, line %d", file != nullptr ? file : "", line);
    GetLogger()->Print(0x10000080, "%s", text);
    GetMessageSummary()->RecordError(ZtString(text));
}
