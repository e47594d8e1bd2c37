#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPOI;

// A map drawing point.
class DbMapPoint {
public:
    DbMapPoint() = default;
    DbMapPoint(uint16_t type, bool capital, dbReference<DbPOI> poiRef) : m_type(type), m_capital(capital), m_poiRef(poiRef)
    {
    }

    uint16_t m_type = 0; // kind of point
    bool m_capital = false; // capital
    DbCoord m_pos; // position
    dbArray<DbString> m_names; // its names
    dbReference<DbPOI> m_poiRef; // the POI shown, or null

    // The degenerate rectangle of m_pos.
    dbRectangle GetBoundingBox() const { return dbRectangle(m_pos.m_x, m_pos.m_y, m_pos.m_x, m_pos.m_y); }

    // Sort comparison of two elements that are DbMapPoint references, by m_type: -1, 0 or 1. Reads
    // both records.
    static int CompareByType(const void* first, const void* second, void* context);

    DB_RECORD_CLASS();
};
