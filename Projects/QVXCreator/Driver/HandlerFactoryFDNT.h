/*
 * Declares the factory that pairs the FDNT stage classes with their proxy factory. Callers work
 * through the HandlerFactoryFI interface and set its public pointers before they call a creator.
 */
#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/Driver/HandlerFactoryFI.h"

// Creates the import stages for NAVTEQ-family GDF data.
class HandlerFactoryFDNT : public HandlerFactoryFI {
public:
    HandlerFactoryFDNT() = default;
    ~HandlerFactoryFDNT() override;

    RoutingGuidanceHandlerFI* CreateRoutingGuidanceHandler() override;
    void DestroyRoutingGuidanceHandler(RoutingGuidanceHandlerFI* handler) override;
    GeocodingHandlerFI* CreateGeocodingHandler() override;
    void DestroyGeocodingHandler(GeocodingHandlerFI* handler) override;
    MapDrawingHandlerFI* CreateMapDrawingHandler() override;
    void DestroyMapDrawingHandler(MapDrawingHandlerFI* handler) override;
    POIHandlerFI* CreatePOIHandler() override;
    void DestroyPOIHandler(POIHandlerFI* handler) override;
    TMCHandlerFI* CreateTMCHandler() override;
    void DestroyTMCHandler(TMCHandlerFI* handler) override;
    TrafficPatternHandlerFI* CreateTrafficPatternHandler() override;
    void DestroyTrafficPatternHandler(TrafficPatternHandlerFI* handler) override;
    NameWriterFI* CreateNameWriter() override;
    void DestroyNameWriter(NameWriterFI* writer) override;

    // Points into this object: the caller must not delete it or use it after the factory is gone.
    FeatureProxyFactoryFI* GetProxyFactory() { return &m_proxyFactory; }

private:
    // Held by value and lent by address to the stages that need it, so they must be destroyed
    // before the factory.
    FeatureProxyFactoryFDNT m_proxyFactory;
};
