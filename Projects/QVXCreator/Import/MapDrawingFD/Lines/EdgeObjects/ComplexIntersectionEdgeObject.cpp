/*
 * Handles an edge that ends in a complex intersection, treating the intersection as one point.
 * Init picks the intersection of the current feature and computes its centre, and both the search
 * for a continuation and the added geometry rely on that result, so it has to run first. The
 * search walks from the lines inside the intersection to those leaving it and keeps one that has
 * no edge yet, together with the node where it leaves. AppendGeometry then puts the centre at
 * either end of the edge.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/EdgeObjects/ComplexIntersectionEdgeObject.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void ComplexIntersectionEdgeObject::Init()
{
    MapFeatureIdList intersections;
    CollectComplexFeatureIds(m_currentFeature, 4145, intersections);
    dbCursor<DbComplexFeature> cursor(dbCursorViewOnly);
    uint32_t chosen = 0;
    size_t most = 0;
    for (int32_t i = 0; i < intersections.GetSize(); i++) {
        const DbComplexFeature* record = cursor.at(dbReference<DbComplexFeature>(intersections[i]));
        // The intersection with the most parts wins, and on a tie the one listed first. Since the
        // comparison starts at 0, a record without parts is not chosen, and m_intersection can
        // remain 0.
        if (record != nullptr && record->m_partList.length() > most) {
            most = record->m_partList.length();
            chosen = intersections[i];
        }
    }
    m_intersection = chosen;
    m_centre[0] = m_centre[1] = m_centre[2] = 0;
    if (chosen != 0)
        ComputeCentre(chosen, m_centre[0], m_centre[1]);
}

// Tries three sources in turn: the first part of a relationship with code 1029, the mean of the
// line parts' bounding boxes, and finally a point part. If none yields a position, the result
// stays (0, 0).
void ComplexIntersectionEdgeObject::ComputeCentre(uint32_t complex, int32_t& x, int32_t& y)
{
    x = y = 0;
    dbCursor<DbComplexFeature> cursor(dbCursorViewOnly);
    const DbComplexFeature* record = cursor.at(dbReference<DbComplexFeature>(complex));
    if (record == nullptr)
        return;
    const dbArray<DbFeaturePart> parts = record->m_partList;
    const dbArray<DbRelationshipUsage> usages = record->m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    dbCursor<DbPointFeature> points(dbCursorViewOnly);
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 1029)
            continue;
        const DbRelationship* relationship = relationships.at(usage.m_relationship);
        if (relationship == nullptr || relationship->m_partList.length() == 0)
            continue;
        const DbPointFeature* point = points.at(relationship->m_partList[0].m_point);
        if (point != nullptr) {
            // There is no break, so the last usable relationship decides.
            x = point->m_rect.boundary[0];
            y = point->m_rect.boundary[1];
        }
    }
    // (0, 0) doubles as "nothing found", so a point at exactly that position also falls through to
    // the line parts.
    if (x != 0 || y != 0)
        return;

    int64_t sumX = 0;
    int64_t sumY = 0;
    int64_t count = 0;
    dbCursor<DbLineFeature> lines(dbCursorViewOnly);
    for (const DbFeaturePart& part : parts) {
        if (part.m_featureCategory != 2)
            continue;
        const DbLineFeature* line = lines.at(part.m_line);
        if (line == nullptr)
            continue;
        // Both box edges are summed and counted as two values, which averages the box centres: x
        // ranges 10 to 20 and 30 to 50 give 110 / 4 = 27. The 64-bit sums keep many 32-bit
        // coordinates from overflowing.
        sumX += static_cast<int64_t>(line->m_rect.boundary[dbRectangle::minX])
            + line->m_rect.boundary[dbRectangle::maxX];
        sumY += static_cast<int64_t>(line->m_rect.boundary[dbRectangle::minY])
            + line->m_rect.boundary[dbRectangle::maxY];
        count += 2;
    }
    if (count > 0) {
        x = static_cast<int32_t>(sumX / count);
        y = static_cast<int32_t>(sumY / count);
        return;
    }
    for (const DbFeaturePart& part : parts) {
        if (part.m_featureCategory != 1)
            continue;
        const DbPointFeature* point = points.at(part.m_point);
        if (point != nullptr) {
            x = point->m_rect.boundary[0];
            y = point->m_rect.boundary[1];
        }
    }
}

// Leaves at most one new candidate although several exits may qualify; met, when given, counts the
// exits found in the assignment, including those that already have an edge. With exits A, B and C
// all in the assignment and only B having an edge, met is 3 and the candidate is C.
int32_t ComplexIntersectionEdgeObject::GetCandidates(MapFeatureIdList& candidates, int32_t* met)
{
    if (met != nullptr)
        *met = 0;
    if (m_intersection == 0) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    MapFeatureIdList internal;
    CollectLineParts(m_intersection, internal);

    // The exits: lines at the ends of the internal lines that are not internal, each once, with the
    // node at which it leaves the intersection.
    MapFeatureIdList exits;
    MapFeatureIdList junctions;
    MapFeatureIdList lines;
    dbCursor<DbLineFeature> cursor(dbCursorViewOnly);
    for (int32_t i = 0; i < internal.GetSize(); i++) {
        const DbLineFeature* line = cursor.at(dbReference<DbLineFeature>(internal[i]));
        if (line == nullptr)
            continue;
        const uint32_t ends[2]
            = { static_cast<uint32_t>(line->m_fromPoint.getOid()), static_cast<uint32_t>(line->m_toPoint.getOid()) };
        for (uint32_t node : ends) {
            LinesAtNode(node, lines);
            for (int32_t j = 0; j < lines.GetSize(); j++) {
                // Testing exits as well keeps a line that touches two internal nodes from being
                // added twice; the node met first is kept as its junction.
                if (!Contains(internal, lines[j]) && !Contains(exits, lines[j])) {
                    exits.Add(lines[j]);
                    // Added in step with exits, so that junctions[i] is always the node of
                    // exits[i].
                    junctions.Add(node);
                }
            }
        }
    }

    MapFeatureIdList intersections;
    for (int32_t i = 0; i < exits.GetSize(); i++) {
        // An exit that itself belongs to a complex feature of class 4145 is passed over and not
        // counted in met.
        if (CollectComplexFeatureIds(exits[i], 4145, intersections) > 0)
            continue;
        MapEdge* merged = nullptr;
        if (m_assignment == nullptr || !m_assignment->Lookup(exits[i], merged))
            continue;
        if (met != nullptr)
            (*met)++;
        if (merged != nullptr)
            continue;
        // A later exit overwrites the earlier one, and m_endNode is set in the same pass so that
        // it matches the candidate kept.
        if (candidates.GetSize() > 0)
            candidates[0] = exits[i];
        else
            candidates.Add(exits[i]);
        m_endNode = junctions[i];
    }
    return candidates.GetSize();
}

void ComplexIntersectionEdgeObject::AppendGeometry(bool front)
{
    if (m_edge == nullptr)
        return;
    DbCoordXYZ centre;
    centre.m_x = m_centre[0];
    centre.m_y = m_centre[1];
    // The centre is handed over as an array of one point, since the edge takes point lists.
    dbArray<DbCoordXYZ> point(&centre, 1);
    if (front)
        m_edge->PrependPoints(point, false);
    else
        m_edge->AppendPoints(point, false);
}
