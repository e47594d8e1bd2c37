#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class AdministrativePostProcessorFI;
class ClusterDbConfig;
class DbPointFeature;
class DbSmallestUnit;
class DbString;
class NameWriterFI;
class PermanentStorage;
class RegionalSettingsFD;
class StreetGraph;
template<class T> class FeatureProxyFD;

// The administrative handler of the geocoding stage: builds the administrative areas of the cluster
// database (countries, the areas down to the order-8 areas and below them, alternative areas and
// smallest units) as the stage asks for the smallest units of the road elements, and afterwards groups
// every country's areas into administrative clusters. The supplier families derive from it and read
// their source data; this base holds the maps, the records every family makes alike and the
// clustering.
//
// Records are written back through update cursors at once; database errors raise dbException and the
// permanent store's errors PSTException. Broken expectations of the data go to the assertion handler
// and the work goes on.
class AdministrativeHandlerFI {
public:
    // The per-level creation counters: country, order 1 ... order 8 and below.
    static constexpr int32_t kLevelCount = 6;
    // Local cluster ids of a country stay below the store's first stable id.
    static constexpr uint32_t kFirstStableClusterId = 1000;

    AdministrativeHandlerFI();
    virtual ~AdministrativeHandlerFI();
    AdministrativeHandlerFI(const AdministrativeHandlerFI&) = delete;
    AdministrativeHandlerFI& operator=(const AdministrativeHandlerFI&) = delete;

    // Runs the family's post-processor (CreatePostProcessor) over the hierarchy map.
    virtual void PostProcess();
    // The graph the post-processing reads the routing network through (not owned; null: it reads
    // the network itself), one that the clustering may read through afterwards.
    void SetStreetGraph(StreetGraph* graph) { m_streetGraph = graph; }
    // Finds or makes the areas of one official code hierarchy and gives the deepest one (null when
    // the family makes none for it).
    virtual void CreateAdministratives(dbReference<DbAdministrative>& admin, const OfficialCodeHierarchyFI& hierarchy)
        = 0;
    // The smallest unit of a road element's smallest-unit feature, made (with its areas) when new;
    // null when the family makes no area for the feature.
    virtual void GetSmallestUnit(dbReference<DbSmallestUnit>& unit, const WkSmartPtr<SmallestUnitPathFI>& feature) = 0;
    // A new post-processor of the family, owned by the caller.
    virtual AdministrativePostProcessorFI* CreatePostProcessor() = 0;
    // Writes the extended postal codes of the countries marked in the country set.
    virtual void SetSubPostalCodes() = 0;
    // Clusters the alternative areas of one country.
    virtual void ClusterAlternativeAdministratives(dbReference<DbAdministrative> country) = 0;

    // Not owned.
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

    // The country whose first name has the text (true), else a new one without names, listed in the
    // world record (false; made with the world record when there is none). The caller names it.
    bool GetOrCreateCountry(const ZtString& name, dbReference<DbAdministrative>& country);
    // The cluster id of a country's cluster: with persistent the store's stable id of the key (1000
    // and above), else the next local id of the country (0 upward, below 1000). Ids are unique per
    // country within the run: a key given out already takes the stored id of "<key>#<n>".
    uint32_t GetClusterId(dbReference<DbAdministrative> country, const ZtString& key, bool persistent);
    // Asks the store with one call for the persistent ids that GetClusterId will ask for keys, in
    // this order and with the repeats it makes, which then take them without a call each.
    void AskClusterIdsAhead(dbReference<DbAdministrative> country, const std::vector<ZtString>& keys);
    // A built-up area below the order-8 area, made from a city-centre point that no area took (not in
    // countries whose built-up areas are cities).
    void CreateBuiltUpFromPoint(FeatureProxyFD<DbPointFeature>& point, dbReference<DbAdministrative> order8);
    // An alternative area made from a city-centre point that belongs to the area: a child of the
    // parent of the area's order-8 ancestor, sharing the area's smallest units.
    void CloneAdministrativeFromPoint(FeatureProxyFD<DbPointFeature>& point, dbReference<DbAdministrative> admin);
    // Splits over-full smallest units and groups every country's areas into administrative clusters;
    // with the import switched off the clusters of an earlier run are removed first.
    void ClusterAdministratives();
    // The same, the street walks reading through graph (which the street parts step may share).
    void ClusterAdministratives(StreetGraph& graph);

    // Entry i is (reference i, name id 0).
    static void ToNameEntries(const dbArray<dbReference<DbString>>& strings, dbArray<DbAdministrativeName>& names);
    // A copy of the alternative areas sorted by the export zone of their marker, then by official code.
    static void SortAlternatives(
        const dbArray<dbReference<DbAdministrative>>& alternatives, dbArray<dbReference<DbAdministrative>>& sorted);

    // Per level (0 country) the number of areas the family made.
    int32_t GetLevelCount(int32_t level) const;
    int32_t GetAlternativeCount() const { return m_alternativeCount; }
    int32_t GetSplitCount() const { return m_splitCount; }
    // Marks a country (internal id) whose road elements carry sub postal codes.
    void MarkCountryWithSubPostalCodes(int32_t countryId) { m_countrySet[countryId] = true; }
    AdministrativeHierarchyMap& GetHierarchyMap() { return m_hierarchyMap; }

protected:
    // The street with more parts than a smallest unit may hold is dropped from its unit.
    static constexpr int32_t kMaxStreetPartsPerUnit = 255;
    static constexpr uint32_t kMaxClusterSize = 8000;
    static constexpr int32_t kMaxClusterAreas = 1023;

    // graph: what the street walks read (StreetPartBuilder).
    void SplitSmallestUnits(dbReference<DbAdministrative> country, StreetGraph& graph);
    void SplitSmallestUnit(dbReference<DbSmallestUnit> unit, StreetGraph& graph);
    void ClusterAboveOrder8(dbReference<DbAdministrative> country);
    void ClusterOrder8(dbReference<DbAdministrative> country);
    // The smallest units of an order-8 area's subtree that belong to it directly or to its descendants.
    static void CollectUnitsOfOrder8(dbReference<DbAdministrative> order8, dbArray<dbReference<DbSmallestUnit>>& units);
    // Writes the names of a point through the name writer and puts the first name in the preferred
    // language of the area (its own, else an ancestor's, else the country's) first.
    void WritePointNames(FeatureProxyFD<DbPointFeature>& point, dbReference<DbAdministrative> languageArea,
        dbArray<DbAdministrativeName>& names);
    // Makes the area an alternative area (when it is none yet, with markAlternative) and lists the
    // unit in it, and it in the unit's alternative areas, unless the area lists the unit already.
    // Both records are written back.
    static void LinkUnitToAlternative(
        dbReference<DbAdministrative> area, dbReference<DbSmallestUnit> unit, bool markAlternative);
    // The order-8 areas below a country.
    static dbArray<dbReference<DbAdministrative>> Order8AreasOf(dbReference<DbAdministrative> country);
    // The store's id of the area's country code (0 without one).
    static uint32_t StoreCountryId(dbReference<DbAdministrative> country);
    // Counts an area made at a level of its hierarchy (more levels than counted are reported).
    void CountLevel(int32_t level);
    // The internal country id and ISO 3166 alpha-3 code of an area's country (0 and empty when its
    // parents end before a country).
    static void GetCountryIdentity(dbReference<DbAdministrative> area, uint8_t& countryId, ZtString& iso3);
    // The names of a new area below a country: the first list written with flags, its first name in
    // the language (0: the country's) put first, then the second list (when given) appended.
    void WriteAreaNames(const WkArrayExtL<GDFName>& first, const WkArrayExtL<GDFName>* second, uint8_t countryId,
        const ZtString& iso3, uint8_t language, dbArray<DbAdministrativeName>& names);
    // Fills the DbCountry of a country area: its id, speed limit unit and the three flags of the
    // country's settings (built-up areas are cities, street index on order 8, on built-ups).
    static void FillCountry(dbReference<DbAdministrative> country, uint8_t countryId, uint8_t speedUnit,
        const RegionalSettingsFD* settings);
    // 0 for "KPH", 1 for "MPH"; any other text is logged and gives 0.
    static uint8_t SpeedLimitUnit(const ZtString& text);
    // Logs a new country (level 0) or order-1 area (level 1) with the codes of its key and its name.
    static void LogCreated(const AdministrativeHierarchyKey& key, const ZtString& display, int32_t level);

    AdministrativeHierarchyMap m_hierarchyMap;
    StreetGraph* m_streetGraph = nullptr; // not owned
    int32_t m_levelCounts[kLevelCount] = {};
    SmallestUnitFeatureMap m_featureMap;
    NameWriterFI* m_nameWriter = nullptr;
    int32_t m_alternativeCount = 0;
    uint32_t m_clusterCounter = 0;
    std::set<std::pair<uint32_t, uint32_t>> m_persistentClusterIds; // (country id, cluster id) given out
    std::set<std::pair<uint32_t, ZtString>> m_persistentClusterKeys; // (country id, key) of those ids
    std::map<std::pair<uint32_t, ZtString>, uint32_t> m_clusterIdsAhead; // AskClusterIdsAhead's, not taken yet
    int32_t m_splitCount = 0;
    WkMapExtL<int32_t, int32_t, bool, bool> m_countrySet;
    ClusterDbConfig* m_config = nullptr;
    PermanentStorage* m_permanentStore = nullptr;
};
