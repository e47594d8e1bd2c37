/*
 * Grows an edge over a whole complex road, so that its chained and parallel lines end up in one
 * MapEdge. AppendGeometry walks back along the chain without adding anything, then forward adding
 * points, and last maps the remaining parts to the edge; it expects m_endNode to be the node at
 * which the edge enters. Start moves only the position to one end of the chain, from which the
 * factory asks GetCandidates for the lines that follow.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexRoadEdgeObject.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <set>

namespace {

// The single complex road of the line; 0 when it belongs to none or to several.
uint32_t SingleComplexRoad(uint32_t line)
{
    MapFeatureIdList roads;
    return EdgeObject::CollectComplexFeatureIds(line, 4140, roads) == 1 ? roads[0] : 0;
}

} // namespace

int32_t ComplexRoadEdgeObject::GetCandidates(MapFeatureIdList& candidates, int32_t* met)
{
    if (m_currentFeature == 0)
        WK_ASSERTION_FAILED();
    const int32_t count = EdgeObject::GetCandidates(candidates, met);
    if (count < 2)
        return count;
    MapFeatureIdList roads;
    if (CollectComplexFeatureIds(candidates[0], 4140, roads) == 0)
        return count;
    const uint32_t road = roads[0];
    for (int32_t i = 1; i < count; i++) {
        CollectComplexFeatureIds(candidates[i], 4140, roads);
        // Containing the road is enough: a candidate in roads 7 and 9 passes when the first
        // candidate's road is 7. One candidate outside it keeps the whole list, so the caller sees
        // the fork.
        if (!Contains(roads, road))
            return count;
    }
    candidates.SetSize(1);
    return 1;
}

void ComplexRoadEdgeObject::Start(bool toSide)
{
    m_currentFeature = m_firstFeature;
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* first = cursor.at(dbReference<DbLineFeature>(m_firstFeature));
    if (first == nullptr)
        return;
    m_endNode = static_cast<uint32_t>(toSide ? first->m_toPoint.getOid() : first->m_fromPoint.getOid());
    const uint32_t road = SingleComplexRoad(m_firstFeature);
    if (road == 0)
        return;
    std::set<uint32_t> visited;
    MapFeatureIdList lines;
    for (;;) {
        visited.insert(m_currentFeature);
        LinesAtNode(m_endNode, lines);
        // One line is a dead end, three or more are a junction; both end the chain with the
        // position left at the last line reached.
        if (lines.GetSize() != 2)
            return;
        const uint32_t next = lines[0] == m_currentFeature ? lines[1] : lines[0];
        if (next == m_currentFeature)
            WK_ASSERTION_FAILED(); // the node lists the current feature twice
        // A line that belongs to several complex roads yields 0 here and so ends the chain as
        // well.
        if (visited.count(next) != 0 || SingleComplexRoad(next) != road)
            return;
        m_endNode = OtherEnd(next, m_endNode);
        m_currentFeature = next;
    }
}

void ComplexRoadEdgeObject::AppendGeometry(bool front)
{
    if (m_currentFeature == 0)
        WK_ASSERTION_FAILED();
    MapFeatureIdList roads;
    CollectComplexFeatureIds(m_currentFeature, 4140, roads);
    const uint32_t road = roads.GetSize() > 0 ? roads[roads.GetSize() - 1] : 0;
    MapFeatureIdList parts;
    CollectLineParts(road, parts);

    // Back to the far end of the chain of parts at the end node, adding nothing. The visited set ends
    // the walk on a complex road that closes into a ring.
    std::set<uint32_t> visited { m_currentFeature };
    MapFeatureIdList candidates;
    MapFeatureIdList lines;
    for (;;) {
        candidates.RemoveAll();
        // The two must be the current feature and its neighbour, so the current feature has to be
        // still unmerged when this loop runs.
        if (EdgeObject::GetCandidates(candidates, nullptr) != 2)
            break;
        uint32_t next = candidates[0];
        if (next == m_currentFeature)
            next = candidates[1];
        else if (candidates[1] != m_currentFeature)
            WK_ASSERTION_FAILED();
        LinesAtNode(m_endNode, lines);
        // Where the edge's previous line also ends at this node, LinesAtNode gives three lines, so
        // the walk stays at the join.
        if (!Contains(parts, next) || lines.GetSize() > 2 || visited.count(next) != 0)
            break;
        visited.insert(next);
        m_currentFeature = next;
        m_endNode = OtherEnd(next, m_endNode);
    }

    // Forward over the chain, each part adding its points.
    for (;;) {
        AppendFeature(m_currentFeature, front);
        candidates.RemoveAll();
        // This calls the override above, so two carriageways that part at the node come back as
        // one candidate. The last list is kept for the connectors below.
        if (GetCandidates(candidates, nullptr) != 1 || !Contains(parts, candidates[0]))
            break;
        m_currentFeature = candidates[0];
    }

    // The other carriageway and every other part of the complex road count as merged, as do the
    // connectors left at the end whose two ends both touch the complex road.
    MapEdge* merged = nullptr;
    for (int32_t i = 0; m_assignment != nullptr && i < parts.GetSize(); i++) {
        // Lookup serves as the membership test; lines outside the group get no entry in the map.
        if (m_assignment->Lookup(parts[i], merged))
            (*m_assignment)[parts[i]] = m_edge;
    }
    for (int32_t i = 0; m_assignment != nullptr && i < candidates.GetSize(); i++) {
        if (TouchesAtBothEnds(road, candidates[i]) && m_assignment->Lookup(candidates[i], merged))
            (*m_assignment)[candidates[i]] = m_edge;
    }
}

bool ComplexRoadEdgeObject::TouchesAtBothEnds(uint32_t complex, uint32_t line)
{
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    const DbLineFeature* record = cursor.at(dbReference<DbLineFeature>(line));
    if (record == nullptr)
        return false;
    const oid_t from = record->m_fromPoint.getOid();
    const oid_t to = record->m_toPoint.getOid();
    MapFeatureIdList parts;
    CollectLineParts(complex, parts);
    bool first = false;
    bool second = false;
    for (int32_t i = 0; i < parts.GetSize(); i++) {
        const DbLineFeature* part = cursor.at(dbReference<DbLineFeature>(parts[i]));
        if (part == nullptr)
            continue;
        const oid_t a = part->m_fromPoint.getOid();
        const oid_t b = part->m_toPoint.getOid();
        // For a line from 5 to 8, parts 3-5 and 8-9 give true, while a single part 5-8 sets only
        // first and gives false.
        if (a == from || b == from)
            first = true;
        else if (a == to || b == to)
            second = true;
    }
    return first && second;
}
