#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The area parts of the GDF database's relationships, read with one select of the relationship
// table at the first look-up. The road import and the geocoding import ask for the areas of every
// road element's relationships; read one by one, each relationship was a search of the table.
//
// The caller empties it when the GDF database is opened again (GDFLookupCaches). Database errors
// of the select raise dbException.
class RelationshipAreas {
public:
    // The area oids of the relationship's parts of category 3 that name an area, in part order, in
    // [begin, end); false when the table did not hold the relationship when it was read (the caller
    // reads the record itself).
    bool Find(oid_t relationship, const oid_t*& begin, const oid_t*& end);
    // Forgets what was read; the next look-up reads the table again.
    void Clear();

private:
    void Read();

    // How many relationships from the one found last Find tries before it searches the list.
    static constexpr size_t kNearby = 4;

    bool m_read = false;
    size_t m_last = 0; // in m_relationships: where Find found the last relationship
    std::vector<oid_t> m_relationships; // rising
    std::vector<uint32_t> m_first; // in m_areas, one per relationship and one past the last
    std::vector<oid_t> m_areas;
};
