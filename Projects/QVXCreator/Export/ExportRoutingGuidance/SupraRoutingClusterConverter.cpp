/*
 * Lays out a routing block image in a fixed order: counts and tables, far node ids, edge records,
 * then node records packed behind the last edge. Convert drives it: BuildMaps first numbers the
 * nodes and edges of the cluster, then WriteEdge and WriteNode fill the records, and the two
 * summaries come last. The slot maps in the members are shared state that holds for one cluster at
 * a time, so WriteNode gives right near and far edges only after BuildMaps ran for the node's own
 * cluster. References that leave the cluster are written as target ids from m_ids, while those
 * inside it are written as slot numbers.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/SupraRoutingClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/EdgeSummary.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraExtConnectionMatrix.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <map>
#include <utility>

namespace {

// Limits the near edges and the far edges of a node separately, so a node with an extended matrix
// may have up to 62 edges. A node with a simple matrix must keep both kinds together within 31.
const uint32_t kSupraRoutingClusterConverterMostEdgesPerKind = 31;
// Bit 27 is free for a flag because a routing id uses bits 0 to 7 for the index, bits 8 to 26 for
// the cluster number and the top three bits for the layer.
const uint32_t kDirectionBit = 1u << 27;

} // namespace

// m_formatConfig starts as null and is dereferenced here without a test, so SetFormatConfig must
// come before Convert, WriteNode or Verify. WriteEdge by itself does not need it.
const OnBFormatConfigRouting& SupraRoutingClusterConverter::Routing() const
{
    return *m_formatConfig->GetRoutingConfig();
}

// Slot numbers are the positions in the cluster's own arrays, so null entries leave gaps in the
// numbering instead of moving later slots down. If a record is listed twice, emplace keeps its
// first slot.
void SupraRoutingClusterConverter::BuildMaps(
    const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self)
{
    // The maps outlive a conversion, so entries of the previous cluster must go before new ones
    // are added.
    m_nodes.clear();
    m_edges.clear();
    m_farNodes.clear();
    for (size_t i = 0; i < cluster.m_supraNodes.size(); i++) {
        if (!cluster.m_supraNodes[i].isNull())
            m_nodes.emplace(cluster.m_supraNodes[i].getOid(), static_cast<uint32_t>(i));
    }
    for (size_t i = 0; i < cluster.m_supraEdges.size(); i++) {
        if (!cluster.m_supraEdges[i].isNull())
            m_edges.emplace(cluster.m_supraEdges[i].getOid(), static_cast<uint32_t>(i));
    }
    dbCursor<DbSupraRoutingEdge> edges;
    dbCursor<DbSupraRoutingNode> nodes;
    for (const dbReference<DbSupraRoutingEdge>& reference : cluster.m_supraEdges) {
        if (reference.isNull())
            continue;
        const DbSupraRoutingEdge& edge = *edges.at(reference);
        for (const dbReference<DbSupraRoutingNode>& node : { edge.m_supraRoutingNodeA, edge.m_supraRoutingNodeB }) {
            if (node.isNull() || m_farNodes.count(node.getOid()) != 0)
                continue;
            // A node is far when its own record names another cluster. The map's size before the
            // insertion is the next free number, so far nodes get 0, 1, 2 and so on without gaps,
            // and the count test above keeps a node met again at its first number.
            if (nodes.at(node)->m_cluster != self)
                m_farNodes.emplace(node.getOid(), static_cast<uint32_t>(m_farNodes.size()));
        }
    }
}

// Worked out from the database record alone, before anything is written. A node with 3 edges and a
// simple matrix gives 2 + 24 + 12 = 38. With an extended matrix of two paths of 4 edges each it
// gives 26 + (2 + 9 + 4) + 2 * (4 + 20) = 89. Path edges are counted for each path, although
// WriteNode stores a routing edge shared by several paths as one reference.
uint64_t SupraRoutingClusterConverter::LargestNodeSize(const DbSupraRoutingNode& node)
{
    const uint64_t edges = node.m_meetingSupraEdges.size();
    uint64_t size = 2 + 8 * edges;
    if (node.m_internalRoutingEdges.empty())
        return size + 4 * edges;
    size += 2 + edges * edges + 2 * node.m_extendedConnectionMatrix.size();
    for (const DbExtendedConnection& entry : node.m_extendedConnectionMatrix)
        size += 4 + 5 * entry.m_path.size(); // the path's references, clusters and edge bytes
    return size;
}

// The buffer must be zeroed because null slots and fields that are skipped are left untouched, and
// Verify reads an offset of 0 as an absent record. When 0 is returned the buffer may already hold
// part of an image and must not be used.
uint32_t SupraRoutingClusterConverter::Convert(
    const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self, uint8_t* buffer, uint32_t capacity)
{
    const OnBFormatConfigRouting& routing = Routing();
    BuildMaps(cluster, self);

    // Header and tables.
    OnBSupraRoutingClusterWriter::SetEdgeSlotCount(buffer, routing, cluster.m_supraEdges.size());
    OnBSupraRoutingClusterWriter::SetNodeSlotCount(buffer, routing, cluster.m_supraNodes.size());
    OnBSupraRoutingClusterWriter::SetFarNodeCount(buffer, m_farNodes.size());
    // GetFirstRecordOffset reads the counts back from the buffer, so all three must be stored
    // before this call. The product is taken in 64 bits so that it cannot wrap before the
    // comparison with capacity.
    const uint64_t tables = OnBSupraRoutingCluster::GetFirstRecordOffset(buffer, routing)
        + static_cast<uint64_t>(routing.m_supraEdgeSize) * cluster.m_supraEdges.size();
    if (tables > capacity) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // The map is walked in no particular order; each id still lands in its place because it is
    // written at the number stored with it.
    for (const auto& far : m_farNodes)
        OnBSupraRoutingClusterWriter::SetFarNodeId(
            buffer, routing, far.second, m_ids->OfSupraNode(dbReference<DbSupraRoutingNode>(far.first)));

    // Edges.
    EdgeSummary summary;
    // If the cluster has no present edge, the nodes start right here.
    uint32_t end = OnBSupraRoutingCluster::GetFirstRecordOffset(buffer, routing);
    dbCursor<DbSupraRoutingEdge> edges;
    for (size_t i = 0; i < cluster.m_supraEdges.size() && i < 256; i++) {
        if (cluster.m_supraEdges[i].isNull())
            continue;
        const DbSupraRoutingEdge edge = *edges.at(cluster.m_supraEdges[i]);
        summary.Add(edge);
        uint8_t* record = OnBSupraRoutingClusterWriter::GetEdgeRecord(buffer, routing, i);
        WriteEdge(edge, record);
        const struct {
            dbReference<DbSupraRoutingNode> node;
            void (*set)(uint8_t*, bool, uint32_t);
        } ends[] = { { edge.m_supraRoutingNodeA, &OnBSupraRoutingEdgeWriter::SetNodeA },
            { edge.m_supraRoutingNodeB, &OnBSupraRoutingEdgeWriter::SetNodeB } };
        // A node of this cluster is stored by its slot, another by its number in the far node
        // table, and the boolean tells the two apart. A null end, or a node that names this
        // cluster but is missing from its node array, is in neither map and is reported.
        for (const auto& e : ends) {
            const auto near = m_nodes.find(e.node.getOid());
            const auto far = m_farNodes.find(e.node.getOid());
            if (near != m_nodes.end())
                e.set(record, false, near->second);
            else if (far != m_farNodes.end())
                e.set(record, true, far->second);
            else
                WK_ASSERTION_FAILED();
        }
        // Taken from the record's own position, so after the loop it points just behind the last
        // edge written.
        end = static_cast<uint32_t>(record - buffer) + routing.m_supraEdgeSize;
    }

    // Nodes, one after the other behind the last edge record.
    dbCursor<DbSupraRoutingNode> nodes;
    for (size_t i = 0; i < cluster.m_supraNodes.size() && i < 256; i++) {
        if (cluster.m_supraNodes[i].isNull())
            continue;
        const DbSupraRoutingNode node = *nodes.at(cluster.m_supraNodes[i]);
        // WriteNode is not told the capacity, so the room has to be checked before the call.
        // LargestNodeSize returns 64 bits, which keeps the sum from wrapping.
        if (end + LargestNodeSize(node) > capacity) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        OnBSupraRoutingClusterWriter::SetNodeOffset(buffer, routing, i, buffer + end);
        end += WriteNode(node, cluster.m_supraNodes[i], buffer + end);
    }
    // The summaries gather bits from the edges in the loop above, so they can be stored only after
    // it.
    OnBSupraRoutingClusterWriter::SetEdgeSummary(buffer, summary.m_edgeBits);
    OnBSupraRoutingClusterWriter::SetRestrictionSummary(buffer, summary.m_restrictionBits);
    return end;
}

// Expects a zeroed record. The end nodes are not set here, since that needs the slot maps; Convert
// adds them afterwards.
void SupraRoutingClusterConverter::WriteEdge(const DbSupraRoutingEdge& edge, uint8_t* record)
{
    uint32_t length = edge.m_length;
    if (length > kLongestEdge) {
        GetLogger()->Print(0x10000080, "ERROR: Routing edge too long (%d meter). Was truncated to %d meter!",
            static_cast<int32_t>(edge.m_length), static_cast<int32_t>(kLongestEdge));
        WK_ASSERTION_FAILED();
        length = kLongestEdge;
    }
    OnBSupraRoutingEdgeWriter::SetLength(record, length);
    // Two flags are stored as the opposite of the database field: a paved edge has NotPaved clear,
    // and a fully digitized one has NotFullyDigitized clear. Verify has a matching table, so a
    // flag added here belongs there too.
    const struct {
        OnBSupraRoutingEdge::Flag flag;
        bool value;
    } flags[] = {
        { OnBSupraRoutingEdge::Train, edge.m_train },
        { OnBSupraRoutingEdge::Ferry, edge.m_ferry },
        { OnBSupraRoutingEdge::TollRoad, edge.m_tollRoad },
        { OnBSupraRoutingEdge::Tunnel, edge.m_tunnel },
        { OnBSupraRoutingEdge::Motorway, edge.m_motorway },
        { OnBSupraRoutingEdge::NotPaved, !edge.m_paved },
        { OnBSupraRoutingEdge::SpecialCharge, edge.m_specialCharge },
        { OnBSupraRoutingEdge::NotFullyDigitized, !edge.m_fullyDigitized },
        { OnBSupraRoutingEdge::ThroughTraffic, edge.m_throughTraffic },
        { OnBSupraRoutingEdge::Pedestrians, edge.m_pedestrians },
        { OnBSupraRoutingEdge::TimeRestricted, edge.m_timeRestricted },
        { OnBSupraRoutingEdge::SeasonRestricted, edge.m_seasonRestricted },
    };
    for (const auto& f : flags)
        OnBSupraRoutingEdgeWriter::SetFlag(record, f.flag, f.value);
    OnBSupraRoutingEdgeWriter::SetSpeedAtoB(record, RoutingClusterConverter::StoredSpeed(edge.m_avgSpeedAtoB));
    OnBSupraRoutingEdgeWriter::SetSpeedBtoA(record, RoutingClusterConverter::StoredSpeed(edge.m_avgSpeedBtoA));
    // Without routing edges there is no first or last element to read, and size() - 1 would wrap.
    // Length, flags and speeds are already stored; the octants and routing edge ids stay zero, and
    // Verify expects zero octants in this case.
    if (edge.m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBSupraRoutingEdgeWriter::SetOctantA(record, edge.GetOctantA());
    OnBSupraRoutingEdgeWriter::SetOctantB(record, edge.GetOctantB());
    const DirectedRoutingEdge& first = edge.m_routingEdges[0];
    const DirectedRoutingEdge& last = edge.m_routingEdges[edge.m_routingEdges.size() - 1];
    // Both directions are stored as the chain has them, running from node A to node B.
    // RoutingEdgeId differs: it turns the last one round.
    OnBSupraRoutingEdgeWriter::SetFirstRoutingEdge(record, m_ids->OfEdge(first.m_edge), first.m_directionAB);
    OnBSupraRoutingEdgeWriter::SetLastRoutingEdge(record, m_ids->OfEdge(last.m_edge), last.m_directionAB);
}

// The flag tells the direction in which the routing edge is left from the given node. At node A
// that is the chain's own direction. At node B the chain arrives, so a last edge with
// m_directionAB true gives a clear bit 27, and false gives a set one. If both ends are the same
// node, the test for A comes first and the first routing edge is used.
uint32_t SupraRoutingClusterConverter::RoutingEdgeId(
    const DbSupraRoutingEdge& edge, dbReference<DbSupraRoutingNode> node)
{
    if (edge.m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    if (edge.m_supraRoutingNodeA == node) {
        const DirectedRoutingEdge& first = edge.m_routingEdges[0];
        return (m_ids->OfEdge(first.m_edge) & ~kDirectionBit) | (first.m_directionAB ? kDirectionBit : 0);
    }
    WK_ASSERT(edge.m_supraRoutingNodeB == node);
    const DirectedRoutingEdge& last = edge.m_routingEdges[edge.m_routingEdges.size() - 1];
    return (m_ids->OfEdge(last.m_edge) & ~kDirectionBit) | (last.m_directionAB ? 0 : kDirectionBit);
}

// The caller must have made sure of enough room, as Convert does with LargestNodeSize.
uint32_t SupraRoutingClusterConverter::WriteNode(
    const DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> self, uint8_t* record)
{
    const OnBFormatConfigRouting& routing = Routing();
    uint32_t nearCount = 0, farCount = 0;
    for (const dbReference<DbSupraRoutingEdge>& meeting : node.m_meetingSupraEdges)
        (m_edges.count(meeting.getOid()) != 0 ? nearCount : farCount)++;
    WK_ASSERT(nearCount <= kSupraRoutingClusterConverterMostEdgesPerKind
        && farCount <= kSupraRoutingClusterConverterMostEdgesPerKind);
    OnBSupraRoutingNodeWriter::SetCounts(record, nearCount, farCount);
    // The counts are read back so that the loop below is bound by what the record really holds,
    // not by what the database asked for. They must be stored before the other fields, since calls
    // such as GetMatrixOffset get only the record to find their position.
    const uint32_t edgeCount = OnBSupraRoutingNode::GetNearCount(record) + OnBSupraRoutingNode::GetFarCount(record);

    uint32_t nearIndex = 0, farIndex = 0;
    dbCursor<DbSupraRoutingEdge> edges;
    // Near and far edges each have their own running index, while the routing edge ids follow the
    // order of m_meetingSupraEdges. With edges near, near, far the indexes are near 0, near 1 and
    // far 0, but the routing edge ids go to 0, 1 and 2.
    for (size_t i = 0; i < node.m_meetingSupraEdges.size() && i < edgeCount; i++) {
        const dbReference<DbSupraRoutingEdge> meeting = node.m_meetingSupraEdges[i];
        const auto near = m_edges.find(meeting.getOid());
        if (near != m_edges.end())
            OnBSupraRoutingNodeWriter::SetNearEdge(record, routing, nearIndex++, near->second);
        else
            OnBSupraRoutingNodeWriter::SetFarEdgeId(record, routing, farIndex++, m_ids->OfSupraEdge(meeting));
        OnBSupraRoutingNodeWriter::SetRoutingEdgeId(record, routing, i, RoutingEdgeId(*edges.at(meeting), self));
    }

    // Internal routing edges decide the kind of matrix, and LargestNodeSize and VerifyNode make
    // the same choice.
    if (node.m_internalRoutingEdges.empty()) {
        OnBSupraRoutingNodeWriter::SetExtended(record, false);
        WK_ASSERT(node.m_meetingSupraEdges.size() <= kSupraRoutingClusterConverterMostEdgesPerKind);
        for (size_t r = 0; r < node.m_simpleConnectionMatrix.size(); r++)
            OnBSupraRoutingNodeWriter::SetSimpleRow(record, routing, r, node.m_simpleConnectionMatrix[r]);
        return OnBSupraRoutingNode::GetSize(record, routing);
    }

    // The extended matrix: the routing clusters and directed routing edges of all paths, numbered
    // as first met, then the path matrix and the paths.
    OnBSupraRoutingNodeWriter::SetExtended(record, true);
    uint8_t* matrix = record + OnBSupraRoutingNode::GetMatrixOffset(record, routing);
    // The direction is part of the key, so a routing edge used both ways gets two references. If
    // one path uses edges 7 and 8 forwards and the next uses 7 forwards and 7 backwards, the paths
    // are stored as 0, 1 and 0, 2.
    std::map<std::pair<oid_t, bool>, uint32_t> referenceIndex;
    std::vector<DirectedRoutingEdge> references;
    std::unordered_map<oid_t, uint32_t> clusterIndex;
    std::vector<dbReference<DbRoutingCluster>> clusters;
    dbCursor<DbRoutingEdge> routingEdges;
    for (const DbExtendedConnection& entry : node.m_extendedConnectionMatrix) {
        for (const DirectedRoutingEdge& pathEdge : entry.m_path) {
            // The vector's size is read before push_back, so the number in the map equals the
            // position in the vector. An edge already known keeps its number.
            if (referenceIndex
                    .emplace(std::make_pair(pathEdge.m_edge.getOid(), pathEdge.m_directionAB), references.size())
                    .second)
                references.push_back(pathEdge);
            const dbReference<DbRoutingCluster> cluster = routingEdges.at(pathEdge.m_edge)->m_cluster;
            WK_ASSERT(!cluster.isNull());
            if (clusterIndex.emplace(cluster.getOid(), clusters.size()).second)
                clusters.push_back(cluster);
        }
    }
    OnBSupraExtConnectionMatrixWriter::SetClusterCount(matrix, clusters.size());
    OnBSupraExtConnectionMatrixWriter::SetReferenceCount(matrix, references.size());
    for (size_t i = 0; i < clusters.size() && i < 256; i++)
        OnBSupraExtConnectionMatrixWriter::SetClusterId(matrix, routing, i, m_ids->ClusterId(clusters[i]));
    for (size_t t = 0; t < references.size() && t < 256; t++) {
        const dbReference<DbRoutingCluster> cluster = routingEdges.at(references[t].m_edge)->m_cluster;
        // The target is split: the cluster id stands once in the cluster table, and the reference
        // keeps its index there plus the low 8 bits of the edge id. An edge id ending in 0x2A
        // gives 42. The lookup always finds an entry, since the loop above numbered the cluster of
        // each reference.
        OnBSupraExtConnectionMatrixWriter::SetReference(matrix, routing, t, clusterIndex[cluster.getOid()],
            references[t].m_directionAB, m_ids->OfEdge(references[t].m_edge) & 0xFF);
    }
    const uint32_t paths = static_cast<uint32_t>(node.m_extendedConnectionMatrix.size());
    // The cells must be cleared before the paths are entered, so that a pair of edges without an
    // entry names no path; VerifyNode checks this.
    OnBSupraExtConnectionMatrixWriter::ClearCells(matrix, routing, edgeCount);
    for (uint32_t j = 0; j < paths && j < 255; j++) {
        const DbExtendedConnection& entry = node.m_extendedConnectionMatrix[j];
        uint8_t* path = OnBSupraExtConnectionMatrixWriter::GetPathPosition(
            matrix, routing, edgeCount, paths, j, entry.m_fromEdgeIndex, entry.m_toEdgeIndex);
        // An entry for which no position is given is left out, and the others keep their index j.
        if (path == nullptr)
            continue;
        OnBSupraExtConnectionMatrixWriter::SetPath(
            path, entry.m_length, RoutingClusterConverter::StoredSpeed(entry.m_avgSpeed), entry.m_path.size());
        for (size_t k = 0; k < entry.m_path.size() && k < 256; k++) {
            const DirectedRoutingEdge& pathEdge = entry.m_path[k];
            OnBSupraExtConnectionMatrixWriter::SetPathEdge(
                path, routing, k, referenceIndex[std::make_pair(pathEdge.m_edge.getOid(), pathEdge.m_directionAB)]);
        }
    }
    // The size is read from the finished record, so this has to stay behind the last write.
    return OnBSupraRoutingNode::GetSize(record, routing);
}
