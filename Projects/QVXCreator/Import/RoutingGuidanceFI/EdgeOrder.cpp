/*
 * Works through the junctions and edits guidance geometry where the order of roads read from the 3
 * m grid departs from the order in the source lines. Run fills two sorted lists per junction, one
 * from the source line features with angles in radians and one from the snapped guidance points
 * with angles in degrees, and passes them to CompareOrders. CompareOrders leaves behind the
 * positions of what it found, and Correct, MoveShapePoint and InsertShapePoint read them, so
 * Correct belongs directly after a comparison that returned false. Those positions are list
 * indexes and go stale once an entry is inserted or removed.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeOrder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/GeoBearing.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const uint32_t kEdgeOrderStepCode = 0x10000002;
const double kPi = 3.14159265358979323846;
const uint32_t kGridMetres = 3;
const double kMoveThreshold = 20.0; // times the cosine of the latitude, in map units
const double kMinimumDeviation = 1.5; // degrees between a moved point's direction and the source's
const int32_t kTurn = 20; // degrees of an added point

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// Nearest integer, halves away from zero.
int64_t Round(double v)
{
    return static_cast<int64_t>(std::llround(v));
}

// Rounds the quotient down, where C++ division cuts towards zero: -10 / 4 gives -2 with a
// remainder, the signs differ, so the result is -3. The divisor must not be 0; GridOf checks its
// unit before calling.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        q--;
    return q;
}

uint32_t IntegerSquareRoot(uint64_t v)
{
    // A double carries 53 significant bits, so for large values the root can come out slightly
    // off. The two loops settle it so that r * r <= v < (r + 1) * (r + 1): 24 gives 4 and 25 gives
    // 5.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v)
        r--;
    while ((r + 1) * (r + 1) <= v)
        r++;
    return static_cast<uint32_t>(r);
}

// The bearing in [-180, 180].
double Normalise(double degrees)
{
    // Makes a difference of two bearings the shorter turn between them: a source at 355 and a
    // stored direction of 10 differ by 345, which becomes -15.
    while (degrees > 180.0)
        degrees -= 360.0;
    while (degrees < -180.0)
        degrees += 360.0;
    return degrees;
}

int32_t Sign(int64_t v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The grid cells by which an added point leaves the node for a wanted direction, by sectors of the
// compass (the lower bound of each sector included).
void SectorOffset(double direction, int32_t& dx, int32_t& dy)
{
    // The first row whose bound lies above the direction wins, so the rows must stay in ascending
    // order: 15 fails the first test and takes (1, 2) from the second row. dx counts cells to the
    // east and dy cells to the north. Directions from 345 upwards match no row and go due north,
    // like those below 15.
    static const struct {
        double below;
        int32_t dx;
        int32_t dy;
    } kSectors[] = { { 15, 0, 2 }, { 37, 1, 2 }, { 54, 2, 2 }, { 76, 2, 1 }, { 104, 2, 0 }, { 126, 2, -1 },
        { 143, 2, -2 }, { 165, 1, -2 }, { 195, 0, -2 }, { 217, -1, -2 }, { 234, -2, -2 }, { 256, -2, -1 },
        { 284, -2, 0 }, { 306, -2, 1 }, { 323, -2, 2 }, { 345, -1, 2 } };
    for (const auto& sector : kSectors) {
        if (direction < sector.below) {
            dx = sector.dx;
            dy = sector.dy;
            return;
        }
    }
    dx = 0;
    dy = 2;
}

} // namespace

int32_t EdgeOrder::Grid::Snap(int32_t v, int64_t origin) const
{
    // Gives the grid line nearest to v as a map coordinate: with unit 4 and origin 100, 107 lies
    // 1.75 cells away, rounds to cell 2 and becomes 108.
    return static_cast<int32_t>(origin + unit * Cell(v, origin));
}

int64_t EdgeOrder::Grid::Cell(int32_t v, int64_t origin) const
{
    return Round(static_cast<double>(v - origin) / static_cast<double>(unit));
}

EdgeOrder::EdgeOrder() = default;

EdgeOrder::~EdgeOrder() = default;

// Two roads have only one cyclic order, so smaller nodes are passed over before any edge is looked
// up. An octant comes from RoutingGraphFacts where it knows the edge and from the edge's record
// otherwise, in both cases for the end that touches the node.
bool EdgeOrder::HasCloseOctants(const DbRoutingNode& node, dbReference<DbRoutingNode> reference)
{
    if (node.m_meetingEdges.size() < 3)
        return false;
    const RoutingGraphFacts* facts = RoutingGraphFacts::OfClusterDatabase();
    dbCursor<DbRoutingEdge> edges;
    // Kept from node to node: the pass asks every node, and a list of its own was an allocation
    // for each.
    static thread_local std::vector<int32_t> octants;
    octants.clear();
    for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
        if (const RoutingGraphFacts::Edge* known = facts != nullptr ? facts->FindEdge(meeting.getOid()) : nullptr) {
            octants.push_back(known->nodeA == reference.getOid() ? known->octantA : known->octantB);
            continue;
        }
        const DbRoutingEdge* edge = edges.at(meeting);
        octants.push_back(edge->m_nodeA == reference ? edge->m_octantA : edge->m_octantB);
    }
    for (size_t i = 0; i < octants.size(); i++) {
        for (size_t j = i + 1; j < octants.size(); j++) {
            const int32_t difference = std::abs(octants[i] - octants[j]);
            // Octants form a circle, so 0 and 7 are neighbours although they differ by 7. A node
            // with octants 1, 4 and 6 has differences of 3, 5 and 2 and is not at risk; with 1, 4
            // and 5 the last pair differs by 1 and it is.
            if (difference <= 1 || difference == 7)
                return true;
        }
    }
    return false;
}

// An edge without guidance edges passes this test, as the loop finds nothing to reject. AddGDFEdge
// then gets no guidance edge for it and returns -1, which makes Run skip the junction.
bool EdgeOrder::IsUsable(uint32_t edge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(dbReference<DbRoutingEdge>(edge));
    if (record->IsClone())
        return false;
    const dbArray<dbReference<DbGuidanceEdge>> guidanceEdges = record->m_guidanceEdges;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
        if (guidance.at(reference)->m_lineFeatureList.empty())
            return false;
    }
    return true;
}

void EdgeOrder::Run()
{
    m_correctionsTried = 0;
    m_correctionsFailed = 0;
    dbCursor<DbRoutingNode> nodes;
    // The pass asks a node for its meeting edges alone: decoding its whole row (matrices,
    // manoeuvres) took most of the pass's time.
    nodes.setFields("m_meetingEdges");
    for (const DbRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
        const dbReference<DbRoutingNode> reference = nodes.currentId();
        if (!HasCloseOctants(*node, reference))
            continue;
        m_meetingEdges = node->m_meetingEdges;
        m_gdfList.RemoveAll();
        m_qvxList.RemoveAll();
        bool usable = true;
        dbCursor<DbRoutingEdge> edges;
        for (const dbReference<DbRoutingEdge>& meeting : m_meetingEdges) {
            const bool atNodeA = edges.at(meeting)->m_nodeA == reference;
            // An unusable edge is left out of both lists and the junction is judged by the others.
            // If fewer than three remain, CompareOrders accepts the junction as it is.
            if (!IsUsable(meeting.getOid()))
                continue;
            // CompareOrders matches the lists position by position, so both must hold the same
            // edges. When either call fails the whole junction is given up, and it counts neither
            // as tried nor as failed.
            if (AddGDFEdge(meeting.getOid(), atNodeA) < 0 || AddQVXEdge(meeting.getOid(), atNodeA) < 0) {
                usable = false;
                break;
            }
        }
        if (usable && !CompareOrders() && !Correct())
            m_correctionsFailed++;
    }
    GetLogger()->Print(kEdgeOrderStepCode, "EdgeOrder made %d corrections, therefrom %d failed.", m_correctionsTried,
        m_correctionsFailed);
}

// The guidance edges of a routing edge are taken as running from node A to node B, so the first
// one touches A and the last one touches B. The id 0 tells the callers that there is none.
uint32_t EdgeOrder::GuidanceEdgeAtNode(uint32_t edge, bool atNodeA)
{
    dbCursor<DbRoutingEdge> edges;
    const dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges
        = edges.at(dbReference<DbRoutingEdge>(edge))->m_guidanceEdges;
    if (guidanceEdges.empty()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return (atNodeA ? guidanceEdges[0] : guidanceEdges[guidanceEdges.size() - 1]).getOid();
}

// An entry goes behind those with an equal angle, so ties keep the order of insertion. Entries
// that stood at the returned position or after it move up by one.
int32_t EdgeOrder::InsertSorted(WkArrayExtL<EdgeOrderEntry>& list, const EdgeOrderEntry& entry)
{
    int32_t position = 0;
    while (position < list.GetSize() && list[position].m_angle <= entry.m_angle)
        position++;
    list.InsertAt(position, entry);
    return position;
}

int32_t EdgeOrder::FindEdge(const WkArrayExtL<EdgeOrderEntry>& list, uint32_t edge)
{
    for (int32_t i = 0; i < list.GetSize(); i++) {
        if (list[i].m_edge == edge)
            return i;
    }
    return -1;
}

// Takes the direction from the source line without snapping, as a bearing in radians clockwise
// from north. The entry gets no length here, since Correct reads lengths from the QVX list alone.
int32_t EdgeOrder::AddGDFEdge(uint32_t edge, bool atNodeA)
{
    const uint32_t guidanceEdge = GuidanceEdgeAtNode(edge, atNodeA);
    if (guidanceEdge == 0)
        return -1;
    dbCursor<DbGuidanceEdge> guidance;
    const dbArray<DbGuidanceLineFeature>& sources
        = guidance.at(dbReference<DbGuidanceEdge>(guidanceEdge))->m_lineFeatureList;
    if (sources.empty()) {
        WK_ASSERTION_FAILED();
        return -1;
    }
    const DbGuidanceLineFeature source = atNodeA ? sources[0] : sources[sources.size() - 1];
    dbCursor<DbLineFeature> lines;
    // A count other than one is reported but does not end the call; the test of the record below
    // decides whether to go on.
    if (lines.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(source.m_combinedID)) != 1)
        WK_ASSERTION_FAILED();
    const DbLineFeature* line = lines.get();
    if (line == nullptr || line->m_coordList.size() < 2) {
        WK_ASSERTION_FAILED();
        return -1;
    }
    const dbArray<DbCoordXYZ>& points = line->m_coordList;
    const size_t count = points.size();
    // The line is read so that index 0 is the point at the node. When the source runs from A to B,
    // node A is at its start and node B at its end; when it runs the other way the two swap, hence
    // the inequality.
    const bool fromEnd = atNodeA != source.m_fromToEqualsAB;
    auto pointAt = [&](size_t i) { return points[fromEnd ? count - 1 - i : i]; };
    const DbCoordXYZ u = pointAt(0);
    DbCoordXYZ v = pointAt(1);
    // A repeated first point gives no direction, so the third is tried. If that one coincides too,
    // the zero step is caught below and the junction is skipped.
    if (v.m_x == u.m_x && v.m_y == u.m_y && count > 2)
        v = pointAt(2);
    const int64_t dx = static_cast<int64_t>(v.m_x) - u.m_x;
    const int64_t dy = static_cast<int64_t>(v.m_y) - u.m_y;
    if (dx == 0 && dy == 0) {
        GetLogger()->Print(kEdgeOrderStepCode, "IgnoreNode GDF,start and end point of edge are identical.");
        return -1;
    }
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    // atan2 counts anticlockwise from east, a bearing clockwise from north. East has angle 0 and
    // becomes 0.5 pi; north-west has 0.75 pi and would come out negative, so it is taken from 2.5
    // pi and becomes 1.75 pi, which is 315 degrees.
    double bearing = (dx < 0 && dy >= 0) ? 2.5 * kPi - angle : 0.5 * kPi - angle;
    if (bearing < 0.0)
        bearing += 2.0 * kPi;
    EdgeOrderEntry entry;
    entry.m_edge = edge;
    entry.m_atNodeA = atNodeA;
    entry.m_angle = bearing;
    entry.m_secondX = v.m_x;
    entry.m_secondY = v.m_y;
    entry.m_nodeX = u.m_x;
    entry.m_nodeY = u.m_y;
    return InsertSorted(m_gdfList, entry);
}

bool EdgeOrder::GridOf(uint32_t edge, Grid& grid)
{
    dbCursor<DbRoutingEdge> edges;
    // The record alone is not enough: while the edge's cluster is only kept in memory, its null
    // reference would trip the check below.
    const dbReference<DbRoutingCluster> cluster
        = EdgeMemberships::ClusterOf(edge, edges.at(dbReference<DbRoutingEdge>(edge))->m_cluster);
    if (cluster.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbRoutingCluster> clusters;
    const dbRectangle rect = clusters.at(cluster)->m_rect.normalized();
    const int64_t lowX = rect.boundary[dbRectangle::minX];
    const int64_t lowY = rect.boundary[dbRectangle::minY];
    const int64_t highY = rect.boundary[dbRectangle::maxY];
    // Map units per metre vary with latitude, so one unit is fixed for the whole cluster at the
    // middle of its rectangle: for y from 100 to 200 that is 150.
    grid.unit = MercatorPosition::MetresToUnits(static_cast<double>(lowY + (highY - lowY + 1) / 2), kGridMetres);
    if (grid.unit <= 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // The origin is the multiple of the unit at or below the low corner. With unit 4 and a low x
    // of -10 it is -12; plain division would give -8, which lies inside the rectangle.
    grid.x = grid.unit * FloorDiv(lowX, grid.unit);
    grid.y = grid.unit * FloorDiv(lowY, grid.unit);
    return true;
}

// At node A the decoded node and the first differing point are enough, because decoding starts
// there. At node B the points before it must be decoded in turn to learn where the last step
// begins.
int32_t EdgeOrder::AddQVXEdge(uint32_t edge, bool atNodeA)
{
    Grid grid;
    if (!GridOf(edge, grid))
        return -1;
    const uint32_t guidanceEdge = GuidanceEdgeAtNode(edge, atNodeA);
    if (guidanceEdge == 0)
        return -1;
    dbCursor<DbGuidanceEdge> guidance;
    const dbArray<DbCoord>& points = guidance.at(dbReference<DbGuidanceEdge>(guidanceEdge))->m_coordList;
    EdgeOrderEntry entry;
    entry.m_edge = edge;
    entry.m_atNodeA = atNodeA;
    bool found = false;
    if (atNodeA) {
        if (!points.empty()) {
            const DbCoord first = points[0];
            for (size_t i = 1; i < points.size() && !found; i++) {
                if (points[i].m_x != first.m_x || points[i].m_y != first.m_y) {
                    entry.m_secondX = points[i].m_x;
                    entry.m_secondY = points[i].m_y;
                    found = true;
                }
            }
            entry.m_nodeX = grid.Snap(first.m_x, grid.x);
            entry.m_nodeY = grid.Snap(first.m_y, grid.y);
        }
        if (!found) {
            GetLogger()->Print(kEdgeOrderStepCode,
                "IgnoreNode QVX,start and end point of edge are identical in"
                "                                        routingEdge %d.",
                static_cast<int>(edge));
            return -1;
        }
    } else {
        // The points as the engine decodes them: the first from the origin, each further one as a step
        // from the one before, the last again from the origin.
        std::vector<DbCoord> snapped(points.size());
        for (size_t i = 0; i < points.size(); i++) {
            const bool fromOrigin = i == 0 || i + 1 == points.size();
            const int64_t baseX = fromOrigin ? grid.x : snapped[i - 1].m_x;
            const int64_t baseY = fromOrigin ? grid.y : snapped[i - 1].m_y;
            // The base matters for a value exactly halfway between two grid lines, because halves
            // round away from the base. With unit 4, 106 seen from 100 is 1.5 cells and becomes
            // 108, but seen from 112 it is -1.5 cells and becomes 104.
            snapped[i].m_x = grid.Snap(points[i].m_x, baseX);
            snapped[i].m_y = grid.Snap(points[i].m_y, baseY);
        }
        if (!snapped.empty()) {
            const DbCoord node = snapped.back();
            entry.m_nodeX = node.m_x;
            entry.m_nodeY = node.m_y;
            // Walks back from the point before the last to the nearest one that differs from the
            // node, as points that share its cell give no direction. A list of one point leaves
            // found false.
            for (size_t i = snapped.size() - 1; i-- > 0 && !found;) {
                if (snapped[i].m_x != node.m_x || snapped[i].m_y != node.m_y) {
                    entry.m_secondX = snapped[i].m_x;
                    entry.m_secondY = snapped[i].m_y;
                    found = true;
                }
            }
        }
        if (!found) {
            GetLogger()->Print(kEdgeOrderStepCode,
                "IgnoreNode QVX,start and end point of edge are identical in"
                "                                       routingEdge %d.",
                static_cast<int>(edge));
            return -1;
        }
    }
    // Uses the step in whole cells, since the engine sees no finer difference: with unit 4, a node
    // at 100 and a next point at 109 give 2 cells and dx 8. A point less than half a cell away on
    // both axes gives no step, and the junction is skipped.
    const int64_t dx = grid.unit * grid.Cell(entry.m_secondX, entry.m_nodeX);
    const int64_t dy = grid.unit * grid.Cell(entry.m_secondY, entry.m_nodeY);
    if (dx == 0 && dy == 0) {
        GetLogger()->Print(
            kEdgeOrderStepCode, "IgnoreNode QVX,deltaX and deltaY is 0 with routingEdge %d.", static_cast<int>(edge));
        return -1;
    }
    entry.m_length = IntegerSquareRoot(static_cast<uint64_t>(dx * dx + dy * dy));
    entry.m_angle = GetBearing(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
    return InsertSorted(m_qvxList, entry);
}

// Resets the straddle positions to the list size, meaning none, and clears the order flag, then
// makes two separate checks. The mismatch positions are written only when the order differs, so
// they may be read only while m_orderMismatch is true.
bool EdgeOrder::CompareOrders()
{
    const int32_t n = m_qvxList.GetSize();
    if (m_gdfList.GetSize() != n)
        AssertionFailed("EdgeOrder", __LINE__);
    m_edgeCount = n;
    m_straddleIndex[0] = n;
    m_straddleIndex[1] = n;
    m_orderMismatch = false;
    if (n < 3 || m_gdfList.GetSize() != n)
        return true;
    bool result = true;
    // The lists may start with different roads, for example when one leaves at 359 degrees in one
    // list and at 1 in the other. For GDF A, B, C and QVX C, A, B the rotation is 1, and positions
    // 1, 2 and 0 then match in turn.
    m_rotation = FindEdge(m_qvxList, m_gdfList[0].m_edge);
    if (m_rotation < 0)
        m_rotation = 0;
    for (int32_t j = 0; j < n; j++) {
        if (m_qvxList[(m_rotation + j) % n].m_edge != m_gdfList[j].m_edge) {
            FindMismatch();
            m_orderMismatch = true;
            result = false;
            break;
        }
    }
    for (int32_t j = 0; j < n; j++) {
        // The first entry is compared with the last, which closes the circle: 0 and 359.5 differ
        // by 359.5 and count as one direction. The search ends at the first such pair.
        const int32_t previous = j == 0 ? n - 1 : j - 1;
        const double difference = std::fabs(m_qvxList[previous].m_angle - m_qvxList[j].m_angle);
        if (difference < 1.0 || difference > 359.0) {
            m_straddleIndex[0] = j == 0 ? 0 : j - 1;
            m_straddleIndex[1] = j == 0 ? n - 1 : j;
            result = false;
            break;
        }
    }
    return result;
}

// Position 0 agrees through the choice of r, so the search starts at 1. For GDF A, B, C, D and QVX
// A, C, B, D the first difference is at 1, where B is due: m_mismatchQVX becomes 2 and
// m_mismatchGDF 1, both for road B.
void EdgeOrder::FindMismatch()
{
    const int32_t n = m_qvxList.GetSize();
    const int32_t r = std::max(0, FindEdge(m_qvxList, m_gdfList[0].m_edge));
    for (int32_t i = 1; i < n; i++) {
        if (m_qvxList[(r + i) % n].m_edge != m_gdfList[i].m_edge) {
            m_mismatchQVX = FindEdge(m_qvxList, m_gdfList[i].m_edge);
            m_mismatchGDF = i;
            return;
        }
    }
}

// Moving a point is tried only for a wrong order; two roads with one direction but the right order
// go straight to the insertion. The insertion is also the fallback when no move helps.
bool EdgeOrder::Correct()
{
    m_correctionsTried++;
    const int32_t n = m_qvxList.GetSize();
    if (m_orderMismatch) {
        // InsertShapePoint works on the straddle pair. Where no two neighbours share a direction,
        // the mismatch positions stand in for it, or it would reject the indexes.
        if (m_straddleIndex[0] == n || m_straddleIndex[1] == n) {
            m_straddleIndex[0] = m_mismatchQVX;
            m_straddleIndex[1] = m_mismatchGDF;
        }
        if (m_mismatchQVX >= 0 && m_mismatchQVX < n && m_mismatchGDF >= 0 && m_mismatchGDF < n) {
            const EdgeOrderEntry& mismatch = m_qvxList[m_mismatchQVX];
            const double scale = MercatorPosition(mismatch.m_secondX, mismatch.m_secondY).GetScale();
            int32_t candidate = -1;
            const int32_t apart = m_mismatchQVX - m_mismatchGDF;
            // In the example A, C, B, D the positions are 2 and 1, which are B and C, two swapped
            // neighbours. Moving either can restore the order, so the one with the shorter first
            // step is taken, provided it is below the threshold.
            if (apart == 0 || apart == 1) {
                const EdgeOrderEntry& first = m_qvxList[m_mismatchQVX];
                const EdgeOrderEntry& second = m_qvxList[m_mismatchGDF];
                const int32_t shorter = first.m_length < second.m_length ? m_mismatchQVX : m_mismatchGDF;
                if (kMoveThreshold * scale > m_qvxList[shorter].m_length)
                    candidate = shorter;
            } else if (kMoveThreshold * scale > mismatch.m_length) {
                candidate = m_mismatchQVX;
            }
            if (candidate >= 0) {
                const EdgeOrderEntry entry = m_qvxList[candidate];
                const int32_t gdfPosition = FindEdge(m_gdfList, entry.m_edge);
                if (gdfPosition >= 0 && MoveShapePoint(candidate, gdfPosition, entry.m_atNodeA))
                    return true;
            }
        }
    }
    if (InsertShapePoint())
        return true;
    LogFailure();
    return false;
}

void EdgeOrder::LogFailure() const
{
    Logger& log = *GetLogger();
    log.Print(kEdgeOrderStepCode, "EdgeOrder Correction failed.");
    // Source angles are converted and stored ones are not, so that both are printed in degrees.
    for (int32_t i = 0; i < m_qvxList.GetSize() && i < m_gdfList.GetSize(); i++)
        log.Print(kEdgeOrderStepCode, "Edges %d GDF %d,%f and QVX %d,%f.", i, static_cast<int>(m_gdfList[i].m_edge),
            Degrees(m_gdfList[i].m_angle), static_cast<int>(m_qvxList[i].m_edge), m_qvxList[i].m_angle);
    if (m_qvxList.GetSize() > 0)
        log.Print(kEdgeOrderStepCode, "Search on pos x=%d, y=%d.", m_qvxList[0].m_nodeX, m_qvxList[0].m_nodeY);
}

// Takes the road out of the QVX list, tries sixteen grid positions for its next shape point and
// writes the best. When it fails it puts the old entry back, because InsertShapePoint looks the
// roads up in the full list.
bool EdgeOrder::MoveShapePoint(int32_t qvxPosition, int32_t gdfPosition, bool atNodeA)
{
    const EdgeOrderEntry kept = m_qvxList[qvxPosition];
    const EdgeOrderEntry& source = m_gdfList[gdfPosition];
    m_qvxList.RemoveAt(qvxPosition);
    const double target = Degrees(source.m_angle);
    Grid grid;
    const uint32_t guidanceEdge = GuidanceEdgeAtNode(kept.m_edge, atNodeA);
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    DbGuidanceEdge* record = guidanceEdge != 0 ? guidance.at(dbReference<DbGuidanceEdge>(guidanceEdge)) : nullptr;
    if (record == nullptr || record->m_coordList.size() < 2 || !GridOf(kept.m_edge, grid)) {
        InsertSorted(m_qvxList, kept);
        return false;
    }
    // The candidates' comparisons must not leave their state behind for the insertion that may follow.
    const int32_t straddle[2] = { m_straddleIndex[0], m_straddleIndex[1] };
    const int32_t mismatchQVX = m_mismatchQVX;
    const int32_t mismatchGDF = m_mismatchGDF;
    const bool orderMismatch = m_orderMismatch;

    const int64_t cellX = grid.Cell(kept.m_secondX, grid.x);
    const int64_t cellY = grid.Cell(kept.m_secondY, grid.y);
    const int32_t signX = Sign(static_cast<int64_t>(source.m_secondX) - kept.m_secondX);
    const int32_t signY = Sign(static_cast<int64_t>(source.m_secondY) - kept.m_secondY);
    double best = 360.0;
    DbCoord bestPosition;
    for (int32_t i = 0; i < 16; i++) {
        EdgeOrderEntry candidate = kept;
        // i % 4 and i / 4 span four columns and four rows with offsets from -2 to 1, shifted by
        // one cell towards the source point. With signX 1 the columns run from -1 to 2, with -1
        // from -3 to 0.
        candidate.m_secondX = static_cast<int32_t>(grid.x + grid.unit * (cellX + signX + (i % 4) - 2));
        candidate.m_secondY = static_cast<int32_t>(grid.y + grid.unit * (cellY + signY + (i / 4) - 2));
        candidate.m_angle
            = GetBearing(candidate.m_secondX - candidate.m_nodeX, candidate.m_secondY - candidate.m_nodeY);
        const int32_t at = InsertSorted(m_qvxList, candidate);
        if (CompareOrders()) {
            // The difference is taken the short way round: a target of 350 and a candidate at 10
            // differ by 340, which becomes 20. Among candidates that give the right order the one
            // nearest to the source direction wins, but those within kMinimumDeviation of it are
            // passed over.
            double d = std::fabs(target - candidate.m_angle);
            if (d > 180.0)
                d = 360.0 - d;
            if (d < best && d > kMinimumDeviation) {
                best = d;
                bestPosition = DbCoord { candidate.m_secondX, candidate.m_secondY };
            }
        }
        m_qvxList.RemoveAt(at);
    }
    m_straddleIndex[0] = straddle[0];
    m_straddleIndex[1] = straddle[1];
    m_mismatchQVX = mismatchQVX;
    m_mismatchGDF = mismatchGDF;
    m_orderMismatch = orderMismatch;
    // A difference is at most 180 here, so 360 still standing means that no candidate was
    // accepted.
    if (best >= 360.0) {
        InsertSorted(m_qvxList, kept);
        return false;
    }
    const size_t moved = atNodeA ? 1 : record->m_coordList.size() - 2;
    record->m_coordList[moved] = bestPosition;
    guidance.update();
    return true;
}

// Spreads two roads apart by giving one of them an extra point near the node, turned by kTurn to
// one side. Both entries are copied first, since each attempt rearranges the list and overwrites
// the straddle positions.
bool EdgeOrder::InsertShapePoint()
{
    const int32_t n = m_qvxList.GetSize();
    if (m_straddleIndex[0] < 0 || m_straddleIndex[0] > n - 1 || m_straddleIndex[1] < 0 || m_straddleIndex[1] > n - 1) {
        GetLogger()->Print(kEdgeOrderStepCode, "Warning, got wrong m_straddleIndex .");
        return false;
    }
    const EdgeOrderEntry first = m_qvxList[m_straddleIndex[0]];
    const EdgeOrderEntry second = m_qvxList[m_straddleIndex[1]];
    const int32_t g1 = FindEdge(m_gdfList, first.m_edge);
    const int32_t g2 = FindEdge(m_gdfList, second.m_edge);
    if (g1 < 0 || g2 < 0) {
        GetLogger()->Print(kEdgeOrderStepCode, "Warning, got wrong GDF straddle index .");
        return false;
    }
    // A positive value means that the source leaves the node clockwise of the stored direction.
    const double d1 = Normalise(Degrees(m_gdfList[g1].m_angle) - first.m_angle);
    const double d2 = Normalise(Degrees(m_gdfList[g2].m_angle) - second.m_angle);
    int32_t t1 = 0;
    int32_t t2 = 0;
    // The roads get opposite turns, according to the side on which each one's source lies. With
    // both stored at 90 and sources at 85 and 93, d1 is -5 and d2 is 3, so the first turns by -20
    // and the second by 20. Equal differences of zero or below leave both turns at 0.
    if (d1 < 0 && d1 < d2) {
        t1 = -kTurn;
        t2 = kTurn;
    } else if ((d1 > 0 && d1 > d2) || (d2 < 0 && d1 > d2)) {
        t1 = kTurn;
        t2 = -kTurn;
    } else if (d2 > 0) {
        t1 = -kTurn;
        t2 = kTurn;
    }
    // The road that deviates more from its source is tried first. In the example that is the first
    // road, whose wanted direction becomes 70.
    const bool firstChosen = std::fabs(d2) < std::fabs(d1);
    const EdgeOrderEntry& chosen = firstChosen ? first : second;
    const EdgeOrderEntry& other = firstChosen ? second : first;
    if (TryInsertShapePoint(FindEdge(m_qvxList, chosen.m_edge), FindEdge(m_gdfList, chosen.m_edge), chosen.m_atNodeA,
            firstChosen ? t1 : t2))
        return true;
    // The positions are looked up again because the first attempt has reinserted its road, perhaps
    // elsewhere. That road keeps its added point, so this comparison includes both changes.
    return TryInsertShapePoint(
        FindEdge(m_qvxList, other.m_edge), FindEdge(m_gdfList, other.m_edge), other.m_atNodeA, firstChosen ? t2 : t1);
}

bool EdgeOrder::TryInsertShapePoint(int32_t qvxPosition, int32_t gdfPosition, bool atNodeA, int32_t turn)
{
    if (qvxPosition < 0 || gdfPosition < 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    EdgeOrderEntry entry = m_qvxList[qvxPosition];
    const EdgeOrderEntry source = m_gdfList[gdfPosition];
    m_qvxList.RemoveAt(qvxPosition);
    double wanted = entry.m_angle + turn;
    if (wanted > 360.0)
        wanted -= 360.0;
    Grid grid;
    const uint32_t guidanceEdge = GuidanceEdgeAtNode(entry.m_edge, atNodeA);
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    DbGuidanceEdge* record = guidanceEdge != 0 ? guidance.at(dbReference<DbGuidanceEdge>(guidanceEdge)) : nullptr;
    if (record == nullptr || record->m_coordList.empty() || !GridOf(entry.m_edge, grid)) {
        InsertSorted(m_qvxList, entry);
        return false;
    }
    int64_t cellX = grid.Cell(entry.m_nodeX, grid.x);
    int64_t cellY = grid.Cell(entry.m_nodeY, grid.y);
    // A grid node well off the source's node is pulled back towards it by one cell.
    const int64_t offX = static_cast<int64_t>(entry.m_nodeX) - source.m_nodeX;
    const int64_t offY = static_cast<int64_t>(entry.m_nodeY) - source.m_nodeY;
    if (offX > 2)
        cellX--;
    else if (offX < -2)
        cellX++;
    if (offY > 2)
        cellY--;
    else if (offY < -2)
        cellY++;
    int32_t sectorX = 0;
    int32_t sectorY = 0;
    // The wanted direction only selects a sector: 70 gives two cells east and one north. From a
    // node that was not pulled back, that is a bearing of about 63 degrees.
    SectorOffset(wanted, sectorX, sectorY);
    const DbCoord point { static_cast<int32_t>(grid.x + grid.unit * (cellX + sectorX)),
        static_cast<int32_t>(grid.y + grid.unit * (cellY + sectorY)) };
    entry.m_secondX = point.m_x;
    entry.m_secondY = point.m_y;
    // The angle is measured from the grid node, not from the pulled-back cell, so that the
    // comparison sees the direction as stored.
    entry.m_angle = GetBearing(point.m_x - entry.m_nodeX, point.m_y - entry.m_nodeY);
    InsertSorted(m_qvxList, entry);
    const bool corrected = CompareOrders();
    // The point goes next to the node: to index 1 at node A, and before the last point at node B,
    // which is index 4 in a list of five. It is written whatever the comparison said.
    record->m_coordList.insert(atNodeA ? 1 : record->m_coordList.size() - 1, point);
    guidance.update();
    return corrected;
}
