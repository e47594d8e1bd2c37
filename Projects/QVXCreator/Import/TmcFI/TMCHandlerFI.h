#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Configuration/CountryCodeElement.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/LocationPointsReader.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/OffsetLocationIdReader.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/VersionReader.h"
#include "Projects/QVXCreator/Import/TmcFI/LocationReference.h"
#include "Projects/QVXCreator/Import/TmcFI/PointLocationTypeMapper.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCAreaBuilderFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCLinearBuilderFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ClusterDbConfig;
class DbAreaReference;
class DbLocationId;
class DbRoutingEdge;
class ExitEntranceHandlerFI;
class FeatureProxyFactoryFI;
class RdsTmcFilter;
class RouteSorter;
struct TmcNameStatistics;
template<class T> class TmcRecordIndexOnDemand;

// The TMC stage: from the RDS-TMC codes of the road elements and the TMC location tables of the
// countries concerned it builds the TMC content of the cluster database: a DbLocationId per location
// that a routing edge carries, linked to its edges; the table's area and linear locations; the
// locations' neighbours, names, positions and references; per country the list of its tables
// (DbCountryCode). Then the route sorter, the exit and entrance handler and the supra TMC handler
// complete the locations.
//
// Error channel: no step stops the stage. Failures are logged (code 0x10000001 unless said), data
// that breaks an expectation goes to the assertion handler, and the stage goes on with the next step
// or table; database errors raise dbException.
class TMCHandlerFI {
public:
    TMCHandlerFI();
    virtual ~TMCHandlerFI();
    TMCHandlerFI(const TMCHandlerFI&) = delete;
    TMCHandlerFI& operator=(const TMCHandlerFI&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    // Stores the factory and hands it to the exit and entrance handler.
    void SetProxyFactory(FeatureProxyFactoryFI* factory);

    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    ExitEntranceHandlerFI* GetExitEntranceHandler() const { return m_exitEntranceHandler.get(); }

    // The whole stage over the open GDF and cluster databases.
    virtual void Run();

    // --- The location-code transform (RDS-TMC codes of the routing edges) ---

    // Makes the RDS-TMC filter of the supplier release (Run does it before the transform).
    void CreateRdsTmcFilter(int32_t supplier, uint16_t majorVersion, uint16_t minorVersion);
    RdsTmcFilter* GetRdsTmcFilter() const { return m_rdsTmcFilter.get(); }
    // Links every routing edge with TMC information to the locations of its line features' codes,
    // creating the locations, and collects the table list.
    void TransformLocationCodes(int32_t supplier, uint16_t majorVersion, uint16_t minorVersion);
    // Adds one code of the current routing edge; false when the repair drops it or the edge has that
    // location and direction already. element receives the (repaired) TMC country code.
    bool AddLocationReference(CountryCodeElement& element, const LocationReference& reference);
    // Applies the repair table; false (logged) when the reference is left without a TMC country code.
    bool RepairLocationReference(LocationReference& reference, int32_t nlCountryCode);
    // Of the references of one location, keeps those with direction "-" or "+" when there are any.
    void RemoveDuplicateReferences();
    // Links the edge to the location of every reference and empties the reference list.
    bool LinkLocationsToEdge(dbReference<DbRoutingEdge> edge, const dbRectangle& rect);

    // --- The location attributes from one table's files ---

    // The version of LOCATIONDATASETS.DAT's first data line (empty without one).
    bool ReadTableVersion(const ZtString& folder, ZtString& version);
    // The neighbours from POFFSETS.DAT. They are kept and written with the points (the next
    // UpdateLocationsFromPoints, which also writes those of locations that POINTS.DAT lacks or when
    // it does not open), so that each location is written once; a second AddLocationIdOffsets
    // writes what the first kept before it reads.
    bool AddLocationIdOffsets(const ZtString& folder);
    // The name table from NAMES.DAT.
    bool BuildNameTable(const ZtString& folder);
    // Position, name, type, urban flag, linear and area references from POINTS.DAT.
    bool UpdateLocationsFromPoints(int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics);
    static void PrintNameStatistics(const TmcNameStatistics& statistics);
    // Adds the table to the country's DbCountryCode; false (reported) when it is registered already
    // or the country is not exactly one record.
    static bool AddCountryLocationTable(int32_t nlCountryCode, uint8_t tmcCountryCode, uint8_t locationTableNumber,
        const ZtString& version, uint8_t accessType);

    // --- What the steps left ---

    const WkArrayExtL<CountryCodeElement>& GetTableList() const { return m_tableList; }
    const WkArrayExtL<LocationReference>& GetReferences() const { return m_references; }
    int32_t GetLinkCount() const { return m_linkCount; }
    uint32_t GetUnmatchedPoints() const { return m_unmatchedPoints; }
    uint32_t GetUnmatchedMainOffsets() const { return m_unmatchedMainOffsets; }
    uint32_t GetUnmatchedPositiveOffsets() const { return m_unmatchedPositiveOffsets; }
    uint32_t GetUnmatchedNegativeOffsets() const { return m_unmatchedNegativeOffsets; }
    uint32_t GetUnmatchedAreaReferences() const { return m_unmatchedAreaReferences; }
    // Gives the readers and builders the table (and the configuration) before a table is read.
    void SetCurrentTable(const CountryCodeElement& table);

private:
    // Empties the three TMC tables of an earlier run.
    void CleanTables();
    // Reads the files of one table of the table list.
    void ImportTable(CountryCodeElement& table);
    // The internal country id of an edge's ISO code, each code looked up once a run.
    int32_t CountryIdOf(const char16_t* isoCountryCode);
    // The two passes over a table's locations with the index of ImportTable: no step of a table
    // inserts a location or changes one's code, country or table. areas is that of the table's
    // complete areas.
    bool AddLocationIdOffsets(const ZtString& folder, TmcRecordIndexOnDemand<DbLocationId>& locations);
    bool UpdateLocationsFromPoints(int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics,
        TmcRecordIndexOnDemand<DbLocationId>& locations, TmcRecordIndexOnDemand<DbAreaReference>& areas);
    // Gives the location the neighbours kept for it, if any, and forgets them; false without.
    bool TakePendingOffsets(dbReference<DbLocationId> reference, DbLocationId& location);
    // Writes the neighbours still kept and forgets them.
    void WritePendingOffsets();

    // The locations that edges are linked to, kept until all edges of the transform are linked and
    // then written once each by WriteLinks, their last use (defined in TMCLocationTransform.cpp).
    struct LocationLinks;
    bool LinkLocationsToEdge(dbReference<DbRoutingEdge> edge, const dbRectangle& rect, LocationLinks& links);
    void AddEdgeToLocation(dbReference<DbRoutingEdge> edge, const LocationReference& reference, const dbRectangle& rect,
        LocationLinks& links);
    // With sorter, the locations' lists are sorted before they are written (RouteSorter::SortLocation),
    // and the ids of the locations written are added to sorted.
    static void WriteLinks(
        LocationLinks& links, RouteSorter* sorter = nullptr, std::unordered_set<oid_t>* sorted = nullptr);

    // Neighbours of a location found by AddLocationIdOffsets and not written yet.
    struct PendingOffsets {
        dbReference<DbLocationId> m_location; // null once taken
        dbReference<DbLocationId> m_negative;
        dbReference<DbLocationId> m_positive;
    };

    const ZtString m_offsetFileName;
    const ZtString m_nameFileName;
    const ZtString m_pointFileName;
    const ZtString m_versionFileName;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    int32_t m_linkCount = 0;
    WkArrayExtL<CountryCodeElement> m_tableList;
    uint32_t m_unmatchedPoints = 0;
    uint32_t m_unmatchedMainOffsets = 0;
    uint32_t m_unmatchedPositiveOffsets = 0;
    uint32_t m_unmatchedNegativeOffsets = 0;
    uint32_t m_unmatchedAreaReferences = 0;
    OffsetLocationIdReader m_offsetReader;
    VersionReader m_versionReader;
    NameIdReader m_nameReader;
    LocationPointsReader m_pointReader;
    WkArrayExtL<LocationReference> m_references; // of the routing edge being transformed
    ClusterDbConfig* m_config = nullptr; // not owned
    WkArrayExtL<TmcRepairEntry> m_repairTable;
    std::unique_ptr<ExitEntranceHandlerFI> m_exitEntranceHandler;
    std::unique_ptr<RdsTmcFilter> m_rdsTmcFilter;
    TMCAreaBuilderFI m_areaBuilder;
    TMCLinearBuilderFI m_linearBuilder;
    PointLocationTypeMapper m_pointTypeMapper;
    std::map<std::u16string, int32_t> m_countryIds;
    std::vector<PendingOffsets> m_pendingOffsets; // in the order of their first lines
    std::unordered_map<oid_t, size_t> m_pendingOffsetIndex; // location -> position in m_pendingOffsets
    // The locations TransformLocationCodes wrote with their lists sorted: the route sort of Run
    // passes over them instead of writing each again (no later step changes the lists or the graph).
    std::unordered_set<oid_t> m_sortedLocations;
};
