// The read-back of a guidance cluster image against the cluster database: header, nodes, edges
// and, sub-edge by sub-edge, the geometry encoded again from the guidance edges' points.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceEdgeRecords.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Checks a written cluster image by deriving the expected values from the database records again
// and comparing them with what the image's accessors return. The step, corner and wide flag are
// taken from the image first, because every later offset is decoded with them; then come the
// counts, the nodes and the edges. For each edge, the points of its guidance edges are encoded
// anew, and the resulting plans are matched in order with the stored sub-edges. A difference is
// noted in one shared check object and the walk goes on, so a single run can report several. The
// point and plan lists are members reused from edge to edge, so two read-backs must not run at
// once on the same converter.
const char* const kGuidanceClusterConverterVerifySource = "GuidanceClusterConverter";

// Rounds down to a multiple of step, also below zero, where integer division alone would round
// towards zero. With value -7 and step 3 the quotient is -2 with a remainder, so it becomes -3 and
// the result is -9; value 7 gives 6. The step must be positive.
int64_t FloorTo(int64_t value, int64_t step)
{
    int64_t quotient = value / step;
    if (value % step != 0 && value < 0)
        quotient--;
    return quotient * step;
}

} // namespace

// For a caller that has no records at hand: reads them for this one call. Where the cluster's
// records were already read for writing, the other overload saves reading them again.
bool GuidanceClusterConverter::Verify(const DbRoutingCluster& cluster, const uint8_t* buffer)
{
    Records records;
    Read(cluster, records);
    return Verify(cluster, records, buffer);
}

// The records must be those of this cluster in its own order, since nodes and edges are matched by
// index alone. The buffer comes without a length, so it has to hold a complete image.
bool GuidanceClusterConverter::Verify(
    const DbRoutingCluster& cluster, const Records& clusterRecords, const uint8_t* buffer)
{
    const OnBFormatConfigGuidance& guidance = Guidance();
    ConversionCheck check(
        "ERROR: QVX Guidance Cluster verification failed at %s!", kGuidanceClusterConverterVerifySource);
    const int32_t* rect = cluster.m_rect.boundary;
    // Held to at least 1 because the step is a divisor below, both in FloorTo and in the offsets.
    const uint32_t step = std::max<uint32_t>(1, OnBGuidanceCluster::GetCoordinateStep(buffer));
    const bool wide = OnBGuidanceCluster::IsWide(buffer);
    const int64_t x0 = OnBGuidanceCluster::GetLeft(buffer);
    const int64_t y0 = OnBGuidanceCluster::GetBottom(buffer);
    const int64_t right = OnBGuidanceCluster::GetRight(buffer);
    const int64_t top = OnBGuidanceCluster::GetTop(buffer);
    // A double, so that the divisions below keep their fraction for Near. With step 10, a distance
    // of 25 gives 2.5 and rounds to 3, where integer division would already have cut it to 2.
    const double a = step;
    // The left and bottom sides lie on a multiple of the step at or below the rectangle's, which
    // keeps offsets of points inside the rectangle from being negative. The right and top sides
    // are expected unrounded.
    check.Expect(x0 == FloorTo(rect[dbRectangle::minX], step), "Left", __LINE__);
    check.Expect(y0 == FloorTo(rect[dbRectangle::minY], step), "Bottom", __LINE__);
    check.Expect(right == rect[dbRectangle::maxX], "Right", __LINE__);
    check.Expect(top == rect[dbRectangle::maxY], "Top", __LINE__);
    const size_t nodeCount = cluster.m_routingNodes.size();
    const size_t edgeCount = cluster.m_routingEdges.size();
    check.Expect(OnBGuidanceCluster::GetNodeCount(buffer) == nodeCount, "number of nodes", __LINE__);
    check.Expect(OnBGuidanceCluster::GetEdgeCount(buffer) == edgeCount, "number of edges", __LINE__);
    check.Expect(OnBGuidanceCluster::IsDrivingOnTheLeft(buffer) == cluster.m_drivingSideLeft, "driving side", __LINE__);

    check.Expect(clusterRecords.m_nodes.size() == nodeCount && clusterRecords.m_edges.size() == edgeCount,
        "records of the cluster", __LINE__);
    // The smallest of the three counts bounds the loop, so that a count mismatch, already reported
    // above, does not lead to reading past the image's nodes or the records. The nodes they have
    // in common are still compared.
    const uint32_t storedNodes = std::min<uint32_t>(
        std::min<uint32_t>(OnBGuidanceCluster::GetNodeCount(buffer), nodeCount), clusterRecords.m_nodes.size());
    for (uint32_t j = 0; j < storedNodes; j++) {
        const DbRoutingNode& node = clusterRecords.m_nodes[j];
        // The wide form has its own node lookup and offset accessors, while manoeuvre and source
        // edge are read the same way in both forms.
        const uint8_t* record = wide ? OnBGuidanceCluster::GetNodeWide(buffer, guidance, j)
                                     : OnBGuidanceCluster::GetNode(buffer, guidance, j);
        check.Expect(OnBGuidanceNode::GetManoeuvre(record) == node.m_manoeuvre, "node: manouevre", __LINE__);
        check.Expect(
            OnBGuidanceNode::GetSourceEdgeIndex(record) == node.m_sourceEdgeIndex, "node: source edge", __LINE__);
        // A node outside the image's rectangle has its position left out of the comparison; its
        // manoeuvre and source edge have been compared by now. Nodes exactly on a border count as
        // inside.
        if (node.m_coord.m_x < x0 || node.m_coord.m_x > right || node.m_coord.m_y < y0 || node.m_coord.m_y > top)
            continue;
        const int64_t x = Near((node.m_coord.m_x - x0) / a);
        const int64_t y = Near((node.m_coord.m_y - y0) / a);
        check.Expect((wide ? OnBGuidanceNodeWide::GetXOffset(record) : OnBGuidanceNode::GetXOffset(record)) == x,
            "node: x-offset", __LINE__);
        check.Expect((wide ? OnBGuidanceNodeWide::GetYOffset(record) : OnBGuidanceNode::GetYOffset(record)) == y,
            "node: y-offset", __LINE__);
    }

    const uint32_t storedEdges = std::min<uint32_t>(
        std::min<uint32_t>(OnBGuidanceCluster::GetEdgeCount(buffer), edgeCount), clusterRecords.m_edges.size());
    for (uint32_t i = 0; i < storedEdges; i++) {
        const Records::Edge& edgeRecords = clusterRecords.m_edges[i];
        const DbRoutingEdge& edge = edgeRecords.m_edge;
        // The offset counts from the start of the image. With 0 there is no edge record to look
        // at, and going on would read the cluster's header as an edge.
        const uint32_t offset = OnBGuidanceCluster::ReadEdgeEntry(buffer, guidance, i);
        if (!check.Expect(offset != 0, "Edge: U-Turn", __LINE__))
            continue;
        const uint8_t* record = buffer + offset;
        check.Expect(OnBGuidanceEdge::IsUTurnPossible(record) == edge.m_uTurnPossible, "Edge: U-Turn", __LINE__);
        // The clone's id is read only when image and database agree that there is one. It is
        // compared in its recomposed form, not as OfEdge returns it.
        if (OnBGuidanceEdge::HasClone(record) != !edge.m_cloneOf.isNull())
            WK_ASSERTION_FAILED();
        else if (OnBGuidanceEdge::HasClone(record))
            check.Expect(OnBGuidanceEdge::GetCloneTargetId(record)
                    == RoutingTargetIds::Recomposed(m_ids->OfEdge(edge.m_cloneOf)),
                "Edge: Cloned Edge ID", __LINE__);

        const Tables::Node& nodeA = edgeRecords.m_nodeA;
        const Tables::Node& nodeB = edgeRecords.m_nodeB;
        const uint32_t stored = OnBGuidanceEdge::GetSubEdgeCount(record);
        // Both run on across all guidance edges of the routing edge, because its sub-edges are
        // stored as one sequence. If two guidance edges give 2 plans and 1 plan, walked goes 1, 2,
        // 3.
        const uint8_t* subEdge = nullptr;
        uint32_t walked = 0;
        for (size_t g = 0; g < edgeRecords.m_guidance.size(); g++) {
            const GuidanceEdgeRecords& records = edgeRecords.m_guidance[g];
            const DbGuidanceEdge& ge = records.m_edge;
            // The drawing category is held once per routing edge, and the first guidance edge
            // supplies it.
            if (g == 0)
                check.Expect(OnBGuidanceEdge::GetDrawingCategory(record) == static_cast<uint32_t>(ge.m_drawingCategory),
                    "Edge: drawing cat", __LINE__);
            std::vector<DbCoord>& points = m_points;
            points.assign(ge.m_coordList.get(), ge.m_coordList.get() + ge.m_coordList.size());
            std::vector<SubEdgePlan>& plans = m_plans;
            // Uses the corner and step read from the image, so the plans are in the same units as
            // the stored steps. The plans are overwritten for the next guidance edge.
            Encode(points, x0, y0, step, plans);
            for (const SubEdgePlan& plan : plans) {
                // More sub-edges than the record holds: the count check below reports it.
                if (walked >= stored) {
                    walked++;
                    continue;
                }
                // The step to the next sub-edge starts from the one before it, so none may be
                // skipped. As walked is raised only afterwards, walked - 1 is the index of the
                // sub-edge passed in; for the first one that pointer is null.
                subEdge = OnBGuidanceEdge::GetNextSubEdge(record, guidance, wide, subEdge, walked - 1);
                walked++;
                // Judged by the image's own count, not by the number of plans, as it describes the
                // stored layout that the extension walk has to follow.
                const bool last = walked == stored;
                // Road class and lane category are not flags, so their comparison is done here and
                // the expected value is simply true. That lets one loop report all entries, told
                // apart by their labels.
                const struct {
                    bool stored;
                    bool expected;
                    const char* label;
                } flags[] = {
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::EnhancedGeometry), ge.m_enhancedGeometry,
                        "SubEdge: enhanced geom" },
                    { OnBGuidanceSubEdge::GetRoadClass(subEdge) == ge.m_roadClass, true, "SubEdge: road class" },
                    { OnBGuidanceSubEdge::GetLaneCategory(subEdge) == ge.m_laneCategory, true,
                        "SubEdge: lane category" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::IntersectionInternal),
                        ge.m_intersectionInternal, "SubEdge: intersection internal" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::PassageAllowed), ge.m_passageAllowed,
                        "SubEdge: passage allowed" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::PluralJunction), ge.m_pluralJunction,
                        "SubEdge: plural junction" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::Ramp), ge.m_ramp, "SubEdge: ramp" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::EnclosedTrafficArea),
                        ge.m_enclosedTrafficArea, "SubEdge: enclosed traffic area" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::Roundabout), ge.m_roundabout,
                        "SubEdge: roundabout" },
                    { OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::Urban), ge.m_urban, "SubEdge: urban" },
                };
                for (const auto& f : flags)
                    check.Expect(f.stored == f.expected, f.label, __LINE__);

                const uint32_t count = OnBGuidanceSubEdge::GetPointCount(subEdge);
                // Stops at the shorter of the two lists; a differing length is reported after the
                // loop. The plan's steps already have their remainders clamped, so they may differ
                // from the plain distances between the points.
                for (uint32_t k = 0; k < count && k < plan.m_steps.size(); k++) {
                    int32_t dx = 0, dy = 0;
                    OnBGuidanceSubEdge::GetStep(subEdge, guidance, k, dx, dy);
                    check.Expect(dx == plan.m_steps[k].first, "SubEdge: IP x-offset", __LINE__);
                    check.Expect(dy == plan.m_steps[k].second, "SubEdge: IP y-offset", __LINE__);
                }
                check.Expect(count == plan.m_steps.size(), "SubEdge: num IPs", __LINE__);

                const DbCoord& start = records.m_edge.m_coordList[plan.m_start];
                const DbCoord& end = records.m_edge.m_coordList[plan.m_end];
                int64_t x = 0, y = 0;
                // With this flag the start is taken from node A, so the database's node and point
                // must agree exactly, in unrounded coordinates. Otherwise the sub-edge's own
                // offset from the corner is compared, rounded to the step. The end is treated
                // alike with node B.
                if (OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::StartIsNodeA)) {
                    check.Expect(nodeA.m_coord.m_x == start.m_x && nodeA.m_coord.m_y == start.m_y,
                        "Edge: node is start point", __LINE__);
                } else {
                    OnBGuidanceSubEdge::GetStart(subEdge, guidance, wide, x, y);
                    check.Expect(x == Near((start.m_x - x0) / a), "Edge: start x-offset", __LINE__);
                    check.Expect(y == Near((start.m_y - y0) / a), "Edge: start y-offset", __LINE__);
                }
                if (OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::EndIsNodeB)) {
                    check.Expect(nodeB.m_coord.m_x == end.m_x && nodeB.m_coord.m_y == end.m_y,
                        "Edge: node is end point", __LINE__);
                } else {
                    OnBGuidanceSubEdge::GetEnd(subEdge, guidance, wide, x, y);
                    check.Expect(x == Near((end.m_x - x0) / a), "Edge: end x-offset", __LINE__);
                    check.Expect(y == Near((end.m_y - y0) / a), "Edge: end y-offset", __LINE__);
                }
                VerifyExtensions(check, records, subEdge, wide, last, edge);
            }
        }
        // Catches a surplus on either side: with 3 plans and 2 stored sub-edges the third is
        // counted but not read, and 3 differs from 2; with 2 plans and 3 stored, walked stops at
        // 2.
        check.Expect(stored == walked, "Edge: num sub edges", __LINE__);
    }
    return check.Ok();
}
