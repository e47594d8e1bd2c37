#pragma once

#include <cstdint>

// The process-wide number of the debug drawings: a numbered EPS export takes the current value as
// its file number and then advances it, and the map clusterer's dump files take the same number as
// the drawing they go with. Starts at 0. Single-threaded, as the stages that write drawings are.
class DebugExportCounter {
public:
    static uint32_t Get();
    // Returns the value before the step.
    static uint32_t Advance();
    static void Set(uint32_t value);
};
