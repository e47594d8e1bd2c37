/*
 * Helper functions for weighing and placing a city centre: they gather a point's names, follow
 * relationships to points or lines, and do geometry on coordinates and rectangles. The functions
 * hold no state between calls and hand results back by value or through reference parameters. The
 * two relationship walks share a pattern: filter the usages by code, open the relationship, then
 * filter its parts by feature category. The two network searches differ in what a miss gives: one
 * falls back to the position asked for, the other returns a null edge.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Brings a 64-bit radius into the range that the edge searches take: -5 becomes 0 and
// 3,000,000,000 becomes 2,147,483,647, where a bare cast could turn negative.
int32_t ClampedRadius(int64_t radius)
{
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(radius, 0), std::numeric_limits<int32_t>::max()));
}

} // namespace

WkArrayExtL<GDFName> NamesOfPoint(FeatureProxyFD<DbPointFeature>& point)
{
    WkArrayExtL<GDFName> names;
    if (const WkArrayExtL<GDFName>* official = point.GetOfficialNames())
        names = *official;
    // Either list may be null and then adds nothing. A name found in both lists appears twice.
    if (const WkArrayExtL<GDFName>* alternate = point.GetAlternateNames()) {
        for (int32_t i = 0; i < alternate->GetSize(); i++)
            names.Add((*alternate)[i]);
    }
    return names;
}

void CollectRelatedPoints(
    const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode, dbArray<dbReference<DbPointFeature>>& points)
{
    dbCursor<DbRelationship> relationships;
    for (const DbRelationshipUsage& usage : usedIn) {
        if (usage.m_relationshipCode != relationshipCode)
            continue;
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        for (const DbFeaturePart& part : parts) {
            // Points are appended without clearing the array, so several calls can gather into
            // one, and a point tied by two relationships is listed twice.
            if (part.m_featureCategory == 1 && !part.m_point.isNull())
                points.append(part.m_point);
        }
    }
}

bool CentreOfRelatedLines(
    const dbArray<DbRelationshipUsage>& usedIn, std::initializer_list<int32_t> relationshipCodes, DbCoord& centre)
{
    int64_t sumX = 0;
    int64_t sumY = 0;
    int64_t count = 0;
    dbCursor<DbRelationship> relationships;
    dbCursor<DbLineFeature> lines;
    for (const DbRelationshipUsage& usage : usedIn) {
        if (std::find(relationshipCodes.begin(), relationshipCodes.end(), usage.m_relationshipCode)
            == relationshipCodes.end())
            continue;
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        for (const DbFeaturePart& part : parts) {
            if (part.m_featureCategory != 2 || part.m_line.isNull())
                continue;
            const dbRectangle& rect = lines.at(part.m_line)->m_rect;
            sumX += static_cast<int64_t>(rect.boundary[dbRectangle::minX]) + rect.boundary[dbRectangle::maxX];
            sumY += static_cast<int64_t>(rect.boundary[dbRectangle::minY]) + rect.boundary[dbRectangle::maxY];
            // Each sum took two coordinates of the line, so the count rises by two. Lines spanning
            // x 0 to 10 and 20 to 40 give 70 / 4 = 17, the fraction dropped.
            count += 2;
        }
    }
    // Reset before the early return, so that no earlier value of the caller's survives a miss.
    centre = DbCoord();
    if (count == 0)
        return false;
    centre.m_x = static_cast<int32_t>(sumX / count);
    centre.m_y = static_cast<int32_t>(sumY / count);
    return true;
}

DbCoord NearestNetworkPoint(const DbCoord& position, int64_t radius)
{
    const int32_t limited = ClampedRadius(radius);
    uint32_t distance = 0;
    int32_t guidanceEdge = -1;
    DbCoord foot;
    const dbReference<DbRoutingEdge> edge
        = DbRoutingEdge::FindNearest(position.m_x, position.m_y, limited, distance, guidanceEdge, foot, -1);
    // The foot has a meaning only when an edge was found.
    return edge.isNull() ? position : foot;
}

int64_t DiagonalLength(const dbRectangle& rect)
{
    // The first operand is widened before the subtraction, so a very wide rectangle does not
    // overflow. Width 1 and height 1 give 1.
    const double width = static_cast<double>(rect.boundary[dbRectangle::maxX]) - rect.boundary[dbRectangle::minX];
    const double height = static_cast<double>(rect.boundary[dbRectangle::maxY]) - rect.boundary[dbRectangle::minY];
    return static_cast<int64_t>(std::sqrt(width * width + height * height));
}

DbCoord MiddleOf(const dbRectangle& rect)
{
    DbCoord middle;
    const int64_t minX = rect.boundary[dbRectangle::minX];
    const int64_t minY = rect.boundary[dbRectangle::minY];
    // Halving the extent instead of the sum makes rounding lean to the low corner: -5 to 0 gives
    // -5 + 2 = -3, not -2.
    middle.m_x = static_cast<int32_t>(minX + (rect.boundary[dbRectangle::maxX] - minX) / 2);
    middle.m_y = static_cast<int32_t>(minY + (rect.boundary[dbRectangle::maxY] - minY) / 2);
    return middle;
}

dbReference<DbRoutingEdge> NearestEdgeOnAnyLayer(const DbCoord& from, int64_t radius, DbCoord& foot)
{
    // Copied: a caller may pass the position as foot too, and every candidate is measured from the
    // position asked for, not from the foot on the nearest edge so far.
    const DbCoord position = from;
    // DbRoutingEdge::FindNearest leaves out the layers from 6 up when no single layer is asked for;
    // these searches take every layer.
    std::vector<DbRoutingEdge::BoxedEdge> candidates;
    DbRoutingEdge::FindInBox(candidates, position.m_x, position.m_y, ClampedRadius(radius));
    dbReference<DbRoutingEdge> nearest;
    uint32_t best = 0xFFFFFFFFu;
    // The box of an area may hold thousands of edges: those whose box lies too far to come nearer
    // than the best so far are not measured.
    for (const DbRoutingEdge::BoxedEdge& candidate : candidates) {
        // A bound equal to the best is skipped too, since only a strictly smaller distance
        // replaces it. With a best of 50, a bound of 49 is still measured. This relies on the
        // bound never exceeding the true distance.
        if (DbRoutingEdge::LowerBoundOfStoredEdge(candidate, position.m_x, position.m_y) >= best)
            continue;
        int32_t index = -1;
        DbCoord edgeFoot;
        const uint32_t distance
            = DbRoutingEdge::DistanceOfStoredEdge(candidate.edge, position.m_x, position.m_y, index, edgeFoot);
        if (distance < best) {
            best = distance;
            nearest = candidate.edge;
            foot = edgeFoot;
        }
    }
    return nearest;
}
