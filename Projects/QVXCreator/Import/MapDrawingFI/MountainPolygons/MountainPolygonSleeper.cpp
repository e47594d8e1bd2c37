/*
 * Sends each wait through one replaceable function shared by the whole process.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonSleeper.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// A local static is constructed on first use, so Sleep and Set work even during the initialization
// of other static objects.
MountainPolygonSleeper::Function& Current()
{
    static MountainPolygonSleeper::Function sleeper;
    return sleeper;
}

} // namespace

void MountainPolygonSleeper::Sleep(uint32_t milliseconds)
{
    if (Current())
        Current()(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

MountainPolygonSleeper::Function MountainPolygonSleeper::Set(Function sleeper)
{
    Function previous = std::move(Current());
    Current() = std::move(sleeper);
    return previous;
}
