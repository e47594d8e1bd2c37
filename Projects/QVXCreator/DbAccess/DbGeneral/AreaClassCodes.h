#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <climits>
#include <cstdint>
#include <vector>

// The feature class codes of the GDF database's area features, read with one select of the area
// table at the first look-up. The related-area searches test the class of every area part of a road
// element's relationships; the area rows are long (their relationships and faces), and read one by
// one they did not stay in the row cache of a large region: at 10^7 road elements the geocoding
// import read 35,000 whole rows for their class alone (31,602 areas, ids up to 272,737).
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

    // A table by id is taken while the ids are at most this many times as many as the areas: the
    // class test runs for every area part of every relationship of a road element, and a search of
    // the sorted ids cost more than the small cache of classes had (bench/region_compile at 10^6,
    // six pairs at once: the whole compile 0.24 s dearer than by id). An area whose code is
    // kNoArea is read from its record.
    static constexpr size_t kMostIdsPerArea = 64;
    static constexpr int32_t kNoArea = INT32_MIN; // in m_byId

    bool m_read = false;
    std::vector<oid_t> m_areas; // rising
    std::vector<int32_t> m_codes; // one per area
    std::vector<int32_t> m_byId; // the code by id, when the ids are dense enough; else empty
};
