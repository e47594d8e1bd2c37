#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A guidance edge of a routing edge made by ClusterFixtureBuilder::AddRoutingEdge.
struct GuidanceEdgeDef {
    std::vector<DbCoord> coords; // in the direction of the routing edge
    uint64_t lineFeature = 0; // combined id of its one source line feature; 0: none listed
    bool fromToEqualsAB = true;
    bool ramp = false;
    bool roundabout = false;
    bool urban = false;
    int8_t drawingCategory = 0;
};

// A routing edge for ClusterFixtureBuilder::AddRoutingEdge.
struct RoutingEdgeDef {
    dbReference<DbRoutingNode> nodeA;
    dbReference<DbRoutingNode> nodeB;
    std::vector<GuidanceEdgeDef> guidance; // from A to B
    uint8_t speedAtoB = 50;
    uint8_t speedBtoA = 50;
    uint8_t layer = 0;
    uint32_t length = 0;
    uint32_t exportZone = 1;
    uint8_t minimumMapLayer = 255; // 255: not set, as before the import computes it
    std::u16string isoCountryCode = u"DEU";
    dbReference<DbRoutingCluster> cluster; // null: the edge belongs to no cluster
    dbReference<DbRoadName> roadName; // null: an unnamed edge
    std::vector<DbHouseNumberRange> houseNumbers; // made with ClusterFixtureBuilder::HouseNumbers
};

// A signpost of a road name for ClusterFixtureBuilder::AddRoadName: its texts, one attribute per
// text, and the edges it is seen from.
struct SignpostDef {
    std::vector<dbReference<DbString>> strings;
    std::vector<DbSignpostAttribute> attributes;
    std::vector<dbReference<DbRoutingEdge>> fromEdges;
};

// A road name for ClusterFixtureBuilder::AddRoadName.
struct RoadNameDef {
    std::vector<dbReference<DbString>> officialNames;
    std::vector<dbReference<DbString>> alternateNames;
    std::vector<dbReference<DbString>> routeNumbers;
    std::vector<uint8_t> routeNumberTypes; // one per route number
    std::vector<uint8_t> compassDirections; // one per route number; 4: none
    std::vector<SignpostDef> signposts;
    std::vector<dbReference<DbString>> additionalInfo;
    dbReference<DbString> exitNumber;
    std::vector<dbReference<DbSmallestUnit>> smallestUnits;
};

// A house-number range for ClusterFixtureBuilder::HouseNumber.
struct HouseNumberDef {
    int32_t type = 1;
    bool leftSide = false;
    bool mixed = false;
    std::u16string first;
    std::u16string last;
    int32_t offsetFromA = -1;
    dbReference<DbRoutingEdge> routingEdge;
};

// A day entry of a traffic pattern for ClusterFixtureBuilder::AddTrafficPattern.
struct TrafficPatternDayDef {
    uint8_t weekdayMask = 0; // bit 0 Sunday
    std::vector<uint16_t> speeds;
};

// A supra routing edge for ClusterFixtureBuilder::AddSupraRoutingEdge: the chain of routing edges
// it stands for (with their directions) between two supra nodes.
struct SupraRoutingEdgeDef {
    dbReference<DbSupraRoutingNode> nodeA;
    dbReference<DbSupraRoutingNode> nodeB;
    std::vector<DirectedRoutingEdge> routingEdges;
    uint8_t speedAtoB = 80;
    uint8_t speedBtoA = 80;
    uint32_t length = 0;
    uint32_t exportZone = 1;
    dbReference<DbSupraRoutingCluster> cluster;
};

// The kind of an administrative area made by ClusterFixtureBuilder::AddArea.
enum class AreaKind { Country, Order8, Alternative, Plain };

// Writes small cluster databases for tests. The builder opens the program's cluster database
// (ProDatabase::GetClusterDatabase) for writing on a new file; records are added through the Add
// operations or inserted directly while it is open; Finish commits and closes it. The builder keeps
// the texts that it hands to records alive until it goes.
class ClusterFixtureBuilder {
public:
    explicit ClusterFixtureBuilder(const std::string& path);
    ~ClusterFixtureBuilder();
    ClusterFixtureBuilder(const ClusterFixtureBuilder&) = delete;
    ClusterFixtureBuilder& operator=(const ClusterFixtureBuilder&) = delete;

    // A copy of text that lives as long as the builder.
    const char16_t* Keep(const std::u16string& text);

    dbReference<DbString> AddString(const std::u16string& text, const std::u16string& transliteration = u"",
        uint8_t languageCode = 255, uint8_t countryCode = 0, dbReference<DbPhonemData> phoneme = {});
    dbReference<DbPhonemData> AddPhoneme(const std::u16string& text, uint8_t languageCode);
    // The one configuration record of the database: the release of the source data (content version)
    // and the supplier the rules of several readers depend on.
    void AddClusterConfig(uint16_t majorContentVersion, uint16_t minorContentVersion, int32_t supplier);
    dbReference<DbCountryCode> AddCountry(
        uint8_t id, const std::u16string& iso2, const std::u16string& iso3, const std::u16string& name = u"");
    // A POI cluster listing the POIs in order; each POI's m_cluster is set to it.
    dbReference<DbPOICluster> AddPOICluster(DbPOICluster cluster, const std::vector<dbReference<DbPOI>>& pois);
    dbReference<DbRoutingCluster> AddRoutingCluster(
        uint8_t layer, const dbRectangle& rect, uint8_t countryCode, uint32_t exportZone, uint32_t clusterNumber = 0);

    // The routing graph. A node or edge given a cluster is appended to the cluster's list (and sets
    // m_cluster). An edge gets its guidance edges (m_rect is the union of their boxes) and is
    // appended to the meeting edges of its nodes (null nodes are left alone).
    dbReference<DbRoutingNode> AddRoutingNode(
        int32_t x, int32_t y, dbReference<DbRoutingCluster> cluster = dbReference<DbRoutingCluster>());
    dbReference<DbRoutingEdge> AddRoutingEdge(const RoutingEdgeDef& def);

    // Traffic patterns and the edges' lists of them.
    dbReference<DbTrafficPattern> AddTrafficPattern(uint8_t supplier, const std::vector<TrafficPatternDayDef>& days);
    void SetTrafficPatterns(dbReference<DbRoutingEdge> edge, const std::vector<dbReference<DbTrafficPattern>>& atoB,
        const std::vector<dbReference<DbTrafficPattern>>& btoA);
    void SetTrafficPatterns(dbReference<DbSupraRoutingEdge> edge,
        const std::vector<dbReference<DbTrafficPattern>>& atoB, const std::vector<dbReference<DbTrafficPattern>>& btoA);

    // The supra layer. A supra node or edge given a cluster is appended to its list (and sets
    // m_cluster); an edge is appended to the meeting edges of its nodes, and the routing edges of its
    // chain name it as their supra edge. A node's connection matrix is made once its edges are
    // known (InitConnectionMatrix).
    dbReference<DbSupraRoutingCluster> AddSupraRoutingCluster(
        uint32_t clusterNumber, const dbRectangle& rect, uint32_t exportZone = 1);
    dbReference<DbSupraRoutingNode> AddSupraRoutingNode(dbReference<DbSupraRoutingCluster> cluster);
    dbReference<DbSupraRoutingEdge> AddSupraRoutingEdge(const SupraRoutingEdgeDef& def);
    void InitConnectionMatrix(dbReference<DbSupraRoutingNode> node);

    // Road names and house numbers. A road name lists its names, route numbers (types and compass
    // directions as given), signposts, additional texts, exit number and smallest units; an edge
    // takes a road name at AddRoutingEdge or later through SetRoadName (signposts name the edges
    // they are seen from, so their road name often comes after the edges).
    dbReference<DbRoadName> AddRoadName(const RoadNameDef& def);
    void SetRoadName(dbReference<DbRoutingEdge> edge, dbReference<DbRoadName> roadName);
    // A range whose number texts live as long as the builder.
    DbHouseNumberRange HouseNumber(const HouseNumberDef& def);
    // An administrative cluster of the given id listing the areas, each of which refers to it.
    dbReference<DbAdministrativeCluster> AddAdministrativeCluster(
        uint32_t clusterId, const std::vector<dbReference<DbAdministrative>>& areas);

    // The administrative hierarchy. An area gets a new DbString with the name as its one name (no
    // name for the empty text), its marker record (a DbCountry with the country code, a DbOrder8 or
    // DbAlternativeAdministrative with the export zone) and its parent, which lists it as a child;
    // a country is listed in the database's one DbWorld record, made on first use.
    dbReference<DbAdministrative> AddArea(AreaKind kind, const std::u16string& name,
        dbReference<DbAdministrative> parent = dbReference<DbAdministrative>(), uint32_t exportZone = 1,
        uint8_t countryCode = 0);
    // A smallest unit of the area with the key as zip and key, listed by the area, referring to the
    // routing clusters.
    dbReference<DbSmallestUnit> AddSmallestUnit(dbReference<DbAdministrative> area, const std::u16string& key,
        const std::vector<dbReference<DbRoutingCluster>>& clusters = {}, int32_t number = -1);
    dbReference<DbWorld> World();

    // Commits and closes the database. Called by the destructor when not called before.
    void Finish();

private:
    bool m_finished = false;
    std::deque<std::u16string> m_texts;
    dbReference<DbWorld> m_world;
};
