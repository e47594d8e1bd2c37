/*
 * Turns a routing cluster of the database into its binary guidance image. Read first gathers the
 * nodes, edges and guidance edges into Records, from tables read ahead or through cursors. Convert
 * then chooses the edge table and has WriteCluster fill the buffer; WriteEdge and WriteSubEdges
 * write the edges, the latter by the plans that Encode makes of the coordinates. Positions are
 * stored on a grid that SetUpFrame derives from the cluster's rectangle. The Frame of a pass also
 * carries the buffer's limits, and Reserve leaves the pass by BufferFull when they would be
 * exceeded.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const uint32_t kWarningCode = 0x10000100;
// Guidance edges per routing edge: the sub-edge count is a byte.
const size_t kMostGuidanceEdges = 254;
// The largest sub-edge without extensions: header, 253 points, start and end (wide) and a block size.
const uint64_t kLargestSubEdge = 3 + 2 * GuidanceClusterConverter::kMostPoints + 16 + 2;
// Eleven bytes, which WriteEdge reserves before it sets the flags and the optional opposite-lane
// and clone fields.
const uint64_t kLargestEdgeHeader = 2 + 1 + 4 + 4;
// The fields of a routing edge that the guidance cluster and its read-back take; its names, house
// numbers and traffic patterns are not decoded.
const char* const kEdgeFieldsOfGuidance
    = "m_nodeA, m_nodeB, m_guidanceEdges, m_uTurnPossible, m_cluster, m_oppositeLane, m_cloneOf";
// The fields of a routing node that the guidance cluster and its read-back take; its meeting
// edges, connection matrices and source features are not decoded.
const char* const kNodeFieldsOfGuidance = "m_manoeuvre, m_sourceEdgeIndex, m_coord, m_cluster";

// Rounds towards minus infinity, where C++ division rounds towards zero: -7 by 2 gives -4, not -3.
// The frame's origin needs this to lie at or below a negative minimum.
int64_t FloorDiv(int64_t value, int64_t step)
{
    int64_t quotient = value / step;
    if (value % step != 0 && (value < 0) != (step < 0))
        quotient--;
    return quotient;
}

int32_t Clamp(int64_t value)
{
    // Limits to the range of a signed byte, the range of one step's offset: 200 becomes 127.
    return static_cast<int32_t>(std::max<int64_t>(-128, std::min<int64_t>(127, value)));
}

bool InByte(int64_t value)
{
    return value >= -128 && value <= 127;
}

bool Same(const DbCoord& a, const DbCoord& b)
{
    return a.m_x == b.m_x && a.m_y == b.m_y;
}

} // namespace

const OnBFormatConfigGuidance& GuidanceClusterConverter::Guidance() const
{
    return *m_formatConfig->GetGuidanceConfig();
}

int64_t GuidanceClusterConverter::Near(double value)
{
    // Rounds halves away from zero, as the cast cuts off the fraction: 2.5 gives 3, -2.5 gives -3,
    // and 0 stays 0.
    return static_cast<int64_t>(value > 0 ? value + 0.5 : value - 0.5);
}

// The grid unit, taken from MetresToUnits for 3 at the middle of the rectangle's height: bottom
// 100 and top 199 give height 100 and centre 150. The difference is taken in 64 bits, so far apart
// bounds do not overflow.
uint32_t GuidanceClusterConverter::CoordinateStep(int32_t bottom, int32_t top)
{
    const int64_t height = std::llabs(static_cast<int64_t>(top) - bottom) + 1;
    const int64_t centre = bottom + height / 2;
    const uint32_t step = MercatorPosition::MetresToUnits(static_cast<double>(centre), 3);
    WK_ASSERT(step <= 255);
    // The step is a divisor in SetUpFrame and Encode, so 0 is raised to 1.
    return step == 0 ? 1 : step;
}

// Cuts a polyline into sub-edges that share their end points: each plan starts at the point where
// the one before it ended. The start and end are kept as indices, and just the points between them
// become steps. Five points close together give one plan with start 0, end 4 and three steps.
// Fewer than two points give no plan.
void GuidanceClusterConverter::Encode(
    const std::vector<DbCoord>& points, int64_t x0, int64_t y0, uint32_t step, std::vector<SubEdgePlan>& subEdges)
{
    const double a = step;
    const size_t count = points.size();
    size_t used = 0;
    size_t j = 0;
    while (j + 1 < count) {
        // Plans left by an earlier call are used again, so each field has to be reset here; the
        // surplus is cut off at the end.
        if (used == subEdges.size())
            subEdges.emplace_back();
        SubEdgePlan& plan = subEdges[used++];
        plan.m_start = j;
        plan.m_steps.clear();
        plan.m_singleSteps = 0;
        plan.m_dividedSteps = 0;
        plan.m_truncatedX.clear();
        plan.m_truncatedY.clear();
        // cx and cy follow the position that the steps written so far lead to, not the true point.
        // Each difference is taken from there, so rounding errors do not add up. With step 10 and
        // points at 0, 14 and 28 before the end point, the steps are 1 and 2 and lead to 30;
        // rounding each distance of 14 by itself would lead to 20.
        int64_t cx = x0 + step * Near((points[j].m_x - x0) / a);
        int64_t cy = y0 + step * Near((points[j].m_y - y0) / a);
        // Moves past the start point at once, so each plan advances by at least one point and the
        // outer loop ends even when the inner one breaks immediately.
        j++;
        auto add = [&](int32_t dx, int32_t dy) {
            plan.m_steps.emplace_back(dx, dy);
            // The cast keeps the product signed: a uint32_t times a negative int32_t would wrap to
            // a large positive number.
            cx += static_cast<int64_t>(step) * dx;
            cy += static_cast<int64_t>(step) * dy;
        };
        // Stops before the last point, which is the end of the sub-edge and needs no step.
        while (j + 1 < count) {
            if (plan.m_steps.size() >= kMostPoints)
                break;
            const int64_t dx = Near((points[j].m_x - cx) / a);
            const int64_t dy = Near((points[j].m_y - cy) / a);
            // A point that rounds to the current position is dropped. As cx and cy stay put, its
            // small offset is contained in the next difference.
            if (dx == 0 && dy == 0) {
                j++;
                continue;
            }
            if (InByte(dx) && InByte(dy)) {
                add(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
                plan.m_singleSteps++;
                j++;
                continue;
            }
            // A long step, divided into k equal steps and a remainder.
            const double s = std::max(std::llabs(dx), std::llabs(dy)) / 127.0;
            const int32_t sx = Clamp(Near(dx / s));
            const int32_t sy = Clamp(Near(dy / s));
            const int64_t k = static_cast<int64_t>(s);
            // Room is needed for the k steps and a remainder. If it is lacking, the sub-edge ends
            // at this point, which is then stored as its end and not reached by steps. A distance
            // too long for any sub-edge is therefore bridged by one without steps.
            if (static_cast<int64_t>(plan.m_steps.size()) + k + 1 > kMostPoints)
                break;
            for (int64_t i = 0; i < k; i++)
                add(sx, sy);
            plan.m_dividedSteps += static_cast<uint32_t>(k);
            // An exact division needs no remainder: dx 254 with dy 0 is two steps of 127.
            if (k * sx == dx && k * sy == dy) {
                j++;
                continue;
            }
            const int64_t rx = dx - k * sx;
            const int64_t ry = dy - k * sy;
            // A remainder outside the byte range is noted for the warning in WriteSubEdges and
            // written clamped. The position follows the clamped step, so the next difference takes
            // up what was cut.
            if (!InByte(rx))
                plan.m_truncatedX.push_back(static_cast<int32_t>(rx));
            if (!InByte(ry))
                plan.m_truncatedY.push_back(static_cast<int32_t>(ry));
            add(Clamp(rx), Clamp(ry));
            plan.m_dividedSteps++;
            j++;
        }
        // j is the last point, or the one where the sub-edge ran full; the next plan starts from
        // the same index.
        plan.m_end = j;
    }
    subEdges.resize(used);
}

// Fixes the grid of the cluster. Convert and WriteCluster both call it and get the same values, as
// it depends on nothing but the rectangle.
void GuidanceClusterConverter::SetUpFrame(const DbRoutingCluster& cluster, Frame& frame)
{
    const int32_t* rect = cluster.m_rect.boundary;
    frame.step = CoordinateStep(rect[dbRectangle::minY], rect[dbRectangle::maxY]);
    // The origin is the largest multiple of the step that does not exceed the minimum: step 7 and
    // minX -10 give -14. Offsets of points inside the rectangle are thus never negative.
    frame.x0 = frame.step * FloorDiv(rect[dbRectangle::minX], frame.step);
    frame.y0 = frame.step * FloorDiv(rect[dbRectangle::minY], frame.step);
    WK_ASSERT(rect[dbRectangle::minX] >= frame.x0 && rect[dbRectangle::minY] >= frame.y0);
    const int64_t width = (std::llabs(rect[dbRectangle::maxX] - frame.x0) + 1) / frame.step;
    const int64_t height = (std::llabs(rect[dbRectangle::maxY] - frame.y0) + 1) / frame.step;
    // Wide records are chosen when either side spans more than 65535 grid steps. With step 10, a
    // width of 655360 units gives 65536 and so the wide form.
    frame.wide = width > 0xFFFF || height > 0xFFFF;
}

// Tests the room and does not move any position, so it has to be called before the bytes are
// written. A pointer below the buffer, such as null, also counts as no room.
void GuidanceClusterConverter::Reserve(const Frame& frame, const uint8_t* at, uint64_t bytes)
{
    if (at < frame.buffer || static_cast<uint64_t>(at - frame.buffer) + bytes > frame.capacity)
        throw BufferFull();
}

namespace {

// The fields of a node or edge that the guidance images take, between a record and an entry of the
// tables read ahead (the same names).
template<class From, class To> void TakeNodeFields(const From& from, To& to)
{
    to.m_cluster = from.m_cluster;
    to.m_coord = from.m_coord;
    to.m_manoeuvre = from.m_manoeuvre;
    to.m_sourceEdgeIndex = from.m_sourceEdgeIndex;
}

template<class From, class To> void TakeEdgeFields(const From& from, To& to)
{
    to.m_nodeA = from.m_nodeA;
    to.m_nodeB = from.m_nodeB;
    to.m_uTurnPossible = from.m_uTurnPossible;
    to.m_cluster = from.m_cluster;
    to.m_oppositeLane = from.m_oppositeLane;
    to.m_cloneOf = from.m_cloneOf;
}

} // namespace

const char* GuidanceClusterConverter::Tables::NodeFields()
{
    return kNodeFieldsOfGuidance;
}

void GuidanceClusterConverter::Tables::AddNode(oid_t id, const DbRoutingNode& record)
{
    // Ids must arrive strictly ascending, so a repeated one trips the assertion as well. m_nodeIds
    // and m_nodes grow together, and an id and its node share one position.
    WK_ASSERT(m_nodeIds.empty() || m_nodeIds.back() < id);
    m_nodeIds.push_back(id);
    Node node;
    TakeNodeFields(record, node);
    m_nodes.push_back(node);
}

const char* GuidanceClusterConverter::Tables::EdgeFields()
{
    return kEdgeFieldsOfGuidance;
}

void GuidanceClusterConverter::Tables::AddEdge(oid_t id, const DbRoutingEdge& record)
{
    WK_ASSERT(m_edgeIds.empty() || m_edgeIds.back() < id);
    Edge edge;
    TakeEdgeFields(record, edge);
    // The guidance edges of all edges lie in one flat list, and an edge keeps its first position
    // and count. The position must be taken before the append: after edges with 2 and 3 entries,
    // the next one starts at 5.
    edge.m_firstGuidanceEdge = static_cast<uint32_t>(m_guidanceEdges.size());
    edge.m_guidanceEdgeCount = static_cast<uint32_t>(record.m_guidanceEdges.size());
    m_guidanceEdges.append(record.m_guidanceEdges.begin(), record.m_guidanceEdges.end());
    m_edgeIds.push_back(id);
    m_edges.push_back(edge);
}

// Fills records in three stages: the nodes and edges, then for each edge its end nodes and
// opposite lane, and last the guidance edges. The second stage looks things up in the first, so
// the order matters.
void GuidanceClusterConverter::Read(const DbRoutingCluster& cluster, Records& records)
{
    const Tables* tables = records.m_tables;
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields(kNodeFieldsOfGuidance);
    // A node or edge of the tables read ahead, the others read by id (which raises dbException for
    // one the database does not hold).
    const auto readNode = [&](dbReference<DbRoutingNode> reference, auto& to) {
        const Tables::Node* node = tables != nullptr ? tables->FindNode(reference.getOid()) : nullptr;
        if (node == nullptr)
            TakeNodeFields(*nodes.at(reference), to);
        else
            TakeNodeFields(*node, to);
    };
    const size_t nodeCount = cluster.m_routingNodes.size();
    records.m_nodeOrder.Sort(cluster.m_routingNodes);
    records.m_nodes.resize(nodeCount);
    // Reads follow the sorted order, but each node goes to the position it has in the cluster,
    // since WriteCluster writes nodes by that position. The edges below are handled in the same
    // way.
    for (size_t i = 0; i < nodeCount; i++)
        readNode(dbReference<DbRoutingNode>(records.m_nodeOrder.IdAt(i)),
            records.m_nodes[records.m_nodeOrder.PositionAt(i)]);
    const size_t edgeCount = cluster.m_routingEdges.size();
    records.m_edgeOrder.Sort(cluster.m_routingEdges);
    records.m_edges.resize(edgeCount);
    dbCursor<DbRoutingEdge> edges;
    edges.setFields(kEdgeFieldsOfGuidance);
    for (size_t i = 0; i < edgeCount; i++) {
        const oid_t id = records.m_edgeOrder.IdAt(i);
        DbRoutingEdge& to = records.m_edges[records.m_edgeOrder.PositionAt(i)].m_edge;
        // A miss in the tables is not an error; the edge is then read from the database with the
        // same fields.
        const Tables::Edge* edge = tables != nullptr ? tables->FindEdge(id) : nullptr;
        if (edge == nullptr) {
            const DbRoutingEdge& record = *edges.at(dbReference<DbRoutingEdge>(id));
            TakeEdgeFields(record, to);
            to.m_guidanceEdges.assign(record.m_guidanceEdges.get(), record.m_guidanceEdges.size());
        } else {
            TakeEdgeFields(*edge, to);
            to.m_guidanceEdges.assign(tables->GuidanceEdges(*edge), edge->m_guidanceEdgeCount);
        }
    }
    // The end nodes of the cluster's edges from its own list where they are in it.
    const auto nodeOf = [&](dbReference<DbRoutingNode> node, Tables::Node& to) {
        // A negative result means that the node is not in this cluster's list, as with an edge
        // that leads into another cluster.
        const int64_t at = records.m_nodeOrder.Find(node.getOid());
        if (at >= 0)
            TakeNodeFields(records.m_nodes[static_cast<size_t>(at)], to);
        else
            readNode(node, to);
    };
    dbCursor<DbRoutingEdge> oppositeLanes;
    // Just the cluster of an opposite lane is needed, so nothing else of it is decoded.
    oppositeLanes.setFields("m_cluster");
    records.m_guidancePlaces.clear();
    records.m_guidanceOrder.clear();
    for (size_t i = 0; i < edgeCount; i++) {
        Records::Edge& edge = records.m_edges[i];
        edge.m_oppositeLaneInCluster = false;
        if (!edge.m_edge.m_oppositeLane.isNull()) {
            const oid_t oppositeId = edge.m_edge.m_oppositeLane.getOid();
            // The opposite lane is looked for among the cluster's own edges, then in the tables,
            // and in the database last.
            const int64_t at = records.m_edgeOrder.Find(oppositeId);
            const Tables::Edge* known = at < 0 && tables != nullptr ? tables->FindEdge(oppositeId) : nullptr;
            const dbReference<DbRoutingCluster> opposite = at >= 0
                ? records.m_edges[static_cast<size_t>(at)].m_edge.m_cluster
                : known != nullptr ? known->m_cluster
                                   : oppositeLanes.at(edge.m_edge.m_oppositeLane)->m_cluster;
            // Decides whether WriteEdge stores the opposite lane as an index in the cluster or as
            // a full target id.
            edge.m_oppositeLaneInCluster = opposite == edge.m_edge.m_cluster;
        }
        nodeOf(edge.m_edge.m_nodeA, edge.m_nodeA);
        nodeOf(edge.m_edge.m_nodeB, edge.m_nodeB);
        // Sized before the addresses of its elements are taken. m_guidancePlaces points into these
        // vectors, so neither they nor m_edges may be resized until the loading below is done.
        edge.m_guidance.resize(edge.m_edge.m_guidanceEdges.size());
        for (size_t g = 0; g < edge.m_guidance.size(); g++) {
            // The id goes into the high word and the number of the place into the low word, taken
            // before the place is appended: id 7 at place 2 gives 0x0000000700000002. Sorting
            // these keys orders the reads by id, and the low word still leads back to where the
            // record belongs.
            records.m_guidanceOrder.push_back(static_cast<uint64_t>(edge.m_edge.m_guidanceEdges[g].getOid()) << 32
                | static_cast<uint32_t>(records.m_guidancePlaces.size()));
            records.m_guidancePlaces.push_back(&edge.m_guidance[g]);
        }
    }
    std::sort(records.m_guidanceOrder.begin(), records.m_guidanceOrder.end());
    GuidanceEdgeRecords::Cursors cursors;
    cursors.m_table = tables != nullptr ? &tables->GuidanceEdgeTable() : nullptr;
    // Cutting the key to 32 bits leaves the place number. An id that occurs at several places is
    // loaded into each of them.
    for (const uint64_t key : records.m_guidanceOrder)
        records.m_guidancePlaces[static_cast<uint32_t>(key)]->Load(
            dbReference<DbGuidanceEdge>(static_cast<oid_t>(key >> 32)), cursors);
}

uint32_t GuidanceClusterConverter::Convert(const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity)
{
    Records records;
    Read(cluster, records);
    return Convert(cluster, records, buffer, capacity);
}

// Returns the size of the image, or 0 when it could not be written. Up to three passes use the
// same buffer: compact as a trial, then plain, then compact again if the test on the plain image
// allows it. The step counters of the converter are raised for a successful result alone.
uint32_t GuidanceClusterConverter::Convert(
    const DbRoutingCluster& cluster, const Records& records, uint8_t* buffer, uint32_t capacity)
{
    // Serves just to tell below whether the cluster was wide; each pass sets up its own frame.
    Frame pass;
    SetUpFrame(cluster, pass);
    // Nearly every cluster takes the compact table: written with it first, a cluster is written
    // with the plain table, and tested on it, only when an edge lies too far from its group's first.
    // The plain table first, for the test, wrote every cluster twice.
    bool compactFits = true;
    // compactFits must start as true, because WriteCluster sets it to false but does not set it to
    // true.
    uint32_t size = WriteCluster(cluster, records, buffer, capacity, true, &compactFits);
    if (!compactFits) {
        const uint32_t plainSize = WriteCluster(cluster, records, buffer, capacity, false);
        size = plainSize;
        if (plainSize != 0 && OnBGuidanceCluster::CanUseCompactEdgeTable(buffer, Guidance())) {
            // The image of the plain pass must not show through the next one. Some fields are
            // skipped when writing, such as the offsets of a node outside the rectangle, and would
            // keep old bytes.
            memset(buffer, 0, plainSize);
            size = WriteCluster(cluster, records, buffer, capacity, true);
        }
    }
    if (size == 0)
        return 0;
    // The steps of the pass whose image is kept: the last one written.
    m_singleSteps += m_passSingleSteps;
    m_dividedSteps += m_passDividedSteps;
    if (pass.wide)
        m_wideClusters++;
    return size;
}

// Reads the records itself and passes no compactFits, so the requested table is written without
// the group test and a full buffer is asserted.
uint32_t GuidanceClusterConverter::WriteCluster(
    const DbRoutingCluster& cluster, uint8_t* buffer, uint32_t capacity, bool compact)
{
    Records records;
    Read(cluster, records);
    return WriteCluster(cluster, records, buffer, capacity, compact);
}

// Writes one image and returns its size, or 0 on failure. A non-null compactFits makes the pass a
// trial: if an edge lies too far from its group's first, or the buffer is full, it clears what it
// wrote, sets the flag to false and returns 0 without an assertion.
uint32_t GuidanceClusterConverter::WriteCluster(const DbRoutingCluster& cluster, const Records& records,
    uint8_t* buffer, uint32_t capacity, bool compact, bool* compactFits)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    Frame frame;
    SetUpFrame(cluster, frame);
    frame.buffer = buffer;
    frame.capacity = capacity;
    // Reset before the first return, so a pass that fails leaves zero counts and not those of the
    // pass before.
    m_passSingleSteps = m_passDividedSteps = 0;
    const size_t nodeCount = cluster.m_routingNodes.size();
    const size_t edgeCount = cluster.m_routingEdges.size();
    // The records must come from Read for this same cluster, as nodes and edges are matched by
    // position alone.
    if (records.m_nodes.size() != nodeCount || records.m_edges.size() != edgeCount) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    try {
        // Reserves the header, an edge table of 255 entries and all nodes at their wide size in
        // one go, whichever form is used. The node loop therefore makes no test of its own.
        Reserve(frame, buffer,
            guidance.m_guidanceClusterHeaderSize + OnBGuidanceCluster::EdgeTableSize(compact, 255)
                + static_cast<uint64_t>(guidance.m_guidanceWideNodeSize) * nodeCount);
        const int32_t* rect = cluster.m_rect.boundary;
        // The header goes in first: GetNode and GetEdge receive just the buffer, the configuration
        // and an index, so whatever they need to locate a record must already be in the buffer.
        OnBGuidanceCluster::SetFlags(buffer, frame.wide, compact, cluster.m_drivingSideLeft);
        OnBGuidanceCluster::SetRect(buffer, static_cast<int32_t>(frame.x0), static_cast<int32_t>(frame.y0),
            rect[dbRectangle::maxX], rect[dbRectangle::maxY]);
        OnBGuidanceCluster::SetCoordinateStep(buffer, frame.step);
        OnBGuidanceCluster::SetNodeCount(buffer, nodeCount);
        OnBGuidanceCluster::SetNumberOfEdges(buffer, guidance, edgeCount);

        for (size_t j = 0; j < nodeCount && j < 256; j++) {
            const DbRoutingNode& node = records.m_nodes[j];
            uint8_t* record = frame.wide ? OnBGuidanceCluster::GetNodeWide(buffer, guidance, j)
                                         : OnBGuidanceCluster::GetNode(buffer, guidance, j);
            OnBGuidanceNode::SetManoeuvre(record, node.m_manoeuvre);
            OnBGuidanceNode::SetSourceEdgeIndex(record, node.m_sourceEdgeIndex);
            // A node outside the rectangle keeps its manoeuvre and source edge index, but its
            // offsets are left as the buffer held them.
            if (node.m_coord.m_x < frame.x0 || node.m_coord.m_x > rect[dbRectangle::maxX] || node.m_coord.m_y < frame.y0
                || node.m_coord.m_y > rect[dbRectangle::maxY])
                continue;
            // With step 10 and origin 100, a node at 127 lies at 2.7 steps and is stored as 3.
            const int64_t x = Near((node.m_coord.m_x - frame.x0) / static_cast<double>(frame.step));
            const int64_t y = Near((node.m_coord.m_y - frame.y0) / static_cast<double>(frame.step));
            if (frame.wide)
                OnBGuidanceNodeWide::SetOffsets(record, x, y);
            else
                OnBGuidanceNode::SetOffsets(record, x, y);
        }

        uint32_t shapePoints = 0;
        const uint32_t stored = OnBGuidanceCluster::GetEdgeCount(buffer);
        uint32_t offset = 0;
        uint32_t groupFirst = 0;
        for (uint32_t i = 0; i < edgeCount && i < 256; i++) {
            // offset is where edge i will begin and groupFirst where its group begins, both
            // counted from the start of the buffer. The test runs at the start of the turn because
            // the size of edge i - 1 is final by then.
            if (compactFits != nullptr && i > 0 && i < stored) {
                // Measured as the lookup measures it, and tested before the lookup records it.
                offset += OnBGuidanceEdge::GetSize(buffer + offset, guidance, frame.wide);
                if (OnBGuidanceCluster::StartsCompactGroup(i)) {
                    groupFirst = offset;
                } else if (!OnBGuidanceCluster::FitsCompactGroup(i, offset, groupFirst)) {
                    // The edge records written so far end at offset, as edge i has not been
                    // started, so clearing up to there is enough.
                    memset(buffer, 0, offset);
                    *compactFits = false;
                    return 0;
                }
            }
            // The edge lookup measures the edge before it, complete by now.
            uint8_t* record = OnBGuidanceCluster::GetEdge(buffer, guidance, i);
            // The first edge's place comes from the lookup itself, and later offsets add up from
            // it. A null record is not handled here, because Reserve in WriteEdge turns it into
            // BufferFull.
            if (i == 0 && record != nullptr)
                offset = groupFirst = static_cast<uint32_t>(record - buffer);
            WriteEdge(frame, records.m_edges[i], record, shapePoints);
        }
        WK_ASSERT(shapePoints <= 0xFFFF);
        OnBGuidanceCluster::SetShapePointCount(buffer, shapePoints & 0xFFFF);
    } catch (const BufferFull&) {
        if (compactFits != nullptr) {
            // Left to the plain table's pass, which reports it where it would.
            memset(buffer, 0, capacity);
            *compactFits = false;
            return 0;
        }
        WK_ASSERTION_FAILED();
        return 0;
    }
    // Handed over when the pass is complete; after BufferFull the zeros set at the start remain.
    m_passSingleSteps = frame.singleSteps;
    m_passDividedSteps = frame.dividedSteps;
    return OnBGuidanceCluster::GetSize(buffer, guidance);
}

// Writes the edge's header and, directly behind it, the sub-edges of its guidance edges. The
// sub-edge count and the drawing category go in last, as they are known only after the loop.
// shapePoints is a running total over the cluster's edges.
void GuidanceClusterConverter::WriteEdge(
    Frame& frame, const Records::Edge& records, uint8_t* record, uint32_t& shapePoints)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    const DbRoutingEdge& edge = records.m_edge;
    Reserve(frame, record, kLargestEdgeHeader);
    OnBGuidanceEdgeWriter::SetUTurnPossible(record, edge.m_uTurnPossible);
    if (!edge.m_oppositeLane.isNull()) {
        const uint32_t id = m_ids->OfEdge(edge.m_oppositeLane);
        // Within the cluster the low byte of the id is enough as an index: 0x503 is stored as 3.
        // An edge of another cluster needs the full target id.
        if (records.m_oppositeLaneInCluster)
            OnBGuidanceEdgeWriter::SetOppositeLaneIndex(record, id & 0xFF);
        else
            OnBGuidanceEdgeWriter::SetOppositeLaneTargetId(record, RoutingTargetIds::Recomposed(id));
    }
    if (!edge.m_cloneOf.isNull())
        OnBGuidanceEdgeWriter::SetCloneTargetId(record, RoutingTargetIds::Recomposed(m_ids->OfEdge(edge.m_cloneOf)));

    WK_ASSERT(edge.m_guidanceEdges.size() <= kMostGuidanceEdges);
    // The header length is read from the record itself, so the opposite lane and the clone must be
    // set before this. Setting them later could make the header longer than the place left for it.
    uint8_t* next = record + OnBGuidanceEdge::GetHeaderLength(record, guidance);
    uint32_t subEdges = 0;
    // -1 means that no guidance edge has been seen. The first one gives the category of the whole
    // edge and the others must agree with it; an edge without any gets 0.
    int32_t category = -1;
    const size_t count = records.m_guidance.size();
    for (size_t g = 0; g < count; g++) {
        const GuidanceEdgeRecords& guidanceEdge = records.m_guidance[g];
        subEdges += WriteSubEdges(frame, guidanceEdge, g + 1 == count, edge, records.m_nodeA, records.m_nodeB, next);
        const int32_t drawingCategory = guidanceEdge.m_edge.m_drawingCategory;
        WK_ASSERT(drawingCategory >= 0);
        if (category < 0)
            category = drawingCategory;
        WK_ASSERT(drawingCategory == category);
        // Counts the points of the coordinate lists, not the steps written. Lists of 3 and 4
        // points add 7, even if they share a point.
        shapePoints += static_cast<uint32_t>(guidanceEdge.m_edge.m_coordList.size());
    }
    OnBGuidanceEdgeWriter::SetSubEdgeCount(record, subEdges);
    OnBGuidanceEdgeWriter::SetDrawingCategory(record, category < 0 ? 0 : static_cast<uint32_t>(category));
}

// Writes the sub-edges of one guidance edge and returns their number. next comes in at the first
// free byte and leaves just behind the last sub-edge, where the following guidance edge continues.
uint32_t GuidanceClusterConverter::WriteSubEdges(Frame& frame, const GuidanceEdgeRecords& records,
    bool lastGuidanceEdge, const DbRoutingEdge& edge, const Tables::Node& nodeA, const Tables::Node& nodeB,
    uint8_t*& next)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    const DbGuidanceEdge& g = records.m_edge;
    // The points and plans are kept in members so that their storage is used again; their contents
    // hold until the next call.
    std::vector<DbCoord>& points = m_points;
    points.assign(g.m_coordList.get(), g.m_coordList.get() + g.m_coordList.size());
    WK_ASSERT(points.size() >= 2);
    std::vector<SubEdgePlan>& plans = m_plans;
    Encode(points, frame.x0, frame.y0, frame.step, plans);
    Logger* logger = GetLogger();
    const double a = frame.step;
    for (size_t q = 0; q < plans.size(); q++) {
        const SubEdgePlan& plan = plans[q];
        uint8_t* subEdge = next;
        // Covers a sub-edge with the most points and both ends stored wide, so the writes up to
        // the extensions need no further test.
        Reserve(frame, subEdge, kLargestSubEdge);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::EnhancedGeometry, g.m_enhancedGeometry);
        OnBGuidanceSubEdgeWriter::SetRoadClass(subEdge, g.m_roadClass);
        OnBGuidanceSubEdgeWriter::SetLaneCategory(subEdge, g.m_laneCategory);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::IntersectionInternal, g.m_intersectionInternal);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::PassageAllowed, g.m_passageAllowed);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::PluralJunction, g.m_pluralJunction);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::Ramp, g.m_ramp);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::EnclosedTrafficArea, g.m_enclosedTrafficArea);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::Roundabout, g.m_roundabout);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::Urban, g.m_urban);
        for (size_t k = 0; k < plan.m_steps.size(); k++)
            OnBGuidanceSubEdgeWriter::SetStep(subEdge, guidance, k, plan.m_steps[k].first, plan.m_steps[k].second);
        OnBGuidanceSubEdgeWriter::SetPointCount(subEdge, plan.m_steps.size());
        for (int32_t rx : plan.m_truncatedX)
            logger->Print(kWarningCode, "Warning: Guidance coordinate truncation xOffs %d!", rx);
        for (int32_t ry : plan.m_truncatedY)
            logger->Print(kWarningCode, "Warning: Guidance coordinate truncation yOffs %d!", ry);
        frame.singleSteps += plan.m_singleSteps;
        frame.dividedSteps += plan.m_dividedSteps;

        const DbCoord& start = points[plan.m_start];
        const DbCoord& end = points[plan.m_end];
        // The flag replaces the start coordinates. It needs a node of the edge's own cluster,
        // since the image holds no others, and exactly equal database coordinates. At a cut inside
        // the polyline the point normally differs from the node and is stored.
        const bool startAtNode = nodeA.m_cluster == edge.m_cluster && Same(nodeA.m_coord, start);
        const bool endAtNode = nodeB.m_cluster == edge.m_cluster && Same(nodeB.m_coord, end);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::StartIsNodeA, startAtNode);
        OnBGuidanceSubEdgeWriter::SetFlag(subEdge, OnBGuidanceSubEdge::EndIsNodeB, endAtNode);
        // Rounded in the same way as the start position in Encode, so the steps continue from the
        // point stored here.
        if (!startAtNode)
            OnBGuidanceSubEdgeWriter::SetStart(
                subEdge, guidance, frame.wide, Near((start.m_x - frame.x0) / a), Near((start.m_y - frame.y0) / a));
        if (!endAtNode)
            OnBGuidanceSubEdgeWriter::SetEnd(
                subEdge, guidance, frame.wide, Near((end.m_x - frame.x0) / a), Near((end.m_y - frame.y0) / a));

        // True for a single sub-edge of the routing edge. With two guidance edges of 2 and 3 plans
        // it is the fifth.
        const bool last = lastGuidanceEdge && q + 1 == plans.size();
        // Starts as null for each sub-edge and goes through the extension writers in turn to
        // FinishExtensions.
        uint8_t* extension = nullptr;
        WriteSpeedLimits(frame, records, subEdge, last, extension);
        WriteLaneConnectivity(frame, records, subEdge, last, extension, edge);
        WriteJunctionViews(frame, records, subEdge, last, extension);
        WriteThroughRouteInfo(frame, records, subEdge, last, extension);
        WriteTrafficSignInfos(frame, records, subEdge, last, extension);
        WriteGradeCategory(frame, records, subEdge, last, extension);
        WriteStraightOn(frame, records, subEdge, last, extension);
        WriteAttributesEx1(frame, records, subEdge, last, extension);
        OnBGuidanceSubEdgeWriter::FinishExtensions(subEdge, guidance, frame.wide, last, extension);
        // The size is measured once the extensions are finished, because it decides where the next
        // sub-edge begins.
        next = subEdge + OnBGuidanceSubEdge::GetSize(subEdge, guidance, frame.wide, last);
    }
    return static_cast<uint32_t>(plans.size());
}

// Gives each distinct name a number in order of first use and returns the same number when it
// comes again: A, B, A give 0, 1, 0. The numbers run on across the clusters of one converter.
uint32_t GuidanceClusterConverter::JunctionViewNameIndex(const std::u16string& name)
{
    const auto found = m_junctionViewNames.find(name);
    if (found != m_junctionViewNames.end())
        return found->second;
    // The list's size before the append is the new index, so position and index agree. Map and
    // list must grow together to keep it so.
    const uint32_t index = static_cast<uint32_t>(m_junctionViewNameList.size());
    m_junctionViewNames.emplace(name, index);
    m_junctionViewNameList.push_back(name);
    return index;
}
