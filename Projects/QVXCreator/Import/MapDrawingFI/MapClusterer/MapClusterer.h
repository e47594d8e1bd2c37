#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClipPart.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClusterPointEntry.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class MapConfiguration;
class MapLayerClusterAreas;
class MapPolygon;
class PolygonDumpWriter;

// Turns the shapes of one 2D map layer into map clusters: rectangular tiles, each one DbMapCluster of
// the cluster database referring to the DbMapEdge, DbMapPolygon and DbMapPoint records drawn in it.
// Per export zone and shape set (lines; areas and points) it gathers one entry per geometry point and
// bisects their bounding rectangle until a tile holds at most 1250 points, fits the metric limit of
// the layer (6000 resolution steps) and 16-bit coordinates at its unit size (at most 65535 Mercator
// units), and encodes to at most 65535 bytes by the size estimate. Lines are cut between their
// vertices at the borders, areas are clipped to the tile and snapped to its grid.
//
// The cluster identifier (m_clusterID) counts the clusters of one shape set of one export zone of the
// layer; m_zoomLevel is the layer index (0 coarsest).
//
// Error channel: broken expectations go to the assertion handler and the work goes on; a shape set
// that runs out of cluster ids is logged and fails the call (HasFailed); unexpected clippings are
// logged and dumped (PolygonDumpWriter, EpsExporter) into the debug output directory.
// Database exceptions other than those of a polygon's label reach the caller.
class MapClusterer {
public:
    // Status bits of a cluster decision.
    enum Status : uint32_t {
        kSplit = 0x01,
        kCutAtX = 0x02,
        kCutByCount = 0x04,
        kTooLargeForUnit = 0x08,
        kSplitPrevented = 0x10
    };
    static constexpr uint32_t kMaxPoints = 1250;
    static constexpr uint32_t kMaxBytes = 65535;
    static constexpr uint32_t kMaxUnitSize = 65535;
    static constexpr uint8_t kMaxDepth = 50;

    MapClusterer();
    virtual ~MapClusterer();
    MapClusterer(const MapClusterer&) = delete;
    MapClusterer& operator=(const MapClusterer&) = delete;

    // Clusters the shapes of one layer and writes the records; the number of clusters written over
    // all export zones and shape sets (0 for an empty list).
    uint32_t Cluster(MapShapeList& shapes, int32_t layer, const MapConfiguration& mapConfiguration);

    // Status bits kSplit, kCutAtX and kTooLargeForUnit of a cluster (its rectangle and unit size) on
    // the current layer; estimate, when not negative, stands for EstimateClusterSize.
    uint32_t CheckClusterSize(
        const DbMapCluster& cluster, const MapConfiguration& mapConfiguration, int64_t estimate = -1) const;
    // The encoded size of the cluster's records in bytes, read from the records.
    static uint32_t EstimateClusterSize(const DbMapCluster& cluster);
    // Cuts the rectangle and the entry range to the latitudes south .. north (degrees); false when
    // nothing of the rectangle lies between them.
    static bool ClampToMercatorBand(
        WkRect& rect, ClusterPointEntry*& entries, uint32_t& count, double south, double north);
    // Removes the polygons of the listed types that an area covering the whole cluster hides; returns
    // how many (their records and labels deleted).
    static int32_t RemoveHiddenPolygons(DbMapCluster& cluster, const std::vector<uint16_t>& polygonTypes);
    // Writes the label points of the polygon that lie in the rectangle as a DbMapLabel of the record.
    static void WritePolygonLabel(const MapPolygon& polygon, const WkRect& rect, DbMapPolygon& record);
    // Orders and orients the edges of the category in the cluster's edge list: pieces that meet end
    // to end follow each other, and a piece running against its chain has its stored geometry
    // reversed. Missing records and empty geometries are reported to the assertion handler.
    static void ChainEdges(DbMapCluster& cluster, uint16_t category);

    // Clipping: the polygon of the entries (entries[0].shape; count may be 0 for an area that covers
    // the cluster without a vertex in it) cut to the rectangle into the record's geometry, then
    // snapped and cleaned (PostProcessPolygon).
    void ClipPolygon(DbMapPolygon& record, const ClusterPointEntry* entries, uint32_t count, const WkRect& rect,
        uint16_t unitSize, const MapLayerClusterAreas& areaConfiguration);
    // The complete boundaries and open chains of the polygon in the rectangle.
    void MakeClipParts(
        WkArrayExtL<ClipPart>& parts, const ClusterPointEntry* entries, uint32_t count, const WkRect& rect);
    // The record's geometry from the parts: complete parts as they are, open chains joined into rings
    // along the border (corners inserted clockwise, at most five per ring), or the rectangle when the
    // cluster lies inside the area.
    void BuildClippedGeometry(DbMapPolygon& record, const MapPolygon& polygon, const WkArrayExtL<ClipPart>& parts,
        const WkRect& rect, uint16_t unitSize, const MapLayerClusterAreas& areaConfiguration);
    // Side 0 top (left to right), 1 right (downwards), 2 bottom (right to left), 3 left (upwards).
    static bool GetRectSide(const WkRect& rect, int32_t side, MapMercatorLine& line);

    // Snapping to the grid of the unit size, by the grid snapping value of the polygon's type; then
    // cleaning. An area left with 2 points or fewer is emptied.
    static void PostProcessPolygon(DbMapPolygon& record, uint16_t unitSize, const MapLayerClusterAreas& areas);
    static void SnapPolygon(DbMapPolygon& record, uint16_t unitSize, const MapLayerClusterAreas& areas);
    static void SnapToUnitGrid(DbMapPolygon& record, uint16_t unitSize);
    static void SnapKeepingBorder(DbMapPolygon& record, uint16_t unitSize);
    static void SnapWithSearch(DbMapPolygon& record, uint16_t unitSize, int32_t gridSnapping);
    // The corners of the grid cell of a point: (xlo, ylo), (xlo, yhi), (xhi, yhi), (xhi, ylo).
    static void GetGridCellCorners(int32_t x, int32_t y, uint16_t unitSize, IntPoint candidates[4]);
    // The clean-up of the record's geometry; whether more than 2 points remain.
    static bool ValidatePolygon(DbMapPolygon& record);

    // Whether the last Cluster call met a shape set of one export zone that needed more clusters than
    // 16-bit ids count (the records of the excess clusters are not written).
    bool HasFailed() const { return m_failed; }
    // The number of cluster ids of a shape set; 65536 unless a test lowers it.
    void SetClusterIdLimit(uint32_t limit) { m_clusterIdLimit = limit; }

    int32_t GetCompletePolygonParts() const { return m_completePolygonParts; }
    int32_t GetCutPolygonParts() const { return m_cutPolygonParts; }
    void SetLayer(int32_t layer, uint32_t unitLengthMetres);

private:
    // One node of the bisection.
    void ClusterRect(WkRect rect, ClusterPointEntry* entries, uint32_t count, const MapConfiguration& mapConfiguration,
        const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet, uint8_t depth);
    // The leaf attempt: true when the cluster was written (or had nothing to write); false with the
    // status and the union rectangle when it must be split.
    bool WriteLeaf(const WkRect& rect, ClusterPointEntry* entries, uint32_t count,
        const MapConfiguration& mapConfiguration, const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet,
        uint8_t depth, uint32_t rawUnit, uint32_t unit, uint32_t& status, WkRect& unionRect);
    // The steps of a leaf attempt: the records of the entries' shapes (edges cut to their runs of
    // points here, areas clipped, points), the areas that cover the cluster without a vertex in it,
    // the size decision, and the records rolled back or the cluster stored.
    struct Leaf;
    void AddLeafShapes(Leaf& leaf, const WkRect& rect, const ClusterPointEntry* entries, uint32_t count,
        const MapLayerClusterAreas& areas);
    void AddCoveringAreas(Leaf& leaf, const WkRect& rect, const MapLayerClusterAreas& areas);
    void AddLeafArea(Leaf& leaf, MapPolygon* polygon, const ClusterPointEntry* run, uint32_t runCount,
        const WkRect& rect, const MapLayerClusterAreas& areas, uint32_t labelErrorCode);
    uint32_t LeafStatus(const Leaf& leaf, const MapConfiguration& mapConfiguration, const WkRect& unionRect,
        const WkRect& parentRect, uint32_t count, uint32_t parentCount, uint8_t depth);
    static void RollBackLeaf(const DbMapCluster& cluster);
    void StoreLeaf(Leaf& leaf, bool isPolygonSet, uint32_t count);
    void Split(const WkRect& rect, ClusterPointEntry* entries, uint32_t count, uint32_t status,
        const MapConfiguration& mapConfiguration, const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet,
        uint8_t depth);
    // The progress line of the points placed so far, when one is due.
    void StepProgress();
    // Writes the dump and the drawing of a clipping situation; the dump's number, "INVALID" when the
    // dump could not be written.
    ZtString DumpClipping(const char* prefix, const MapPolygon& polygon, const WkArrayExtL<ClipPart>& parts,
        const DbMapPolygon& record, const WkRect& rect, uint16_t unitSize, int32_t gridSnapping);

    int32_t m_layer = 0;
    uint32_t m_clusterCount = 0; // clusters of the current shape set
    uint32_t m_unitLengthMetres = 0;
    MapShapeList* m_shapes = nullptr; // not owned
    int32_t m_completePolygonParts = 0;
    int32_t m_cutPolygonParts = 0;
    uint32_t m_exportZone = 0;
    // The indexes of the current zone's areas in m_shapes: every leaf of the area set looks for those
    // that cover it without a vertex in it. Scanning all shapes there instead took 95 % of the
    // leaf's time (bench/map_clusterer: 986 ms -> 671 ms).
    std::vector<int32_t> m_zoneAreas;
    PolygonDumpWriter& m_dumpWriter;
    ProgressXlog m_progress;
    uint32_t m_written = 0; // clusters of the whole call
    // Points of the export zone being clustered, and those placed in its clusters so far.
    uint32_t m_zonePoints = 0;
    uint32_t m_pointsPlaced = 0;
    uint32_t m_clusterIdLimit = 0x10000;
    bool m_failed = false;
    // The points of the clusters kept, written many to a statement by the end of Cluster: nothing of
    // the clusterer reads them back. A leaf's points take their ids when they are made, as single
    // inserts would, and a leaf that is split writes none.
    dbInsertBatch<DbMapPoint> m_pointBatch;
};
