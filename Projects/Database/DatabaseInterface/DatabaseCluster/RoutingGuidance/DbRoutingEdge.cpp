/*
 * Derives a routing edge's output id, bounding box, road properties and line feature positions
 * from the guidance edges and the cluster it refers to. AddGuidanceEdge builds the list in memory
 * and keeps m_rect around it; FindByLineFeature later relies on that box, because it selects by
 * m_rect first and only then looks into the guidance edges. Clone is the one method here that
 * writes records, both the copy and the nodes. Functions that follow references open cursors of
 * their own, while the overloads taking a vector work on records that need not be in the table
 * yet.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// The queries, setFields and CreateIndexes below name these fields as text, so when a member is
// renamed those strings must be changed by hand; the compiler does not compare them.
DB_DESCRIBE(DbRoutingEdge, DB_FIELD(m_nodeA), DB_FIELD(m_nodeB), DB_FIELD(m_roadName), DB_FIELD(m_guidanceEdges),
    DB_FIELD(m_avgSpeedAtoB), DB_FIELD(m_avgSpeedBtoA), DB_FIELD(m_length), DB_FIELD(m_octantA), DB_FIELD(m_octantB),
    DB_FIELD(m_ferry), DB_FIELD(m_train), DB_FIELD(m_tollRoad), DB_FIELD(m_specialCharge), DB_FIELD(m_tunnel),
    DB_FIELD(m_uTurnPossible), DB_FIELD(m_throughTraffic), DB_FIELD(m_motorway), DB_FIELD(m_layer), DB_FIELD(m_rect),
    DB_FIELD(m_cluster), DB_FIELD(m_isoCountryCode), DB_FIELD(m_hasTMCInfo), DB_FIELD(m_houseNumbers),
    DB_FIELD(m_exportZone), DB_FIELD(m_pedestrians), DB_FIELD(m_oppositeLane), DB_FIELD(m_timeRestricted),
    DB_FIELD(m_seasonRestricted), DB_FIELD(m_outside), DB_FIELD(m_targetId), DB_FIELD(m_cloneOf),
    DB_FIELD(m_partOfSupraEdge), DB_FIELD(m_partOfSupraNode), DB_FIELD(m_paved), DB_FIELD(m_fullyDigitized),
    DB_FIELD(m_urban), DB_FIELD(m_trafficPatternsAtoB), DB_FIELD(m_trafficPatternsBtoA), DB_FIELD(m_minimumMapLayer))
DB_REGISTER_TABLE(DbRoutingEdge)

uint32_t DbRoutingEdge::GetTargetId(dbReference<DbRoutingEdge> edge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    // An outside edge is answered before m_cluster is read, so its cluster reference may be null.
    if (record->m_outside)
        return record->m_targetId;
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster* cluster = clusters.at(record->m_cluster);
    // The id rests on the edge's position in the cluster's list, so reordering or removing entries
    // there changes the ids of other edges. m_cluster alone is not enough: if the cluster does not
    // list the edge, the index passed on is -1.
    return RoutingOutputId::ForRouting(cluster->m_layer, cluster->m_clusterNumber, cluster->IndexOfRoutingEdge(edge));
}

int32_t DbRoutingEdge::SplitTargetId(
    dbReference<DbRoutingEdge> edge, uint8_t& layer, int32_t& clusterNumber, int32_t& index)
{
    // For example, id 0x20000305 gives layer 1, cluster number 3 and index 5. For an outside edge
    // the parts come from m_targetId and do not describe m_cluster.
    RoutingOutputId::Split(GetTargetId(edge), layer, clusterNumber, index);
    return index;
}

bool DbRoutingEdge::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_layer", u"m_exportZone", u"m_rect", u"m_hasTMCInfo" });
}

void DbRoutingEdge::AddGuidanceEdge(const DbGuidanceEdge& guidanceEdge, dbReference<DbGuidanceEdge> reference)
{
    // The test must come before the append below. The first box replaces m_rect, so whatever the
    // rectangle held before does not enter the union.
    if (m_guidanceEdges.empty())
        m_rect = guidanceEdge.GetBoundingBox();
    else
        DbRectUnion(m_rect, guidanceEdge.GetBoundingBox());
    m_guidanceEdges.append(reference);
}

dbReference<DbRoutingEdge> DbRoutingEdge::Clone(dbReference<DbRoutingEdge> self) const
{
    WK_ASSERT(m_nodeA != m_nodeB);
    // The copy refers to the same guidance edges and the same m_cluster as this edge, but the
    // cluster's m_routingEdges is not extended here. Until the caller adds the clone there,
    // GetTargetId finds no position for it unless it is m_outside.
    DbRoutingEdge copy = *this;
    copy.m_cloneOf = self;
    // Inserted before the nodes are touched, since they need the new record's reference.
    const dbReference<DbRoutingEdge> clone = insert(copy);
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    for (const dbReference<DbRoutingNode>& node : { m_nodeA, m_nodeB }) {
        nodes.at(node)->AddMeetingEdge(clone);
        // Each node is written back before the cursor moves on to the next one.
        nodes.update();
    }
    return clone;
}

bool DbRoutingEdge::IsRamp() const
{
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        if (guidance.at(edge)->m_ramp)
            return true;
    }
    return false;
}

// Finalize uses either this overload or the one reading the table, depending on where the guidance
// edges are kept, so both must apply the same rule.
bool DbRoutingEdge::IsRamp(const std::vector<DbGuidanceEdge>& guidance) const
{
    for (const DbGuidanceEdge& record : guidance) {
        if (record.m_ramp)
            return true;
    }
    return false;
}

bool DbRoutingEdge::IsRoundabout() const
{
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        if (guidance.at(edge)->m_roundabout)
            return true;
    }
    return false;
}

bool DbRoutingEdge::IsMostlyUrban() const
{
    uint64_t urban = 0;
    uint64_t other = 0;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        const DbGuidanceEdge* record = guidance.at(edge);
        (record->m_urban ? urban : other) += record->GetLength();
    }
    // A tie counts as urban: 120 m urban against 80 m and 40 m of others gives 120 >= 120, true.
    return urban >= other;
}

bool DbRoutingEdge::IsMostlyUrban(const std::vector<DbGuidanceEdge>& guidance) const
{
    uint64_t urban = 0;
    uint64_t other = 0;
    for (const DbGuidanceEdge& record : guidance)
        (record.m_urban ? urban : other) += record.GetLength();
    return urban >= other;
}

uint32_t DbRoutingEdge::GetGuidanceLength() const
{
    // Can differ from m_length, which Finalize may raise by a fifth for ramps: 100 m of guidance
    // edges can stand beside an m_length of 120.
    uint32_t length = 0;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges)
        length += guidance.at(edge)->GetLength();
    return length;
}

uint8_t DbRoutingEdge::GetCountryCodeId() const
{
    if (DbTextLength(m_isoCountryCode) == 0)
        return 0;
    return DbCountryCode::GetIdByISO3Code(m_isoCountryCode);
}

void DbRoutingEdge::CollectLineFeatures(dbArray<DbGuidanceLineFeature>& lineFeatures) const
{
    // The array is not cleared first, and a line feature listed by two guidance edges is appended
    // twice.
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        for (const DbGuidanceLineFeature& lineFeature : guidance.at(edge)->m_lineFeatureList)
            lineFeatures.append(lineFeature);
    }
}

bool DbRoutingEdge::CarriesLineFeature(uint64_t combinedId) const
{
    return !FindGuidanceEdgeOfLineFeature(combinedId).isNull();
}

dbReference<DbGuidanceEdge> DbRoutingEdge::FindGuidanceEdgeOfLineFeature(uint64_t combinedId) const
{
    dbCursor<DbGuidanceEdge> guidance;
    // The search needs this field alone; code that reads another member through this cursor must
    // name it here too.
    guidance.setFields("m_lineFeatureList");
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        for (const DbGuidanceLineFeature& lineFeature : guidance.at(edge)->m_lineFeatureList) {
            if (lineFeature.m_combinedID == combinedId)
                return edge;
        }
    }
    return dbReference<DbGuidanceEdge>();
}

dbReference<DbRoutingEdge> DbRoutingEdge::FindByLineFeature(const DbLineFeature& lineFeature)
{
    dbCursor<DbRoutingEdge> edges;
    // CarriesLineFeature uses nothing of the routing edge but m_guidanceEdges.
    edges.setFields("m_guidanceEdges");
    dbQuery query;
    // Assignment binds tighter than the comma, so the text starts the query and the overloaded
    // comma then adds the rectangle as its parameter.
    query = "m_rect overlaps", lineFeature.m_rect;
    if (!edges.select(query))
        return dbReference<DbRoutingEdge>();
    do {
        // Overlapping boxes only make an edge a candidate; the combined id decides. An edge and
        // its clone share their guidance edges, so selection order settles which of them is
        // returned.
        if (edges->CarriesLineFeature(lineFeature.m_combinedLineFeatureId))
            return edges.currentId();
    } while (edges.next());
    return dbReference<DbRoutingEdge>();
}

int32_t DbRoutingEdge::GetOffsetOnLineFeature(int32_t x, int32_t y, dbReference<DbLineFeature> lineFeature) const
{
    // Length of the line features already passed, summed in 64 bits and narrowed only for the
    // result.
    int64_t offset = 0;
    dbCursor<DbGuidanceEdge> guidance;
    dbCursor<DbLineFeature> lines;
    for (const dbReference<DbGuidanceEdge>& edge : m_guidanceEdges) {
        const dbArray<DbGuidanceLineFeature> lineFeatures = guidance.at(edge)->m_lineFeatureList;
        for (const DbGuidanceLineFeature& part : lineFeatures) {
            dbQuery query;
            query = "m_combinedLineFeatureId=", part.m_combinedID;
            const int selected = lines.select(query);
            WK_ASSERT(selected == 1);
            // A feature that is not found is skipped, so offsets beyond it come out shorter by its
            // length.
            if (selected == 0)
                continue;
            if (lines.currentId() == lineFeature) {
                const int32_t along = lines->GetOffsetOfPoint(x, y, part.m_fromToEqualsAB);
                // The -1 must be tested before adding: after 40 m of earlier features it would
                // become 39 and pass for a real offset. A point 25 m along the next feature gives
                // 65. The first occurrence of the feature settles the result, even when the point
                // does not project onto it.
                return along == -1 ? -1 : static_cast<int32_t>(offset + along);
            }
            offset += lines->GetLength();
        }
    }
    return -1;
}
