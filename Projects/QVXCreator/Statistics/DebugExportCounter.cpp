/*
 * Keeps one unguarded file-local number that is read, stepped or set; stepping past 4294967295
 * wraps to 0.
 */
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"

namespace {

uint32_t g_debugExportCounter = 0;

} // namespace

uint32_t DebugExportCounter::Get()
{
    return g_debugExportCounter;
}

uint32_t DebugExportCounter::Advance()
{
    return g_debugExportCounter++;
}

void DebugExportCounter::Set(uint32_t value)
{
    g_debugExportCounter = value;
}
