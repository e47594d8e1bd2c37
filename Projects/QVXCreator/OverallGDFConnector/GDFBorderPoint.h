#pragma once

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// A junction on the border of a GDF database, as the GDF border collector found it: its position,
// level and export zone, the road names of the lines that meet there (NAVTEQ family only) and the
// index of its database in the connection run's list. The run owns its points and deletes each
// after pairing them.
class GDFBorderPoint {
public:
    GDFBorderPoint() = default;
    virtual ~GDFBorderPoint() { }
    GDFBorderPoint(const GDFBorderPoint&) = delete;
    GDFBorderPoint& operator=(const GDFBorderPoint&) = delete;

    // The order of the run's sort: by x, then y, then level, ascending. Points equal in all three
    // compare equal whatever their zones, names and databases.
    static int Compare(GDFBorderPoint* const* first, GDFBorderPoint* const* second);

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_level = 0;
    int32_t m_exportZone = 0;
    ZtStringArray m_names;
    int32_t m_database = 0;
};
