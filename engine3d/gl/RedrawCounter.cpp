/*
 * Holds painting back through two counts that are raised and lowered together.
 */
#include "engine3d/gl/RedrawCounter.h"

RedrawCounter& RedrawCounter::instance()
{
    static RedrawCounter counter;
    return counter;
}

void RedrawCounter::raise()
{
    ++count2D;
    ++count3D;
}

void RedrawCounter::lower()
{
    // An unmatched lower stops at 0, so the next raise still blocks painting.
    if (count2D > 0)
        --count2D;
    if (count3D > 0)
        --count3D;
}
