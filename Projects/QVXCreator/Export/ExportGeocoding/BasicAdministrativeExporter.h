#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class AdminClusterExporter;
class DbAdministrativeCluster;
class DbCountry;
class ExportConfig;
class File;
class OnBFormatConfigSet;
class RegionalSettingsFI;
class WorldCountryExporter;

// The administrative clusters of one country: every cluster that its order-8 areas need (their own
// and their ancestors', each once), then the clusters of its alternative administratives, each
// written right after it is built and read back; the country's city index and rectangle go to its
// country record. The caller writes the administrative id tree from GetClusters().
//
// Error channel: broken expectations go to the assertion handler; a cluster or index that does not
// assemble, read back or write makes HasFailed true, and the caller fails the block.
class BasicAdministrativeExporter {
public:
    // One written cluster.
    struct ClusterDescription {
        virtual ~ClusterDescription() { }
        uint32_t m_clusterId = 0;
        uint32_t m_totalSize = 0;
        uint32_t m_fileOffset = 0;
        uint32_t m_smallestUnitPartSize = 0;
        uint32_t m_extensionPartSize = 0;
        uint32_t m_spareSize = 0;
    };

    // formatConfig, record and postalCodes: the caller's, outlive the exporter. poiIndexOnly: areas
    // keep structure and smallest units but carry no names, street indexes or index entries.
    BasicAdministrativeExporter(OnBFormatConfigSet* formatConfig, WorldCountryExporter& record,
        IndexItemCollector<CityIndexItem>& postalCodes, bool poiIndexOnly = false);
    virtual ~BasicAdministrativeExporter() { }

    void Export(dbReference<DbAdministrative> country, const std::vector<dbReference<DbAdministrative>>& order8s,
        const std::vector<dbReference<DbAdministrative>>& alternatives);

    // The clusters the order-8 areas need, each once: an area's own cluster (for an area that is
    // also an alternative, its first child's), then the clusters of its ancestors up to the first one
    // already listed.
    static void CollectReferencedClusters(const std::vector<dbReference<DbAdministrative>>& order8s,
        std::vector<dbReference<DbAdministrativeCluster>>& clusters);
    // The header flags of a cluster's names: language codes, phonemes, phoneme language codes and
    // time zones.
    static void AnalyseClusterNames(
        const DbAdministrativeCluster& cluster, uint8_t defaultLanguage, OnBAdministrativeClusterHeader& header);

    const std::vector<ClusterDescription>& GetClusters() const { return m_clusters; }
    bool HasFailed() const { return m_failed; }

    File* m_file = nullptr;
    const ExportConfig* m_config = nullptr;
    // The routing block's read of the streets' edges, or null; not owned.
    const EdgeTargetIds::EdgeTable* m_streetEdges = nullptr;
    // When given (not owned), what the street-first part reads of each unit the clusters export, by
    // unit id: the clusters read the units' street data anyway.
    std::unordered_map<oid_t, StreetFirstExporter::UnitStreets>* m_unitStreets = nullptr;

private:
    // Builds, writes and reads back one cluster; its rectangle (the last order-8 area's) in rect.
    // One city index per state (area below the country) with the entries of the areas below it,
    // registered under the state's abbreviation.
    void ExportStateCityIndexes(dbReference<DbAdministrative> country, const IndexItemCollector<CityIndexItem>& cities,
        RegionalSettingsFI& settings);
    void ExportCluster(dbReference<DbAdministrativeCluster> reference, IndexItemCollector<CityIndexItem>& cities,
        const DbCountry& country, int32_t rect[4]);
    void ExportAlternativeCluster(
        dbReference<DbAdministrativeCluster> reference, IndexItemCollector<CityIndexItem>& cities);
    // Writes the assembled cluster at the file's position and fills the description.
    bool WriteCluster(const AdminClusterExporter& exporter, uint32_t clusterId, ClusterDescription& description);
    // Decodes the written cluster again and checks its first order-8 record and its units.
    void VerifyCluster(const std::vector<uint8_t>& bytes, const ClusterDescription& description,
        const OnBAdministrativeClusterHeader& header, const DbAdministrativeCluster& cluster);
    OnBAdministrativeClusterHeader Header(const DbAdministrativeCluster& cluster, bool alternatives);
    void Fail(int32_t line);

    OnBFormatConfigSet* m_formatConfig;
    WorldCountryExporter& m_record;
    IndexItemCollector<CityIndexItem>& m_postalCodes;
    bool m_poiIndexOnly;
    uint8_t m_countryId = 0;
    uint8_t m_language = 0;
    uint32_t m_textEncoding = 1;
    std::vector<ClusterDescription> m_clusters;
    bool m_failed = false;
    StreetNameWords m_streetWords; // of the country's street names, for all its units
};
