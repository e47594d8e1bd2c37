/*
 * Estimates the bytes that edges, polygons and points add to a cluster, from their point counts
 * and text lengths; MapClusterer::EstimateClusterSize sums the results.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClusterRecords.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

namespace ClusterRecords {

// An edge with 10 points and one name of 5 units without transliteration gives 20 + 2 + 10 = 32.
uint32_t EstimateEdge(const DbMapEdge& edge)
{
    uint32_t size = 2 * static_cast<uint32_t>(edge.m_geometry.size());
    for (const DbMapEdgeName& name : edge.m_names)
        size += 2 + 2 * (DbTextLength(name.m_string.m_text) + DbTextLength(name.m_string.m_transliteration));
    return size;
}

uint32_t EstimatePolygon(const DbMapPolygon& polygon)
{
    uint32_t size = 2 * static_cast<uint32_t>(polygon.m_geometry.size());
    // Without a label there is no record to look up, so the geometry alone counts.
    if (polygon.m_label.isNull())
        return size;
    dbCursor<DbMapLabel> labels;
    const DbMapLabel* label = labels.at(polygon.m_label);
    for (const dbReference<DbString>& name : label->m_names)
        size += DbString::GetStorageSize(name);
    return size;
}

uint32_t EstimatePoint(const DbMapPoint& point)
{
    // The point's single coordinate costs the fixed 2 bytes, names come on top.
    uint32_t size = 2;
    for (const DbString& name : point.m_names)
        size += 1 + 2 * (DbTextLength(name.m_text) + DbTextLength(name.m_transliteration));
    return size;
}

} // namespace ClusterRecords
