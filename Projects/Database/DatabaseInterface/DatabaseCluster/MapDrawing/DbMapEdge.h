#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A name of a map drawing line, held by value.
struct DbMapEdgeName {
    uint8_t m_nameType = 0; // kind of name
    DbString m_string; // the name

    DB_STRUCT_CLASS();
};

// A map drawing line. The upper 16 bits of m_type are its category.
class DbMapEdge {
public:
    DbMapEdge() = default;
    DbMapEdge(uint32_t type, uint8_t countryCode) : m_type(type), m_countryCode(countryCode) {}

    uint32_t m_type = 0; // kind of line
    dbArray<DbCoord> m_geometry; // the geometry
    dbArray<DbMapEdgeName> m_names; // its names
    uint8_t m_countryCode = 0; // internal country code

    // The category: the upper 16 bits of m_type.
    uint16_t GetTypeHigh() const { return static_cast<uint16_t>(m_type >> 16); }
    // The smallest rectangle holding the geometry. An empty geometry is reported and gives the
    // all-zero rectangle.
    dbRectangle GetBoundingBox() const;

    // Drawing rank of a category: 14, 15 and 16 come first (0, 1, 2), any other c ranks c + 100.
    static uint32_t GetCategoryRank(uint16_t category);
    // Sort comparison of two elements that are DbMapEdge references, by the rank of their categories:
    // -1, 0 or 1. Reads both records.
    static int CompareByCategory(const void* first, const void* second, void* context);

    DB_RECORD_CLASS();
};
