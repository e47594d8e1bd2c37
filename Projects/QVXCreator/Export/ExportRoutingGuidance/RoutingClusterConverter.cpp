/*
 * Writes a routing cluster of the database as one binary image into the caller's buffer. Read
 * gathers the cluster's edge and node records, from the tables read ahead where they hold them and
 * through cursors otherwise, in the order of the cluster's references. ConvertRecords then fills
 * in header, edges, far node ids and nodes in that sequence, since later parts are placed by what
 * the earlier ones stored. Convert first tries node offset form 1 and falls back to form 0. Nodes
 * and edges of the cluster are named by their position in it, others by the ids that m_ids gives.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/EdgeSummary.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

const uint32_t kErrorCode = 0x10000080;
// Near, far and supra edges of a node each have a 4-bit count.
const uint32_t kMostEdgesPerKind = 15;
// A simple matrix row holds 32 columns, of which the node's edges take all but one.
const uint32_t kMostMatrixEdges = 31;
// Mask 0x08000000. WriteNode sets or clears this bit in each supra edge id it stores, so the ids
// themselves must leave it free.
const uint32_t kSupraDirectionBit = 1u << 27;
// The fields of a routing edge that its record in the image and the read-back take; its geometry,
// names and house numbers are not decoded.
const char* const kEdgeFieldsOfRouting
    = "m_nodeA, m_nodeB, m_avgSpeedAtoB, m_avgSpeedBtoA, m_length, m_octantA, m_octantB, "
      "m_ferry, m_train, m_tollRoad, m_specialCharge, m_tunnel, m_throughTraffic, m_motorway, "
      "m_pedestrians, m_timeRestricted, m_seasonRestricted, m_paved, m_fullyDigitized, "
      "m_urban, m_minimumMapLayer";

// The flags of a routing edge that its record takes, in the bits of EdgeTable::Edge::m_flags.
bool DbRoutingEdge::*const kRoutingEdgeFlags[]
    = { &DbRoutingEdge::m_ferry, &DbRoutingEdge::m_train, &DbRoutingEdge::m_tollRoad, &DbRoutingEdge::m_specialCharge,
          &DbRoutingEdge::m_tunnel, &DbRoutingEdge::m_throughTraffic, &DbRoutingEdge::m_motorway,
          &DbRoutingEdge::m_pedestrians, &DbRoutingEdge::m_timeRestricted, &DbRoutingEdge::m_seasonRestricted,
          &DbRoutingEdge::m_paved, &DbRoutingEdge::m_fullyDigitized, &DbRoutingEdge::m_urban };
// The fields of a routing node that its record and the read-back take; its source features and
// guidance fields are not decoded.
const char* const kNodeFieldsOfRouting
    = "m_meetingEdges, m_meetingSupraEdges, m_connectionMatrixType, m_simpleConnectionMatrix, m_trafficLight";

} // namespace

const OnBFormatConfigRouting& RoutingClusterConverter::Routing() const
{
    return *m_formatConfig->GetRoutingConfig();
}

// Finds the layer shared by the most edges and lists the edges that differ from it. Layers 2, 0,
// 2, 1 give default 2 and the exceptions edge 1 with layer 0 and edge 3 with layer 1. An empty
// list gives default 0 and no exceptions.
void RoutingClusterConverter::ComputeMinMapLayers(
    const std::vector<int8_t>& layers, uint32_t& defaultLayer, std::vector<MinMapLayerException>& exceptions)
{
    exceptions.clear();
    defaultLayer = 0;
    if (layers.empty())
        return;
    std::vector<uint8_t> sorted;
    for (int8_t layer : layers) {
        // The cast below would turn a negative layer into a large one, -1 into 255.
        WK_ASSERT(layer >= 0);
        sorted.push_back(static_cast<uint8_t>(layer));
    }
    std::sort(sorted.begin(), sorted.end());
    size_t longest = 0;
    // Equal layers lie side by side after the sort, so each round measures one run and jumps to
    // its end.
    for (size_t start = 0; start < sorted.size();) {
        size_t end = start;
        while (end < sorted.size() && sorted[end] == sorted[start])
            end++;
        // On a tie the first run stays, which is the lowest layer: 0, 0, 3, 3 gives 0.
        if (end - start > longest) {
            longest = end - start;
            defaultLayer = sorted[start];
        }
        start = end;
    }
    // Goes through the unsorted list, because an exception names its edge by the position in the
    // cluster.
    for (size_t i = 0; i < layers.size(); i++) {
        if (static_cast<uint8_t>(layers[i]) != defaultLayer) {
            MinMapLayerException exception;
            exception.m_edgeIndex = static_cast<uint8_t>(i);
            exception.m_layer = static_cast<uint8_t>(layers[i]);
            exceptions.push_back(exception);
        }
    }
}

uint32_t RoutingClusterConverter::GetFarNodeId(dbReference<DbRoutingNode> node)
{
    return m_ids->OfNode(node);
}

uint32_t RoutingClusterConverter::GetFarEdgeId(dbReference<DbRoutingEdge> edge)
{
    return m_ids->OfEdge(edge);
}

// Fills the record except for its two node references. ConvertRecords adds those, as they depend
// on which nodes lie in the cluster and on the far nodes met so far.
void RoutingClusterConverter::WriteEdge(const DbRoutingEdge& edge, uint8_t* record)
{
    const OnBFormatConfigRouting& routing = Routing();
    uint32_t length = edge.m_length;
    // An edge that is too long does not stop the export: it is logged and stored with
    // kLongestEdge.
    if (length > kLongestEdge) {
        GetLogger()->Print(kErrorCode, "ERROR: Routing edge too long (%d meter). Was truncated to %d meter!",
            static_cast<int32_t>(edge.m_length), static_cast<int32_t>(kLongestEdge));
        length = kLongestEdge;
    }
    OnBRoutingEdge::SetLength(record, length);
    OnBRoutingEdge::SetSpeedAtoB(record, StoredSpeed(edge.m_avgSpeedAtoB));
    OnBRoutingEdge::SetSpeedBtoA(record, StoredSpeed(edge.m_avgSpeedBtoA));
    OnBRoutingEdge::SetOctantA(record, edge.m_octantA);
    OnBRoutingEdge::SetOctantB(record, edge.m_octantB);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Train, edge.m_train);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Ferry, edge.m_ferry);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::TollRoad, edge.m_tollRoad);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::SpecialCharge, edge.m_specialCharge);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Tunnel, edge.m_tunnel);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Motorway, edge.m_motorway);
    // This flag and NotFullyDigitized are stored inverted: a paved edge leaves its bit clear.
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::NotPaved, !edge.m_paved);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::NotFullyDigitized, !edge.m_fullyDigitized);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::ThroughTraffic, edge.m_throughTraffic);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Pedestrians, edge.m_pedestrians);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::TimeRestricted, edge.m_timeRestricted);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::SeasonRestricted, edge.m_seasonRestricted);
    OnBRoutingEdge::SetFlag(record, routing, OnBRoutingEdge::Urban, edge.m_urban);
}

// Gives an upper estimate from the record counts alone, before anything is written. ConvertRecords
// compares it with the capacity, so a buffer is refused by this estimate and not by the real size.
// Convert also uses it as the number of bytes to clear.
uint32_t RoutingClusterConverter::LargestSize(
    const DbRoutingCluster& cluster, const std::vector<DbRoutingNode>& nodes) const
{
    const OnBFormatConfigRouting& routing = Routing();
    const uint64_t edges = cluster.m_routingEdges.size();
    uint64_t size = routing.m_routingClusterHeaderSize + OnBRoutingCluster::NodeTableSize(1, 255) + 2 * nodes.size()
        + 3 * std::min<uint64_t>(cluster.m_additionalClustersForRouting.size(), 255) + 2 * edges
        + (routing.m_routingEdgeSize + 8) * edges + 1;
    // Each node is reckoned with full lists: 15 + 120 + 60 + 180 = 375 bytes on top of its header.
    const uint64_t largestNode = routing.m_routingNodeHeaderSize + kMostEdgesPerKind + 8 * kMostEdgesPerKind
        + 4 * kMostEdgesPerKind + 4 * 3 * kMostEdgesPerKind;
    size += largestNode * nodes.size();
    // The sum is kept in 64 bits and capped here. A plain cast could wrap to a small number that
    // passes the capacity check.
    return static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFFu));
}

// The same list that Read sets for its reads by id, so that a record from the table and one from
// the cursor carry the same fields.
const char* RoutingClusterConverter::EdgeTable::Fields()
{
    return kEdgeFieldsOfRouting;
}

// Records have to arrive in strictly ascending order of ids, without duplicates. A new field must
// be added here, in Get and in the field list together, or edges from the table will lack it.
void RoutingClusterConverter::EdgeTable::Add(oid_t id, const DbRoutingEdge& record)
{
    static_assert(sizeof(kRoutingEdgeFlags) / sizeof(kRoutingEdgeFlags[0]) <= 16, "the flags fit m_flags");
    WK_ASSERT(m_ids.empty() || m_ids.back() < id);
    Edge edge;
    edge.m_nodeA = record.m_nodeA;
    edge.m_nodeB = record.m_nodeB;
    edge.m_length = record.m_length;
    edge.m_avgSpeedAtoB = record.m_avgSpeedAtoB;
    edge.m_avgSpeedBtoA = record.m_avgSpeedBtoA;
    edge.m_octantA = record.m_octantA;
    edge.m_octantB = record.m_octantB;
    edge.m_minimumMapLayer = record.m_minimumMapLayer;
    // Bits follow the order of kRoutingEdgeFlags: m_ferry is bit 0, m_paved bit 10 and
    // m_fullyDigitized bit 11, so an edge with these three gets 1 + 1024 + 2048 = 3073.
    for (size_t f = 0; f < sizeof(kRoutingEdgeFlags) / sizeof(kRoutingEdgeFlags[0]); f++)
        edge.m_flags |= static_cast<uint16_t>((record.*kRoutingEdgeFlags[f] ? 1u : 0u) << f);
    m_ids.push_back(id);
    m_edges.push_back(edge);
}

// Leaves the record untouched and returns false when the id is not held; Read then gets the edge
// through its cursor. When it is held, fields outside the table keep the value they had in the
// record.
bool RoutingClusterConverter::EdgeTable::Get(oid_t id, DbRoutingEdge& to) const
{
    const Edge* found = EntryById(m_ids, m_edges, id);
    if (found == nullptr)
        return false;
    const Edge& edge = *found;
    to.m_nodeA = edge.m_nodeA;
    to.m_nodeB = edge.m_nodeB;
    to.m_length = edge.m_length;
    to.m_avgSpeedAtoB = edge.m_avgSpeedAtoB;
    to.m_avgSpeedBtoA = edge.m_avgSpeedBtoA;
    to.m_octantA = edge.m_octantA;
    to.m_octantB = edge.m_octantB;
    to.m_minimumMapLayer = edge.m_minimumMapLayer;
    for (size_t f = 0; f < sizeof(kRoutingEdgeFlags) / sizeof(kRoutingEdgeFlags[0]); f++)
        to.*kRoutingEdgeFlags[f] = (edge.m_flags >> f & 1u) != 0;
    return true;
}

const char* RoutingClusterConverter::NodeTable::Fields()
{
    return kNodeFieldsOfRouting;
}

// Joins the lists of all nodes end to end in three shared arrays and keeps a start and a count per
// node. A node left out adds no id either, so Get returns false for it.
void RoutingClusterConverter::NodeTable::Add(oid_t id, const DbRoutingNode& record)
{
    WK_ASSERT(m_ids.empty() || m_ids.back() < id);
    // A node whose lists do not fit the counts is left to its read by id.
    if (record.m_meetingEdges.size() > 0xFFFF || record.m_meetingSupraEdges.size() > 0xFFFF
        || record.m_simpleConnectionMatrix.size() > 0xFFFF)
        return;
    // The starts must be taken before the lists are appended. With 12 meeting edges held, a node
    // with 3 gets start 12 and the next one start 15.
    Node node;
    node.m_firstMeetingEdge = static_cast<uint32_t>(m_meetingEdges.size());
    node.m_firstSupraEdge = static_cast<uint32_t>(m_supraEdges.size());
    node.m_firstMatrixRow = static_cast<uint32_t>(m_matrixRows.size());
    node.m_meetingEdgeCount = static_cast<uint16_t>(record.m_meetingEdges.size());
    node.m_supraEdgeCount = static_cast<uint16_t>(record.m_meetingSupraEdges.size());
    node.m_matrixRowCount = static_cast<uint16_t>(record.m_simpleConnectionMatrix.size());
    node.m_connectionMatrixType = record.m_connectionMatrixType;
    node.m_trafficLight = record.m_trafficLight;
    m_meetingEdges.append(record.m_meetingEdges.begin(), record.m_meetingEdges.end());
    m_supraEdges.append(record.m_meetingSupraEdges.begin(), record.m_meetingSupraEdges.end());
    m_matrixRows.append(record.m_simpleConnectionMatrix.begin(), record.m_simpleConnectionMatrix.end());
    m_ids.push_back(id);
    m_nodes.push_back(node);
}

bool RoutingClusterConverter::NodeTable::Get(oid_t id, DbRoutingNode& to) const
{
    const Node* found = EntryById(m_ids, m_nodes, id);
    if (found == nullptr)
        return false;
    const Node& node = *found;
    to.m_meetingEdges.assign(m_meetingEdges.data() + node.m_firstMeetingEdge, node.m_meetingEdgeCount);
    to.m_meetingSupraEdges.assign(m_supraEdges.data() + node.m_firstSupraEdge, node.m_supraEdgeCount);
    to.m_simpleConnectionMatrix.assign(m_matrixRows.data() + node.m_firstMatrixRow, node.m_matrixRowCount);
    to.m_connectionMatrixType = node.m_connectionMatrixType;
    to.m_trafficLight = node.m_trafficLight;
    return true;
}

// Entry i of the results always belongs to reference i of the cluster, whatever order the records
// were read in. The positions stored in the image rest on this.
void RoutingClusterConverter::Read(const DbRoutingCluster& cluster, Records& records)
{
    dbCursor<DbRoutingEdge> edges;
    edges.setFields(kEdgeFieldsOfRouting);
    // Without a table the records are read in ascending order of ids and put back at their
    // positions. With one, each is copied out, and the cursor serves those the table lacks.
    if (records.m_edgeTable == nullptr) {
        records.m_order.Load(cluster.m_routingEdges, edges, records.m_edges);
    } else {
        records.m_edges.resize(cluster.m_routingEdges.size());
        for (size_t i = 0; i < records.m_edges.size(); i++) {
            const dbReference<DbRoutingEdge> edge = cluster.m_routingEdges[i];
            if (!records.m_edgeTable->Get(edge.getOid(), records.m_edges[i]))
                records.m_edges[i] = *edges.at(edge);
        }
    }
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields(kNodeFieldsOfRouting);
    if (records.m_nodeTable == nullptr) {
        // The same m_order serves edges and nodes, as Load sorts it anew for the references it is
        // given.
        records.m_order.Load(cluster.m_routingNodes, nodes, records.m_nodes);
        return;
    }
    records.m_nodes.resize(cluster.m_routingNodes.size());
    for (size_t i = 0; i < records.m_nodes.size(); i++) {
        const dbReference<DbRoutingNode> node = cluster.m_routingNodes[i];
        if (!records.m_nodeTable->Get(node.getOid(), records.m_nodes[i]))
            records.m_nodes[i] = *nodes.at(node);
    }
}

// Reads the records itself into a local Records. A caller with many clusters can keep one Records,
// call Read for each cluster and use the other overload, so that the arrays keep their room.
uint32_t RoutingClusterConverter::Convert(
    const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, bool& hasExceptions)
{
    Records records;
    Read(cluster, records);
    return Convert(cluster, records, buffer, capacity, hasExceptions);
}

// The records must come from Read for this same cluster; the check below compares just the counts.
// Returns the size of the image, or 0 when it could not be written.
uint32_t RoutingClusterConverter::Convert(
    const DbRoutingCluster& cluster, const Records& records, uint8_t* buffer, uint32_t capacity, bool& hasExceptions)
{
    const std::vector<DbRoutingEdge>& edges = records.m_edges;
    const std::vector<DbRoutingNode>& nodes = records.m_nodes;
    // Positions found among the cluster's references are used to index these arrays, so the
    // lengths have to match.
    if (edges.size() != cluster.m_routingEdges.size() || nodes.size() != cluster.m_routingNodes.size()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // Nearly every cluster takes grouped offsets: written in form 1 first, a cluster is written again
    // in form 0 only when they do not fit. Form 0 first, for the test, wrote every cluster twice.
    bool grouped = true;
    // The flag starts as true because ConvertRecords leaves it alone when it gives up before the
    // node step. A 0 from the capacity check is then returned at once and not taken for a reason
    // to try form 0.
    const uint32_t size = ConvertRecords(cluster, edges, nodes, buffer, capacity, 1, hasExceptions, &grouped);
    if (grouped)
        return size;
    // Clears what the first pass left, so that form 0 starts from zeros. The length lies within
    // the capacity: the first pass has checked the same estimate before it could reach the grouped
    // test.
    memset(buffer, 0, LargestSize(cluster, nodes));
    const uint32_t simple = ConvertRecords(cluster, edges, nodes, buffer, capacity, 0, hasExceptions);
    if (simple != 0)
        GetLogger()->Print(0x10000002, "Routing Cluster: Using simple node offset (bigger cluster)");
    return simple;
}

// Writes the form it is told, with neither the grouped test nor the fallback of Convert.
uint32_t RoutingClusterConverter::ConvertWithNodeOffsetForm(
    const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, uint32_t form, bool& hasExceptions)
{
    Records records;
    Read(cluster, records);
    return ConvertRecords(cluster, records.m_edges, records.m_nodes, buffer, capacity, form, hasExceptions);
}

// Writes one image in the given form and returns its size, or 0 when the capacity is too small or
// the grouped test fails. When a pointer for the grouped result is given, the nodes are placed by
// computed offsets and tested afterwards; without one the node lookup places them.
uint32_t RoutingClusterConverter::ConvertRecords(const DbRoutingCluster& cluster,
    const std::vector<DbRoutingEdge>& edges, const std::vector<DbRoutingNode>& nodes, uint8_t* buffer,
    uint32_t capacity, uint32_t form, bool& hasExceptions, bool* grouped)
{
    const OnBFormatConfigRouting& routing = Routing();
    if (LargestSize(cluster, nodes) > capacity) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // 1. The index maps.
    m_nodeIndex.Sort(cluster.m_routingNodes);
    // Both indexes are sorted again on every pass. Their Find gives the position in the cluster,
    // not in the sorted order: for references 50, 20, 30 it returns 1 for id 20.
    m_edgeIndex.Sort(cluster.m_routingEdges);
    // Far nodes by record id, with their index in farIds, so that a node shared by several edges
    // is stored once.
    std::unordered_map<oid_t, uint32_t> farIndex;
    std::vector<uint32_t> farIds;

    // 2. Header.
    OnBRoutingClusterWriter::SetNodeOffsetForm(buffer, form);
    // Form and counts go in before the edge offset is worked out, because GetNodeTableSize is
    // handed nothing but the buffer and the configuration.
    OnBRoutingClusterWriter::SetEdgeCount(buffer, edges.size());
    OnBRoutingClusterWriter::SetNodeCount(buffer, nodes.size());
    OnBRoutingClusterWriter::SetCountryCode(buffer, cluster.m_countryCode);

    // 3.-6. The edge offset: after the node table, the required cluster ids and the exceptions.
    uint32_t edgeOffset = routing.m_routingClusterHeaderSize + OnBRoutingCluster::GetNodeTableSize(buffer, routing);
    const size_t required = cluster.m_additionalClustersForRouting.size();
    // The setter returns the bytes that the required cluster list takes, which move the edges back
    // by as much. The exception count below works the same way.
    edgeOffset += OnBRoutingClusterWriter::SetRequiredClusterCount(buffer, required);
    std::vector<int8_t> layers;
    for (const DbRoutingEdge& edge : edges)
        layers.push_back(static_cast<int8_t>(edge.m_minimumMapLayer));
    uint32_t defaultLayer = 0;
    std::vector<MinMapLayerException> exceptions;
    ComputeMinMapLayers(layers, defaultLayer, exceptions);
    OnBRoutingClusterWriter::SetDefaultMinimumMapLayer(buffer, defaultLayer);
    if (!exceptions.empty()) {
        // Set here and never reset, so the caller has to initialise it and may gather it over
        // several clusters.
        hasExceptions = true;
        edgeOffset += OnBRoutingClusterWriter::SetExceptionCount(buffer, routing, exceptions.size());
        for (size_t k = 0; k < exceptions.size(); k++)
            OnBRoutingClusterWriter::SetException(
                buffer, routing, k, exceptions[k].m_edgeIndex, static_cast<uint8_t>(exceptions[k].m_layer));
    }
    // The offset is final from here on; the edge records below are addressed with it.
    OnBRoutingClusterWriter::SetEdgeOffset(buffer, edgeOffset);

    // 7. Required cluster ids.
    for (size_t i = 0; i < required && i <= 255; i++)
        OnBRoutingClusterWriter::SetRequiredClusterId(
            buffer, routing, i, m_ids->ClusterId(cluster.m_additionalClustersForRouting[i]));

    // 8. Edges, their nodes near (index in the node list) or far (index in the far node ids).
    EdgeSummary summary;
    // Gives the number to store for a node and whether it is far. With nodes 10 and 11 in the
    // cluster, an edge from 11 to 99 gets near index 1 and, as the first far node, far index 0; a
    // later edge to 99 gets far index 0 again.
    auto nodeReference = [&](dbReference<DbRoutingNode> node, bool& far) {
        const int64_t near = m_nodeIndex.Find(node.getOid());
        far = near < 0;
        if (!far)
            return static_cast<uint32_t>(near);
        const auto known = farIndex.find(node.getOid());
        if (known != farIndex.end())
            return known->second;
        const uint32_t index = static_cast<uint32_t>(farIds.size());
        farIds.push_back(GetFarNodeId(node));
        farIndex.emplace(node.getOid(), index);
        return index;
    };
    for (size_t i = 0; i < edges.size(); i++) {
        const DbRoutingEdge& edge = edges[i];
        summary.Add(edge);
        // Record i belongs to edge i of the cluster; the near edge indexes written by WriteNode
        // count on this.
        uint8_t* record = buffer + edgeOffset + routing.m_routingEdgeSize * i;
        WriteEdge(edge, record);
        bool far = false;
        // The call sets the far flag along with the index, so node A is stored before the flag is
        // overwritten for node B.
        const uint32_t a = nodeReference(edge.m_nodeA, far);
        OnBRoutingEdge::SetNodeA(record, far, a);
        const uint32_t b = nodeReference(edge.m_nodeB, far);
        OnBRoutingEdge::SetNodeB(record, far, b);
    }
    // 9. The far node ids after the edge records.
    WK_ASSERT(farIds.size() < 256);
    // The far list is complete only after the last edge, which is why its count and ids follow the
    // edge loop.
    OnBRoutingClusterWriter::SetFarNodeCount(buffer, farIds.size());
    for (size_t f = 0; f < farIds.size() && f < 256; f++)
        OnBRoutingClusterWriter::SetFarNodeId(buffer, routing, f, farIds[f]);

    // 10. Nodes, placed by the node lookup; under the grouped-form test placed as the lookup places
    // them and their offsets recorded once they pass it (the lookup cannot record one that fails).
    if (grouped == nullptr) {
        // Nodes are written in ascending order, since the lookup finds the place of a node behind
        // those already written.
        for (size_t j = 0; j < nodes.size(); j++) {
            const DbRoutingNode& node = nodes[j];
            uint8_t* record = OnBRoutingCluster::GetNode(buffer, routing, j);
            if (record == nullptr)
                break;
            WriteNode(cluster, j, node, record, edges, m_edgeIndex);
        }
    } else {
        const uint32_t count = OnBRoutingCluster::GetNodeCount(buffer);
        std::vector<uint32_t>& offsets = m_nodeOffsets;
        offsets.clear();
        uint32_t offset = 0;
        for (uint32_t j = 0; j < nodes.size() && j < count; j++) {
            // Each offset is worked out from the one before it, so node j has to be written before
            // the offset of node j + 1 is asked for.
            offset = OnBRoutingCluster::ComputeNodeOffset(buffer, routing, j, offset);
            offsets.push_back(offset);
            WriteNode(cluster, j, nodes[j], buffer + offset, edges, m_edgeIndex);
        }
        *grouped = OnBRoutingCluster::CanUseGroupedNodeOffsets(buffer, routing, offsets);
        // The image is incomplete at this point. The 0 together with the false flag makes Convert
        // clear the buffer and start over in form 0.
        if (!*grouped)
            return 0;
        // Called for its effect on the buffer, not for its result: looking up the last node
        // records the offsets. An empty cluster has to be left out, as count - 1 would wrap to
        // 0xFFFFFFFF.
        if (count > 0)
            OnBRoutingCluster::GetNode(buffer, routing, count - 1);
    }

    // 11. Header summary.
    OnBRoutingClusterWriter::SetEdgeSummary(buffer, summary.m_edgeBits);
    OnBRoutingClusterWriter::SetRestrictionSummary(buffer, summary.m_restrictionBits);
    // The size is derived from the finished image, so this has to stay the last step.
    return OnBRoutingCluster::GetSize(buffer, routing);
}

// Writes the node at position j of the cluster: its near and far edges, its supra edges and its
// connection matrix. The edges and their index must be those of the same cluster. The counts are
// stored ahead of the entries, because the setters and GetMatrixOffset get the record without
// them.
void RoutingClusterConverter::WriteNode(const DbRoutingCluster& cluster, uint32_t j, const DbRoutingNode& node,
    uint8_t* record, const std::vector<DbRoutingEdge>& edges, const RecordsInIdOrder& edgeIndex)
{
    const OnBFormatConfigRouting& routing = Routing();
    const dbReference<DbRoutingNode> self = cluster.m_routingNodes[j];
    Logger* logger = GetLogger();
    OnBRoutingNode::SetTrafficLight(record, node.m_trafficLight);

    // Near edges (in this cluster's edge list), then far edges, each in meeting order.
    std::vector<uint32_t>& nearIndexes = m_nearIndexes;
    // The two lists are members to keep their room from node to node, hence the clearing.
    std::vector<uint32_t>& farIds = m_farEdgeIds;
    nearIndexes.clear();
    farIds.clear();
    for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
        const int64_t near = edgeIndex.Find(meeting.getOid());
        if (near >= 0) {
            nearIndexes.push_back(static_cast<uint32_t>(near));
            const uint32_t nearCount = static_cast<uint32_t>(nearIndexes.size());
            // Tested for equality so that a node is reported once, at its 16th near edge. With 17
            // of them the message says 16, and 15 are stored.
            if (nearCount == kMostEdgesPerKind + 1) {
                logger->Print(kErrorCode, "ERROR: Too many near edges (%d) meeting one routing node!", nearCount);
                WK_ASSERTION_FAILED();
            }
        } else {
            farIds.push_back(GetFarEdgeId(meeting));
            if (farIds.size() == kMostEdgesPerKind + 1) {
                logger->Print(kErrorCode, "ERROR: Too many far edges (%d) meeting one routing node!",
                    static_cast<int32_t>(farIds.size()));
                WK_ASSERTION_FAILED();
            }
        }
    }
    // Edges beyond the 15th are dropped, in meeting order, so that the counts fit their 4 bits.
    const uint32_t nearStored = std::min<uint32_t>(static_cast<uint32_t>(nearIndexes.size()), kMostEdgesPerKind);
    const uint32_t farStored = std::min<uint32_t>(static_cast<uint32_t>(farIds.size()), kMostEdgesPerKind);
    OnBRoutingNode::SetCounts(record, nearStored, farStored);
    for (uint32_t i = 0; i < nearStored; i++)
        OnBRoutingNode::SetNearEdge(record, routing, i, nearIndexes[i]);
    for (uint32_t i = 0; i < farStored; i++)
        OnBRoutingNode::SetFarEdgeId(record, routing, i, farIds[i]);

    // Supra edges: bit 27 when this node ends the supra edge's first routing edge.
    const size_t supraCount = node.m_meetingSupraEdges.size();
    WK_ASSERT(supraCount <= kMostEdgesPerKind);
    const uint32_t supraStored = std::min<uint32_t>(static_cast<uint32_t>(supraCount), kMostEdgesPerKind);
    OnBRoutingNode::SetSupraCount(record, supraStored);
    if (supraStored > 0) {
        // A routing edge's end taken from the cluster's records where they hold it (it meets this
        // node, so it is in the cluster as a rule); a read of the whole edge by id otherwise.
        const auto endOf = [&](const DirectedRoutingEdge& directed, bool end) {
            // Taking the end from the records at hand saves a database read for every edge that
            // lies in the cluster.
            const int64_t at = edgeIndex.Find(directed.m_edge.getOid());
            if (at < 0)
                return end ? directed.GetEndNode() : directed.GetStartNode();
            const DbRoutingEdge& edge = edges[static_cast<size_t>(at)];
            // Driven from A to B an edge starts at A and ends at B; driven the other way the two
            // swap. So node B is the answer for the end of an A to B edge and for the start of a B
            // to A edge.
            return end == directed.m_directionAB ? edge.m_nodeB : edge.m_nodeA;
        };
        // Created inside the branch, so that nodes without supra edges do not pay for a cursor.
        dbCursor<DbSupraRoutingEdge> supraEdges;
        supraEdges.setFields("m_routingEdges");
        for (uint32_t i = 0; i < supraStored; i++) {
            const dbReference<DbSupraRoutingEdge> reference = node.m_meetingSupraEdges[i];
            uint32_t id = m_ids->OfSupraEdge(reference);
            const DbSupraRoutingEdge& supra = *supraEdges.at(reference);
            // The node has to be either the end of the first routing edge or the start of the last
            // one. The first case is tested first and wins when both hold.
            if (!supra.m_routingEdges.empty() && endOf(supra.m_routingEdges[0], true) == self) {
                id |= kSupraDirectionBit;
            } else {
                WK_ASSERT(!supra.m_routingEdges.empty()
                    && endOf(supra.m_routingEdges[supra.m_routingEdges.size() - 1], false) == self);
                id &= ~kSupraDirectionBit;
            }
            OnBRoutingNode::SetSupraEdgeId(record, routing, i, id);
        }
    }

    // The connection matrix.
    switch (node.m_connectionMatrixType) {
    case 0:
        OnBRoutingNode::SetMatrixType(record, 0);
        break;
    case 1: {
        // The type and the edge counts are in the record before the offset of the matrix is asked
        // for.
        OnBRoutingNode::SetMatrixType(record, 1);
        const uint32_t n = nearStored + farStored;
        memset(record + OnBRoutingNode::GetMatrixOffset(record, routing), 0xFF, n > 8 ? 2 * n : n);
        WK_ASSERT(node.m_meetingEdges.size() <= kMostMatrixEdges);
        for (size_t r = 0; r < node.m_simpleConnectionMatrix.size(); r++)
            OnBRoutingNode::SetMatrixRow(record, routing, static_cast<uint32_t>(r), node.m_simpleConnectionMatrix[r]);
        break;
    }
    // A matrix type other than 0 and 1 is stored as type 0, without rows.
    default:
        WK_ASSERTION_FAILED();
        OnBRoutingNode::SetMatrixType(record, 0);
        break;
    }
}
