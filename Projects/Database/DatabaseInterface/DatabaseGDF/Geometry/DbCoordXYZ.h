/*
 * Defines a point of three integers, the element type of the coordinate lists in DbXYZCoord.
 */
#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A coordinate of the source.
struct DbCoordXYZ {
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_z = 0;

    // Exact, without tolerance: points that differ only in m_z are unequal, which
    // DbEdge::CompareGeometry relies on.
    bool operator==(const DbCoordXYZ& other) const { return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z; }
    bool operator!=(const DbCoordXYZ& other) const { return !(*this == other); }

    DB_STRUCT_CLASS();
};
