#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEdgeSink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapPolygonKey.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>
#include <memory>

class ClusterDbConfig;
class DbMapConfiguration;
class FeatureProxyFactoryFI;
class Map3DLandmarkProviderHolder;
class MapAnnotationPointHandlerFD;
class MapEdgeFactoryFD;
class MapElementProviderFD;
class MapEmptyRule;
class MapPolygon;
class MapPolygonFactoryFD;
class MapMergingManagerFD;
class NameWriterFI;
class PolygonLabelerFI;
class XmlExporter;
struct DbMap3DLandmark;
struct MapHardCodedPoint;

// The map drawing stage: brings the map configuration up to date, builds every 2D map layer from the
// most detailed to the coarsest (edges, polygons, annotation points, city centres, map POIs, public
// traffic lines and mountain polygons, simplified per drawing category and handed to the map
// clusterer), then the 3D landmark layers, stores the layer list as one DbMapConfiguration and links
// every routing edge to the lowest map layer that draws it.
//
// The supplier parts are handed in and deleted by whoever made them (the handler factory); the
// configuration, the proxy factory and the name writer are not owned.
//
// Error channel: failures are logged or reported to the assertion handler and the run goes on; a
// layer whose clusters run out of 16-bit ids fails the stage (HasFailed, the run's result); database
// errors raise dbException, which the pipeline driver catches.
class MapPOIHandlerFI;

class MapDrawingHandlerFI : public MapEdgeSink {
public:
    // Reads the cluster database's configuration record (for the map configuration).
    MapDrawingHandlerFI();
    ~MapDrawingHandlerFI() override;
    MapDrawingHandlerFI(const MapDrawingHandlerFI&) = delete;
    MapDrawingHandlerFI& operator=(const MapDrawingHandlerFI&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetElementProvider(MapElementProviderFD* provider) { m_elementProvider = provider; }
    void SetEdgeFactory(MapEdgeFactoryFD* factory) { m_edgeFactory = factory; }
    void SetPolygonFactory(MapPolygonFactoryFD* factory) { m_polygonFactory = factory; }
    void SetRule(MapEmptyRule* rule) { m_rule = rule; }
    void SetMergingManager(MapMergingManagerFD* manager) { m_mergingManager = manager; }
    void SetAnnotationPointHandler(MapAnnotationPointHandlerFD* handler) { m_annotationPointHandler = handler; }
    void SetLandmarkHolder(Map3DLandmarkProviderHolder* holder) { m_landmarkHolder = holder; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }

    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }
    MapElementProviderFD* GetElementProvider() const { return m_elementProvider; }
    MapEdgeFactoryFD* GetEdgeFactory() const { return m_edgeFactory; }
    MapPolygonFactoryFD* GetPolygonFactory() const { return m_polygonFactory; }
    MapEmptyRule* GetRule() const { return m_rule; }
    MapMergingManagerFD* GetMergingManager() const { return m_mergingManager; }
    MapAnnotationPointHandlerFD* GetAnnotationPointHandler() const { return m_annotationPointHandler; }
    Map3DLandmarkProviderHolder* GetLandmarkHolder() const { return m_landmarkHolder; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }
    MapConfiguration& GetMapConfiguration() { return m_mapConfiguration; }

    // The whole stage; needs the configuration, the element provider and the name writer (each
    // missing one is reported, and the stage does nothing).
    virtual void Run();
    // Whether a layer could not be clustered within the cluster ids (its excess clusters are missing).
    bool HasFailed() const { return m_failed; }

    // All 2D layers; the number of map clusters written is added to counter.
    void BuildDbMap(DbMapConfiguration& record, int32_t& counter);
    // All 3D landmark layers.
    void BuildDb3DMap(DbMapConfiguration& record, int32_t& counter);

    // An edge of the current layer from another part of the stage (the public traffic lines):
    // simplified and stored; its index in the layer's elements, or -1 when nothing of it remains (the
    // edge is then deleted).
    int32_t AddMapEdge(MapEdge* edge) override;

    // Gives the polygon the identifier of its area, the same on every layer: equal first point,
    // rectangle, export zone and names of the source features (null: no names).
    void AssignPolygonGroupId(MapPolygon& polygon, const MapFeatureIdList* sourceFeatures);
    // Appends the points of the table shown on the layer; returns how many.
    static int32_t CreateHardCodedPoints(
        int32_t layer, const MapHardCodedPoint* table, int32_t count, MapShapeList& elements);
    // The mountain contour polygons of a mountain polygon compilation (layers 0 to 4).
    int32_t AddMountainPolygons(int32_t layer, MapShapeList& elements);
    // Logs the histogram of the bits that the scaled steps between consecutive points need.
    void LogCoordinateBitStatistics(int32_t scale) const;
    // Records in every routing edge the first map layer that draws its line feature; returns the
    // number of routing edges.
    uint32_t LinkRoutingEdgesToMapLayers(const MapConfiguration& mapConfiguration);
    // The item list of a layer's landmark document.
    static void WriteLandmarkDocument(XmlExporter& items, const Map3DLandmarkList& landmarks);
    // The record entry of a landmark; its texts stay the landmark's. Returns true.
    static bool ConvertLandmark(const Map3DLandmark& landmark, DbMap3DLandmark& entry);

    const MapShapeList& GetElements() const { return m_elements; }
    int32_t GetCurrentLayer() const { return m_layer; }

private:
    // The steps of one layer.
    void BuildLayer(DbMapConfiguration& record, int32_t& counter, PolygonLabelerFI& labeler, int32_t layerCount);
    // The edges of the layer's line groups.
    void CreateEdges(const MapLineFeatureGroups& groups, const MapLayerConfigurationLines& lines, int32_t unit);
    // The polygons of the layer's area features.
    void CreatePolygons(const MapFeatureIdList& areaFeatures, const MapLayerConfigurationAreas& areas,
        PolygonLabelerFI& labeler, bool allPoints);
    void DeleteElements();

    int32_t m_layer = 0;
    int32_t m_publicTrafficEdgeCount = 0;
    WkMapExtL<MapPolygonKey, const MapPolygonKey&, int32_t, int32_t> m_polygonGroups;
    int32_t m_lastPolygonGroupId = 0;
    ClusterDbConfig* m_config = nullptr;
    MapElementProviderFD* m_elementProvider = nullptr;
    MapShapeList m_elements; // owns the shapes it holds
    MapEdgeFactoryFD* m_edgeFactory = nullptr;
    MapPolygonFactoryFD* m_polygonFactory = nullptr;
    MapConfiguration m_mapConfiguration;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    MapMergingManagerFD* m_mergingManager = nullptr;
    MapAnnotationPointHandlerFD* m_annotationPointHandler = nullptr;
    Map3DLandmarkProviderHolder* m_landmarkHolder = nullptr;
    NameWriterFI* m_nameWriter = nullptr;
    MapEmptyRule* m_rule = nullptr;
    bool m_failed = false;
    // The map POIs of every layer of the run (it keeps the POIs' zoom grades between the layers).
    std::unique_ptr<MapPOIHandlerFI> m_poiHandler;
};
