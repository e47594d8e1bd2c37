#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFaceTopology.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonMergingMaps.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class FeatureProxyFactoryFI;
class MapPolygon;
class MountainPolygonLine;

// Makes the map polygons of one supplier family from a set of area features. The GDF data gives an
// area only as faces bounded by shared edges; this base holds the supplier-independent walk from
// faces to rings: all faces of the set are put together, edges used by two of them drop out, the
// rest are chained into rings (an edge repeated in two dataset sections counts as shared), and the
// rings are sorted into outer boundaries and holes. The supplier classes decide the drawing
// category and drive the steps. This base makes no polygons.
//
// Error channel: topology the walk cannot follow is logged and the step returns false (what was
// built stays in the caller's output); inconsistencies the walk can pass are reported to the
// assertion handler. Database errors raise dbException.
class MapPolygonFactoryFD {
public:
    typedef WkArrayExtL<MapPolygon*, MapPolygon*> PolygonList;
    typedef WkArrayExtL<MapMercatorPolyLine> PolygonLines;

    MapPolygonFactoryFD() = default;
    MapPolygonFactoryFD(const MapPolygonFactoryFD&) = delete;
    MapPolygonFactoryFD& operator=(const MapPolygonFactoryFD&) = delete;
    virtual ~MapPolygonFactoryFD() { }

    // Appends the polygons of the features first .. last (inclusive) of the list; the list owns them.
    // Nothing happens when last is below first.
    virtual void CreatePolygons(const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons);

    // Fills both maps (emptied first) for the features first .. last: the faces using each edge, and
    // the chains of boundary edges by their start points. False after ReportEdgeUseOverflow when a
    // third face claims an edge; the maps then hold what was built so far.
    bool CreateMergingMaps(const MapFeatureIdList& features, int32_t first, int32_t last, EdgeUseMap& edgeUses,
        ConnectionPointMap& points);
    // Walks the chains of the point map into closed rings (the closing point not repeated; a ring
    // that collapses below 3 points stays empty). False, after a log line, when the outline cannot be
    // followed; the rings made so far stay in lines. features, first and last are not used.
    bool CreatePolygonLines(const MapFeatureIdList& features, int32_t first, int32_t last, EdgeUseMap& edgeUses,
        ConnectionPointMap& points, PolygonLines& lines);
    // The chain that continues the outline at point after current: the only unused one there, or
    // the one reached by turning around the node through the set's faces. False, after a log line,
    // when there is no such chain or more than one.
    bool GetConnectionNodeUseCase(
        const WkPolygonPoint& point, UseCase*& current, EdgeUseMap& edgeUses, ConnectionPointMap& points);
    // The points of the edge at position of the face, in face order: appended, or replacing the
    // array's contents; the first and last point only when asked. last receives the last point in
    // face order. False, after a log line, for an edge of fewer than 2 points.
    bool ExtractEdgeGeometry(uint32_t face, int32_t position,
        WkArrayExtL<WkPolygonPoint, const WkPolygonPoint&>& points, WkPolygonPoint& last, bool append,
        bool includeFirst, bool includeLast);
    // Sorts the rings into polygons: each clockwise ring an outer boundary with the counter-clockwise
    // rings inside it that no smaller outer ring took. Rings nobody takes are dropped. Returns the
    // number of polygons appended.
    int32_t AssemblePolygons(PolygonLines& lines, PolygonList& polygons);
    // Logs the edge at position of face, the face and the faces that use the edge already, and
    // draws them ("useCaseOverflow-", numbered) into the debug dump folder when it exists.
    void ReportEdgeUseOverflow(uint32_t face, int32_t position, const EdgeUse& use);
    // Appends the outline of one face in the map polygon encoding: ring after ring, the last point
    // of each flagged, the closing point not repeated.
    void AppendFaceGeometry(uint32_t face, WkArrayExtL<WkPolygonPoint>& points);

    // Turns closed rings (Mercator units) into polygons appended to the list: each clockwise ring an
    // outer boundary, each counter-clockwise ring a hole of the first outer ring that holds its first
    // point (a hole in none is dropped). The rings stay the caller's.
    static void BuildPolygonsFromRings(
        const WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*>& rings, PolygonList& polygons);

    // The process-wide sizing factors of the maps: the most edges per face and points per square root
    // of the face count seen so far (both start at 10 and only grow).
    static float GetEdgesPerFace();
    static float GetPointsPerFaceRoot();

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

    // Whether a set was met whose polygons could not be made right (a drawing category that cannot be
    // determined); the stage then fails the run.
    bool HasFailed() const { return m_failed; }

protected:
    // Builds the polygons of the features first .. last and stamps the new ones with the zone, the
    // category and the source feature id. The step that failed (1 the maps, 2 the rings, 0 none)
    // comes back in failedStep; with goOn the walk continues after a failure with what was built,
    // otherwise it stops there. Returns failedStep == 0.
    bool BuildAndStamp(const MapFeatureIdList& features, int32_t first, int32_t last, int32_t exportZone,
        uint16_t drawingCategory, uint64_t sourceFeatureId, PolygonList& polygons, int32_t& failedStep, bool goOn);

    // A set without a drawing category: reported (source, line), logged and no polygons built; the
    // factory has failed then.
    void RefuseSet(const char* source, int32_t line, uint64_t sourceFeatureId, int32_t featureCount);

    bool m_failed = false;

private:
    // The faces, edges and nodes read so far; emptied by each CreateMergingMaps.
    MapFaceTopology m_topology;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
