/*
 * Fills a small cluster database with linked records of known content. An Add operation builds its
 * record in memory, inserts it and, where the link runs both ways, goes back through an update
 * cursor to write the new reference into the records it names, because that reference exists only
 * after the insert. Referred-to records therefore come first: clusters, then nodes, then edges,
 * then the supra edges over them. The calls share the one program-wide cluster database, open from
 * the constructor to Finish, and the text store behind Keep.
 */
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

ClusterFixtureBuilder::ClusterFixtureBuilder(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbAllAccess;
    // Truncation drops what an earlier run left at the path; without it a test would find old
    // records beside the new ones.
    parameters.fileOpenFlags = dbFileTruncate;
    parameters.poolSize = 10240;
    if (!ProDatabase::GetClusterDatabase().open(parameters))
        throw dbException(dbDatabaseOpenError, "cannot create the fixture database " + path);
}

ClusterFixtureBuilder::~ClusterFixtureBuilder()
{
    // A destructor is noexcept by default, so a dbException leaving it would end the program.
    try {
        Finish();
    } catch (const dbException&) {
        // Finish sets m_finished before it closes, so calling it again would return at once; the
        // close is made directly.
        ProDatabase::GetClusterDatabase().close();
    }
}

const char16_t* ClusterFixtureBuilder::Keep(const std::u16string& text)
{
    // A deque keeps its elements in place when it grows at the end, so pointers handed out earlier
    // stay valid. A growing vector would move the strings, and a short text stored inside its
    // string object would change its address.
    m_texts.push_back(text);
    return m_texts.back().c_str();
}

dbReference<DbString> ClusterFixtureBuilder::AddString(const std::u16string& text,
    const std::u16string& transliteration, uint8_t languageCode, uint8_t countryCode, dbReference<DbPhonemData> phoneme)
{
    DbString string(Keep(text), Keep(transliteration), languageCode, countryCode);
    string.m_phonem = phoneme;
    return insert(string);
}

dbReference<DbPhonemData> ClusterFixtureBuilder::AddPhoneme(const std::u16string& text, uint8_t languageCode)
{
    return insert(DbPhonemData(Keep(text), languageCode));
}

void ClusterFixtureBuilder::AddClusterConfig(
    uint16_t majorContentVersion, uint16_t minorContentVersion, int32_t supplier)
{
    DbClusterConfig config;
    config.m_majorContentVersion = majorContentVersion;
    config.m_minorContentVersion = minorContentVersion;
    config.m_supplier = supplier;
    insert(config);
}

dbReference<DbCountryCode> ClusterFixtureBuilder::AddCountry(
    uint8_t id, const std::u16string& iso2, const std::u16string& iso3, const std::u16string& name)
{
    DbCountryCode country;
    country.m_id = id;
    country.m_iso2 = Keep(iso2);
    country.m_iso3 = Keep(iso3);
    country.m_name = Keep(name);
    return insert(country);
}

// The cluster comes by value, so the caller's object is left as it was. The POIs are added behind
// those its list already holds, and only the ones in pois get the back link.
dbReference<DbPOICluster> ClusterFixtureBuilder::AddPOICluster(
    DbPOICluster cluster, const std::vector<dbReference<DbPOI>>& pois)
{
    for (const dbReference<DbPOI>& poi : pois)
        cluster.m_poiList.append(poi);
    const dbReference<DbPOICluster> reference = insert(cluster);
    dbCursor<DbPOI> records(dbCursorForUpdate);
    for (const dbReference<DbPOI>& poi : pois) {
        // Each POI is written back before the cursor moves to the next; one update after the loop
        // would reach only the last.
        records.at(poi)->m_cluster = reference;
        records.update();
    }
    return reference;
}

// The lists of the cluster are extended later by AddRoutingNode and AddRoutingEdge. The rectangle
// is stored as given and does not grow when nodes outside it are added.
dbReference<DbRoutingCluster> ClusterFixtureBuilder::AddRoutingCluster(
    uint8_t layer, const dbRectangle& rect, uint8_t countryCode, uint32_t exportZone, uint32_t clusterNumber)
{
    DbRoutingCluster cluster(layer, clusterNumber, countryCode, false, exportZone);
    cluster.m_rect = rect;
    return insert(cluster);
}

dbReference<DbRoutingNode> ClusterFixtureBuilder::AddRoutingNode(
    int32_t x, int32_t y, dbReference<DbRoutingCluster> cluster)
{
    DbRoutingNode node;
    node.m_coord.m_x = x;
    node.m_coord.m_y = y;
    node.m_cluster = cluster;
    const dbReference<DbRoutingNode> reference = insert(node);
    if (!cluster.isNull()) {
        dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
        clusters.at(cluster)->m_routingNodes.append(reference);
        clusters.update();
    }
    return reference;
}

// Works from the inside out: the guidance edges are inserted first because the edge stores their
// references, then the edge itself, then the links back from its nodes and its cluster.
dbReference<DbRoutingEdge> ClusterFixtureBuilder::AddRoutingEdge(const RoutingEdgeDef& def)
{
    DbRoutingEdge edge;
    edge.m_nodeA = def.nodeA;
    edge.m_nodeB = def.nodeB;
    edge.m_avgSpeedAtoB = def.speedAtoB;
    edge.m_avgSpeedBtoA = def.speedBtoA;
    edge.m_layer = def.layer;
    edge.m_length = def.length;
    edge.m_exportZone = def.exportZone;
    edge.m_minimumMapLayer = def.minimumMapLayer;
    edge.m_isoCountryCode = Keep(def.isoCountryCode);
    edge.m_cluster = def.cluster;
    edge.m_roadName = def.roadName;
    // The ranges go in unchanged: m_refRoutingEdge is not pointed at this edge, whose reference
    // does not exist yet.
    for (const DbHouseNumberRange& range : def.houseNumbers)
        edge.m_houseNumbers.append(range);
    for (const GuidanceEdgeDef& guidanceDef : def.guidance) {
        DbGuidanceEdge guidance;
        guidance.m_coordList.assign(guidanceDef.coords.data(), guidanceDef.coords.size());
        if (guidanceDef.lineFeature != 0) {
            DbGuidanceLineFeature lineFeature;
            lineFeature.m_combinedID = guidanceDef.lineFeature;
            lineFeature.m_fromToEqualsAB = guidanceDef.fromToEqualsAB;
            guidance.m_lineFeatureList.append(lineFeature);
        }
        guidance.m_ramp = guidanceDef.ramp;
        guidance.m_roundabout = guidanceDef.roundabout;
        guidance.m_urban = guidanceDef.urban;
        guidance.m_drawingCategory = guidanceDef.drawingCategory;
        // A guidance edge without points has no box to add.
        if (guidance.m_coordList.empty())
            edge.m_guidanceEdges.append(insert(guidance));
        else
            edge.AddGuidanceEdge(guidance, insert(guidance));
    }
    const dbReference<DbRoutingEdge> reference = insert(edge);
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    // An edge whose two ends are the same node is appended to that node's list twice, once per
    // end.
    for (const dbReference<DbRoutingNode>& node : { def.nodeA, def.nodeB }) {
        if (node.isNull())
            continue;
        nodes.at(node)->m_meetingEdges.append(reference);
        nodes.update();
    }
    if (!def.cluster.isNull()) {
        dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
        clusters.at(def.cluster)->m_routingEdges.append(reference);
        clusters.update();
    }
    return reference;
}

// The lists are copied with their own lengths and no comparison, so the caller keeps the three
// route number lists in step: entry 1 of routeNumberTypes and of compassDirections describes entry
// 1 of routeNumbers.
dbReference<DbRoadName> ClusterFixtureBuilder::AddRoadName(const RoadNameDef& def)
{
    DbRoadName roadName;
    roadName.m_officialNames.assign(def.officialNames.data(), def.officialNames.size());
    roadName.m_alternateNames.assign(def.alternateNames.data(), def.alternateNames.size());
    roadName.m_routeNumberNames.assign(def.routeNumbers.data(), def.routeNumbers.size());
    roadName.m_routeNumberTypes.assign(def.routeNumberTypes.data(), def.routeNumberTypes.size());
    roadName.m_routeNumberCompassDirections.assign(def.compassDirections.data(), def.compassDirections.size());
    for (const SignpostDef& signpostDef : def.signposts) {
        DbSignpostInfo signpost;
        signpost.m_signpostStrings.assign(signpostDef.strings.data(), signpostDef.strings.size());
        signpost.m_signpostAttributes.assign(signpostDef.attributes.data(), signpostDef.attributes.size());
        signpost.m_fromEdges.assign(signpostDef.fromEdges.data(), signpostDef.fromEdges.size());
        roadName.m_signpostInfos.append(signpost);
    }
    roadName.m_additionalInfo.assign(def.additionalInfo.data(), def.additionalInfo.size());
    roadName.m_exitNumber = def.exitNumber;
    roadName.m_smallestUnits.assign(def.smallestUnits.data(), def.smallestUnits.size());
    return insert(roadName);
}

void ClusterFixtureBuilder::SetRoadName(dbReference<DbRoutingEdge> edge, dbReference<DbRoadName> roadName)
{
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    edges.at(edge)->m_roadName = roadName;
    edges.update();
}

// Inserts nothing: the range is a value to place in RoutingEdgeDef::houseNumbers. Its number texts
// point into the builder's store, so the range must not be used after the builder is gone.
DbHouseNumberRange ClusterFixtureBuilder::HouseNumber(const HouseNumberDef& def)
{
    DbHouseNumberRange range;
    range.m_type = def.type;
    range.m_leftSide = def.leftSide;
    range.m_mixed = def.mixed;
    range.m_firstNumber = Keep(def.first);
    range.m_lastNumber = Keep(def.last);
    range.m_offsetLengthFromPointA = def.offsetFromA;
    range.m_refRoutingEdge = def.routingEdge;
    return range;
}

dbReference<DbAdministrativeCluster> ClusterFixtureBuilder::AddAdministrativeCluster(
    uint32_t clusterId, const std::vector<dbReference<DbAdministrative>>& areas)
{
    DbAdministrativeCluster cluster;
    cluster.m_clusterId = clusterId;
    cluster.m_administratives.assign(areas.data(), areas.size());
    const dbReference<DbAdministrativeCluster> reference = insert(cluster);
    dbCursor<DbAdministrative> records(dbCursorForUpdate);
    // An area holds one cluster reference. Passed to two clusters, it is listed by both but refers
    // to the later one.
    for (const dbReference<DbAdministrative>& area : areas) {
        records.at(area)->m_administrativeCluster = reference;
        records.update();
    }
    return reference;
}

dbReference<DbWorld> ClusterFixtureBuilder::World()
{
    // The reference is remembered, so repeated calls give the same record. A DbWorld inserted
    // directly is not noticed here and would be a second one.
    if (m_world.isNull())
        m_world = insert(DbWorld());
    return m_world;
}

// The kind decides which of the last two arguments is read: countryCode counts for Country,
// exportZone for Order8 and Alternative, and Plain ignores both. Name and marker records are
// inserted before the area because the area stores their references.
dbReference<DbAdministrative> ClusterFixtureBuilder::AddArea(AreaKind kind, const std::u16string& name,
    dbReference<DbAdministrative> parent, uint32_t exportZone, uint8_t countryCode)
{
    DbAdministrative area;
    if (!name.empty()) {
        DbAdministrativeName entry;
        entry.m_name = AddString(name);
        area.m_names.append(entry);
    }
    area.m_parent = parent;
    switch (kind) {
    case AreaKind::Country: {
        DbCountry country;
        country.m_countryCode = countryCode;
        area.m_country = insert(country);
        break;
    }
    case AreaKind::Order8: {
        DbOrder8 marker;
        marker.m_exportZone = exportZone;
        area.m_order8 = insert(marker);
        break;
    }
    case AreaKind::Alternative: {
        DbAlternativeAdministrative marker;
        marker.m_exportZone = exportZone;
        area.m_alternativeAdministrative = insert(marker);
        break;
    }
    case AreaKind::Plain:
        break;
    }
    const dbReference<DbAdministrative> reference = insert(area);
    if (!parent.isNull()) {
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        areas.at(parent)->m_childs.append(reference);
        areas.update();
    }
    if (kind == AreaKind::Country) {
        dbCursor<DbWorld> worlds(dbCursorForUpdate);
        // World() is evaluated before at() runs, so for the first country the world record is
        // inserted first and then loaded by the cursor.
        worlds.at(World())->m_countries.append(reference);
        worlds.update();
    }
    return reference;
}

// The area is required: unlike the parent in AddArea it is not tested for null. The clusters are
// referred to in one direction only; their records are not changed.
dbReference<DbSmallestUnit> ClusterFixtureBuilder::AddSmallestUnit(dbReference<DbAdministrative> area,
    const std::u16string& key, const std::vector<dbReference<DbRoutingCluster>>& clusters, int32_t number)
{
    DbSmallestUnit unit;
    unit.m_number = number;
    unit.m_zip = Keep(key);
    unit.m_key = unit.m_zip;
    unit.m_administrative = area;
    for (const dbReference<DbRoutingCluster>& cluster : clusters)
        unit.m_referencedClusters.append(cluster);
    const dbReference<DbSmallestUnit> reference = insert(unit);
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    areas.at(area)->m_smallestUnits.append(reference);
    areas.update();
    return reference;
}

void ClusterFixtureBuilder::Finish()
{
    if (m_finished)
        return;
    // Set before the close: if a caller's Finish throws there, the destructor's later call returns
    // at once.
    m_finished = true;
    ProDatabase::GetClusterDatabase().close();
}

// The days are stored inside the pattern in the given order, with no check that their masks are
// disjoint. As bit 0 is Sunday, a mask of 1 gives an entry for Sundays alone.
dbReference<DbTrafficPattern> ClusterFixtureBuilder::AddTrafficPattern(
    uint8_t supplier, const std::vector<TrafficPatternDayDef>& days)
{
    DbTrafficPattern pattern;
    pattern.m_supplier = supplier;
    pattern.m_tmcCode = Keep(u"");
    for (const TrafficPatternDayDef& def : days) {
        DbTrafficPatternDay day;
        day.m_weekdayMask = def.weekdayMask;
        day.m_speedArray.assign(def.speeds.data(), def.speeds.size());
        pattern.m_trafficPattern.append(day);
    }
    return insert(pattern);
}

// Both directions are replaced together, so an empty list clears its direction, and adding a
// pattern means passing the old ones again.
void ClusterFixtureBuilder::SetTrafficPatterns(dbReference<DbRoutingEdge> edge,
    const std::vector<dbReference<DbTrafficPattern>>& atoB, const std::vector<dbReference<DbTrafficPattern>>& btoA)
{
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    DbRoutingEdge* record = edges.at(edge);
    record->m_trafficPatternsAtoB.assign(atoB.data(), atoB.size());
    record->m_trafficPatternsBtoA.assign(btoA.data(), btoA.size());
    edges.update();
}

// Sets the supra edge alone; the routing edges of its chain keep their own patterns.
void ClusterFixtureBuilder::SetTrafficPatterns(dbReference<DbSupraRoutingEdge> edge,
    const std::vector<dbReference<DbTrafficPattern>>& atoB, const std::vector<dbReference<DbTrafficPattern>>& btoA)
{
    dbCursor<DbSupraRoutingEdge> edges(dbCursorForUpdate);
    DbSupraRoutingEdge* record = edges.at(edge);
    record->m_trafficPatternsAtoB.assign(atoB.data(), atoB.size());
    record->m_trafficPatternsBtoA.assign(btoA.data(), btoA.size());
    edges.update();
}

dbReference<DbSupraRoutingCluster> ClusterFixtureBuilder::AddSupraRoutingCluster(
    uint32_t clusterNumber, const dbRectangle& rect, uint32_t exportZone)
{
    DbSupraRoutingCluster cluster;
    cluster.m_clusterNumber = clusterNumber;
    cluster.m_rect = rect;
    cluster.m_exportZone = exportZone;
    return insert(cluster);
}

dbReference<DbSupraRoutingNode> ClusterFixtureBuilder::AddSupraRoutingNode(dbReference<DbSupraRoutingCluster> cluster)
{
    DbSupraRoutingNode node;
    node.m_cluster = cluster;
    const dbReference<DbSupraRoutingNode> reference = insert(node);
    if (!cluster.isNull()) {
        dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
        clusters.at(cluster)->m_supraNodes.append(reference);
        clusters.update();
    }
    return reference;
}

dbReference<DbSupraRoutingEdge> ClusterFixtureBuilder::AddSupraRoutingEdge(const SupraRoutingEdgeDef& def)
{
    DbSupraRoutingEdge edge;
    edge.m_supraRoutingNodeA = def.nodeA;
    edge.m_supraRoutingNodeB = def.nodeB;
    edge.m_routingEdges.assign(def.routingEdges.data(), def.routingEdges.size());
    edge.m_avgSpeedAtoB = def.speedAtoB;
    edge.m_avgSpeedBtoA = def.speedBtoA;
    edge.m_length = def.length;
    edge.m_exportZone = def.exportZone;
    edge.m_cluster = def.cluster;
    const dbReference<DbSupraRoutingEdge> reference = insert(edge);
    if (!def.cluster.isNull()) {
        dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
        clusters.at(def.cluster)->m_supraEdges.append(reference);
        clusters.update();
    }
    dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
    for (const dbReference<DbSupraRoutingNode>& node : { def.nodeA, def.nodeB }) {
        if (node.isNull())
            continue;
        nodes.at(node)->m_meetingSupraEdges.append(reference);
        nodes.update();
    }
    dbCursor<DbRoutingEdge> routingEdges(dbCursorForUpdate);
    for (const DirectedRoutingEdge& directed : def.routingEdges) {
        // A routing edge names one supra edge, so when it is in two chains it keeps the one added
        // last.
        routingEdges.at(directed.m_edge)->m_partOfSupraEdge = reference;
        routingEdges.update();
    }
    return reference;
}

// Comes after the last AddSupraRoutingEdge for the node: the cursor loads the record with the
// edges listed so far, and adding an edge later does not bring the matrix up to date.
void ClusterFixtureBuilder::InitConnectionMatrix(dbReference<DbSupraRoutingNode> node)
{
    dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
    nodes.at(node)->InitConnectionMatrix();
    nodes.update();
}
