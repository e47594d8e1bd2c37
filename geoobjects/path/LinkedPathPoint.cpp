/*
 * Keeps one segment pointer per level in a list that grows on demand, so that a level never set
 * reads the same as one set to null.
 */
#include "geoobjects/path/LinkedPathPoint.h"

void LinkedPathPoint::setSegment(PathSegment* segment, int level)
{
    if (level < 0)
        return;
    if (segments.size() < static_cast<std::size_t>(level) + 1)
        segments.resize(static_cast<std::size_t>(level) + 1, nullptr);
    segments[static_cast<std::size_t>(level)] = segment;
}

PathSegment* LinkedPathPoint::segmentAt(int level) const
{
    if (level < 0 || static_cast<std::size_t>(level) >= segments.size())
        return nullptr;
    return segments[static_cast<std::size_t>(level)];
}
