#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class DbPOI;

// A POI as the limits and the cluster record take it (read with the position: a cluster's POIs lie
// all over the file, and reading each one again when its part is small cost more than the rest of
// the clustering).
struct POIClusterEntry {
    dbReference<DbPOI> m_poi;
    uint32_t m_bytes = 0; // DbPOI::GetStorageSize
    uint32_t m_firstArea = 0; // its areas (non-null references of m_administratives) in the group's m_areas
    uint32_t m_areaCount = 0;
    uint16_t m_type = 0;
};

// The position of an entry of the group, which is what the clusterer's sorts move: std::sort given
// the same coordinates in the same order takes the same steps whatever it moves, so the keys come in
// the order the entries themselves would, at a third of the bytes moved (10^7 POIs: the sorts made
// most of the clustering's time).
struct POIClusterKey {
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_entry = 0; // in CountryPOIGroup::m_entries
};

// The POIs of one country of one export zone with their bounding rectangle (top = largest y).
class CountryPOIGroup {
public:
    explicit CountryPOIGroup(uint32_t countryCode)
        : m_countryCode(countryCode)
    {
    }
    virtual ~CountryPOIGroup() { }

    // Appends the POI at its position; bytes is its DbPOI::GetStorageSize.
    void Append(const DbPOI& poi, dbReference<DbPOI> reference, uint32_t bytes);

    uint32_t m_countryCode;
    std::vector<POIClusterEntry> m_entries;
    std::vector<POIClusterKey> m_keys; // one per entry, in the order of m_entries until clustered
    std::vector<oid_t> m_areas; // the areas of every entry, one after another
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
};

// The POIs that the clusterer divides, in groups by export zone and country, each group in the order
// of the POIs' ids: read from the POI table, or handed over by a reader as it writes its POIs, which
// saves the clusterer a walk of the table.
class POIZoneGroups {
public:
    // The POIs of the listed zones that the POI table holds, in the order of their ids.
    static POIZoneGroups Read(const std::vector<uint32_t>& zones);

    // Appends the POI, which must come after those appended before in the order of the ids; bytes is
    // its DbPOI::GetStorageSize. The fields read: m_exportZone, m_countryCode, m_type, m_position and
    // m_administratives.
    void Append(const DbPOI& poi, dbReference<DbPOI> reference, uint32_t bytes);
    size_t GetCount() const { return m_count; }

    // The groups of each zone at the zone's place in zones (a zone listed twice at its first place),
    // each zone's countries in the order of their first POIs; the POIs of other zones are left out.
    // Leaves this empty.
    std::vector<std::vector<CountryPOIGroup>> TakeByZones(const std::vector<uint32_t>& zones);

private:
    // Each zone's groups, the zones in the order of their first POIs.
    std::vector<std::pair<uint32_t, std::vector<CountryPOIGroup>>> m_zones;
    size_t m_lastZone = 0; // the place in m_zones of the last POI's zone
    size_t m_count = 0;
};
