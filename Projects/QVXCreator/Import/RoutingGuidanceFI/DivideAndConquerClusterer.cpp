/*
 * Divides the routing edges of each layer, export zone and country into clusters of limited size.
 * With the memory aids, CreateClusters has ReadRunFacts load what the division needs,
 * DivideAndConquer halves the lists, BuildClusterFromFacts makes the clusters and WriteMemberships
 * deals with the links of edges and nodes at the end. Without the aids the same recursion reads
 * records through cursors, and BuildCluster writes the links at once. The layer, zone, country and
 * driving side are members set by the loops and copied into each cluster, so they must be set
 * before the recursion starts. EdgeCentre::m_facts holds positions in m_facts, which therefore
 * must keep its order during a run.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/DivideAndConquerClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/ClusterMembers.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeCentreSort.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingSettings.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const uint32_t kDivideAndConquerClustererStepCode = 0x10000002;
const uint32_t kWarningCode = 0x10000100;

} // namespace

DivideAndConquerClusterer::DivideAndConquerClusterer(PSTClusterAgent* agent)
    : m_counter(agent, 2)
{
}

DivideAndConquerClusterer::~DivideAndConquerClusterer() = default;

// Caches the id under the code's text, so that a code is resolved once however many edges carry
// it. An empty code gives 0 and is not cached. CreateClusters does not clear the cache, so it
// serves later runs of the same object too.
int32_t DivideAndConquerClusterer::CountryOf(const DbRoutingEdge& edge)
{
    const std::u16string code = DbTextOf(edge.m_isoCountryCode);
    if (code.empty())
        return 0;
    auto found = m_countryIds.find(code);
    if (found != m_countryIds.end())
        return found->second;
    const int32_t id = edge.GetCountryCodeId();
    m_countryIds[code] = id;
    return id;
}

// A negative id marks an entry that has not been looked up. The entry is taken by reference, so
// the id found is stored in m_codes for the next edge with that code.
int32_t DivideAndConquerClusterer::CountryOfCode(uint16_t code)
{
    std::pair<std::u16string, int32_t>& entry = m_codes[code];
    if (entry.second < 0)
        entry.second = DbCountryCode::GetIdByISO3Code(entry.first.c_str());
    return entry.second;
}

// Fills m_facts, m_guidanceOids, m_codes, m_clusteredNodes and m_drawingCategories for one run.
// The graph facts and the shapes gather from the same rows when they are present, so m_graphFacts
// must be set up before the call.
void DivideAndConquerClusterer::ReadRunFacts(RoutingEdgeShapes* shapes)
{
    // One select in the order of the ids for all layers and zones: a select of each layer and zone
    // through the indexes took a look-up in the table for every edge.
    m_facts.clear();
    m_guidanceOids.clear();
    // Entry 0 is the empty code with id 0. CountryOfCode therefore never looks it up, and the
    // search for a code below starts at entry 1.
    m_codes.assign(1, { std::u16string(), 0 });
    m_clusteredNodes.clear();
    // The nodes that have a cluster already, which are few or none: the condition is tested in the
    // statement, so that the others are not handed over row by row.
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields("m_cluster");
    for (const DbRoutingNode* node = nodes.select("m_cluster <> null") ? nodes.get() : nullptr; node != nullptr;
         node = nodes.next()) {
        if (!node->m_cluster.isNull())
            MarkClustered(nodes.currentOid());
    }
    RoutingGraphFacts* graphFacts = m_graphFacts.get();
    // A select's own fields, and those that the graph facts and the shapes gather from it.
    auto fieldsOf = [&](std::string fields, const char* factFields, const char* shapeFields) {
        if (graphFacts != nullptr)
            fields = fields + ", " + factFields;
        if (shapes != nullptr)
            fields = fields + ", " + shapeFields;
        return fields;
    };
    dbCursor<DbRoutingEdge> edges;
    const std::string fields
        = fieldsOf("m_layer, m_rect, m_isoCountryCode, m_nodeA, m_nodeB, m_guidanceEdges, m_exportZone",
            RoutingGraphFacts::kEdgeFields, RoutingEdgeShapes::kRoutingEdgeFields);
    edges.setFields(fields.c_str());
    m_drawingCategories.clear();
    dbCursor<DbGuidanceEdge> guidance;
    const std::string guidanceFields
        = fieldsOf("m_drawingCategory", RoutingGraphFacts::kGuidanceFields, RoutingEdgeShapes::kGuidanceEdgeFields);
    guidance.setFields(guidanceFields.c_str());
    // Both tables at once, in the order of the ids across them, as the shapes take them.
    const DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr;
    const DbGuidanceEdge* guidanceEdge = guidance.select() ? guidance.get() : nullptr;
    uint16_t lastCode = 0;
    while (edge != nullptr || guidanceEdge != nullptr) {
        // Merges the two selects by object id: guidance edges 3 and 8 and routing edge 5 are
        // handled as 3, 5, 8. When one table is used up, the rest of the other follows. The
        // guidance edges' ascending order also carries over to m_drawingCategories, where
        // DrawingCategoryOf needs it for its binary search.
        if (guidanceEdge != nullptr && (edge == nullptr || guidance.currentOid() < edges.currentOid())) {
            m_drawingCategories.emplace_back(guidance.currentOid(), guidanceEdge->m_drawingCategory);
            if (graphFacts != nullptr)
                graphFacts->GatherGuidance(guidance.currentOid(), *guidanceEdge);
            if (shapes != nullptr)
                shapes->GatherGuidance(guidance.currentOid(), *guidanceEdge);
            guidanceEdge = guidance.next();
            continue;
        }
        EdgeFacts facts;
        facts.m_edge = edges.currentOid();
        facts.m_nodes[0] = edge->m_nodeA.getOid();
        facts.m_nodes[1] = edge->m_nodeB.getOid();
        // The start is noted before the edge's own ids are appended below, so that start and count
        // mark its stretch of m_guidanceOids. If the first edge has two guidance edges and the
        // second has one, their starts are 0 and 2.
        facts.m_firstGuidance = static_cast<uint32_t>(m_guidanceOids.size());
        facts.m_guidanceCount = static_cast<uint32_t>(edge->m_guidanceEdges.size());
        facts.m_rect = edge->m_rect;
        facts.m_zone = edge->m_exportZone;
        facts.m_layer = edge->m_layer;
        const std::u16string_view code(
            edge->m_isoCountryCode != nullptr ? edge->m_isoCountryCode : u"", DbTextLength(edge->m_isoCountryCode));
        // Neighbouring edges often share a code, so the last one is compared first and the list is
        // searched only on a change. The codes FIN, FIN, SWE add two entries and give m_code 1, 1,
        // 2. An edge without a code gets 0 and leaves lastCode as it was.
        if (!code.empty() && code != m_codes[lastCode].first) {
            lastCode = 1;
            while (lastCode < m_codes.size() && m_codes[lastCode].first != code)
                lastCode++;
            if (lastCode == m_codes.size())
                m_codes.emplace_back(std::u16string(code), -1);
        }
        facts.m_code = code.empty() ? 0 : lastCode;
        for (const dbReference<DbGuidanceEdge>& reference : edge->m_guidanceEdges)
            m_guidanceOids.push_back(reference.getOid());
        m_facts.push_back(facts);
        if (graphFacts != nullptr)
            graphFacts->GatherEdge(facts.m_edge, *edge);
        if (shapes != nullptr)
            shapes->GatherEdge(facts.m_edge, *edge);
        edge = edges.next();
    }
}

// Grows to at least twice the size, so that marking rising ids does not resize at every call: with
// size 100, node 100 makes it 200. HasCluster takes an id beyond the end as a node without a
// cluster, so the bits need no sizing beforehand.
void DivideAndConquerClusterer::MarkClustered(uint32_t node)
{
    if (node >= m_clusteredNodes.size())
        m_clusteredNodes.resize(std::max<size_t>(node + 1, m_clusteredNodes.size() * 2), false);
    m_clusteredNodes[node] = true;
}

// Binary search over the ascending ids. On false, category is left untouched and the callers read
// the guidance edge's record instead; this is also the way without the aids, when the list is
// empty.
bool DivideAndConquerClusterer::DrawingCategoryOf(uint32_t guidanceEdge, int8_t& category) const
{
    const auto found = std::lower_bound(m_drawingCategories.begin(), m_drawingCategories.end(), guidanceEdge,
        [](const std::pair<uint32_t, int8_t>& entry, uint32_t oid) { return entry.first < oid; });
    if (found == m_drawingCategories.end() || found->first != guidanceEdge)
        return false;
    category = found->second;
    return true;
}

void DivideAndConquerClusterer::CreateClusters()
{
    dbCursor<DbGDFConfig> gdfConfig;
    WK_ASSERT(gdfConfig.select() == 1);
    dbCursor<DbClusterConfig> clusterConfig;
    WK_ASSERT(clusterConfig.select() == 1);
    // Without a cluster configuration there are no layers, and without a GDF configuration there
    // are no zones. In both cases the loops below make no clusters.
    const int32_t layers = clusterConfig.hasCurrent() ? clusterConfig->m_numRoutingLayers : 0;
    const int32_t worldRegion = gdfConfig.hasCurrent() ? gdfConfig->m_worldRegion : 0;
    dbArray<uint32_t> zones;
    if (gdfConfig.hasCurrent()) {
        for (const DbExportZoneEntry& entry : gdfConfig->m_exportZoneList)
            zones.append(entry.m_zone);
    }
    RegionalSettingsManagerFI* settings = GetRoutingSettingsManager();
    // Asked once and kept for the run, since the choice decides where a node's membership is
    // looked up and when it is written. Both must stay the same from the first cluster to the
    // last.
    m_aids = RoutingMemoryAids::Enabled();
    m_nodeClusters.clear();
    if (m_aids) {
        dbDatabase* database = DbGuidanceEdge::dbTable().getDatabase();
        // Kept by the database while it stays open, following every write (emptied, never held
        // again, when it breaks: the points are then read from the records). Made from the selects
        // of ReadRunFacts when the database keeps none yet.
        std::unique_ptr<RoutingEdgeShapes> gathered
            = database != nullptr ? RoutingEdgeShapes::Gather(*database) : nullptr;
        // Drops the facts of an earlier run that were not taken. ReadRunFacts gathers through
        // m_graphFacts, so the new object has to be in place before it is called.
        m_graphFacts.reset();
        if (m_gatherGraphFacts && database != nullptr)
            m_graphFacts = RoutingGraphFacts::Gather(*database);
        // Must come before Keep, which is handed the shapes that this call fills.
        ReadRunFacts(gathered.get());
        m_shapes = database != nullptr ? RoutingEdgeShapes::Keep(*database, std::move(gathered)) : nullptr;
    }

    for (int32_t layer = 0; layer < layers; layer++) {
        GetLogger()->Print(kDivideAndConquerClustererStepCode, "Clustering layer %d ...", layer);
        m_layer = static_cast<uint8_t>(layer);
        for (const uint32_t zone : zones) {
            m_exportZone = static_cast<int32_t>(zone);
            m_counter.Start(worldRegion, zone);
            const DbExportZone zoneName(zone);
            GetLogger()->PrintW(kDivideAndConquerClustererStepCode, u"Export zone is %s, cluster number start is %u.",
                zoneName.m_name, m_counter.GetCurrentClusterNumber());

            std::vector<std::unique_ptr<CountryEdgeList>> countries;
            // An edge of unknown country (0) joins the first list, and a list that is still
            // unknown takes over the first known country that comes. Edges of countries 0, 5, 0, 7
            // give one list for 5 with three edges and one for 7. The returned pointer stays valid
            // when the vector grows, because the lists themselves lie on the heap.
            auto listOf = [&countries](int32_t country) {
                for (const std::unique_ptr<CountryEdgeList>& candidate : countries) {
                    if (candidate->m_country == country || candidate->m_country == 0 || country == 0) {
                        if (candidate->m_country == 0)
                            candidate->m_country = country;
                        return candidate.get();
                    }
                }
                countries.emplace_back(new CountryEdgeList(country, 0));
                return countries.back().get();
            };
            if (m_aids) {
                // The edges of the layer and zone in the order of their ids, as their select gives them.
                for (size_t i = 0; i < m_facts.size(); i++) {
                    // The position i goes along with the edge, so that DivideAndConquer and
                    // BuildClusterFromFacts find its facts again after the centres have been
                    // sorted.
                    const EdgeFacts& facts = m_facts[i];
                    if (facts.m_layer == layer && facts.m_zone == zone)
                        listOf(CountryOfCode(facts.m_code))
                            ->AddEdge(facts.m_rect, facts.m_edge, static_cast<uint32_t>(i));
                }
            } else {
                dbCursor<DbRoutingEdge> edges;
                dbQuery query;
                query = "m_layer=", static_cast<int64_t>(layer), "and m_exportZone=", static_cast<int64_t>(zone);
                // The count of the selection would cost a query of its own: the lists grow as needed.
                edges.select(query);
                // No facts are passed here, so the centres keep kNoFacts and DivideAndConquer
                // reads these edges from their records.
                for (DbRoutingEdge* edge = edges.get(); edge != nullptr; edge = edges.next())
                    listOf(CountryOf(*edge))->AddEdge(edge->m_rect, edges.currentOid());
            }

            for (std::unique_ptr<CountryEdgeList>& list : countries) {
                // Country and driving side are set before the recursion, as each cluster it makes
                // copies them. An unknown country, or one without settings, counts as driving on
                // the right.
                m_country = list->m_country;
                m_counter.ResetCounter(1);
                const RegionalSettingsFI* countrySettings
                    = m_country != 0 ? settings->GetSettings(static_cast<uint8_t>(m_country)) : nullptr;
                m_drivingSideLeft = countrySettings != nullptr && countrySettings->m_drivingSideLeft;
                WK_ASSERT(list->m_count > 0);
                // DivideAndConquer needs at least one item: with a count of 0 the part would pass
                // as fitting, and a cluster without edges would be inserted.
                if (list->m_count > 0)
                    DivideAndConquer(list->m_rect, list->m_items.data(), list->m_count);
                list->m_items.clear();
                // As long as the country's edges: not kept for the next list.
                std::vector<EdgeCentre>().swap(m_scratchCentres);
                ZtString iso3("unknown");
                if (m_country != 0) {
                    dbCursor<DbCountryCode> codes;
                    WK_ASSERT(codes.selectByKey("m_id", static_cast<int64_t>(m_country)) == 1);
                    if (codes.hasCurrent())
                        iso3 = DbTextToZt(codes->m_iso3);
                }
                GetLogger()->PrintW(kDivideAndConquerClustererStepCode, u"Country code %s has %u cluster.",
                    iso3.ToUtf16(), m_counter.GetCounter(1));
            }
            GetLogger()->Print(kDivideAndConquerClustererStepCode, "%u clusters created.", m_counter.GetCounter(0));
        }
    }
    // Has to run before the facts are cleared, because the clusters of the edges are noted in
    // m_facts.
    if (m_aids)
        WriteMemberships();
    m_facts.clear();
    m_guidanceOids.clear();
    m_codes.clear();
    m_aids = false;
    m_shapes = nullptr;
    m_clusteredNodes.clear();
    m_drawingCategories.clear();
}

// Tries to make one cluster once the count is within kMaxMembers, and otherwise sorts the items
// along one axis, cuts them in two and calls itself for each part. The items are reordered in
// place, and the two parts are separate stretches of the same array. From two items on, both parts
// hold at least one, so the recursion ends. The rectangle only guides the choice of axis and the
// unit for the point count.
void DivideAndConquerClusterer::DivideAndConquer(const int32_t rect[4], EdgeCentre* items, int32_t count)
{
    if (count <= kMaxMembers) {
        const int32_t centreY = rect[1] + (rect[3] - rect[1]) / 2;
        // The scale of a Mercator map changes with latitude, so the 3 metres are converted at the
        // middle y of this part.
        const int32_t unit = static_cast<int32_t>(MercatorPosition::MetresToUnits(centreY, 3));
        // Sets, because neighbouring edges share nodes and each node counts once: a chain of three
        // edges has six ends but four nodes.
        std::set<uint32_t> freeNodes;
        std::set<uint32_t> takenNodes;
        uint64_t points = 0;
        dbCursor<DbRoutingEdge> edges;
        dbCursor<DbRoutingNode> nodes;
        dbCursor<DbGuidanceEdge> guidance;
        std::vector<uint32_t>& guidanceOids = m_scratchOids;
        guidanceOids.clear();
        for (int32_t i = 0; i < count; i++) {
            uint32_t ends[2] = { 0, 0 };
            if (items[i].m_facts != EdgeCentre::kNoFacts) {
                const EdgeFacts& facts = m_facts[items[i].m_facts];
                ends[0] = facts.m_nodes[0];
                ends[1] = facts.m_nodes[1];
                guidanceOids.insert(guidanceOids.end(), m_guidanceOids.begin() + facts.m_firstGuidance,
                    m_guidanceOids.begin() + facts.m_firstGuidance + facts.m_guidanceCount);
            } else {
                const DbRoutingEdge* edge = edges.at(dbReference<DbRoutingEdge>(items[i].m_edge));
                ends[0] = edge->m_nodeA.getOid();
                ends[1] = edge->m_nodeB.getOid();
                for (const dbReference<DbGuidanceEdge>& reference : edge->m_guidanceEdges)
                    guidanceOids.push_back(reference.getOid());
            }
            for (const uint32_t node : ends) {
                // The id 0 means that the edge has no node at this end.
                if (node == 0)
                    continue;
                // With the aids, the clusters made from facts have not yet been written to the
                // node records, so only the bits set by MarkClustered tell which nodes are taken.
                const bool clustered
                    = m_aids ? HasCluster(node) : !nodes.at(dbReference<DbRoutingNode>(node))->m_cluster.isNull();
                (clustered ? takenNodes : freeNodes).insert(node);
            }
        }
        const RoutingEdgeShapes* shapes = m_shapes;
        std::vector<RoutingEdgeShapes::Points>& found = m_scratchPoints;
        if (shapes != nullptr) {
            // FindPoints sets every entry's held.
            found.resize(guidanceOids.size());
            shapes->FindPoints(guidanceOids.data(), guidanceOids.size(), found.data());
        }
        // found runs parallel to guidanceOids. A guidance edge whose points are not held is
        // counted from its record, with the same unit and range. One that several edges refer to
        // is counted for each of them, as the ids are not made unique.
        for (size_t i = 0; i < guidanceOids.size(); i++) {
            if (shapes != nullptr && found[i].held)
                points += DbGuidanceEdge::CountEncodedPoints(found[i].points, found[i].count, unit, -128, 127);
            else
                points
                    += guidance.at(dbReference<DbGuidanceEdge>(guidanceOids[i]))->CountEncodedPoints(unit, -128, 127);
        }
        // The limits themselves still fit: 255 free nodes, 255 taken nodes and 18000 points make a
        // cluster, while 256 nodes of either kind or 18001 points do not. The number of edges was
        // tested on entry.
        const bool fits = freeNodes.size() <= static_cast<size_t>(kMaxMembers)
            && takenNodes.size() <= static_cast<size_t>(kMaxMembers) && points <= kMaxPoints;
        if (fits) {
            BuildCluster(items, count);
            return;
        }
        if (points > kMaxPoints)
            GetLogger()->Print(kDivideAndConquerClustererStepCode, "Splitting cluster due to too many points (%d).",
                static_cast<int>(points));
        // Going on with one edge would make index 0: the cut would read the item before the first,
        // and the second part would be the same edge again without end.
        if (count == 1) {
            // One edge cannot be divided: it becomes a cluster of its own all the same.
            GetLogger()->Print(kWarningCode,
                "Warning: Routing edge oid=%u alone exceeds the limits of a cluster (%u points); it becomes one "
                "cluster.",
                items[0].m_edge, static_cast<unsigned>(points));
            BuildCluster(items, count);
            return;
        }
    }

    // Large parts are cut at a multiple of the granularity, so that the pieces come out nearly
    // full. With 252, 1000 edges are cut into 252 and 748, the 748 into 252 and 496, and the 496,
    // not above 504, into 248 and 248. Plain halving would end in eight parts of 125.
    int32_t index = count / 2;
    if (count > 2 * m_splitGranularity)
        index -= index % m_splitGranularity;
    // Only a greater width cuts by x; a square extent is cut by y.
    const bool byX = rect[2] - rect[0] > rect[3] - rect[1];
    SortEdgeCentres(items, static_cast<size_t>(count), byX, m_scratchCentres);
    int32_t first[4] = { rect[0], rect[1], rect[2], rect[3] };
    int32_t second[4] = { rect[0], rect[1], rect[2], rect[3] };
    // The cut edges of the new rectangles come from the centres on either side of the cut, so the
    // items must be sorted by now. With centres at x 10, 20, 30 and 40 in an extent from 0 to 50,
    // the parts reach from 0 to 20 and from 30 to 50. An edge's own rectangle may reach beyond its
    // part.
    if (byX) {
        first[2] = items[index - 1].m_x;
        second[0] = items[index].m_x;
    } else {
        first[3] = items[index - 1].m_y;
        second[1] = items[index].m_y;
    }
    // The first part is finished before the second begins. A node on the cut thus joins a cluster
    // of the first part and counts as taken in the second, so the order of the calls affects the
    // result.
    DivideAndConquer(first, items, index);
    DivideAndConquer(second, items + index, count - index);
}

// Hands over to BuildClusterFromFacts when the aids are on and each item has its facts. Otherwise
// the cluster is inserted first, since the edges and nodes need its reference for m_cluster, and
// is updated once its members are complete.
void DivideAndConquerClusterer::BuildCluster(const EdgeCentre* items, int32_t count)
{
    if (m_aids && std::all_of(items, items + count, [](const EdgeCentre& item) {
            return item.m_facts != EdgeCentre::kNoFacts;
        })) {
        BuildClusterFromFacts(items, count);
        return;
    }
    const dbReference<DbRoutingCluster> reference
        = insert(DbRoutingCluster(m_layer, m_counter.GetCurrentClusterNumber(), SecureCast<uint8_t>(m_country),
            m_drivingSideLeft, static_cast<uint32_t>(m_exportZone)));
    m_counter.Next();
    dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
    DbRoutingCluster* cluster = clusters.at(reference);
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    dbCursor<DbGuidanceEdge> guidance;
    // The drawing category of each edge (its first guidance edge's), read once for the ordering:
    // comparing by reading both edges at every step took a fifth of the stage's time
    // (bench/routing_import, 101 760 road elements: 12.7 s -> 9.8 s).
    std::vector<std::pair<int8_t, dbReference<DbRoutingEdge>>> order;
    for (int32_t i = 0; i < count; i++) {
        DbRoutingEdge* edge = edges.at(dbReference<DbRoutingEdge>(items[i].m_edge));
        // Should an edge without guidance edges get past the check, it is sorted as category 0 and
        // still joins the cluster.
        WK_ASSERT(!edge->m_guidanceEdges.empty());
        int8_t category = 0;
        if (!edge->m_guidanceEdges.empty() && !DrawingCategoryOf(edge->m_guidanceEdges[0].getOid(), category))
            category = guidance.at(edge->m_guidanceEdges[0])->m_drawingCategory;
        order.emplace_back(category, edges.currentId());
        cluster->AddRoutingEdge(edges);
        edge->m_cluster = reference;
        edges.update();
        const dbReference<DbRoutingNode> ends[2] = { edge->m_nodeA, edge->m_nodeB };
        for (const dbReference<DbRoutingNode>& end : ends) {
            if (end.isNull() || (m_aids && HasCluster(end.getOid())))
                continue;
            DbRoutingNode* node = nodes.at(end);
            if (!node->m_cluster.isNull())
                continue;
            cluster->AddRoutingNode(nodes);
            node->m_cluster = reference;
            nodes.update();
            // Keeps the bits in step with the record just written, because DivideAndConquer asks
            // only them while the aids are on.
            if (m_aids)
                MarkClustered(end.getOid());
        }
    }
    // Stable, so that edges of one category keep the order of the items: a, b, c, d with
    // categories 3, 1, 3, 1 become b, d, a, c.
    std::stable_sort(order.begin(), order.end(),
        [](const std::pair<int8_t, dbReference<DbRoutingEdge>>& a,
            const std::pair<int8_t, dbReference<DbRoutingEdge>>& b) { return a.first < b.first; });
    for (size_t i = 0; i < order.size() && i < cluster->m_routingEdges.size(); i++)
        cluster->m_routingEdges[i] = order[i].second;
    clusters.update();
}

// Each item's m_facts must be a position in m_facts, as it is used as an index without a test;
// BuildCluster makes sure of that before calling.
void DivideAndConquerClusterer::BuildClusterFromFacts(const EdgeCentre* items, int32_t count)
{
    // No record is inserted before the cluster is: it gets the object id that it would get when
    // inserted first and written back at the end.
    DbRoutingCluster cluster(m_layer, m_counter.GetCurrentClusterNumber(), SecureCast<uint8_t>(m_country),
        m_drivingSideLeft, static_cast<uint32_t>(m_exportZone));
    m_counter.Next();
    dbCursor<DbGuidanceEdge> guidance;
    std::vector<std::pair<int8_t, dbReference<DbRoutingEdge>>>& order = m_scratchOrder;
    order.clear();
    for (int32_t i = 0; i < count; i++) {
        const EdgeFacts& facts = m_facts[items[i].m_facts];
        const dbReference<DbRoutingEdge> edge(items[i].m_edge);
        WK_ASSERT(facts.m_guidanceCount > 0);
        int8_t category = 0;
        // Without guidance edges, m_firstGuidance is the start of the next edge's ids or the end
        // of the list, so it may be read only when the count is above 0.
        if (facts.m_guidanceCount > 0) {
            const uint32_t first = m_guidanceOids[facts.m_firstGuidance];
            if (!DrawingCategoryOf(first, category))
                category = guidance.at(dbReference<DbGuidanceEdge>(first))->m_drawingCategory;
        }
        order.emplace_back(category, edge);
        // Asked before the append, after which the list is no longer empty. The first edge's
        // rectangle is copied, so that the cluster's initial one does not enter the union.
        const bool firstEdge = cluster.m_routingEdges.empty();
        ClusterMembers::Append(cluster.m_routingEdges, edge);
        if (firstEdge)
            cluster.m_rect = facts.m_rect;
        else
            DbRectUnion(cluster.m_rect, facts.m_rect);
        for (const uint32_t end : facts.m_nodes) {
            // MarkClustered follows at once, so a node shared with a later edge is added a single
            // time. The same holds for an edge that has one node at both ends.
            if (end == 0 || HasCluster(end))
                continue;
            ClusterMembers::Append(cluster.m_routingNodes, dbReference<DbRoutingNode>(end));
            MarkClustered(end);
        }
    }
    std::stable_sort(order.begin(), order.end(),
        [](const std::pair<int8_t, dbReference<DbRoutingEdge>>& a,
            const std::pair<int8_t, dbReference<DbRoutingEdge>>& b) { return a.first < b.first; });
    for (size_t i = 0; i < order.size() && i < cluster.m_routingEdges.size(); i++)
        cluster.m_routingEdges[i] = order[i].second;
    // The object id is known only after the insert, so the memberships of edges and nodes are
    // noted afterwards.
    const dbReference<DbRoutingCluster> reference = insert(cluster);
    for (int32_t i = 0; i < count; i++)
        m_facts[items[i].m_facts].m_cluster = reference.getOid();
    for (const dbReference<DbRoutingNode>& node : cluster.m_routingNodes)
        m_nodeClusters.emplace_back(node.getOid(), reference.getOid());
}

// Passes on the memberships gathered by BuildClusterFromFacts: those of the edges from m_facts,
// those of the nodes from m_nodeClusters. Each kind is either written to its table or kept for a
// later step to take.
void DivideAndConquerClusterer::WriteMemberships()
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    if (database == nullptr)
        throw dbException(dbDatabaseOpenError, "the routing edges belong to no database");
    // The routing edge shapes keep an edge's layer, guidance edges and box, not m_cluster: they
    // are not told of these writes (keptFields). In the order of the ids (the facts are in the
    // order of the selection). The field alone is written, without reading the rows first, over
    // spans of rows that the ids fill but for the few records that no cluster took.
    dbTable& edgeTable = database->getTable(DbRoutingEdge::dbTable());
    dbSpanWrites<DbRoutingEdge> edges(edgeTable, "m_cluster");
    // Without graph facts the edges are written even if keeping was asked for, since the steps in
    // between would have no other source for the clusters.
    const bool keep = m_keepEdgeMemberships && m_graphFacts;
    std::vector<std::pair<uint32_t, uint32_t>> kept;
    for (const EdgeFacts& facts : m_facts) {
        // An edge whose layer or zone was not among those divided has no cluster here, and its
        // record is left alone.
        if (facts.m_cluster == 0)
            continue;
        const uint32_t cluster = facts.m_cluster;
        if (keep)
            kept.emplace_back(facts.m_edge, cluster);
        else
            edges.add(facts.m_edge,
                [cluster](DbRoutingEdge& edge) { edge.m_cluster = dbReference<DbRoutingCluster>(cluster); });
        if (m_graphFacts)
            m_graphFacts->SetCluster(facts.m_edge, facts.m_cluster);
    }
    edges.flush();
    if (keep)
        m_edgeMemberships.reset(new EdgeMemberships(edgeTable, std::move(kept)));
    // The pairs were added cluster by cluster and are now put in the order of the node ids: (9,1),
    // (4,1), (7,2) become (4,1), (7,2), (9,1). No node occurs twice, because a marked node is not
    // added again.
    std::sort(m_nodeClusters.begin(), m_nodeClusters.end());
    NodeMemberships nodes(std::move(m_nodeClusters));
    // A vector that has been moved from is in an unspecified state; clearing it makes it empty for
    // certain.
    m_nodeClusters.clear();
    if (m_keepNodeMemberships)
        m_nodeMemberships = std::move(nodes);
    else
        nodes.Write(database->getTable(DbRoutingNode::dbTable()));
}
