#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AdministrativeHandlerFI;
class ClusterDbConfig;
class DbRoutingCluster;
class DbGuidanceEdge;
class DbRoadName;
class DbRoutingEdge;
class DbSmallestUnit;
class DbStreet;
class DbLineFeature;
class DbString;
class FeatureProxyFactoryFI;
class HouseNumberHandlerFI;
class LineFeatureIds;
class LineFeatureProxyFI;
class NameWriterFI;
class PermanentStorage;
class PhonemHandlerFI;
class RoadElemGeocodingInfoFI;
class SignPostHandlerFI;
class StreetFirstHandlerFI;
class StreetHandlerFI;
template<class T> class dbInsertBatch;
class ZipCodeReaderFI;
struct dbRectangle;
template<class T> class FeatureProxyFD;

// The geocoding stage: turns the routing graph that the routing and guidance stage has built, with
// the GDF database, into what address search needs: the road name and house numbers of every routing
// edge, the administrative hierarchy down to the smallest units with its clusters, the streets and
// their parts, the string index, phonemes, street-first records and extended postal codes. The
// supplier families derive from it and make its sub-handlers.
//
// Every step ends with a commit of the cluster database. Missing collaborators and broken
// expectations of the data go to the assertion handler and the stage goes on; database errors
// (dbException) and the permanent store's (PSTException) are not caught here.
class GeocodingHandlerFI {
public:
    GeocodingHandlerFI();
    virtual ~GeocodingHandlerFI();
    GeocodingHandlerFI(const GeocodingHandlerFI&) = delete;
    GeocodingHandlerFI& operator=(const GeocodingHandlerFI&) = delete;

    // Runs the whole stage. A step that fails (street-first ids that do not fit, an extended postal
    // code file that cannot be read or holds faulty lines) is logged, the stage goes on to its end
    // and HasFailed tells the pipeline driver that the run failed.
    virtual void BuildDB();
    bool HasFailed() const { return m_failed; }
    // The sub-handlers of the family, owned by the stage.
    virtual HouseNumberHandlerFI* CreateHouseNumberHandler() = 0;
    virtual SignPostHandlerFI* CreateSignPostHandler() = 0;
    virtual AdministrativeHandlerFI* CreateAdministrativeHandler() = 0;
    // Made for one ImportPhonemes call.
    virtual PhonemHandlerFI* CreatePhonemHandler() = 0;
    virtual StreetFirstHandlerFI* CreateStreetFirstHandler();
    virtual StreetHandlerFI* CreateStreetHandler();
    // Made for one ReadZipCodes call.
    virtual ZipCodeReaderFI* CreateZipCodeReader(int32_t countryId) = 0;
    // The fields of a line feature that the hierarchy pass reads, as dbCursor::setFields takes them:
    // the pass's own (m_rect, m_combinedLineFeatureId, m_isoCountryCode) and those that the family's
    // line proxy and sub-handlers read. Null, the base's answer, reads whole records.
    virtual const char* GetWalkedLineFields() const;
    // The family's own way to the smallest units of a road element whose paths it resolves itself;
    // the base does nothing.
    virtual void CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI& roadElement,
        dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
        dbArray<dbReference<DbSmallestUnit>>& doneUnits);

    // Not owned; set before BuildDB.
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetPermanentStorage(PermanentStorage* store) { m_permanentStore = store; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    PermanentStorage* GetPermanentStorage() const { return m_permanentStore; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

    // The hierarchy pass: every routing cluster in country order, edge by edge, then the
    // administrative post-processing.
    void CreateGeocodingHierarchy();
    // The signpost pass over every routing edge that carries line features.
    void HandleSignPosts();
    // The extended postal codes of the countries switched on (31 and 44) that the world holds; false
    // when a reader fails.
    bool BuildDbExtZipCodeTable();
    // Whether the world lists a country of the internal id.
    bool HasCountry(int32_t countryId);

    // The road name, house numbers and streets of one routing edge (an update cursor on it). The
    // streets it makes, the edges it adds to streets and what it changes of units are written by
    // WriteStreetEdges and WriteWalkedUnits, which the hierarchy pass calls at every change of
    // country and at its end.
    void GeocodeRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge);
    // The line features of a routing edge as text for a log line.
    static ZtString GetLineFeatureIdText(const DbRoutingEdge& routingEdge);

    int32_t GetSmallestUnitPathCount() const { return m_smallestUnitPathCount; }
    int32_t GetEdgeCount() const { return m_edgeCount; }
    int32_t GetStreetCount() const { return m_streetCount; }

protected:
    // What the hierarchy pass takes of one line feature entry of a guidance edge (GeocodingEdgesFI.cpp).
    struct PreparedLine;
    // The routing edges of a cluster of the hierarchy pass.
    struct ClusterEdges {
        dbReference<DbRoutingCluster> cluster;
        dbArray<dbReference<DbRoutingEdge>> edges;
    };
    // Walks the edges of the clusters, one cluster after the other, with the line features of all
    // of them read before, in the order of their object ids: read by id in the order of the walk,
    // each was a search of the tables of the line features, their segmented attributes and
    // relationships (which follow their line's id); neighbouring clusters share the runs of ids.
    // bench/region_compile, 10^6, beside the build before on a core of its own, both ways round
    // (with the house numbers taking the attributes that the load read): the stage 33.6 -> 28.0 s
    // CPU, its peak 726 -> 661 MiB; 10^5: 3.2 -> 2.8 s, peak 184 -> 198 MiB.
    // Then the edges' country codes and ferry flags read with their guidance edges, and the house
    // numbers and road name written as two fields without reading the edge again: 27.05 -> 25.26
    // and 27.67 -> 26.12 s CPU at 10^6 (two pairs beside the build before, cores swapped).
    // Then the lines read without the fields that nothing of the walk reads (GetWalkedLineFields):
    // the stage 9.157 -> 9.044 G instructions at 10^5 (callgrind); at 10^6 within the noise, four
    // pairs with the cores swapped, 22.48 -> 22.37 s CPU (means). The road names written many to a
    // statement under reserved ids instead of one insert each took 416 against 406 M: not kept.
    // Then the edges' guidance edges, country codes and ferry flags and the guidance edges' line
    // features read with one select of each table when the pass begins (WalkedEdges) instead of by
    // id batch by batch, whose rows at 10^6 came whole through the read ahead: at 10^6 (perf, the
    // builds side by side) those reads 5.1 -> 1.3 % of the stage's samples, the edges' updates
    // 13.0 -> 14.7 % (their pages no longer warm); eight pairs beside the build before, cores
    // swapped pair by pair (the fixtures too in four), 23.2 -> 21.8 s CPU (means), the peaks in
    // the same spread; at 10^5, where the rows came from the row cache, 8,429 -> 8,524 M
    // instructions (callgrind).
    void ProcessRoutingClusters(const std::vector<ClusterEdges>& clusters);
    // What the edge's walk takes of each line, read through the line proxy; the lines are in the
    // order of their entries and are read in the order of their line features' ids.
    void PrepareLines(std::vector<PreparedLine>& lines);
    // The line proxy's cursor stands on the line's record when positioned is set; else it is moved
    // there (MoveToLineFeature).
    void PrepareLine(PreparedLine& line, bool positioned);
    // m_lineFeatureProxy, made first when needed (null for a proxy of another kind).
    FeatureProxyFD<DbLineFeature>* LineProxy();
    // GeocodeRoutingEdge with the edge's line feature entries read before, in order, on a record of
    // the edge that holds its guidance edges, country code and ferry flag: sets its house numbers and
    // road name and returns whether it set them (the caller writes them), false for an edge without
    // a line feature. The road name record goes into roadNames when one is given (NameWriterFI).
    bool GeocodeRoutingEdge(DbRoutingEdge& routingEdge, dbReference<DbRoutingEdge> edge, PreparedLine* lines,
        size_t count, dbInsertBatch<DbRoadName>* roadNames = nullptr);
    void CreateStreets(const std::vector<RoadElemGeocodingInfoFI*>& roadElements, dbReference<DbRoutingEdge> edge,
        const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector);
    void CreateStreetsForSmallestUnitPaths(RoadElemGeocodingInfoFI& roadElement, dbReference<DbRoutingEdge> edge,
        const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
        dbArray<dbReference<DbSmallestUnit>>& doneUnits);
    // The streets of the road element's names in the unit, with the cursor's current edge.
    void CreateStreetsInSmallestUnit(dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect,
        RoadElemGeocodingInfoFI& roadElement, RoadElemGeocodingInfoFI& collector,
        dbReference<DbSmallestUnit> smallestUnit);
    void CreateStreetsInSmallestUnit(dbReference<DbRoutingEdge> edge, const dbRectangle& edgeRect,
        RoadElemGeocodingInfoFI& roadElement, RoadElemGeocodingInfoFI& collector,
        dbReference<DbSmallestUnit> smallestUnit);
    // Commits the cluster database after its log line.
    static void Commit();
    // Positions the proxy's cursor on the line feature of the combined id, as a select of the id
    // would: on the first of several (reported), on none (reported) when there is none. count and
    // first are what GetLineFeatureIds().Find gave for the id, which is returned.
    int MoveToLineFeature(FeatureProxyFD<DbLineFeature>& line, uint64_t combinedId, int count, oid_t first);
    // The line feature ids of the hierarchy and signpost passes.
    LineFeatureIds& GetLineFeatureIds();
    // DbSmallestUnit::AddStreetEdge through the streets this pass has found or made, so that a known
    // street is not searched among all the unit's streets again, and with the streets' edges kept in
    // memory until WriteStreetEdges. Returns whether the street existed; sets unitChanged when the
    // unit got a new street.
    bool AddStreetEdge(DbSmallestUnit& unit, dbReference<DbSmallestUnit> unitReference, dbReference<DbString> name,
        dbReference<DbRoutingEdge> edge, dbReference<DbStreet>& street, bool& unitChanged);
    // Writes the streets that AddStreetEdge made or added edges to, in object id order, and forgets
    // them.
    void WriteStreetEdges();
    // Writes the streets, referenced clusters and bounding rectangles of the units that the pass
    // changed (m_walkedUnits), in object id order, and forgets the units.
    void WriteWalkedUnits();

    NameWriterFI* m_nameWriter = nullptr; // not owned
    dbReference<DbRoutingCluster> m_currentRoutingCluster;
    int32_t m_smallestUnitPathCount = 0;
    int32_t m_edgeCount = 0;
    int32_t m_streetCount = 0;
    HouseNumberHandlerFI* m_houseNumberHandler = nullptr; // owned
    SignPostHandlerFI* m_signPostHandler = nullptr; // owned
    AdministrativeHandlerFI* m_administrativeHandler = nullptr; // owned
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    ClusterDbConfig* m_config = nullptr; // not owned
    StreetFirstHandlerFI* m_streetFirstHandler = nullptr; // owned
    StreetHandlerFI* m_streetHandler = nullptr; // owned
    PermanentStorage* m_permanentStore = nullptr; // not owned
    bool m_failed = false;
    // The streets of the hierarchy pass by unit (high half) and name string (low half); emptied at
    // every change of country, as the name writer's strings are.
    std::unordered_map<uint64_t, oid_t> m_knownStreets;
    // The country id and preferred language of the units that the hierarchy pass has met, emptied
    // with m_knownStreets.
    struct UnitFacts {
        uint8_t countryId = 0;
        uint8_t language = 0;
    };
    std::unordered_map<oid_t, UnitFacts> m_unitFacts;
    // The edges of the streets that AddStreetEdge met, by street: the stored ones and those added,
    // and whether any was added. Nothing else reads or writes them during the pass; written at every
    // change of country and at its end.
    struct PendingStreetEdges {
        std::vector<oid_t> edges;
        bool changed = false;
        // A street that the pass made: only its id is reserved, and WriteStreetEdges inserts its row
        // with its name string, unit and edges.
        bool made = false;
        oid_t name = 0;
        oid_t unit = 0;
    };
    std::unordered_map<oid_t, PendingStreetEdges> m_streetEdges;
    // The units that CreateStreetsInSmallestUnit met, each read at its first edge with the fields
    // the pass reads and changes (its area, streets, referenced clusters and bounding rectangle) and
    // kept until WriteWalkedUnits, at the same points as m_streetEdges: a unit meets many edges,
    // and each read it whole and one in five wrote it back (the geocoding import at 10^5 6,937 ->
    // 6,775 M instructions, callgrind). Nothing else of the pass reads those fields; what another
    // writer sets during the pass (an alternative area) stays, as only the three that the pass
    // changes are written.
    struct WalkedUnits;
    struct WalkedUnitsDeleter {
        void operator()(WalkedUnits* units) const;
    };
    std::unique_ptr<WalkedUnits, WalkedUnitsDeleter> m_walkedUnits;
    // Made for the hierarchy and signpost passes, dropped after them.
    std::unique_ptr<LineFeatureIds> m_lineFeatureIds;
    // The routing edges that the signpost pass walks, found by the hierarchy pass, which reads
    // every line feature of every edge: those with a line feature that may hold signs, and those
    // whose walk reports something (a line feature missing or found twice, no road name, an unknown
    // country). Walking the others read their records again and changed nothing. Valid for the
    // signpost pass right after the hierarchy pass only.
    std::unordered_set<oid_t> m_signEdges;
    bool m_signEdgesKnown = false;
    // Of GeocodeRoutingEdge and CreateStreets, for one edge at a time: made once instead of for each
    // edge (bench/region_compile at 10^5, callgrind: GeocodeRoutingEdge 964.0 -> 941.9 M instructions).
    std::vector<RoadElemGeocodingInfoFI*> m_edgeElements;
    dbArray<dbReference<DbSmallestUnit>> m_edgeUnits;
    // The line feature proxy of the hierarchy pass, made by m_lineProxyFactory and Reset for each
    // line feature: making and dropping one per line feature cost more than its Reset.
    std::unique_ptr<LineFeatureProxyFI> m_lineProxy;
    FeatureProxyFactoryFI* m_lineProxyFactory = nullptr;
    // m_lineProxy as a proxy of line records, null when it is of another kind: cast once.
    FeatureProxyFD<DbLineFeature>* m_lineFeatureProxy = nullptr;
    // The line features of each guidance edge of the hierarchy pass: a cursor made per routing
    // edge cost about as much as a guidance edge's read.
    std::unique_ptr<dbCursor<DbGuidanceEdge>> m_guidanceLines;
    // The guidance edges, country codes and ferry flags of all routing edges and the line feature
    // entries of all guidance edges, read with one select of each table when the hierarchy pass
    // begins (GeocodingEdgesFI.cpp); nothing of the pass writes these fields.
    struct WalkedEdges;
    struct WalkedEdgesDeleter {
        void operator()(WalkedEdges* edges) const;
    };
    std::unique_ptr<WalkedEdges, WalkedEdgesDeleter> m_walkedEdges;
    // Of ProcessRoutingClusters, for an edge that m_walkedEdges does not hold.
    std::unique_ptr<dbCursor<DbRoutingEdge>> m_edgeGuidance;
    // On the edge whose road element CreateStreetsForSupplierSmallestUnits is given, read for it.
    std::unique_ptr<dbCursor<DbRoutingEdge>> m_supplierEdge;
};
