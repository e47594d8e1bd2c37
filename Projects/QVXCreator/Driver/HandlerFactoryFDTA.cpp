/*
 * Builds the import stages from the FDTA classes, with the same wiring pattern as
 * HandlerFactoryFDNT: allocate the stage, hand it the shared pointers and the separately allocated
 * parts, and return it as its FI base type. Two things differ from that factory: there is no
 * traffic pattern stage, and the geocoding stage is given the permanent store without a null test.
 * The configuration and the store must be set before a creator is called, and the factory must
 * outlive its stages, which are lent its proxy factory.
 */
#include "Projects/QVXCreator/Driver/HandlerFactoryFDTA.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderHolder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEmptyRule.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/GeocodingHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapEdgeFactoryFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Map3DLandmarkProviderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapAnnotationPointHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapElementProviderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapMergingManagerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapPolygonFactoryFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POIHandlerFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ManoeuvreBuilderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingGuidanceHandlerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

HandlerFactoryFDTA::~HandlerFactoryFDTA()
{
}

// Creates the supplier handler first and then the general handler that holds it. The
// configuration, proxy factory and store are only lent; the supplier handler and the manoeuvre
// builder belong to the stage and go with it.
RoutingGuidanceHandlerFI* HandlerFactoryFDTA::CreateRoutingGuidanceHandler()
{
    // The routing stage needs both; it is built all the same.
    if (m_config == nullptr)
        AssertionFailed("HandlerFactoryFDTA", 88);
    // Reported separately from the configuration, so a run that lacks both gives two reports.
    if (m_permanentStore == nullptr)
        AssertionFailed("HandlerFactoryFDTA", 89);
    RoutingGuidanceHandlerFDTA* supplierHandler = new RoutingGuidanceHandlerFDTA();
    supplierHandler->SetConfig(m_config);
    supplierHandler->SetProxyFactory(&m_proxyFactory);
    RoutingGuidanceHandlerFI* handler = new RoutingGuidanceHandlerFI();
    handler->SetSupplierHandler(supplierHandler);
    handler->SetConfig(m_config);
    handler->SetManoeuvreBuilder(new ManoeuvreBuilderFDTA());
    handler->SetProxyFactory(&m_proxyFactory);
    handler->SetPermanentStorage(m_permanentStore);
    return handler;
}

void HandlerFactoryFDTA::DestroyRoutingGuidanceHandler(RoutingGuidanceHandlerFI* handler)
{
    // Null is accepted: the shared routine returns before it asks the handler for its parts.
    DestroyRoutingGuidanceParts(handler);
}

GeocodingHandlerFI* HandlerFactoryFDTA::CreateGeocodingHandler()
{
    GeocodingHandlerFDTA* handler = new GeocodingHandlerFDTA();
    handler->SetConfig(m_config);
    handler->SetProxyFactory(&m_proxyFactory);
    // Passed on even when it is null, which is the case in a run that opened no permanent store.
    handler->SetPermanentStorage(m_permanentStore);
    return handler;
}

void HandlerFactoryFDTA::DestroyGeocodingHandler(GeocodingHandlerFI* handler)
{
    // Deletes an FDTA object through the FI pointer, so the base class needs a virtual destructor
    // for the derived part to be cleaned up.
    delete handler;
}

MapDrawingHandlerFI* HandlerFactoryFDTA::CreateMapDrawingHandler()
{
    // The provider and the two factories need the proxy factory and are set up one by one; the
    // provider also takes the configuration. The rule, the merging manager and the annotation
    // point handler need no setup and are created in place.
    MapDrawingHandlerFI* handler = new MapDrawingHandlerFI();
    handler->SetConfig(m_config);
    handler->SetProxyFactory(&m_proxyFactory);
    MapElementProviderFDTA* elementProvider = new MapElementProviderFDTA();
    elementProvider->SetConfig(m_config);
    elementProvider->SetProxyFactory(&m_proxyFactory);
    handler->SetElementProvider(elementProvider);
    MapEdgeFactoryFDTA* edgeFactory = new MapEdgeFactoryFDTA();
    edgeFactory->SetProxyFactory(&m_proxyFactory);
    handler->SetEdgeFactory(edgeFactory);
    MapPolygonFactoryFDTA* polygonFactory = new MapPolygonFactoryFDTA();
    polygonFactory->SetProxyFactory(&m_proxyFactory);
    handler->SetPolygonFactory(polygonFactory);
    // MapEmptyRule is the same class in both families; it is allocated anew for each handler
    // because the destroyer deletes it with the handler.
    handler->SetRule(new MapEmptyRule());
    handler->SetMergingManager(new MapMergingManagerFDTA());
    handler->SetAnnotationPointHandler(new MapAnnotationPointHandlerFDTA());
    handler->SetLandmarkHolder(new Map3DLandmarkProviderHolder(new Map3DLandmarkProviderFDTA()));
    return handler;
}

void HandlerFactoryFDTA::DestroyMapDrawingHandler(MapDrawingHandlerFI* handler)
{
    // Has to stay in step with CreateMapDrawingHandler: the shared routine frees the parts that
    // were set there.
    DestroyMapDrawingParts(handler);
}

POIHandlerFI* HandlerFactoryFDTA::CreatePOIHandler()
{
    // The stage is returned as constructed, with no shared pointer set on it.
    return new POIHandlerFDTA();
}

void HandlerFactoryFDTA::DestroyPOIHandler(POIHandlerFI* handler)
{
    delete handler;
}

TMCHandlerFI* HandlerFactoryFDTA::CreateTMCHandler()
{
    // Same general TMC handler as in the other family, but reading through this factory's proxy
    // factory.
    return CreateTMCHandlerWith(&m_proxyFactory);
}

void HandlerFactoryFDTA::DestroyTMCHandler(TMCHandlerFI* handler)
{
    delete handler;
}

// Callers have to test the result for null before they use the stage. The null may still be handed
// to DestroyTrafficPatternHandler.
TrafficPatternHandlerFI* HandlerFactoryFDTA::CreateTrafficPatternHandler()
{
    // TeleAtlas-family data has no traffic pattern stage of its own.
    return nullptr;
}

void HandlerFactoryFDTA::DestroyTrafficPatternHandler(TrafficPatternHandlerFI* handler)
{
    // Does nothing for the null that this factory's creator returns. The delete is what needs the
    // include of TrafficPatternHandlerFI.h, as the type is only declared in HandlerFactoryFI.h.
    delete handler;
}

NameWriterFI* HandlerFactoryFDTA::CreateNameWriter()
{
    return new NameWriterFDTA();
}

void HandlerFactoryFDTA::DestroyNameWriter(NameWriterFI* writer)
{
    // Frees a writer from CreateNameWriter, which has no separate parts to take down.
    delete writer;
}
