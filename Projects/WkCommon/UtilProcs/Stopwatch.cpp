/*
 * Stores a start tick and subtracts it from the current one.
 */
#include "Projects/WkCommon/UtilProcs/Stopwatch.h"

#include "Projects/WkCommon/UtilProcs/TickCount.h"

Stopwatch::Stopwatch()
    : m_startTick(GetTickCount())
{
}

uint32_t Stopwatch::Start()
{
    m_startTick = GetTickCount();
    return m_startTick;
}

uint32_t Stopwatch::GetElapsed() const
{
    // The difference survives a wrap: from 0xFFFFFFF0 to 0x10 is 32.
    return GetTickCount() - m_startTick;
}
