#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"

#include <cstdint>
#include <utility>
#include <vector>

class ClusterDbConfig;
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

    // Appends the POI (which the cursor has just read whole) at its position.
    void Append(const DbPOI& poi, dbReference<DbPOI> reference);

    uint32_t m_countryCode;
    std::vector<POIClusterEntry> m_entries;
    std::vector<POIClusterKey> m_keys; // one per entry, in the order of m_entries until clustered
    std::vector<oid_t> m_areas; // the areas of every entry, one after another
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
};

// Divides the POIs of the cluster database into POI clusters: never across export zones or
// countries; inside one country the POIs are halved across the longer side of their box until a part
// holds at most 255 POIs, 100000 bytes, 254 distinct areas and fits 65535 unit sizes each way.
// Error channel: none of its own; broken expectations go to the assertion handler (a cluster id past
// 16 bits is a failed check of DbPOICluster, which fails the run).
class POIClusterer {
public:
    static constexpr uint32_t kMaxPOIs = 255;
    static constexpr uint32_t kMaxBytes = 100000;
    static constexpr uint32_t kMaxAdministratives = 254;
    static constexpr int32_t kUnitMetres = 6;
    static constexpr uint32_t kMaxOffset = 65535;

    POIClusterer() = default;
    virtual ~POIClusterer() { }

    void SetConfig(const ClusterDbConfig* config) { m_config = config; }

    // Clusters every export zone: those of the GDF database when one is configured, else those of the
    // cluster database's configuration record.
    void CreateClusters();
    // Creates the clusters of the keyed entries (a part of the group), splitting where a limit is
    // broken. A single POI that alone breaks a limit becomes a cluster of its own, with a warning.
    // The POIs' cluster references are written by WriteClusterRefs.
    void ClusterArea(int32_t left, int32_t top, int32_t right, int32_t bottom, POIClusterKey* keys, uint32_t count,
        const CountryPOIGroup& group);

    // Map units that make 6 m on the ground at Mercator y.
    static int32_t UnitSize(int32_t y);
    // Whether a POI at Mercator y can be clustered: its cluster's unit size fits the record's byte
    // (up to about 88.6 degrees of latitude; nearer the poles 6 m are too many map units).
    static bool CanCluster(int32_t y);

    void SetExportZone(uint32_t zone) { m_exportZone = zone; }
    void SetCountryCode(uint8_t code) { m_countryCode = code; }
    uint32_t GetClusterCounter() const { return m_clusterCounter; }

private:
    void CreateCluster(const POIClusterKey* keys, uint32_t count, int32_t unitSize, const CountryPOIGroup& group);
    // Writes each POI's cluster reference, in the order of the POIs' ids (the file's order).
    void WriteClusterRefs();
    std::vector<uint32_t> ExportZones() const;
    // The POIs of each zone (at the zone's place in zones) in groups by country.
    std::vector<std::vector<CountryPOIGroup>> ReadGroups(const std::vector<uint32_t>& zones) const;

    uint8_t m_countryCode = 0;
    uint32_t m_clusterCounter = 0;
    uint32_t m_exportZone = 0;
    const ClusterDbConfig* m_config = nullptr; // the stage's, not owned
    // Progress over the POIs of the country group being clustered (0x10000002).
    ProgressXlog m_progress { 0x10000002 };
    uint32_t m_clusteredPOIs = 0;
    // The cluster of each entry of the group being clustered (0: none yet).
    std::vector<oid_t> m_clusterOfEntry;
    // The clusters of the POIs made so far and not yet written: (POI, cluster), a run for each group
    // in the order of the POIs' ids.
    std::vector<std::pair<oid_t, oid_t>> m_clusterOf;
};
