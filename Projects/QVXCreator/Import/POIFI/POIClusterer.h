#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/POIFI/POIZoneGroups.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ClusterDbConfig;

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
    // The POIs to divide, handed over by the reader that wrote them, instead of those read from the
    // table: they must be every POI of the table, with the fields as written.
    void SetGroups(POIZoneGroups groups);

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

    uint8_t m_countryCode = 0;
    uint32_t m_clusterCounter = 0;
    uint32_t m_exportZone = 0;
    const ClusterDbConfig* m_config = nullptr; // the stage's, not owned
    std::unique_ptr<POIZoneGroups> m_given; // of SetGroups, else null: the table is read
    // Progress over the POIs of the country group being clustered (0x10000002).
    ProgressXlog m_progress { 0x10000002 };
    uint32_t m_clusteredPOIs = 0;
    // The cluster of each entry of the group being clustered (0: none yet).
    std::vector<oid_t> m_clusterOfEntry;
    // The clusters of the POIs made so far and not yet written: (POI, cluster), a run for each group
    // in the order of the POIs' ids.
    std::vector<std::pair<oid_t, oid_t>> m_clusterOf;
};
