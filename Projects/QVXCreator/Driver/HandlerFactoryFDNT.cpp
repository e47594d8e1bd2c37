/*
 * Builds the import stages from the FDNT classes and wires them together. Each creator makes the
 * stage, passes on whatever it needs of the configuration, the permanent store and the factory's
 * own proxy factory, and returns it as its FI base type; the matching destroyer takes it apart
 * again. The shared pointers are read at the time of the call, so m_config and m_permanentStore
 * must be set before a creator runs. The stages receive the address of m_proxyFactory, so the
 * factory has to outlive them.
 */
#include "Projects/QVXCreator/Driver/HandlerFactoryFDNT.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderHolder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEmptyRule.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapEdgeFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Map3DLandmarkProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapAnnotationPointHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapElementProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapMergingManagerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapPolygonFactoryFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POIHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/TmcFDNT/TrafficPatternHandlerFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

HandlerFactoryFDNT::~HandlerFactoryFDNT()
{
}

// Two objects make up this stage: a general handler, and a supplier handler that it holds for the
// FDNT part. Both get the same configuration and proxy factory.
RoutingGuidanceHandlerFI* HandlerFactoryFDNT::CreateRoutingGuidanceHandler()
{
    // The routing stage needs both; it is built all the same.
    if (m_config == nullptr)
        AssertionFailed("HandlerFactoryFDNT", 82);
    // A missing pointer is reported and then passed on as null; the checks do not stop the
    // creation.
    if (m_permanentStore == nullptr)
        AssertionFailed("HandlerFactoryFDNT", 83);
    RoutingGuidanceHandlerFDNT* supplierHandler = new RoutingGuidanceHandlerFDNT();
    supplierHandler->SetConfig(m_config);
    supplierHandler->SetProxyFactory(&m_proxyFactory);
    RoutingGuidanceHandlerFI* handler = new RoutingGuidanceHandlerFI();
    handler->SetSupplierHandler(supplierHandler);
    handler->SetConfig(m_config);
    // From here on the builder is reachable only through the handler; DestroyRoutingGuidanceParts
    // fetches it back to delete it.
    handler->SetManoeuvreBuilder(new ManoeuvreBuilderFDNT());
    handler->SetProxyFactory(&m_proxyFactory);
    handler->SetPermanentStorage(m_permanentStore);
    return handler;
}

void HandlerFactoryFDNT::DestroyRoutingGuidanceHandler(RoutingGuidanceHandlerFI* handler)
{
    // A plain delete of the handler would not be enough, as the supplier handler and the manoeuvre
    // builder were allocated separately.
    DestroyRoutingGuidanceParts(handler);
}

GeocodingHandlerFI* HandlerFactoryFDNT::CreateGeocodingHandler()
{
    GeocodingHandlerFDNT* handler = new GeocodingHandlerFDNT();
    handler->SetConfig(m_config);
    handler->SetProxyFactory(&m_proxyFactory);
    // A run without a permanent store is allowed here: the setter is skipped and no assertion is
    // raised, unlike in the routing stage.
    if (m_permanentStore != nullptr)
        handler->SetPermanentStorage(m_permanentStore);
    return handler;
}

void HandlerFactoryFDNT::DestroyGeocodingHandler(GeocodingHandlerFI* handler)
{
    // The object is a GeocodingHandlerFDNT deleted through its base type, which relies on a
    // virtual destructor in GeocodingHandlerFI. Null is harmless to delete.
    delete handler;
}

MapDrawingHandlerFI* HandlerFactoryFDNT::CreateMapDrawingHandler()
{
    // The handler is the general class; the FDNT behaviour comes from the parts set below. Each
    // part allocated here needs its counterpart in DestroyMapDrawingParts, so a new part means a
    // change there too.
    MapDrawingHandlerFI* handler = new MapDrawingHandlerFI();
    handler->SetConfig(m_config);
    handler->SetProxyFactory(&m_proxyFactory);
    MapElementProviderFDNT* elementProvider = new MapElementProviderFDNT();
    elementProvider->SetConfig(m_config);
    elementProvider->SetProxyFactory(&m_proxyFactory);
    handler->SetElementProvider(elementProvider);
    MapEdgeFactoryFDNT* edgeFactory = new MapEdgeFactoryFDNT();
    edgeFactory->SetProxyFactory(&m_proxyFactory);
    handler->SetEdgeFactory(edgeFactory);
    MapPolygonFactoryFDNT* polygonFactory = new MapPolygonFactoryFDNT();
    polygonFactory->SetProxyFactory(&m_proxyFactory);
    handler->SetPolygonFactory(polygonFactory);
    handler->SetRule(new MapEmptyRule());
    handler->SetMergingManager(new MapMergingManagerFDNT());
    handler->SetAnnotationPointHandler(new MapAnnotationPointHandlerFDNT());
    // The handler gets the holder, not the provider, and the destroyer likewise deals with the
    // holder alone.
    handler->SetLandmarkHolder(new Map3DLandmarkProviderHolder(new Map3DLandmarkProviderFDNT()));
    return handler;
}

void HandlerFactoryFDNT::DestroyMapDrawingHandler(MapDrawingHandlerFI* handler)
{
    DestroyMapDrawingParts(handler);
}

POIHandlerFI* HandlerFactoryFDNT::CreatePOIHandler()
{
    // No configuration, proxy factory or store is passed to this stage here.
    return new POIHandlerFDNT();
}

void HandlerFactoryFDNT::DestroyPOIHandler(POIHandlerFI* handler)
{
    delete handler;
}

TMCHandlerFI* HandlerFactoryFDNT::CreateTMCHandler()
{
    // The TMC stage has no FDNT class of its own; just the proxy factory makes it specific to this
    // family.
    return CreateTMCHandlerWith(&m_proxyFactory);
}

void HandlerFactoryFDNT::DestroyTMCHandler(TMCHandlerFI* handler)
{
    delete handler;
}

TrafficPatternHandlerFI* HandlerFactoryFDNT::CreateTrafficPatternHandler()
{
    TrafficPatternHandlerFDNT* handler = new TrafficPatternHandlerFDNT();
    // This stage gets the configuration but, unlike the TMC stage, no proxy factory.
    handler->SetConfig(m_config);
    return handler;
}

void HandlerFactoryFDNT::DestroyTrafficPatternHandler(TrafficPatternHandlerFI* handler)
{
    delete handler;
}

NameWriterFI* HandlerFactoryFDNT::CreateNameWriter()
{
    return new NameWriterFDNT();
}

void HandlerFactoryFDNT::DestroyNameWriter(NameWriterFI* writer)
{
    delete writer;
}
