#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <vector>

class DbMapEdge;
class DbMapPoint;
class DbMapPolygon;

// A map drawing cluster: the polygons, lines and points of one area and zoom level. Indexes made at
// run time: m_rect (spatial), m_exportZone.
class DbMapCluster {
public:
    DbMapCluster() = default;
    DbMapCluster(uint8_t zoomLevel, uint16_t clusterID, uint32_t exportZone)
        : m_zoomLevel(zoomLevel)
        , m_clusterID(clusterID)
        , m_exportZone(exportZone)
    {
    }

    uint8_t m_zoomLevel = 255; // zoom level
    uint16_t m_clusterID = 0; // id of the cluster
    dbRectangle m_rect; // area of the cluster
    dbArray<dbReference<DbMapPolygon>> m_polygons; // its polygons
    dbArray<dbReference<DbMapEdge>> m_edges; // its lines
    dbArray<dbReference<DbMapPoint>> m_points; // its points
    uint16_t m_unitSize = 0; // unit size
    uint32_t m_exportZone = 0; // export zone number

    // True when the cluster holds no edge, polygon or point.
    bool IsEmpty() const { return m_edges.empty() && m_polygons.empty() && m_points.empty(); }
    // Puts the edges, polygons and points into drawing order (the orders of DbMapEdge::CompareByCategory,
    // DbMapPolygon::CompareByDrawRank and DbMapPoint::CompareByType); records of equal rank keep the
    // order of their object ids. Reads every listed record once.
    void SortContents();
    // The edges and polygons of SortContents alone.
    void SortEdgesAndPolygons();
    // The points of SortContents by the types given in the order of m_points (one per point), for
    // points whose records are not written yet; their records are not read.
    void SortPointsByType(const std::vector<uint16_t>& types);

    // Creates the run-time indexes on m_rect and m_exportZone; true when this call created both.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
