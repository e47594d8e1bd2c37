#pragma once

#include <atomic>
#include <cstdint>

// The 2D window's height read-out: the map position under the mouse that the 2D window asks for,
// and the terrain height the read-out job computed for it. The job runs on a thread of its own
// while the GUI thread reads and writes the request, so every field is atomic. The job stores the
// height before lastX, lastY and ready, so that a reader who sees ready (acquire) sees the height
// that belongs to it.
struct HeightReadout {
    std::atomic<std::int32_t> x { -1 }; // requested map x (whole map units); the 2D window writes it
    std::atomic<std::int32_t> y { 0 }; // requested map y
    std::atomic<std::int32_t> lastX { -2 }; // the position of the last computed height
    std::atomic<std::int32_t> lastY { 0 };
    std::atomic<std::int32_t> height { 0 }; // the computed height, truncated
    std::atomic<std::int32_t> busy { 0 }; // jobs inside the job body
    std::atomic<std::int32_t> ready { 0 }; // 1 once a height has been computed

    // The start-up's values: no request, no result, no job.
    void reset()
    {
        x = -1;
        lastX = -2;
        busy = 0;
        ready = 0;
    }
};

// The worker body: computes the height of the requested position of heightReadout when no other
// job is inside. Runs on its own thread.
void heightReadoutJob();
