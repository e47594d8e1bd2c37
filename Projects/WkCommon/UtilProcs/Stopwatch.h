#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

// Millisecond stopwatch over the tick count.
class Stopwatch : public WkObject {
public:
    Stopwatch();

    // Restarts the stopwatch; returns the tick count it started at.
    uint32_t Start();
    // Milliseconds since the start (unsigned 32-bit difference of tick counts).
    uint32_t GetElapsed() const;

private:
    uint32_t m_startTick;
};
