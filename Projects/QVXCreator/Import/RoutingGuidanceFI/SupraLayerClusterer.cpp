/*
 * Groups the supra routing edges of each export zone, with their end nodes, into clusters of
 * limited size. CreateClusters reduces the non-border edges of a zone to the centres of their
 * rectangles and hands them all to CreateCluster, which either writes one cluster or sorts the
 * points, cuts them in two and calls itself on both parts. A node goes to the first cluster that
 * reaches it, so the order in which the parts are handled affects the result.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace {

const uint32_t kSupraLayerClustererStepCode = 0x10000002;

} // namespace

SupraLayerClusterer::SupraLayerClusterer(PSTClusterAgent* agent)
    : m_agent(agent)
    , m_counter(agent, 1)
{
}

SupraLayerClusterer::~SupraLayerClusterer() = default;

void SupraLayerClusterer::CreateClusters()
{
    dbCursor<DbGDFConfig> config;
    if (config.select() != 1)
        WK_ASSERTION_FAILED();
    // The check above only reports a wrong record count: with several records the work goes on
    // with the current one, with none there is no zone list to work from.
    if (!config.hasCurrent())
        return;
    const int32_t worldRegion = config->m_worldRegion;
    const dbArray<DbExportZoneEntry> zones = config->m_exportZoneList;
    Logger& log = *GetLogger();
    for (const DbExportZoneEntry& zone : zones) {
        m_exportZone = zone.m_zone;
        m_counter.Start(worldRegion, zone.m_zone);
        const DbExportZone zoneName(zone.m_zone);
        log.PrintW(kSupraLayerClustererStepCode, u"Export zone is %s, cluster number start is %u.", zoneName.m_name,
            m_counter.GetCurrentClusterNumber());

        std::vector<Point> points;
        int32_t rect[4] = { std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() };
        dbCursor<DbSupraRoutingEdge> edges;
        for (const DbSupraRoutingEdge* edge
             = edges.selectByKey("m_exportZone", static_cast<int64_t>(zone.m_zone)) ? edges.get() : nullptr;
             edge != nullptr; edge = edges.next()) {
            if (edge->m_borderEdge)
                continue;
            WK_ASSERT(edge->m_cluster.isNull());
            const dbRectangle r = edge->m_rect.normalized();
            Point point;
            // Adding half the extent to the lower bound avoids summing two large coordinates of
            // the same sign, which could overflow; bounds 100 and 205 give 152.
            point.m_x = r.boundary[0] + (r.boundary[2] - r.boundary[0]) / 2;
            point.m_y = r.boundary[1] + (r.boundary[3] - r.boundary[1]) / 2;
            point.m_edge = edges.currentOid();
            points.push_back(point);
            for (int i = 0; i < 2; i++) {
                rect[i] = std::min(rect[i], r.boundary[i]);
                rect[i + 2] = std::max(rect[i + 2], r.boundary[i + 2]);
            }
        }
        if (!points.empty())
            CreateCluster(rect[0], rect[1], rect[2], rect[3], points.data(), static_cast<int32_t>(points.size()));
        log.Print(kSupraLayerClustererStepCode, "%u clusters created.", m_counter.GetCounter(0));
        WK_ASSERT(m_counter.GetChunkIndex() == 0);
        WK_ASSERT(m_counter.GetCounter(0) < m_agent->GetSupraClusterOffset());
    }
}

void SupraLayerClusterer::CreateCluster(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Point* points, int32_t count)
{
    if (count <= kMaxMembers) {
        // Sets, so a node shared by several edges counts once: two edges in a row have three
        // nodes, not four.
        std::set<uint32_t> freeNodes;
        std::set<uint32_t> clusteredNodes;
        dbCursor<DbSupraRoutingEdge> edges;
        dbCursor<DbSupraRoutingNode> nodes;
        for (int32_t i = 0; i < count; i++) {
            const DbSupraRoutingEdge* edge = edges.at(dbReference<DbSupraRoutingEdge>(points[i].m_edge));
            for (const dbReference<DbSupraRoutingNode>& end :
                { edge->m_supraRoutingNodeA, edge->m_supraRoutingNodeB }) {
                if (!end.isNull())
                    (nodes.at(end)->m_cluster.isNull() ? freeNodes : clusteredNodes).insert(end.getOid());
            }
        }
        // The edges can be few enough and still bring too many nodes; such a group falls through
        // to the split below.
        if (freeNodes.size() <= static_cast<size_t>(kMaxMembers)
            && clusteredNodes.size() <= static_cast<size_t>(kMaxMembers)) {
            const dbReference<DbSupraRoutingCluster> reference
                = insert(DbSupraRoutingCluster(m_counter.GetCurrentClusterNumber(), m_exportZone));
            m_counter.Next();
            dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
            DbSupraRoutingCluster* cluster = clusters.at(reference);
            dbCursor<DbSupraRoutingEdge> writeEdges(dbCursorForUpdate);
            dbCursor<DbSupraRoutingNode> writeNodes(dbCursorForUpdate);
            for (int32_t i = 0; i < count; i++) {
                DbSupraRoutingEdge* edge = writeEdges.at(dbReference<DbSupraRoutingEdge>(points[i].m_edge));
                cluster->AddSupraEdge(writeEdges);
                edge->m_cluster = reference;
                writeEdges.update();
                for (const dbReference<DbSupraRoutingNode>& end :
                    { edge->m_supraRoutingNodeA, edge->m_supraRoutingNodeB }) {
                    if (end.isNull())
                        continue;
                    DbSupraRoutingNode* node = writeNodes.at(end);
                    // Skips nodes of earlier clusters and also a node already added through
                    // another edge of this one, whose new m_cluster has been written by then;
                    // without this the node would be added twice.
                    if (!node->m_cluster.isNull())
                        continue;
                    cluster->AddSupraNode(writeNodes);
                    node->m_cluster = reference;
                    writeNodes.update();
                }
            }
            clusters.update();
            return;
        }
    }
    int32_t index = count / 2;
    // For a large group the cut is rounded down to a multiple of kSplitUnit: if the unit were 100,
    // 450 points would be cut at 200, not 225. The index cannot become 0 here, as count / 2 is at
    // least one unit.
    if (count > 2 * kSplitUnit)
        index -= index % kSplitUnit;
    // Computed in 64 bits, since the extent of a wide rectangle may not fit into 32. The longer
    // side is cut; equal sides are cut by y.
    const bool byX = static_cast<int64_t>(x2) - x1 > static_cast<int64_t>(y2) - y1;
    std::sort(
        points, points + count, [byX](const Point& a, const Point& b) { return byX ? a.m_x < b.m_x : a.m_y < b.m_y; });
    if (byX) {
        // At the cut each part is bounded by its nearest centre, while the other bounds are
        // inherited; the bounds only decide the direction of further cuts.
        CreateCluster(x1, y1, points[index - 1].m_x, y2, points, index);
        CreateCluster(points[index].m_x, y1, x2, y2, points + index, count - index);
    } else {
        CreateCluster(x1, y1, x2, points[index - 1].m_y, points, index);
        CreateCluster(x1, points[index].m_y, x2, y2, points + index, count - index);
    }
}
