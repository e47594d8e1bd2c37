/*
 * Keeps the line widths in a vector indexed by level that grows on demand; a level past its end
 * reads as 0.0.
 */
#include "mapdata/designs/StreetDesign.h"

#include <cstddef>

void StreetDesign::setWidth(int level, double width)
{
    if (level < 0 || level > maxLevel)
        return;
    // Setting level 5 first makes six entries, with 0 to 4 at 0.0.
    if (widths.size() <= static_cast<std::size_t>(level))
        widths.resize(static_cast<std::size_t>(level) + 1, 0.0);
    widths[static_cast<std::size_t>(level)] = width;
}

double StreetDesign::getWidth(int level) const
{
    if (level < 0)
        level = currentLevel;
    if (level < 0 || static_cast<std::size_t>(level) >= widths.size())
        return 0.0;
    return widths[static_cast<std::size_t>(level)];
}
