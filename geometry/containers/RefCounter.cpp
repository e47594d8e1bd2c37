/*
 * Counts holders down; the call that finds none counted deletes the object.
 */
#include "geometry/containers/RefCounter.h"

int RefCounter::unref()
{
    if (refCount > 0) {
        --refCount;
        return 1;
    }
    return 0;
}

int RefCounter::unrefAndDelete()
{
    if (unref())
        return 0;
    delete this;
    return 1;
}
