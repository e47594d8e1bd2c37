#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

// The object ids of the line features of the open GDF database by their combined line feature id,
// read in one select over the table at the first look-up. The geocoding stage finds the line
// features of every guidance edge by combined id, in two passes; a search of the table's index for
// each line cost more than reading the record it found.
//
// The GDF database is opened read-only for the stage: the ids are read again only after it has been
// opened again. Database errors raise dbException (dbDatabaseOpenError when it is not open).
class LineFeatureIds {
public:
    // The number of line features with the combined id, and in first the one of them that a select
    // of the id gives first (the lowest object id); 0 when none has it.
    int Find(uint64_t combinedId, oid_t& first);

private:
    void Read();

    // Sorted by combined id, then object id; two lists without the room of a doubling (a list of
    // pairs padded each to 16 bytes, grown by doubling, held 268 MiB at 10^7 road elements through
    // the whole geocoding import).
    std::vector<uint64_t> m_combinedIds;
    std::vector<oid_t> m_oids;
    bool m_read = false;
    uint64_t m_generation = 0; // of the GDF database when read
};
