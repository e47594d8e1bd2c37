/*
 * Builds a routing edge from a run of line features: CreateRoutingEdge starts it with the first
 * line, and AddLineFeature merges that line and each later one. Toll, through traffic and layer
 * are set here from the first line alone.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingEdgeProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

RoutingEdgeProxyFDTA::RoutingEdgeProxyFDTA(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge)
    : RoutingEdgeProxyFD(proxyFactory, routingEdge)
{
}

RoutingEdgeProxyFDTA::~RoutingEdgeProxyFDTA() = default;

uint8_t RoutingEdgeProxyFDTA::LayerOf(uint8_t net2Class)
{
    if (net2Class > 6) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // Classes 4, 5 and 6 share the last layer: class 2 gives 2, class 6 gives 4.
    return net2Class < 4 ? net2Class : 4;
}

DbRoutingEdge* RoutingEdgeProxyFDTA::CreateRoutingEdge(
    LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    DbRoutingEdge& edge = StartRoutingEdge();
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    AddLineFeature(lineFeature, entryPoint);
    TakeFirstLineFeature(lineFeature, line, 3);
    edge.m_tollRoad = lineFeature.IsTollRoad();
    edge.m_throughTraffic = lineFeature.IsOpenThroughRoad();
    // LayerOf yields 0 to 4, which fits only a setup of five layers.
    WK_ASSERT(GetNumRoutingLayers() == 5);
    // Features of class 4130 go to layer 0 without their network class being looked at, so LayerOf
    // cannot report it.
    edge.m_layer = line.m_featureClassCode == 4130 ? 0 : LayerOf(static_cast<uint8_t>(general.m_net2Class));
    return &edge;
}

void RoutingEdgeProxyFDTA::AddLineFeature(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    MergeLineFeature(*lineFeature.m_cursor, entryPoint, lineFeature.GetAverageSpeed());
}
