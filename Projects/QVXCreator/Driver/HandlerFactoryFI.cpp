/*
 * Holds what the supplier factories share: the creation of the TMC stage and the teardown of the
 * two stages built from several objects. The destroyers free the handler and its parts but not the
 * configuration, proxy factory or permanent store, which are lent to the stages. The part classes
 * are included because delete needs their complete types to run their destructors.
 */
#include "Projects/QVXCreator/Driver/HandlerFactoryFI.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderHolder.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapEmptyRule.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"

HandlerFactoryFI::~HandlerFactoryFI()
{
}

// The caller supplies the proxy factory, since the base class has none; the configuration comes
// from m_config as it is at this moment.
TMCHandlerFI* HandlerFactoryFI::CreateTMCHandlerWith(FeatureProxyFactoryFI* proxyFactory)
{
    TMCHandlerFI* handler = new TMCHandlerFI();
    handler->SetProxyFactory(proxyFactory);
    handler->SetConfig(m_config);
    return handler;
}

void HandlerFactoryFI::DestroyRoutingGuidanceParts(RoutingGuidanceHandlerFI* handler)
{
    if (handler == nullptr)
        return;
    // The parts go first: their pointers are read from the handler, which must still exist.
    delete handler->GetSupplierHandler();
    delete handler->GetManoeuvreBuilder();
    delete handler;
}

void HandlerFactoryFI::DestroyMapDrawingParts(MapDrawingHandlerFI* handler)
{
    if (handler == nullptr)
        return;
    // One delete for each part that the CreateMapDrawingHandler methods set; a part added there
    // must be added here as well.
    delete handler->GetElementProvider();
    delete handler->GetLandmarkHolder();
    delete handler->GetEdgeFactory();
    delete handler->GetPolygonFactory();
    delete handler->GetRule();
    delete handler->GetMergingManager();
    delete handler->GetAnnotationPointHandler();
    delete handler;
}
