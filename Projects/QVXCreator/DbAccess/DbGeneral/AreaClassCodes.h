#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <vector>

// The feature class codes of the GDF database's area features, read with one select of the area
// table at the first look-up. The related-area searches test the class of every area part of a road
// element's relationships; the area rows are long (their relationships and faces), and read one by
// one they did not stay in the row cache of a large region: at 10^7 road elements the geocoding
// import read 33,000 whole rows for their class alone, where the table's codes take 8 bytes an area.
//
// The caller empties it when the GDF database is opened again (GDFLookupCaches). Database errors
// of the select raise dbException.
class AreaClassCodes {
public:
    // The feature class code of the area; false when the table did not hold it when it was read
    // (the caller reads the record itself).
    bool Find(oid_t area, int32_t& featureClassCode);
    // Forgets what was read; the next look-up reads the table again.
    void Clear();

private:
    void Read();

    bool m_read = false;
    std::vector<oid_t> m_areas; // rising
    std::vector<int32_t> m_codes; // one per area
};
