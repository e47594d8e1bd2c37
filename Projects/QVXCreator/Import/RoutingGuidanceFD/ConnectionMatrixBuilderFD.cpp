/*
 * Turns prohibited manoeuvres into turn restrictions in the connection matrices of the routing
 * nodes, in two passes over shared members. CreateComplexManoeuvres comes first: it collects the
 * relationships of more than three parts, merges those with the same start edge and junction, and
 * creates their clone edges. BuildNodeMatrices then sets the plain restrictions node by node,
 * writes those of the clone chains on top, and deletes the collected manoeuvres. Edge data is
 * taken from the graph facts where they know the edge, and from the database record otherwise.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ConnectionMatrixBuilderFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/NodeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cinttypes>
#include <memory>
#include <vector>

namespace {

const uint32_t kStepCode = 0x10000002;

// What the matrix rules of a junction (of every family) read of its node, and what they change.
const char* const kMatrixWalkFields = "m_meetingEdges, m_connectionMatrixType, m_simpleConnectionMatrix, m_cluster, "
                                      "m_sourceId, m_sourceType, m_outside";
// The walk in BuildNodeMatrices compares these same fields to decide whether to write. A rule that
// changes another field needs it added here and in that comparison, or the change is not stored.
const char* const kMatrixChangedFields = "m_meetingEdges, m_connectionMatrixType, m_simpleConnectionMatrix";

using StartEdgeMap = WkMapExtL<uint32_t, uint32_t, ComplexProhibitedManoeuvre*, ComplexProhibitedManoeuvre*>;

// Only a part of category 2 is looked up by its line. On false, edge keeps the value the caller
// gave it.
bool LookupEdge(const DbFeaturePart& part, uint32_t& edge)
{
    dbReference<DbRoutingEdge> found;
    if (part.m_featureCategory != 2 || !DbRoutingEdgeMap::Lookup(static_cast<int32_t>(part.m_line.getOid()), found)
        || found.isNull())
        return false;
    edge = found.getOid();
    return true;
}

// Whether the node lies in a border cluster (layer 7) or outside; a node that no cluster holds is
// neither (an edge on a layer beyond the clustered ones leaves its nodes without a cluster).
bool IsOutsideOrOnBorderLayer(const DbRoutingNode& node)
{
    if (node.m_outside)
        return true;
    // Answered here, before the layer is asked for, so a node without a cluster gets the ordinary
    // junction rules.
    if (node.m_cluster.isNull())
        return false;
    return node.IsOutsideOrOnTopLayer();
}

// DbRoutingNode::SortMeetingEdges, the clusters of the meeting edges from the facts where they hold
// them, else those kept for the geocoding walk to write, else the stored ones.
void SortMeetingEdgesByFacts(
    DbRoutingNode& node, const RoutingGraphFacts* facts, std::vector<dbReference<DbRoutingCluster>>& clusters)
{
    // A buffer of the caller, emptied and filled again for each node. Entry i must belong to
    // meeting edge i as the edges stand before the sort, since SortMeetingEdges receives a bare
    // pointer without a length.
    clusters.clear();
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& edge : node.m_meetingEdges) {
        const RoutingGraphFacts::Edge* known = facts != nullptr ? facts->FindEdge(edge.getOid()) : nullptr;
        clusters.push_back(known != nullptr ? dbReference<DbRoutingCluster>(known->cluster)
                                            : EdgeMemberships::ClusterOf(edge.getOid(), edges.at(edge)->m_cluster));
    }
    node.SortMeetingEdges(clusters.data());
}

// DbRoutingEdge::IsRamp of the edge, from the facts where they tell.
bool IsRampByFacts(dbReference<DbRoutingEdge> edge, const RoutingGraphFacts* facts)
{
    const RoutingGraphFacts::Edge* known = facts != nullptr ? facts->FindEdge(edge.getOid()) : nullptr;
    bool ramp = false;
    // The facts can know the edge and still be unable to tell whether it is a ramp; the record
    // then decides.
    if (known != nullptr && facts->IsRamp(*known, ramp))
        return ramp;
    dbCursor<DbRoutingEdge> edges;
    return edges.at(edge)->IsRamp();
}

// The meeting edges of a node are searched by this id and not by the line's object id.
uint64_t CombinedIdOf(dbReference<DbLineFeature> line)
{
    dbCursor<DbLineFeature> lines;
    return lines.at(line)->m_combinedLineFeatureId;
}

} // namespace

ConnectionMatrixBuilderFD::ConnectionMatrixBuilderFD() = default;

ConnectionMatrixBuilderFD::~ConnectionMatrixBuilderFD()
{
    // Frees what is left when BuildNodeMatrices was not run or returned early for want of a proxy
    // factory.
    DeleteComplexManoeuvres();
}

// The array owns the manoeuvres. m_next points to another entry of the same array, so following it
// here would delete that entry twice.
void ConnectionMatrixBuilderFD::DeleteComplexManoeuvres()
{
    for (int32_t i = 0; i < m_complexManoeuvres.GetSize(); i++)
        delete m_complexManoeuvres[i];
    m_complexManoeuvres.RemoveAll();
}

// Adds no rules in this class. CreateJunctionMatrix calls it last, after the relationships, and
// passes a point feature that carries only the id when the feature itself was not read.
void ConnectionMatrixBuilderFD::ApplySupplierRules(DbRoutingNode&, dbReference<DbRoutingNode>, const DbPointFeature&)
{
}

// Whether the edge can be driven away from the node (leaving) or towards it; an average speed of 0
// closes a direction. Example: with 50 from A to B and 0 from B to A, the edge can be left through
// from node A but not arrived on there, and at node B it is the reverse. An edge that does not
// touch the node is not passable.
bool ConnectionMatrixBuilderFD::IsPassable(
    dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node, bool leaving)
{
    if (const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase()) {
        if (const RoutingGraphFacts::Edge* known = facts->FindEdge(edge.getOid())) {
            if (known->nodeA == node.getOid())
                return (leaving ? known->speedAtoB : known->speedBtoA) != 0;
            if (known->nodeB == node.getOid())
                return (leaving ? known->speedBtoA : known->speedAtoB) != 0;
            // The facts know the edge and neither end is this node, so the record is not asked
            // again.
            return false;
        }
    }
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge);
    if (record->m_nodeA == node)
        return (leaving ? record->m_avgSpeedAtoB : record->m_avgSpeedBtoA) != 0;
    if (record->m_nodeB == node)
        return (leaving ? record->m_avgSpeedBtoA : record->m_avgSpeedAtoB) != 0;
    return false;
}

bool ConnectionMatrixBuilderFD::StartRelationshipProxy()
{
    WK_ASSERT(m_proxyFactory != nullptr);
    if (m_proxyFactory == nullptr)
        return false;
    // m_relationships is a typed view of the object that m_relationshipProxy owns, so both are
    // cleared together at the end of a pass. It can be null although true is returned, which is
    // why the callers test it.
    m_relationshipProxy.reset(m_proxyFactory->CreateRelationshipProxy());
    m_relationships = AsFeatureProxy<DbRelationship>(m_relationshipProxy.get());
    return true;
}

const DbRelationship* ConnectionMatrixBuilderFD::LoadRelationship(dbReference<DbRelationship> relationship)
{
    return m_relationships->MoveTo(relationship);
}

void ConnectionMatrixBuilderFD::CreateComplexManoeuvres()
{
    if (!StartRelationshipProxy())
        return;
    if (m_relationships != nullptr) {
        // Lives for this pass only: it leads from a start edge to the first manoeuvre collected
        // for it, and a second junction hangs on that one's m_next.
        StartEdgeMap startEdges(nullptr, 10, 100001);
        dbCursor<DbRelationship>& cursor = m_relationships->m_cursor;
        for (const oid_t oid : RelationshipsByCode::Of(m_relationshipsByCode, { 2101, 2103 })) {
            // The cursor is moved directly and not through the proxy's MoveTo, hence the reset
            // before each record.
            m_relationships->Reset();
            const DbRelationship* relationship = cursor.at(dbReference<DbRelationship>(oid));
            // Three parts are a plain turn over one junction, which CreateJunctionMatrix handles.
            // A fourth part means at least one road in between, and only then are clones
            // considered.
            if (relationship->m_partList.size() <= 3)
                continue;
            if (!m_relationshipProxy->IsVehicleTypeAccepted()) {
                m_unusedForVehicle++;
                continue;
            }
            // A copy, so that collecting does not depend on the cursor staying on this record.
            const DbRelationship record = *relationship;
            if (AcceptRelationship(record.m_relationshipCode, cursor.currentId()))
                CollectComplexManoeuvre(record, &startEdges);
        }
    }
    // A merged manoeuvre lives on in another one's tree and is not in the array, so the total is
    // the sum of both.
    GetLogger()->Print(kStepCode, "%d Complex prohibited manoeuvres (%d merged) created %d clone edges, %d unused",
        static_cast<int>(m_complexManoeuvres.GetSize() + m_mergeCount), static_cast<int>(m_mergeCount),
        static_cast<int>(m_cloneCount), static_cast<int>(m_unusedForVehicle));
    m_relationships = nullptr;
    m_relationshipProxy.reset();
}

// map must point to a StartEdgeMap; it comes as a void pointer because that type is local to this
// source file. A manoeuvre that cannot be used is dropped by returning, and the unique_ptr then
// frees it.
void ConnectionMatrixBuilderFD::CollectComplexManoeuvre(const DbRelationship& relationship, void* map)
{
    StartEdgeMap& startEdges = *static_cast<StartEdgeMap*>(map);
    const dbArray<DbFeaturePart>& parts = relationship.m_partList;
    const size_t n = parts.size();
    std::unique_ptr<ComplexProhibitedManoeuvre> manoeuvre(new ComplexProhibitedManoeuvre());
    uint32_t endEdge = 0;
    dbReference<DbRoutingNode> via;
    // Part 0 is the start edge, part 1 the junction, the last part the end edge, and everything
    // between is the way through. Without a routing edge or node for one of the three there is
    // nothing to attach the restriction to.
    if (!LookupEdge(parts[0], manoeuvre->m_startEdge) || parts[1].m_featureCategory != 1
        || !DbRoutingNodeMap::Lookup(static_cast<int32_t>(parts[1].m_point.getOid()), via) || via.isNull()
        || !LookupEdge(parts[n - 1], endEdge))
        return;
    manoeuvre->m_viaNode = via.getOid();
    manoeuvre->m_rootPath.m_endEdges.Add(endEdge);
    if (manoeuvre->m_startEdge == endEdge) {
        GetLogger()->Print(kStepCode,
            "Warning: Complex manoeuvre using rel id=%" PRIu64 " has same start and end routing edge, skipping!",
            relationship.m_combinedRelationshipId);
        return;
    }
    WkArrayExtL<uint32_t>& edges = manoeuvre->m_rootPath.m_cloneEdges;
    // With 5 parts, parts 2 and 3 are taken. One part without a routing edge drops the whole
    // manoeuvre, since the chain of clones would have a gap.
    for (size_t i = 2; i + 1 < n; i++) {
        uint32_t edge = 0;
        if (!LookupEdge(parts[i], edge))
            return;
        // Neighbouring parts can lead to the same routing edge, which must be cloned once only.
        // Example: parts that lead to 7, 7, 9 give the chain 7, 9.
        if (edge == manoeuvre->m_startEdge || edge == endEdge || edges.Find(edge) >= 0)
            continue;
        edges.Add(edge);
    }
    // Tested while the path still holds original edges, so a refused manoeuvre leaves no clones in
    // the database.
    if (!manoeuvre->IsImplementable()) {
        GetLogger()->Print(kStepCode,
            "Warning: Unable to implement complex manoeuvre using rel id=%" PRIu64 ". Too many edges at node!",
            relationship.m_combinedRelationshipId);
        return;
    }

    ComplexProhibitedManoeuvre* first = nullptr;
    startEdges.Lookup(manoeuvre->m_startEdge, first);
    ComplexProhibitedManoeuvre* sameVia = nullptr;
    // A start edge has at most two entries, the one in the map and its m_next, so these two
    // comparisons cover every junction stored for it.
    if (first != nullptr && first->m_viaNode == manoeuvre->m_viaNode)
        sameVia = first;
    else if (first != nullptr && first->m_next != nullptr && first->m_next->m_viaNode == manoeuvre->m_viaNode)
        sameVia = first->m_next;
    if (sameVia != nullptr) {
        // The path is handed over uncloned, as InsertAnClone compares its edges with the originals
        // of the stored clones. Only the clones it adds are counted.
        m_cloneCount += static_cast<uint32_t>(sameVia->m_rootPath.InsertAnClone(manoeuvre->m_rootPath));
        m_mergeCount++;
        return;
    }
    if (first == nullptr) {
        // The map and m_next take a plain pointer; the array takes ownership at the end, and no
        // return lies between.
        startEdges[manoeuvre->m_startEdge] = manoeuvre.get();
    } else if (first->m_next == nullptr) {
        first->m_next = manoeuvre.get();
    } else {
        // A start edge has two ends, so at most two junctions.
        WK_ASSERTION_FAILED();
        return;
    }
    // Cloned only now that the manoeuvre has its place, because a merged one shares clones and a
    // rejected one needs none.
    m_cloneCount += static_cast<uint32_t>(manoeuvre->m_rootPath.CloneEdges());
    m_complexManoeuvres.Add(manoeuvre.release());
}

// Sets the restrictions of every node that is not outside, then those of the clone chains.
// memberships may be null; otherwise it supplies the cluster that the rules see for a node, in
// place of the stored one.
void ConnectionMatrixBuilderFD::BuildNodeMatrices(const NodeMemberships* memberships)
{
    if (!StartRelationshipProxy())
        return;
    // CreateComplexManoeuvres uses the same counter, so it starts again for the closing message of
    // this pass.
    m_unusedForVehicle = 0;
    if (m_relationships != nullptr) {
        const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
        std::vector<dbReference<DbRoutingCluster>> clusters;
        dbCursor<DbRoutingNode> nodes;
        // The first node written ends the walk's stream, and the nodes after it are read by id: the
        // fields that the matrix rules read alone. Rows read for some fields are not known whole to
        // the table, which would write every node back: a node is written only when the rules
        // changed it, and only the fields they change (not the indexed source id). At 10^5 road
        // elements under callgrind 227 -> 201 M instructions against the whole node read and written
        // back; 243 M with the fields read alone but all of them written back.
        nodes.setFields(kMatrixWalkFields);
        dbTable& nodeTable = tableOf<DbRoutingNode>();
        const dbProjection& changedFields = nodeTable.projection(kMatrixChangedFields);
        dbArray<dbReference<DbRoutingEdge>> meetingEdges;
        dbArray<uint32_t> matrix;
        for (DbRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
            if (node->m_outside)
                continue;
            // Not among the fields written back.
            if (memberships != nullptr)
                node->m_cluster = memberships->ClusterOf(nodes.currentOid(), node->m_cluster);
            WK_ASSERT(!node->m_meetingEdges.empty());
            // Taken before the sort, because a new order of the edges alone is already a change to
            // write.
            meetingEdges = node->m_meetingEdges;
            const uint8_t matrixType = node->m_connectionMatrixType;
            matrix = node->m_simpleConnectionMatrix;
            // Must come before the rules: they address turns by the position of an edge in
            // m_meetingEdges, and a later sort would change what those positions mean.
            SortMeetingEdgesByFacts(*node, facts, clusters);
            // Only nodes of source type 0 get junction rules. Types 2 to 4 are left with the
            // sorted edges, and any other type is reported and treated alike.
            switch (node->m_sourceType) {
            case 0:
                CreateJunctionMatrix(*node, nodes.currentId());
                break;
            case 2:
            case 3:
            case 4:
                break;
            default:
                WK_ASSERTION_FAILED();
                break;
            }
            if (node->m_meetingEdges != meetingEdges || node->m_connectionMatrixType != matrixType
                || node->m_simpleConnectionMatrix != matrix)
                nodeTable.update(nodes.currentOid(), node, changedFields, false);
        }
        // Runs after the walk, because a clone copies the restrictions of its original edge, and
        // these are complete only once every node has had its rules.
        for (int32_t i = 0; i < m_complexManoeuvres.GetSize(); i++) {
            const ComplexProhibitedManoeuvre* manoeuvre = m_complexManoeuvres[i];
            ImplementComplexManoeuvre(manoeuvre->m_startEdge, manoeuvre->m_rootPath);
        }
    }
    DeleteComplexManoeuvres();
    m_relationships = nullptr;
    m_relationshipProxy.reset();
    GetLogger()->Print(kStepCode, "%u prohibited manoeuvres not used (vehicle type).", m_unusedForVehicle);
}

// Works on the node in memory; the caller compares and writes it. nodeReference is the node's own
// reference, needed to tell which end of an edge lies here.
void ConnectionMatrixBuilderFD::CreateJunctionMatrix(DbRoutingNode& node, dbReference<DbRoutingNode> nodeReference)
{
    WK_ASSERT(node.m_sourceType == 0);
    // Most junctions take part in no relationship: of those only the id counts, and the point
    // feature is not read.
    dbCursor<DbPointFeature> points;
    // The cursor may be left without a record although a junction was counted, so the code below
    // asks hasCurrent. A count other than 1 is reported and the work goes on.
    const int junctions = JunctionsByCombinedId::Select(points, node.m_sourceId, true);
    if (junctions != 1)
        WK_ASSERTION_FAILED();
    const int32_t count = static_cast<int32_t>(node.m_meetingEdges.size());
    // Here only the turn from each edge back into itself is prohibited; ramps, relationships and
    // supplier rules are not looked at.
    if (IsOutsideOrOnBorderLayer(node)) {
        for (int32_t i = 0; i < count; i++)
            node.ProhibitTurn(i, i);
        return;
    }
    // Starting from count > 0 keeps a node without edges from passing as a node of ramps only.
    bool allRamps = count > 0;
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    for (int32_t i = 0; i < count && allRamps; i++)
        allRamps = IsRampByFacts(node.m_meetingEdges[static_cast<size_t>(i)], facts);
    if (allRamps) {
        dbCursor<DbRoutingEdge> edges;
        for (int32_t i = 0; i < count; i++) {
            const dbReference<DbRoutingEdge> meeting = node.m_meetingEdges[static_cast<size_t>(i)];
            const RoutingGraphFacts::Edge* known = facts != nullptr ? facts->FindEdge(meeting.getOid()) : nullptr;
            // Turning back needs both directions, so a one-way ramp gets no entry. In the record
            // case the second operand reads the row that the first one moved the cursor to, which
            // relies on the order of &&.
            const bool twoWay = known != nullptr ? known->speedAtoB != 0 && known->speedBtoA != 0
                                                 : edges.at(meeting)->m_avgSpeedAtoB != 0 && edges->m_avgSpeedBtoA != 0;
            if (twoWay)
                node.ProhibitTurn(i, i);
        }
    }
    if (!points.hasCurrent()) {
        // The point feature was counted but not read, so there are no relationships to apply. The
        // supplier rules still run, with a feature that holds nothing but the id.
        if (junctions > 0) {
            DbPointFeature unread;
            unread.m_combinedPointFeatureId = node.m_sourceId;
            ApplySupplierRules(node, nodeReference, unread);
        }
        return;
    }
    // A copy, so the loop over its relationships does not depend on the cursor while other records
    // are read.
    const DbPointFeature junction = *points;
    for (const DbRelationshipUsage& usage : junction.m_usedInRelationship) {
        if (!AcceptRelationship(usage.m_relationshipCode, usage.m_relationship))
            continue;
        const DbRelationship* relationship = LoadRelationship(usage.m_relationship);
        // Longer relationships belong to CreateComplexManoeuvres, and this test keeps them from
        // being applied here as a plain turn.
        if (relationship->m_partList.size() != 3)
            continue;
        // Asks about the relationship that LoadRelationship has just moved the proxy to, so it has
        // to follow that call.
        if (!m_relationshipProxy->IsVehicleTypeAccepted()) {
            m_unusedForVehicle++;
            continue;
        }
        const DbFeaturePart from = relationship->m_partList[0];
        const DbFeaturePart to = relationship->m_partList[2];
        WK_ASSERT(from.m_featureCategory == 2);
        // g and t are positions in the sorted m_meetingEdges. A negative one means that the line
        // has no edge at this node, and the relationship is passed over.
        const int32_t g = node.FindMeetingEdgeWithLineFeature(CombinedIdOf(from.m_line));
        if (g < 0)
            continue;
        WK_ASSERT(to.m_featureCategory == 2);
        const int32_t t = node.FindMeetingEdgeWithLineFeature(CombinedIdOf(to.m_line));
        if (t < 0)
            continue;
        // Only a turn that could be driven is entered: t must be open away from the node and g
        // towards it. Example: if g is one-way leading away, its speed towards the node is 0 and
        // nothing is prohibited.
        if (IsPassable(node.m_meetingEdges[static_cast<size_t>(t)], nodeReference, true)
            && IsPassable(node.m_meetingEdges[static_cast<size_t>(g)], nodeReference, false))
            node.ProhibitTurn(g, t);
    }
    ApplySupplierRules(node, nodeReference, junction);
}

// Writes the restrictions of one stretch and then of its children. startEdge is the real start
// edge at the root and the last clone of the parent further down. For a start edge S, clones c1
// and c2 and end edge X, it handles the node between S and c1, the one between c1 and c2, and the
// far end of c2, where the turn into X is prohibited.
void ConnectionMatrixBuilderFD::ImplementComplexManoeuvre(
    uint32_t startEdge, const ComplexProhibitedManoeuvre::Path& path)
{
    using Edge = dbReference<DbRoutingEdge>;
    const Edge start(startEdge);
    const WkArrayExtL<uint32_t>& clones = path.m_cloneEdges;
    const int32_t k = clones.GetSize();
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    dbCursor<DbRoutingEdge> edges;
    // Counts from 1, so clone(1) is clones[0] and clone(k) the last one; original(i) is the edge
    // that clone(i) was made of.
    auto clone = [&](int32_t i) { return Edge(clones[i - 1]); };
    auto original = [&](int32_t i) {
        const uint32_t base = BaseEdgeOf(clones[i - 1]);
        WK_ASSERT(base != 0);
        return Edge(base);
    };

    // For a stretch without clones, GetFirstEdge falls back to an end edge or to the first child's
    // edge, so the node is found in that case too.
    const dbReference<DbRoutingNode> n0 = DbRoutingEdge::GetCommonNode(start, Edge(path.GetFirstEdge()));
    // Happens when the manoeuvre has no edge in between, or when a split moved all clones of the
    // root into children. The end edges are then forbidden directly from the start edge, and the
    // children continue from that same edge.
    if (k == 0) {
        if (!n0.isNull()) {
            DbRoutingNode* node = nodes.at(n0);
            for (int32_t i = 0; i < path.m_endEdges.GetSize(); i++)
                node->ProhibitTurn(start, Edge(path.m_endEdges[i]));
            nodes.update();
        }
        for (const ComplexProhibitedManoeuvre::Path& child : path.m_paths)
            ImplementComplexManoeuvre(startEdge, child);
        return;
    }

    // When the start is a clone, the parent call has already set this node while handling its
    // children at its far end, so the step is skipped.
    if (!edges.at(start)->IsClone() && !n0.isNull()) {
        DbRoutingNode* node = nodes.at(n0);
        // The clone first takes over the turns of its original, and the bans of the chain are
        // added afterwards, so that the copy cannot replace them.
        node->CopyTurnRestrictions(original(1), clone(1));
        node->ProhibitTurnsInto(start, original(1), clone(1));
        node->ProhibitTurnsInto(clone(1), original(1), clone(1));
        nodes.update();
    }
    // Handles the inner nodes of the chain: with k = 3 those between clones 1 and 2 and between 2
    // and 3, with k = 1 none.
    for (int32_t i = 1; i < k; i++) {
        const dbReference<DbRoutingNode> ni = DbRoutingEdge::GetCommonNode(clone(i), clone(i + 1));
        if (ni.isNull())
            continue;
        DbRoutingNode* node = nodes.at(ni);
        node->CopyTurnRestrictions(original(i), clone(i));
        node->CopyTurnRestrictions(original(i + 1), clone(i + 1));
        // These four calls cover both clones at this node, each against its own original and
        // against that of its neighbour.
        node->ProhibitTurnsInto(clone(i), original(i), clone(i));
        node->ProhibitTurnsInto(clone(i), original(i + 1), clone(i + 1));
        node->ProhibitTurnsInto(clone(i + 1), original(i), clone(i));
        node->ProhibitTurnsInto(clone(i + 1), original(i + 1), clone(i + 1));
        // Written before the cursor moves on to the next node.
        nodes.update();
    }

    // The end of the last clone away from the stretch before it.
    const Edge last = clone(k);
    // A single clone has no clone before it, so the start edge shows which of its ends is the near
    // one.
    const Edge before = k == 1 ? start : clone(k - 1);
    const dbReference<DbRoutingNode> joint = DbRoutingEdge::GetCommonNode(before, last);
    const dbReference<DbRoutingNode> nk = edges.at(last)->GetOtherNode(joint);
    if (!nk.isNull()) {
        DbRoutingNode* node = nodes.at(nk);
        node->CopyTurnRestrictions(original(k), last);
        // The first clones of all children begin at this node. They get their copies before any
        // ban is set, in the same order as at the other nodes.
        for (const ComplexProhibitedManoeuvre::Path& child : path.m_paths) {
            const Edge q(child.GetFirstEdge());
            node->CopyTurnRestrictions(Edge(BaseEdgeOf(q.getOid())), q);
        }
        node->ProhibitTurnsInto(last, original(k), last);
        for (const ComplexProhibitedManoeuvre::Path& child : path.m_paths) {
            const Edge q(child.GetFirstEdge());
            const Edge oq(BaseEdgeOf(q.getOid()));
            // Each child is set against its own original and, in both directions, against the last
            // clone of this stretch.
            node->ProhibitTurnsInto(q, oq, q);
            node->ProhibitTurnsInto(q, original(k), last);
            node->ProhibitTurnsInto(last, oq, q);
        }
        // This is the prohibition itself: the last clone may not go on into an end edge. End edges
        // are not cloned, hence the empty third argument.
        for (int32_t i = 0; i < path.m_endEdges.GetSize(); i++)
            node->ProhibitTurnsInto(last, Edge(path.m_endEdges[i]), Edge());
        nodes.update();
    }
    // Passing the last clone as the start makes the child skip its first node, which was done just
    // above.
    for (const ComplexProhibitedManoeuvre::Path& child : path.m_paths)
        ImplementComplexManoeuvre(last.getOid(), child);
}
