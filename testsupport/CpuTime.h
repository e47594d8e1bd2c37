#pragma once

#include <time.h>

namespace cputime {

// The processor time this thread has used, in seconds. Growth guards compare it rather than the wall
// clock: time the thread waits while other processes run does not count, so a loaded machine does
// not make a linear loop look quadratic.
inline double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace cputime
