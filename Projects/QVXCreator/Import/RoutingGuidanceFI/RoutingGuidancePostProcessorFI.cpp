/*
 * Applies single corrections to finished routing data, at places given by coordinates instead of
 * record ids. RemoveManoeuvres resets the manoeuvre of the nodes in a box, and AddStraightOn
 * records which edge follows straight on from another. Both write through update cursors, leave
 * the commit to the caller and return whether the correction applied as intended, so data without
 * the place gives false and not an error.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidancePostProcessorFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kRoutingGuidancePostProcessorFIStepCode = 0x10000002;
const uint32_t kSearchMetres = 5;

// Wraps the nearest-edge search and drops the distance and foot point. The index that comes back
// is a position in the found edge's list of guidance edges.
dbReference<DbRoutingEdge> EdgeNear(int32_t x, int32_t y, int32_t radius, int32_t& guidanceEdgeIndex)
{
    uint32_t distance = 0;
    DbCoord foot;
    return DbRoutingEdge::FindNearest(x, y, radius, distance, guidanceEdgeIndex, foot);
}

} // namespace

bool RoutingGuidancePostProcessorFI::RemoveManoeuvres(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    dbCursor<DbRoutingCluster> clusters;
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    dbQuery query;
    // The rectangle takes its lower corner first, hence bottom before top, unlike the parameters.
    query = "m_rect overlaps", dbRectangle(left, bottom, right, top);
    int32_t count = 0;
    for (const DbRoutingCluster* cluster = clusters.select(query) ? clusters.get() : nullptr; cluster != nullptr;
         cluster = clusters.next()) {
        for (const dbReference<DbRoutingNode>& reference : cluster->m_routingNodes) {
            if (reference.isNull())
                continue;
            DbRoutingNode* node = nodes.at(reference);
            // A cluster that overlaps the box can have nodes outside it, so each node is tested
            // itself; nodes on the border count as inside.
            if (node->m_coord.m_x < left || node->m_coord.m_x > right || node->m_coord.m_y < bottom
                || node->m_coord.m_y > top)
                continue;
            node->m_manoeuvre = 0;
            nodes.update();
            count++;
        }
    }
    // Just one node is expected. With none the result is a silent false; with several, all have
    // already been reset and the result is still false.
    if (count == 1)
        return true;
    if (count > 1)
        GetLogger()->PrintW(kRoutingGuidancePostProcessorFIStepCode,
            u"more than one (%d) routing nodes' manoeuvre are removed in rect(%ld, %ld, %ld, %ld)!", count,
            static_cast<long>(left), static_cast<long>(bottom), static_cast<long>(right), static_cast<long>(top));
    return false;
}

bool RoutingGuidancePostProcessorFI::AddStraightOn(int32_t px, int32_t py, int32_t direction, int32_t qx, int32_t qy)
{
    // Mercator units per metre change with latitude, so the 5 metres are converted at py; the same
    // radius serves the search at q.
    const int32_t radius = static_cast<int32_t>(MercatorPosition::MetresToUnits(py, kSearchMetres));
    int32_t guidanceIndex = -1;
    const dbReference<DbRoutingEdge> edge = EdgeNear(px, py, radius, guidanceIndex);
    if (edge.isNull())
        return false;
    dbCursor<DbRoutingEdge> edges;
    const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = edges.at(edge)->m_guidanceEdges;
    // The index must fit the list of the edge just read, as it is used to pick the guidance edge
    // below.
    if (guidanceIndex < 0 || static_cast<size_t>(guidanceIndex) >= guidanceEdges.size()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    DbGuidanceEdge* guidanceEdge = guidance.at(guidanceEdges[static_cast<size_t>(guidanceIndex)]);
    if (guidanceEdge->m_coordList.empty()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const DbCoord first = guidanceEdge->m_coordList[0];
    const DbCoord last = guidanceEdge->m_coordList[guidanceEdge->m_coordList.size() - 1];
    bool aToB = true;
    // The direction is a compass-like choice: 0 rising y, 1 falling y, 2 rising x, 3 falling x.
    // With first y 100 and last y 130, direction 0 gives A to B and direction 1 gives B to A.
    // Equal values give B to A.
    switch (direction) {
    case 0:
        aToB = last.m_y > first.m_y;
        break;
    case 1:
        aToB = last.m_y < first.m_y;
        break;
    case 2:
        aToB = last.m_x > first.m_x;
        break;
    case 3:
        aToB = last.m_x < first.m_x;
        break;
    default:
        WK_ASSERTION_FAILED();
        break;
    }
    int32_t ignored = -1;
    const dbReference<DbRoutingEdge> successor = EdgeNear(qx, qy, radius, ignored);
    // Nothing has been written up to here, so a missing successor leaves the data as it was.
    if (successor.isNull())
        return false;

    if (guidanceEdge->m_straightOn.isNull()) {
        DbStraightOn straightOn;
        (aToB ? straightOn.m_successorsAB : straightOn.m_successorsBA).append(successor);
        // The new record is inserted first because the guidance edge stores the reference that
        // insert returns.
        guidanceEdge->m_straightOn = insert(straightOn);
        guidance.update();
        return true;
    }
    dbCursor<DbStraightOn> straightOns(dbCursorForUpdate);
    DbStraightOn* straightOn = straightOns.at(guidanceEdge->m_straightOn);
    dbArray<dbReference<DbRoutingEdge>>& list = aToB ? straightOn->m_successorsAB : straightOn->m_successorsBA;
    // Only an empty list is filled. A second run over the same data therefore returns false
    // instead of appending the successor again, and the list of the other direction stays as it
    // is.
    if (!list.empty())
        return false;
    list.append(successor);
    straightOns.update();
    return true;
}
