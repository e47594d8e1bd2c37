#pragma once

class ClusterDbConfig;
class FeatureProxyFactoryFI;
class GeocodingHandlerFI;
class MapDrawingHandlerFI;
class NameWriterFI;
class PermanentStorage;
class POIHandlerFI;
class RoutingGuidanceHandlerFI;
class TMCHandlerFI;
class TrafficPatternHandlerFI;

// Creates the import stages of one supplier family, so that the driver never names a supplier
// class. Every creator returns a new object owned by the caller, who hands it back to the matching
// destroyer. The driver sets the configuration and the permanent store after construction.
class HandlerFactoryFI {
public:
    virtual ~HandlerFactoryFI();

    virtual RoutingGuidanceHandlerFI* CreateRoutingGuidanceHandler() = 0;
    virtual void DestroyRoutingGuidanceHandler(RoutingGuidanceHandlerFI* handler) = 0;
    virtual GeocodingHandlerFI* CreateGeocodingHandler() = 0;
    virtual void DestroyGeocodingHandler(GeocodingHandlerFI* handler) = 0;
    virtual MapDrawingHandlerFI* CreateMapDrawingHandler() = 0;
    virtual void DestroyMapDrawingHandler(MapDrawingHandlerFI* handler) = 0;
    virtual POIHandlerFI* CreatePOIHandler() = 0;
    virtual void DestroyPOIHandler(POIHandlerFI* handler) = 0;
    virtual TMCHandlerFI* CreateTMCHandler() = 0;
    virtual void DestroyTMCHandler(TMCHandlerFI* handler) = 0;
    virtual TrafficPatternHandlerFI* CreateTrafficPatternHandler() = 0;
    virtual void DestroyTrafficPatternHandler(TrafficPatternHandlerFI* handler) = 0;
    virtual NameWriterFI* CreateNameWriter() = 0;
    virtual void DestroyNameWriter(NameWriterFI* writer) = 0;

    // Not owned; null when the run opened no permanent store.
    PermanentStorage* m_permanentStore = nullptr;
    // Not owned.
    ClusterDbConfig* m_config = nullptr;

protected:
    // The parts that both families share.
    TMCHandlerFI* CreateTMCHandlerWith(FeatureProxyFactoryFI* proxyFactory);
    static void DestroyRoutingGuidanceParts(RoutingGuidanceHandlerFI* handler);
    static void DestroyMapDrawingParts(MapDrawingHandlerFI* handler);
};
