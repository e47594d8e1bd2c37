/*
 * Logs a failed comparison, passes it to the assertion handler and makes the object's result false
 * from then on.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

bool ConversionCheck::Report(const char* label, int32_t line)
{
    GetLogger()->Print(0x10000080, m_format, label);
    AssertionFailed(m_source, line);
    m_ok = false;
    return false;
}
