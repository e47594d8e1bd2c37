/*
 * Builds the supra layer over the layer-0 routing edges: a chain of edges becomes one supra edge,
 * and the routing nodes where chains end become supra nodes. The order in Start matters: complex
 * intersections are made into supra nodes first, then each layer-0 edge not yet taken begins a
 * chain walk, then the collected rows are written, and border elements, indexes, clusters and
 * connection matrices follow. Three maps tie the steps together: m_edgeMap holds the routing edges
 * already taken, m_nodeMap the supra node of a routing node, and m_borderNodeMap the supra nodes
 * still waiting for their partner across a border. The supra nodes made by chains stay in memory
 * until WriteChainEdges, so nothing may read them as rows before that.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraConnectionMatrixBuilder.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerClusterer.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraRoutingEdgeProxy.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const uint32_t kSupraLayerHandlerGeneralCode = 0x10000001;
const uint32_t kSupraLayerHandlerStepCode = 0x10000002;
const uint32_t kCycleCode = 0x10000010;
const uint32_t kMaxChainLength = 200000; // metres; ferry chains have no limit
const size_t kSupraLayerHandlerWriteBatch = 256; // the rows of a statement of dbTable's update of many

// Cluster numbers of routing node output ids (bits 8 to 26).
uint32_t ClusterNumberOf(uint32_t targetId)
{
    // Example: 0x08012345 shifts to 0x080123, and the mask then clears bit 19, which leaves
    // cluster 0x123.
    return (targetId >> 8) & 0x7FFFF;
}

// Asks for presence alone and drops the stored value. In m_edgeMap the value 0 is a real entry, so
// comparing a looked-up value with 0 would not tell a taken edge from a free one.
template<class VALUE> bool Has(const WkMapExtL<uint32_t, uint32_t, VALUE, VALUE>& map, uint32_t key)
{
    VALUE value = 0;
    return map.Lookup(key, value);
}

// The number alone is the key. zone goes only into a newly inserted row; an existing cluster is
// returned as it is.
dbReference<DbSupraRoutingCluster> FindOrCreateSupraCluster(uint32_t clusterNumber, uint32_t zone)
{
    dbCursor<DbSupraRoutingCluster> clusters;
    if (clusters.selectByKey("m_clusterNumber", static_cast<int64_t>(clusterNumber)))
        return clusters.currentId();
    return insert(DbSupraRoutingCluster(clusterNumber, zone));
}

// Reads, appends and writes back at once, so the supra node must already be a row. During the
// chain walk AddChainSupraEdge does this job instead, because the nodes are not written yet.
void AppendMeetingSupraEdge(dbReference<DbSupraRoutingNode> supraNode, dbReference<DbSupraRoutingEdge> supraEdge)
{
    dbCursor<DbSupraRoutingNode> supraNodes(dbCursorForUpdate);
    supraNodes.at(supraNode)->m_meetingSupraEdges.append(supraEdge);
    supraNodes.update();
}

// Adds the supra edge to the routing node's meeting supra edges, turning there as edge does.
void AttachToRoutingNode(
    dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> edge, dbReference<DbSupraRoutingEdge> supraEdge)
{
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    DbRoutingNode* record = nodes.at(node);
    // Turn restrictions are copied only when AddMeetingSupraEdge returns true; the record is
    // written back in both cases.
    if (record->AddMeetingSupraEdge(supraEdge))
        record->CopyTurnRestrictionsToSupraEdge(edge, supraEdge);
    nodes.update();
}

// DbRoutingNode::FindMeetingEdgeOnLayer for layer 0, the layers from the facts where they hold the
// edge: a chain step asks it of every node it passes.
dbReference<DbRoutingEdge> FindMeetingEdgeOnLayer0(const DbRoutingNode& node, dbReference<DbRoutingEdge> exceptEdge)
{
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    // The facts are only a faster source. With none at hand the node's own search answers, so both
    // ways have to agree on what the layer-0 edge is.
    if (facts == nullptr)
        return node.FindMeetingEdgeOnLayer(0, exceptEdge);
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
        if (meeting == exceptEdge)
            continue;
        const RoutingGraphFacts::Edge* known = facts->FindEdge(meeting.getOid());
        if ((known != nullptr ? known->layer : edges.at(meeting)->m_layer) == 0)
            return meeting;
    }
    // Null means that no other layer-0 edge meets here. Callers rely on it: MayFollow refuses a
    // null next edge, and the forward walk ends on one.
    return dbReference<DbRoutingEdge>();
}

// DbRoutingEdge::IsTransitionAllowed with the edges' ends and speeds from the facts where they hold
// both: a chain step asks it of each pair of edges it joins, and each edge read whole costs more than
// the rest of the step. The supra layer at 10^5 road elements under callgrind 408.5 -> 362.4 M
// instructions.
bool IsTransitionAllowedByFacts(
    dbReference<DbRoutingEdge> first, dbReference<DbRoutingEdge> second, dbReference<DbRoutingNode> node)
{
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    const RoutingGraphFacts::Edge* one = facts != nullptr ? facts->FindEdge(first.getOid()) : nullptr;
    const RoutingGraphFacts::Edge* two = facts != nullptr ? facts->FindEdge(second.getOid()) : nullptr;
    // Both edges must be known to the facts; if either is missing, the whole check goes to the
    // version that works from the ids.
    if (one == nullptr || two == nullptr)
        return DbRoutingEdge::IsTransitionAllowed(first, second, node);
    return DbRoutingNode::IsTransitionAllowed(node, first,
        DbRoutingNode::TurnEdge { dbReference<DbRoutingNode>(one->nodeA), dbReference<DbRoutingNode>(one->nodeB),
            one->speedAtoB, one->speedBtoA },
        second,
        DbRoutingNode::TurnEdge { dbReference<DbRoutingNode>(two->nodeA), dbReference<DbRoutingNode>(two->nodeB),
            two->speedAtoB, two->speedBtoA });
}

} // namespace

SupraLayerHandler::SupraLayerHandler() = default;

SupraLayerHandler::~SupraLayerHandler() = default;

// Gives a useful answer only once CreateSupraBorderElements has filled m_ownZones from the
// configuration. While the list is empty, a zone counts as foreign.
bool SupraLayerHandler::IsOwnZone(uint32_t zone) const
{
    return m_ownZones.Find(zone) >= 0;
}

// The caller sets the proxy factory and the permanent storage beforehand. Without the factory no
// complex supra nodes are made; without the storage the border elements and the clusters are left
// out, while chains, indexes and matrices are still built.
void SupraLayerHandler::Start()
{
    WK_ASSERT(m_proxyFactory != nullptr);
    WK_ASSERT(m_permanentStorage != nullptr);
    Logger& log = *GetLogger();
    dbCursor<DbRoutingEdge> layer0;
    // The walk asks this selection for the ids alone; the rows left when the first write drains it
    // are kept decoded by one field.
    layer0.setFields("m_layer");
    const int32_t layer0Count = layer0.select("m_layer=0");
    // With nothing on layer 0 the method ends before any write, and the permanent storage is not
    // opened.
    if (layer0Count == 0) {
        log.Print(kSupraLayerHandlerGeneralCode, "... no Layer 0 edges and thus no supra layer!");
        return;
    }
    // A tenth more buckets than edges, by integer division: 1005 edges give 1005 + 100 = 1105
    // buckets.
    const uint32_t buckets = static_cast<uint32_t>(layer0Count + layer0Count / 10);
    // Entries left from an earlier run would make edges look taken and nodes look mapped, so the
    // maps are emptied before they are sized.
    m_nodeMap.RemoveAll();
    m_edgeMap.RemoveAll();
    m_borderNodeMap.RemoveAll();
    m_nodeMap.InitHashTable(buckets);
    m_edgeMap.InitHashTable(buckets);
    // Has to come before the chain walk. It enters the intersections' edges in m_edgeMap and their
    // nodes in m_nodeMap, and ContinuesChain stops at a mapped node, so chains end at an
    // intersection instead of running through it.
    CreateComplexSupraNodes();
    for (const DbRoutingEdge* record = layer0.first(); record != nullptr; record = layer0.next()) {
        const dbReference<DbRoutingEdge> edge = layer0.currentId();
        // One call takes several edges of this selection. If edges 5, 6 and 7 form a chain, row 5
        // builds it and rows 6 and 7 are skipped here.
        if (!Has(m_edgeMap, edge.getOid()))
            BuildSupraEdge(edge);
    }
    // The border step reads chain supra nodes and their meeting supra edges from the database, so
    // they must be written first.
    WriteChainEdges();

    if (m_permanentStorage != nullptr) {
        m_permanentStorage->Open();
        log.Print(kSupraLayerHandlerGeneralCode, "SupraLayerHandler::CreateSupraBorderElements: OPEN MySQL connection");
        CreateSupraBorderElements();
        m_permanentStorage->Close();
        log.Print(
            kSupraLayerHandlerGeneralCode, "SupraLayerHandler::CreateSupraBorderElements: CLOSE MySQL connection");
    }

    dbCursor<DbSupraRoutingEdge> supraEdges;
    const int32_t supraCount = supraEdges.select();
    log.Print(kSupraLayerHandlerGeneralCode, "%u Layer 0 Routing Edges / %u Supra Edges = %.1lf",
        static_cast<unsigned>(layer0Count), static_cast<unsigned>(supraCount),
        static_cast<double>(layer0Count) / supraCount);
    log.Print(kSupraLayerHandlerGeneralCode, "... creating index for DbRoutingSupraEdge ...");
    // Comes after the chain and border supra edges are inserted, so those inserts do not have to
    // keep the indexes up to date.
    DbSupraRoutingEdge::CreateIndexes();

    if (m_permanentStorage != nullptr) {
        m_permanentStorage->Open();
        log.Print(kSupraLayerHandlerGeneralCode, "SupraLayerHandler::Start: OPEN MySQL connection");
        log.Print(kSupraLayerHandlerGeneralCode, "... creating supra clusters ...");
        {
            // The braces end the clusterer's life before Close, since it works through the
            // storage's cluster agent.
            SupraLayerClusterer clusterer(m_permanentStorage->GetClusterAgent());
            clusterer.CreateClusters();
        }
        m_permanentStorage->Close();
        log.Print(kSupraLayerHandlerGeneralCode, "SupraLayerHandler::Start: CLOSE MySQL connection");
    }
    log.Print(kSupraLayerHandlerGeneralCode, "... creating supra connection matrices ...");
    SupraConnectionMatrixBuilder matrices;
    matrices.Build();
}

// Turns a selected complex feature into one supra node if its inner layer-0 edges branch
// somewhere. It gathers the edges lying wholly inside, counts how many of them meet at each end
// node, and looks for reasons to refuse. All these tests come before the first write, so a refused
// feature changes neither rows nor maps, and its edges are chained like any others.
void SupraLayerHandler::CreateComplexSupraNodes()
{
    if (m_proxyFactory == nullptr)
        return;
    Logger& log = *GetLogger();
    std::unique_ptr<ComplexFeatureProxyFI> proxy(m_proxyFactory->CreateAreaNameProxy());
    FeatureProxyFD<DbComplexFeature>* holder = AsFeatureProxy<DbComplexFeature>(proxy.get());
    std::unique_ptr<LineFeatureProxyFI> lineProxy(m_proxyFactory->CreateLineFeatureProxy());
    FeatureProxyFD<DbLineFeature>* lines = AsFeatureProxy<DbLineFeature>(lineProxy.get());
    // If either cast fails no complex node is made, and the intersections' edges go through the
    // ordinary chain walk.
    if (holder == nullptr || lines == nullptr)
        return;
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbGuidanceEdge> guidance;
    int32_t created = 0;
    dbCursor<DbComplexFeature>& features = holder->m_cursor;
    holder->Reset();
    // Reset and next sit in the loop's step, so each continue below still resets the proxy and
    // moves on to the next feature.
    for (const DbComplexFeature* feature = features.select("m_featureClassCode=4145") ? features.get() : nullptr;
         feature != nullptr; holder->Reset(), feature = features.next()) {
        // About 30 percent more buckets than parts, plus one so that an empty list still gives a
        // count above zero: 10 parts give 130 / 10 + 1 = 14.
        const size_t setSize = feature->m_partList.size() * 13 / 10 + 1;
        std::unordered_set<uint32_t> lineSet(setSize);
        for (const DbFeaturePart& part : feature->m_partList) {
            if (part.m_featureCategory == 2 || part.m_featureCategory == 7)
                lineSet.insert(part.m_line.getOid());
        }
        // The layer-0 edges all of whose source lines belong to the intersection, in part order.
        std::vector<dbReference<DbRoutingEdge>> internal;
        // The set answers membership quickly while the vector keeps the order, which later goes
        // into m_internalRoutingEdges. Both must be extended together.
        std::unordered_set<uint32_t> internalSet(setSize);
        for (const DbFeaturePart& part : feature->m_partList) {
            if (part.m_featureCategory != 2 && part.m_featureCategory != 7)
                continue;
            dbReference<DbRoutingEdge> edge;
            // Several line parts can lead to the same routing edge. The set keeps an accepted edge
            // from being listed twice; a rejected one is simply tested again with the same
            // outcome.
            if (!DbRoutingEdgeMap::Lookup(static_cast<int32_t>(part.m_line.getOid()), edge) || edge.isNull()
                || internalSet.count(edge.getOid()) != 0)
                continue;
            const DbRoutingEdge* record = edges.at(edge);
            if (record->m_layer != 0)
                continue;
            // Stays true unless a source line speaks against it, so an edge without guidance edges
            // counts as inside.
            bool inside = true;
            const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = record->m_guidanceEdges;
            for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
                for (const DbGuidanceLineFeature& source : guidance.at(reference)->m_lineFeatureList) {
                    lines->Reset();
                    if (!lines->m_cursor.selectByKey(
                            "m_combinedLineFeatureId", static_cast<int64_t>(source.m_combinedID))
                        || lineSet.count(lines->m_cursor.currentOid()) == 0)
                        inside = false;
                }
            }
            if (inside) {
                internal.push_back(edge);
                internalSet.insert(edge.getOid());
            }
        }
        if (internal.empty())
            continue;

        // The end nodes with the number of internal edges at each.
        std::vector<dbReference<DbRoutingNode>> internalNodes;
        std::unordered_map<uint32_t, int32_t> internalDegree;
        // internal is not empty here, so its first edge can supply the zone that the others are
        // checked against.
        const uint32_t zone = edges.at(internal[0])->m_exportZone;
        for (const dbReference<DbRoutingEdge>& edge : internal) {
            const DbRoutingEdge* record = edges.at(edge);
            WK_ASSERT(record->m_exportZone == zone);
            for (const dbReference<DbRoutingNode>& end : { record->m_nodeA, record->m_nodeB }) {
                // Neighbouring internal edges share end nodes, so a node is entered once, with
                // degree 0. Edges 1-2 and 2-3 give the nodes 1, 2 and 3; the counting follows in
                // the next loop.
                if (internalDegree.count(end.getOid()) == 0) {
                    internalNodes.push_back(end);
                    internalDegree[end.getOid()] = 0;
                }
            }
        }
        bool junction = false;
        for (const dbReference<DbRoutingNode>& node : internalNodes) {
            int32_t& degree = internalDegree[node.getOid()];
            for (const dbReference<DbRoutingEdge>& meeting : nodes.at(node)->m_meetingEdges)
                degree += internalSet.count(meeting.getOid()) != 0 ? 1 : 0;
            // Three internal edges at one node make a branch. A plain line has degrees such as 1,
            // 2, 2, 1 and a plain ring has 2 throughout; neither needs a complex node, because the
            // chain walk handles both.
            junction = junction || degree >= 3;
        }
        if (!junction)
            continue;

        bool refused = false;
        // The border step pairs one supra node with one routing node. A supra node standing for
        // many routing nodes would not fit that, so one border node refuses the whole
        // intersection.
        for (const dbReference<DbRoutingNode>& node : internalNodes) {
            const DbRoutingNode* record = nodes.at(node);
            if (record->IsOutsideOrOnTopLayer()) {
                log.Print(kSupraLayerHandlerStepCode,
                    "Not creating complex supra node @%d/%d because it contains border node(s).", record->m_coord.m_x,
                    record->m_coord.m_y);
                refused = true;
                break;
            }
        }
        for (size_t n = 0; n < internalNodes.size() && !refused; n++) {
            const DbRoutingNode node = *nodes.at(internalNodes[n]);
            for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
                if (internalSet.count(meeting.getOid()) != 0)
                    continue;
                const DbRoutingEdge* record = edges.at(meeting);
                if (record->m_layer == 0) {
                    const bool aInside = internalDegree.count(record->m_nodeA.getOid()) != 0;
                    const bool bInside = internalDegree.count(record->m_nodeB.getOid()) != 0;
                    WK_ASSERT(aInside || bInside);
                    // This edge is not internal, yet both its ends belong to the intersection, so
                    // its supra edge would start and end at the same supra node. A longer way back
                    // over several outside edges is cut up later by MayFollow.
                    if (aInside && bInside) {
                        log.Print(kSupraLayerHandlerStepCode,
                            "Not creating complex supra node @%d/%d because it would create a tear drop.",
                            node.m_coord.m_x, node.m_coord.m_y);
                        refused = true;
                        break;
                    }
                    continue;
                }
                for (const dbReference<DbRoutingEdge>& inner : node.m_meetingEdges) {
                    if (internalSet.count(inner.getOid()) == 0)
                        continue;
                    // Both directions are asked because a turn can be permitted one way only. One
                    // permitted turn is enough to refuse; an upper-layer edge that touches the
                    // node without any turn to or from an internal edge does not count.
                    if (DbRoutingNode::IsTurnAllowed(internalNodes[n], inner, meeting)
                        || DbRoutingNode::IsTurnAllowed(internalNodes[n], meeting, inner)) {
                        log.Print(kSupraLayerHandlerStepCode,
                            "Not creating complex supra node @%d/%d because there is layer>0 edge directly connected.",
                            node.m_coord.m_x, node.m_coord.m_y);
                        refused = true;
                        break;
                    }
                }
                // The break above leaves only the inner loop. This one leaves the meeting edges,
                // and the outer loop's condition then ends the search over the nodes.
                if (refused)
                    break;
            }
        }
        if (refused)
            continue;

        DbSupraRoutingNode supraNode;
        for (const dbReference<DbRoutingEdge>& edge : internal)
            supraNode.m_internalRoutingEdges.append(edge);
        // Inserted before the edges and the node map are changed, since both need the new supra
        // node's id.
        const dbReference<DbSupraRoutingNode> supraReference = insert(supraNode);
        for (const dbReference<DbRoutingEdge>& edge : internal) {
            WK_ASSERT(!Has(m_edgeMap, edge.getOid()));
            // Marks the edge as taken without belonging to any supra edge. Start then skips it and
            // MayFollow will not take it into a chain.
            m_edgeMap.SetAt(edge.getOid(), 0);
            edges.at(edge)->m_partOfSupraNode = supraReference;
            edges.update();
        }
        for (const dbReference<DbRoutingNode>& node : internalNodes) {
            uint32_t existing = 0;
            // A routing node is meant to belong to one supra node. If an earlier intersection has
            // already claimed it, the clash is reported and the newer supra node takes over the
            // entry.
            if (m_nodeMap.Lookup(node.getOid(), existing) && existing != supraReference.getOid())
                WK_ASSERTION_FAILED();
            m_nodeMap.SetAt(node.getOid(), supraReference.getOid());
        }
        created++;
    }
    log.Print(kSupraLayerHandlerStepCode, "%d complex supra nodes created.", created);
}

// Returns the node's supra node, or reserves an id and keeps an empty record in memory for
// WriteChainEdges. Because the map is asked first, chains ending at the same routing node share
// one supra node, and chains reaching a complex intersection get the intersection's node.
dbReference<DbSupraRoutingNode> SupraLayerHandler::SupraNodeAt(dbReference<DbRoutingNode> node)
{
    uint32_t existing = 0;
    if (m_nodeMap.Lookup(node.getOid(), existing))
        return dbReference<DbSupraRoutingNode>(existing);
    const dbReference<DbSupraRoutingNode> supraNode = reserveReference<DbSupraRoutingNode>();
    m_chainSupraNodes.emplace_back(supraNode.getOid(), DbSupraRoutingNode());
    m_nodeMap.SetAt(node.getOid(), supraNode.getOid());
    dbCursor<DbRoutingNode> nodes;
    // The entry runs from supra node to routing node, the reverse of m_nodeMap. Complex supra
    // nodes never need one, since intersections with border nodes are refused.
    if (nodes.at(node)->IsOutsideOrOnTopLayer())
        m_borderNodeMap.SetAt(supraNode.getOid(), node.getOid());
    return supraNode;
}

// A chain passes through a node only if exactly two layer-0 edges meet there, one to arrive by and
// one to leave by. One edge means a dead end, three a branch. A mapped node is already the end of
// a chain or part of an intersection, so the chain ends there as well.
bool SupraLayerHandler::ContinuesChain(dbReference<DbRoutingNode> node)
{
    if (Has(m_nodeMap, node.getOid()))
        return false;
    dbCursor<DbRoutingNode> nodes;
    const DbRoutingNode* record = nodes.at(node);
    int32_t onLayer0 = 0;
    // Gives the same count as CountMeetingEdgesOnLayer(0), but reads a row only for edges that the
    // facts lack.
    if (const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase()) {
        dbCursor<DbRoutingEdge> edges;
        for (const dbReference<DbRoutingEdge>& meeting : record->m_meetingEdges) {
            const RoutingGraphFacts::Edge* known = facts->FindEdge(meeting.getOid());
            if ((known != nullptr ? known->layer : edges.at(meeting)->m_layer) == 0)
                onLayer0++;
        }
    } else {
        onLayer0 = record->CountMeetingEdgesOnLayer(0);
    }
    return onLayer0 == 2 && !record->IsOutsideOrOnTopLayer();
}

// Tells whether a walk standing at node may go on from edge to next. reference is the node it must
// not reach: the chain's start in the forward walk, node B of the first edge in the backward one.
// The cursor has to supply both end nodes and the export zone; the turn check comes last, after
// the simpler tests.
bool SupraLayerHandler::MayFollow(dbCursor<DbRoutingEdge>& edges, dbReference<DbRoutingEdge> edge,
    dbReference<DbRoutingEdge> next, dbReference<DbRoutingNode> node, dbReference<DbRoutingNode> reference)
{
    // An edge in m_edgeMap already belongs to a supra edge or to an intersection; taking it again
    // would put it in two places.
    if (next.isNull() || Has(m_edgeMap, next.getOid()))
        return false;
    // The zone is copied out because the next line moves the same cursor. If the cursor already
    // stands on edge, no new positioning is needed.
    const uint32_t zone = (edges.currentId() == edge ? edges.get() : edges.at(edge))->m_exportZone;
    const DbRoutingEdge* record = edges.at(next);
    // A change of zone ends the chain, so a chain's supra edge lies in one export zone. An edge
    // with the same node at both ends leads nowhere and is not joined to a chain.
    if (record->m_exportZone != zone || record->m_nodeA == record->m_nodeB)
        return false;
    const dbReference<DbRoutingNode> far = record->GetOtherNode(node);
    // Keeps a ring from closing. In a ring of edges 1-2, 2-3 and 3-1 begun with 1-2, the backward
    // walk stops at node 3, the forward walk joins 3-1 and 1-2 and stops at node 2, and 2-3 is
    // left for a supra edge of its own.
    if (far == reference)
        return false;
    uint32_t referenceSupra = 0;
    uint32_t farSupra = 0;
    // Two different routing nodes can share one complex supra node, so comparing routing nodes is
    // not enough. If the chain started at node 4 and next leads to node 9 of the same
    // intersection, the supra edge would return to its own supra node.
    if (m_nodeMap.Lookup(reference.getOid(), referenceSupra) && m_nodeMap.Lookup(far.getOid(), farSupra)
        && referenceSupra == farSupra)
        return false;
    return IsTransitionAllowedByFacts(edge, next, node);
}

// Walks from first back to the start of the chain and then forward to its end, since first may lie
// anywhere along it. Given nodes 1-2-3-4 and first running from 2 to 3, the first walk goes back
// to 1 and the second runs on to 4. Only the forward walk marks edges as taken.
void SupraLayerHandler::BuildSupraEdge(dbReference<DbRoutingEdge> first)
{
    // The walk reads of an edge its nodes, length and ferry flag, of a node its meeting edges, each
    // edge once (the forward walk read it again when it moved on to it) and through a cursor that
    // writes nothing. The supra layer at 10^5 road elements under callgrind 363.8 -> 342.1 M
    // instructions: these reads 101.5 -> 39.7 M, while MayFollow, which found the rows that the
    // whole reads here had left in the row cache, reads them itself (33.1 -> 67.2 M). The same
    // without the projections: 362.1 M. MayFollow's cursor, kept for the walk, finds the edge it
    // asks for where the call before left it: 342.1 -> 335.2 M (its reads 67.2 -> 60.0 M). Handing
    // it the rows that the walk read instead: 333.9 M, the reads moving to the proxy's (not kept).
    dbCursor<DbRoutingEdge> edges;
    // Only the fields named for each of these cursors are read. Code that needs another field of
    // an edge or node has to add it to the list first.
    edges.setFields("m_nodeA,m_nodeB,m_length,m_ferry");
    auto edgeAt
        = [&edges](dbReference<DbRoutingEdge> id) { return edges.currentId() == id ? edges.get() : edges.at(id); };
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields("m_meetingEdges");
    // MayFollow gets a cursor of its own, so that its moves do not disturb the edge on which the
    // walk's cursor stands.
    dbCursor<DbRoutingEdge> followed;
    followed.setFields("m_nodeA,m_nodeB,m_exportZone");

    // Back to the chain's start; the walk never closes a ring on the first edge's node B.
    dbReference<DbRoutingEdge> edge = first;
    dbReference<DbRoutingNode> node = edgeAt(first)->m_nodeA;
    const dbReference<DbRoutingNode> backwardReference = edgeAt(first)->m_nodeB;
    WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t> visited(nullptr, 10, 101);
    while (ContinuesChain(node)) {
        const dbReference<DbRoutingEdge> next = FindMeetingEdgeOnLayer0(*nodes.at(node), edge);
        if (!MayFollow(followed, edge, next, node, backwardReference))
            break;
        // The backward walk enters nothing in m_edgeMap, so it remembers the edges it has left
        // behind here and ends if it comes round to one of them.
        visited.SetAt(edge.getOid(), 0);
        if (Has(visited, next.getOid())) {
            GetLogger()->Print(
                kCycleCode, "Warning: Isolated cycle detected using routing edge oid %u!", edge.getOid());
            break;
        }
        edge = next;
        // node is always the end of edge that the walk is heading for. When the loop ends, edge is
        // the first edge of the chain and node its outer end.
        node = edgeAt(next)->GetOtherNode(node);
    }

    // The supra edge takes its id here, where its first edge is known, and is inserted once, whole,
    // at the chain's end: nothing on the way reads it back (its end supra nodes and routing nodes
    // name it by id alone).
    SupraRoutingEdgeProxy proxy;
    proxy.Start(edge, node);
    const dbReference<DbSupraRoutingEdge> supraEdge = reserveReference<DbSupraRoutingEdge>();
    const dbReference<DbRoutingNode> start = node;
    // This also enters start in m_nodeMap, so from here on ContinuesChain ends any chain that
    // reaches it, this one included.
    const dbReference<DbSupraRoutingNode> startSupra = SupraNodeAt(start);
    proxy.GetRecord().m_supraRoutingNodeA = startSupra;
    AddChainSupraEdge(startSupra, supraEdge);
    AttachToRoutingNode(start, edge, supraEdge);

    // Forward to the chain's end.
    uint64_t length = edgeAt(edge)->m_length;
    // Each round begins with an edge already accepted: it steps to the far end, marks the edge,
    // and only then looks for a successor. A chain of one edge is therefore marked too.
    for (;;) {
        const DbRoutingEdge* record = edgeAt(edge);
        node = record->GetOtherNode(node);
        // m_edgeMap takes effect at once for the rest of the walk, while m_chainEdges keeps the
        // same pair for the batch write of m_partOfSupraEdge.
        m_edgeMap.SetAt(edge.getOid(), supraEdge.getOid());
        m_chainEdges.emplace_back(edge.getOid(), supraEdge.getOid());
        // Copied now, because reading the next edge moves the cursor that record points into.
        const bool ferry = record->m_ferry;
        if (!ContinuesChain(node))
            break;
        const dbReference<DbRoutingEdge> next = FindMeetingEdgeOnLayer0(*nodes.at(node), edge);
        if (next.isNull())
            break;
        const DbRoutingEdge* nextRecord = edgeAt(next);
        // The next edge is counted before the test: 150000 so far plus 60000 makes 210000, over
        // the limit, so the chain ends before that edge. A single edge longer than the limit still
        // forms a supra edge, as the first one is not tested.
        length += nextRecord->m_length;
        const bool nextFerry = nextRecord->m_ferry;
        // A change between ferry and road also ends the chain, so a supra edge is either all ferry
        // or has none.
        if (!MayFollow(followed, edge, next, node, start) || ferry != nextFerry
            || (!nextFerry && length > kMaxChainLength))
            break;
        proxy.AddRoutingEdge(next, node);
        edge = next;
    }

    // A refused next edge changes neither edge nor node, so these are still the last accepted edge
    // and its far end.
    const dbReference<DbSupraRoutingNode> endSupra = SupraNodeAt(node);
    proxy.GetRecord().m_supraRoutingNodeB = endSupra;
    AddChainSupraEdge(endSupra, supraEdge);
    AttachToRoutingNode(node, edge, supraEdge);
    insert(proxy.GetRecord(), supraEdge);
}

// Notes that supraEdge meets supraNode without writing anything. Nodes from SupraNodeAt are still
// in memory and take the edge directly; complex supra nodes are rows already, so their edges wait
// in m_addedSupraEdges. The search needs m_chainSupraNodes sorted by id, so reserved ids have to
// rise.
void SupraLayerHandler::AddChainSupraEdge(
    dbReference<DbSupraRoutingNode> supraNode, dbReference<DbSupraRoutingEdge> supraEdge)
{
    const auto made = std::lower_bound(m_chainSupraNodes.begin(), m_chainSupraNodes.end(), supraNode.getOid(),
        [](const std::pair<oid_t, DbSupraRoutingNode>& entry, oid_t oid) { return entry.first < oid; });
    // lower_bound returns the first entry not below the id, which may be another node or the end.
    // With entries 10, 12 and 15, the id 13 finds 15, and the edge goes to m_addedSupraEdges.
    if (made != m_chainSupraNodes.end() && made->first == supraNode.getOid())
        made->second.m_meetingSupraEdges.append(supraEdge);
    else
        m_addedSupraEdges[supraNode.getOid()].push_back(supraEdge.getOid());
}

// Writes what the chain walks collected: the new supra nodes, the extra edges of the complex ones,
// and each routing edge's reference to its supra edge. Each collection is emptied once written, so
// this belongs after the last BuildSupraEdge.
void SupraLayerHandler::WriteChainEdges()
{
    // The supra nodes are inserted once, with their meeting supra edges, many to a statement, instead
    // of each inserted empty and then written again for every supra edge that meets it. With the supra
    // edges inserted once as well, the supra layer at 10^5 road elements under callgrind 327.8 -> 318.4 M
    // instructions.
    dbInsertBatch<DbSupraRoutingNode> supraRows;
    for (std::pair<oid_t, DbSupraRoutingNode>& made : m_chainSupraNodes) {
        // The records are moved out and keep the ids reserved for them, which supra edges and maps
        // already use. The flush after the loop writes the last, partly filled batch.
        if (supraRows.insert(std::move(made.second), dbReference<DbSupraRoutingNode>(made.first)))
            supraRows.flush();
    }
    supraRows.flush();
    m_chainSupraNodes.clear();
    dbCursor<DbSupraRoutingNode> supraNodes(dbCursorForUpdate);
    supraNodes.setFields("m_meetingSupraEdges");
    for (const std::pair<const oid_t, std::vector<oid_t>>& added : m_addedSupraEdges) {
        DbSupraRoutingNode* record = supraNodes.at(dbReference<DbSupraRoutingNode>(added.first));
        for (const oid_t supraEdge : added.second)
            record->m_meetingSupraEdges.append(dbReference<DbSupraRoutingEdge>(supraEdge));
        // Only the list of meeting supra edges was read, so only that may be written back; the
        // rest of the row, such as the internal routing edges, must stay untouched.
        supraNodes.updateReadFields();
    }
    m_addedSupraEdges.clear();

    if (m_chainEdges.empty())
        return;
    // The field alone, without the rest of each record, in the order of the ids and many rows to a
    // statement rather than a statement an edge as the chains go (97.7 -> 90.9 M instructions at
    // 10^5 road elements, callgrind: SQLite's rewrite of each wide row is most of it).
    dbTable& edgeTable = tableOf<DbRoutingEdge>();
    const dbProjection& partOfSupraEdge = edgeTable.projection("m_partOfSupraEdge");
    std::sort(m_chainEdges.begin(), m_chainEdges.end());
    std::vector<oid_t> oids;
    // The same records serve one batch after another. Only m_partOfSupraEdge is set in them, which
    // is enough because the update is limited to that field.
    std::vector<DbRoutingEdge> records(kSupraLayerHandlerWriteBatch);
    for (size_t first = 0; first < m_chainEdges.size(); first += kSupraLayerHandlerWriteBatch) {
        // The last batch may be shorter: 600 edges are written as 256, 256 and 88.
        const size_t count = std::min(kSupraLayerHandlerWriteBatch, m_chainEdges.size() - first);
        oids.clear();
        for (size_t i = 0; i < count; i++) {
            oids.push_back(m_chainEdges[first + i].first);
            records[i].m_partOfSupraEdge = dbReference<DbSupraRoutingEdge>(m_chainEdges[first + i].second);
        }
        // The table reads the records as raw memory, one every sizeof(DbRoutingEdge) bytes, so
        // oids[i] and records[i] must describe the same edge.
        edgeTable.update(
            count, oids.data(), reinterpret_cast<const char*>(records.data()), sizeof(DbRoutingEdge), partOfSupraEdge);
    }
    m_chainEdges.clear();
}

// For each waiting border supra node s and its routing node r, follows the layer-7 edge x to the
// node b on the other side, finds or makes b's supra node t, and links s and t by a border supra
// edge. The numbers of both nodes and of the edge come from the permanent storage, which must be
// open.
void SupraLayerHandler::CreateSupraBorderElements()
{
    dbCursor<DbGDFConfig> config;
    if (config.select() != 1)
        WK_ASSERTION_FAILED();
    // Without a configuration row the region is 0 and no zone is an own one, so border nodes and
    // edges are then handled as outside.
    const int32_t worldRegion = config.hasCurrent() ? config->m_worldRegion : 0;
    m_ownZones.RemoveAll();
    if (config.hasCurrent()) {
        for (const DbExportZoneEntry& entry : config->m_exportZoneList)
            m_ownZones.Add(entry.m_zone);
    }
    PSTBorderAgent* agent = m_permanentStorage->GetBorderAgent();
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    dbCursor<DbSupraRoutingNode> supraNodes;
    dbCursor<DbSupraRoutingEdge> supraEdges;
    // A round can remove two entries, its own and its partner's, so the loop takes the first
    // remaining entry afresh instead of keeping a position across removals.
    while (!m_borderNodeMap.IsEmpty()) {
        WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t>::Position position = m_borderNodeMap.GetStartPosition();
        WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t>::CAssoc* entry = nullptr;
        m_borderNodeMap.GetNextAssoc(position, entry);
        const dbReference<DbSupraRoutingNode> s(entry->key);
        const dbReference<DbRoutingNode> r(entry->value);
        m_borderNodeMap.RemoveKey(s.getOid());

        const DbSupraRoutingNode sRecord = *supraNodes.at(s);
        WK_ASSERT(!sRecord.m_meetingSupraEdges.empty());
        // The zone is that of the first meeting supra edge, or 0 if there is none.
        const uint32_t zone
            = sRecord.m_meetingSupraEdges.empty() ? 0 : supraEdges.at(sRecord.m_meetingSupraEdges[0])->m_exportZone;
        const DbRoutingNode rRecord = *nodes.at(r);
        WK_ASSERT(rRecord.CountMeetingEdgesOnLayer(7) == 1);
        const dbReference<DbRoutingEdge> x = rRecord.FindMeetingEdgeOnLayer(7, dbReference<DbRoutingEdge>());
        // Without a layer-7 edge there is no other side to link to, and s stays an ordinary supra
        // node.
        if (x.isNull())
            continue;
        const DbRoutingEdge xRecord = *edges.at(x);
        const dbReference<DbRoutingNode> b = xRecord.GetOtherNode(r);
        if (b.isNull())
            continue;
        const DbCoord bPosition = nodes.at(b)->m_coord;
        dbReference<DbSupraRoutingNode> t;
        uint32_t mapped = 0;
        if (m_nodeMap.Lookup(b.getOid(), mapped)) {
            t = dbReference<DbSupraRoutingNode>(mapped);
            // Drops the partner's own entry. Otherwise the pair would come up again from b's side
            // and get a second border supra edge.
            m_borderNodeMap.RemoveKey(mapped);
        } else {
            // No chain ended at b, so its supra node starts empty and will have the border supra
            // edge as its first.
            t = insert(DbSupraRoutingNode());
        }

        const uint32_t rTarget = DbRoutingNode::GetTargetId(r);
        const uint32_t bTarget = DbRoutingNode::GetTargetId(b);
        // r's side is passed first and b's second, and the code below reads m_node1 as the side of
        // s and m_node2 as that of t. Swapping the arguments would mix up the two sides' numbers.
        // The returned object is owned here.
        std::unique_ptr<PSTBorderPoint> answer(agent->CreateSupraBorder(
            worldRegion, ClusterNumberOf(rTarget), rTarget, zone, ClusterNumberOf(bTarget), bTarget));
        if (!answer) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const PSTBorderNode& sideA = answer->m_node1;
        const PSTBorderNode& sideB = answer->m_node2;
        WK_ASSERT(sideA.m_exportZone != sideB.m_exportZone);
        MakeBorderSupraNode(s, sideA, rRecord.m_coord.m_x, rRecord.m_coord.m_y, !IsOwnZone(sideA.m_exportZone));
        MakeBorderSupraNode(t, sideB, bPosition.m_x, bPosition.m_y, !IsOwnZone(sideB.m_exportZone));

        // Node A of the border supra edge is the side of the lower zone.
        const bool rFirst = sideA.m_exportZone < sideB.m_exportZone;
        // With r in zone 9 and b in zone 7, node A is t, fromNode is b, and the direction flag is
        // 1 only if x starts at b. The outcome is the same whichever side the loop took up first.
        const dbReference<DbRoutingNode> fromNode = rFirst ? r : b;
        DbSupraRoutingEdge border;
        border.m_supraRoutingNodeA = rFirst ? s : t;
        border.m_supraRoutingNodeB = rFirst ? t : s;
        border.m_routingEdges.append(DirectedRoutingEdge(x, xRecord.m_nodeA == fromNode ? 1 : 0));
        border.m_avgSpeedAtoB = 2;
        border.m_avgSpeedBtoA = 2;
        border.m_length = 0;
        border.m_rect = xRecord.m_rect;
        border.m_exportZone = xRecord.m_exportZone;
        WK_ASSERT(xRecord.m_exportZone == answer->m_edge.m_exportZone);
        border.m_borderEdge = true;
        const bool ownEdge = IsOwnZone(answer->m_edge.m_exportZone);
        // An edge of a foreign zone gets no cluster row here, only an output id built from the
        // storage's numbers. One of an own zone is placed in a supra cluster after the insert.
        if (!ownEdge) {
            border.m_outside = true;
            border.m_targetId = RoutingOutputId::ForSupra(answer->m_edge.m_clusterNumber, answer->m_edge.m_edgeNumber);
        }
        const dbReference<DbSupraRoutingEdge> borderEdge = insert(border);
        if (ownEdge) {
            const dbReference<DbSupraRoutingCluster> cluster
                = FindOrCreateSupraCluster(answer->m_edge.m_clusterNumber, answer->m_edge.m_exportZone);
            dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
            dbCursor<DbSupraRoutingEdge> borderEdges(dbCursorForUpdate);
            // SetSupraEdge is handed the cursor, so it must already stand on the inserted edge.
            // Cluster and edge refer to each other, and both rows have to be written.
            borderEdges.at(borderEdge);
            clusters.at(cluster)->SetSupraEdge(borderEdges, answer->m_edge.m_edgeNumber);
            clusters.update();
            borderEdges->m_cluster = cluster;
            borderEdges.update();
        }
        // Appended only after MakeBorderSupraNode has run, since that compares the zone of the
        // node's first meeting supra edge with its side. For a new, empty t the first would be
        // this border edge, whose zone is that of x and may be the other side's.
        AppendMeetingSupraEdge(s, borderEdge);
        AppendMeetingSupraEdge(t, borderEdge);
        AttachToRoutingNode(r, x, borderEdge);
        AttachToRoutingNode(b, x, borderEdge);
        // x is on layer 7 and so was never part of a chain; WriteChainEdges has not set this
        // reference.
        edges.at(x)->m_partOfSupraEdge = borderEdge;
        edges.update();
    }
}

// Marks the node as a border node and gives it the number the storage assigned to its side. An
// outside node gets an output id and no cluster; an own one takes the place m_nodeNumber in its
// supra cluster, and only then are x and y used. It is meant to run once per node.
void SupraLayerHandler::MakeBorderSupraNode(
    dbReference<DbSupraRoutingNode> supraNode, const PSTBorderNode& side, int32_t x, int32_t y, bool outside)
{
    dbCursor<DbSupraRoutingNode> supraNodes(dbCursorForUpdate);
    DbSupraRoutingNode* record = supraNodes.at(supraNode);
    WK_ASSERT(!record->m_borderNode);
    // A node just made for the far side has no supra edges yet, so there is no zone to compare.
    if (!record->m_meetingSupraEdges.empty()) {
        dbCursor<DbSupraRoutingEdge> supraEdges;
        WK_ASSERT(supraEdges.at(record->m_meetingSupraEdges[0])->m_exportZone == side.m_exportZone);
    }
    record->m_borderNode = true;
    if (outside) {
        record->m_outside = true;
        record->m_targetId = RoutingOutputId::ForSupra(side.m_clusterNumber, side.m_nodeNumber);
        supraNodes.update();
        return;
    }
    const dbReference<DbSupraRoutingCluster> cluster
        = FindOrCreateSupraCluster(side.m_clusterNumber, side.m_exportZone);
    dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
    // The cursor has to stay on this node from at to update: SetSupraNode works through it and
    // record points to its row, so all changes to the node go out in one write.
    clusters.at(cluster)->SetSupraNode(supraNodes, side.m_nodeNumber, x, y);
    clusters.update();
    record->m_cluster = cluster;
    supraNodes.update();
}
