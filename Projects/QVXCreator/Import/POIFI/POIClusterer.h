#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"

#include <cstdint>
#include <vector>

class ClusterDbConfig;
class DbPOI;

// A POI with its position, as the clusterer sorts it.
struct POIClusterEntry {
    int32_t m_x = 0;
    int32_t m_y = 0;
    dbReference<DbPOI> m_poi;
};

// The POIs of one country of one export zone with their bounding rectangle (top = largest y).
class CountryPOIGroup {
public:
    explicit CountryPOIGroup(uint32_t countryCode)
        : m_countryCode(countryCode)
    {
    }
    virtual ~CountryPOIGroup() { }

    void Append(int32_t x, int32_t y, dbReference<DbPOI> poi);

    uint32_t m_countryCode;
    std::vector<POIClusterEntry> m_entries;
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
    // Creates the clusters of the entries (a part of one country group), splitting where a limit is
    // broken. A single POI that alone breaks a limit becomes a cluster of its own, with a warning.
    void ClusterArea(int32_t left, int32_t top, int32_t right, int32_t bottom, POIClusterEntry* entries, uint32_t count);

    // Map units that make 6 m on the ground at Mercator y.
    static int32_t UnitSize(int32_t y);
    // Whether a POI at Mercator y can be clustered: its cluster's unit size fits the record's byte
    // (up to about 88.6 degrees of latitude; nearer the poles 6 m are too many map units).
    static bool CanCluster(int32_t y);

    void SetExportZone(uint32_t zone) { m_exportZone = zone; }
    void SetCountryCode(uint8_t code) { m_countryCode = code; }
    uint32_t GetClusterCounter() const { return m_clusterCounter; }

private:
    void CreateCluster(const POIClusterEntry* entries, uint32_t count, int32_t unitSize);
    std::vector<uint32_t> ExportZones() const;

    uint8_t m_countryCode = 0;
    uint32_t m_clusterCounter = 0;
    uint32_t m_exportZone = 0;
    const ClusterDbConfig* m_config = nullptr; // the stage's, not owned
    // Progress over the POIs of the country group being clustered (0x10000002).
    ProgressXlog m_progress { 0x10000002 };
    uint32_t m_clusteredPOIs = 0;
};
