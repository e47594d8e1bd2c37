/*
 * Builds a layer-7 edge with two end nodes for each border point, first for the points the
 * permanent store already holds and then for new ones made from pairs of leftover junctions. Start
 * sorts the shared array of border junctions by x, and both the binary search in
 * FindBorderNodeInfo and the pair search in WriteBorderPoints rely on that order. Both passes go
 * through ConnectBorderPoint, which deletes each junction it uses, so a junction taken in the
 * first pass cannot be paired in the second. The array and the store must be set before Start.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>

namespace {

const uint32_t kGeneralCode = 0x10000001;
const uint32_t kStepCode = 0x10000002;
const uint32_t kDataErrorCode = 0x10000080;

} // namespace

BorderConnector::BorderConnector()
    : m_gdfConfig(dbCursorViewOnly)
{
}

BorderConnector::~BorderConnector() = default;

// Cluster 5 with index 3 gives 0xE0000503. The OR sets bits 21 to 23 of the number, so numbers
// have to stay below 0x200000 to remain distinct; the shift frees the low byte for the index.
uint32_t BorderConnector::BorderReference(uint32_t clusterNumber, uint8_t index)
{
    return ((clusterNumber | 0xE00000u) << 8) | index;
}

ZtString BorderConnector::LastPathComponent(const ZtString& path)
{
    // Stops at position 1, so a path whose only separator is its first character comes back whole;
    // "src/a.db" gives "a.db".
    for (int32_t i = path.GetLength() - 1; i >= 1; i--) {
        const char16_t unit = path.GetAt(i).Unicode();
        if (unit == u'\\' || unit == u'/')
            return path.Mid(i + 1);
    }
    return path;
}

void BorderConnector::RemoveInfo(int32_t index)
{
    delete (*m_borderNodes)[index];
    m_borderNodes->RemoveAt(index);
}

// Compares addresses and does not read through info. WriteBorderPoints relies on this when it
// passes entries that ConnectBorderPoint has already deleted: they are no longer in the array, so
// nothing happens.
void BorderConnector::RemoveInfo(const BorderNodeInfo* info)
{
    for (int32_t i = 0; i < m_borderNodes->GetSize(); i++) {
        if ((*m_borderNodes)[i] == info) {
            RemoveInfo(i);
            return;
        }
    }
}

void BorderConnector::Start()
{
    WK_ASSERT(m_permanentStorage != nullptr);
    WK_ASSERT(m_borderNodes != nullptr);
    if (m_gdfConfig.select() != 1)
        WK_ASSERTION_FAILED();
    if (m_permanentStorage == nullptr || m_borderNodes == nullptr)
        return;
    std::stable_sort(m_borderNodes->GetData(), m_borderNodes->GetData() + m_borderNodes->GetSize(),
        [](const BorderNodeInfo* a, const BorderNodeInfo* b) { return a->m_x < b->m_x; });
    // With a tolerance of 1, junctions at x 99, 100 and 101 match a position at 100; with 0 only x
    // 100 does.
    const int32_t tolerance = m_gdfConfig.hasCurrent() && m_gdfConfig->m_supplier == 4 ? 0 : 1;
    m_toleranceX = tolerance;
    m_toleranceY = tolerance;

    m_permanentStorage->Open();
    GetLogger()->Print(kGeneralCode, "BorderConnector::Start: OPEN MySQL connection");
    // Stored points come first and use up their junctions. In the other order WriteBorderPoints
    // would ask the store to create points at places it already has.
    ReadBorderPoints();
    WriteBorderPoints();
    m_permanentStorage->Close();
    GetLogger()->Print(kGeneralCode, "BorderConnector::Start: CLOSE MySQL connection");

    // Every index of a border cluster must have been filled by some border point.
    dbCursor<DbRoutingCluster> clusters;
    for (DbRoutingCluster* cluster = clusters.select("m_layer=7") ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        for (const dbReference<DbRoutingEdge>& edge : cluster->m_routingEdges)
            WK_ASSERT(!edge.isNull());
        for (const dbReference<DbRoutingNode>& node : cluster->m_routingNodes)
            WK_ASSERT(!node.isNull());
    }
    while (m_borderNodes->GetSize() > 0)
        RemoveInfo(m_borderNodes->GetSize() - 1);
}

void BorderConnector::ReadBorderPoints()
{
    WkArrayExtL<uint32_t> zones;
    if (const DbGDFConfig* config = m_gdfConfig.get()) {
        for (const DbExportZoneEntry& entry : config->m_exportZoneList)
            zones.Add(entry.m_zone);
    }
    WkArrayExtL<PSTBorderPoint*> points;
    m_permanentStorage->GetBorderAgent()->GetBorderPoints(zones, points);
    GetLogger()->Print(
        kStepCode, "BorderConnector: got %u border points from permanent DB.", static_cast<unsigned>(points.GetSize()));
    for (int32_t i = 0; i < points.GetSize(); i++) {
        std::unique_ptr<PSTBorderPoint> point(points[i]);
        ConnectBorderPoint(*point);
    }
}

void BorderConnector::WriteBorderPoints()
{
    const ZtString fileName = LastPathComponent(m_sourceFileName);
    const int32_t worldRegion = m_gdfConfig.hasCurrent() ? m_gdfConfig->m_worldRegion : 0;
    uint32_t added = 0;
    while (m_borderNodes->GetSize() > 0) {
        BorderNodeInfo* first = (*m_borderNodes)[0];
        BorderNodeInfo* partner = nullptr;
        // The sorting puts possible partners directly behind the first entry, so the scan can stop
        // at the first other x. Place and level must be equal here, without the tolerances of
        // FindBorderNodeInfo.
        for (int32_t i = 1; i < m_borderNodes->GetSize() && (*m_borderNodes)[i]->m_x == first->m_x; i++) {
            BorderNodeInfo* other = (*m_borderNodes)[i];
            if (other->m_y == first->m_y && other->m_zLevel == first->m_zLevel && other->m_zone != first->m_zone) {
                partner = other;
                break;
            }
        }
        if (partner == nullptr) {
            // A junction with no counterpart in another zone makes no border point and is dropped.
            RemoveInfo(0);
            continue;
        }
        std::unique_ptr<PSTBorderPoint> point(m_permanentStorage->GetBorderAgent()->CreateBorderPoint(first->m_x,
            m_toleranceX, first->m_y, m_toleranceY, first->m_zLevel, worldRegion, first->m_zone, partner->m_zone,
            first->m_names, partner->m_names, fileName));
        // Both infos leave the array whatever the store answers, so that the loop ends: a point that
        // is missing, or that lies elsewhere and so takes neither info, is reported and dropped.
        if (point) {
            ConnectBorderPoint(*point);
            added++;
            if (m_borderNodes->Find(first) >= 0 || m_borderNodes->Find(partner) >= 0)
                WK_ASSERTION_FAILED();
        } else {
            WK_ASSERTION_FAILED();
        }
        RemoveInfo(first);
        RemoveInfo(partner);
    }
    GetLogger()->Print(kStepCode, "BorderConnector: %u border points added to permanent DB.", added);
}

// The number alone identifies a layer-7 cluster: the zone goes into a new one but is not compared
// with that of an existing one.
dbReference<DbRoutingCluster> BorderConnector::FindOrCreateBorderCluster(uint32_t clusterNumber, uint32_t zone)
{
    dbCursor<DbRoutingCluster> clusters;
    dbQuery query;
    // Assignment binds tighter than the comma, so the number is added to the query by dbQuery's
    // own comma operator.
    query = "m_layer=7 and m_clusterNumber=", static_cast<int64_t>(clusterNumber);
    if (clusters.select(query))
        return clusters.currentId();
    return insert(DbRoutingCluster(7, clusterNumber, 0, false, zone));
}

// Decides for each end and for the edge separately whether it is compiled here, because each
// carries its own zone. One that is gets a slot in its border cluster; one that is not is marked
// outside and gets a BorderReference as target. Without a configuration all three count as
// outside.
void BorderConnector::ConnectBorderPoint(const PSTBorderPoint& point)
{
    const DbGDFConfig* config = m_gdfConfig.get();
    WK_ASSERT(point.m_positions.GetSize() > 0);
    // The first position places new nodes and the edge, while the search for a junction tries all
    // positions.
    const PSTPosition position = point.m_positions.GetSize() > 0 ? point.m_positions[0] : PSTPosition();
    dbReference<DbRoutingNode> sides[2];
    const PSTBorderNode* borderNodes[2] = { &point.m_node1, &point.m_node2 };
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
    for (int side = 0; side < 2; side++) {
        const PSTBorderNode& borderNode = *borderNodes[side];
        if (config != nullptr && config->HasExportZone(borderNode.m_exportZone)) {
            uint32_t found = 0;
            int32_t index = -1;
            if (FindBorderNodeInfo(point.m_positions, borderNode.m_exportZone, found, index)) {
                sides[side] = dbReference<DbRoutingNode>(found);
                // Follows the search directly, as the index holds only until the array changes.
                // The node's id is already copied, and the removal keeps the junction from serving
                // a second point.
                RemoveInfo(index);
            } else {
                DbRoutingNode node;
                node.m_sourceType = 3;
                node.m_manoeuvre = 0;
                node.m_coord = DbCoord { position.m_x, position.m_y };
                sides[side] = insert(node);
            }
            const dbReference<DbRoutingCluster> cluster
                = FindOrCreateBorderCluster(borderNode.m_clusterNumber, borderNode.m_exportZone);
            // SetRoutingNode receives the cursor, so it must stand on this node first. The link is
            // stored both ways: the cluster's slot names the node, and the node names its cluster.
            nodes.at(sides[side]);
            clusters.at(cluster)->SetRoutingNode(nodes, borderNode.m_nodeNumber);
            clusters.update();
            nodes->m_cluster = cluster;
            nodes.update();
        } else {
            DbRoutingNode node;
            node.m_sourceType = 4;
            node.m_outside = true;
            node.m_targetId = BorderReference(borderNode.m_clusterNumber, borderNode.m_nodeNumber);
            node.m_manoeuvre = 0;
            node.m_coord = DbCoord { position.m_x, position.m_y };
            sides[side] = insert(node);
        }
    }

    DbGuidanceEdge guidance;
    guidance.m_coordList.append(DbCoord { position.m_x, position.m_y });
    guidance.m_coordList.append(DbCoord { position.m_x, position.m_y });
    guidance.m_intersectionInternal = true;
    const dbReference<DbGuidanceEdge> guidanceReference = insert(guidance);
    DbRoutingEdge edge;
    edge.m_nodeA = sides[0];
    edge.m_nodeB = sides[1];
    edge.AddGuidanceEdge(guidance, guidanceReference);
    edge.m_avgSpeedAtoB = 2;
    edge.m_avgSpeedBtoA = 2;
    edge.m_layer = 7;
    edge.m_exportZone = point.m_edge.m_exportZone;
    edge.m_isoCountryCode = u"";
    const dbReference<DbRoutingEdge> edgeReference = insert(edge);
    // The nodes can list the edge only once it is stored and has a reference, so they are updated
    // in a second pass.
    for (const dbReference<DbRoutingNode>& side : sides) {
        nodes.at(side)->AddMeetingEdge(edgeReference);
        nodes.update();
    }

    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    // The edge is opened again because SetRoutingEdge takes a cursor on the stored record; the
    // cluster or outside data is then written by the update at the end.
    edges.at(edgeReference);
    if (config != nullptr && config->HasExportZone(point.m_edge.m_exportZone)) {
        const dbReference<DbRoutingCluster> cluster
            = FindOrCreateBorderCluster(point.m_edge.m_clusterNumber, point.m_edge.m_exportZone);
        clusters.at(cluster)->SetRoutingEdge(edges, point.m_edge.m_edgeNumber);
        clusters.update();
        edges->m_cluster = cluster;
    } else {
        edges->m_outside = true;
        edges->m_targetId = BorderReference(point.m_edge.m_clusterNumber, point.m_edge.m_edgeNumber);
    }
    edges.update();
}

// Runs one binary search for each x within the tolerance, at each position. Without a match it
// returns false and leaves node and index as they were.
bool BorderConnector::FindBorderNodeInfo(
    const WkArrayExtL<PSTPosition>& positions, uint32_t zone, uint32_t& node, int32_t& index)
{
    bool found = false;
    WkArrayExtL<BorderNodeInfo*>& infos = *m_borderNodes;
    BorderNodeInfo** begin = infos.GetData();
    BorderNodeInfo** end = begin + infos.GetSize();
    for (int32_t p = 0; p < positions.GetSize(); p++) {
        const PSTPosition& position = positions[p];
        for (int32_t x = position.m_x - m_toleranceX; x <= position.m_x + m_toleranceX; x++) {
            BorderNodeInfo** first = std::lower_bound(
                begin, end, x, [](const BorderNodeInfo* info, int32_t value) { return info->m_x < value; });
            for (BorderNodeInfo** it = first; it != end && (*it)->m_x == x; ++it) {
                const BorderNodeInfo& info = **it;
                // Only x and y have a tolerance. Level and zone must be equal, which tells apart
                // the junctions of two zones at the same place.
                if (info.m_y < position.m_y - m_toleranceY || info.m_y > position.m_y + m_toleranceY
                    || info.m_zLevel != position.m_z || info.m_zone != zone)
                    continue;
                if (found) {
                    GetLogger()->Print(kDataErrorCode, "Error: Got duplicate border node info at %d/%d/%d %u!", x,
                        position.m_y, position.m_z, zone);
                    WK_ASSERTION_FAILED();
                }
                found = true;
                node = info.m_node;
                index = static_cast<int32_t>(it - begin);
            }
        }
    }
    return found;
}
