#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class Map3DLandmarkProviderHolder;
class MapAnnotationPointHandlerFD;
class MapEdgeFactoryFD;
class MapElementProviderFD;
class MapEmptyRule;
class MapPolygonFactoryFD;
class MapMergingManagerFD;
class NameWriterFI;

// The map drawing stage: builds the map drawing tables of the cluster database. Its supplier parts
// are handed in and deleted by whoever made them.
class MapDrawingHandlerFI {
public:
    MapDrawingHandlerFI() = default;
    virtual ~MapDrawingHandlerFI();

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

    virtual void Run();

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    MapElementProviderFD* m_elementProvider = nullptr;
    MapEdgeFactoryFD* m_edgeFactory = nullptr;
    MapPolygonFactoryFD* m_polygonFactory = nullptr;
    MapEmptyRule* m_rule = nullptr;
    MapMergingManagerFD* m_mergingManager = nullptr;
    MapAnnotationPointHandlerFD* m_annotationPointHandler = nullptr;
    Map3DLandmarkProviderHolder* m_landmarkHolder = nullptr;
    NameWriterFI* m_nameWriter = nullptr;
};
