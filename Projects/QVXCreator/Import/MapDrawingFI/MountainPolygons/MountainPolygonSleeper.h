#pragma once

#include <cstdint>
#include <functional>

// The wait between open attempts of the mountain polygon sources (30 s for a patch file, 10 s for
// the set list). Tests put in a sleeper that does not wait; the default sleeps the thread.
class MountainPolygonSleeper {
public:
    typedef std::function<void(uint32_t milliseconds)> Function;

    static void Sleep(uint32_t milliseconds);
    // Replaces the sleeper (an empty function restores the default); returns the previous one.
    static Function Set(Function sleeper);
};
