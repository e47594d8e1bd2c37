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
    return net2Class < 4 ? net2Class : 4;
}

DbRoutingEdge* RoutingEdgeProxyFDTA::CreateRoutingEdge(
    LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    DbRoutingEdge& edge = StartRoutingEdge();
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    AddLineFeature(lineFeature, entryPoint);
    if (line.m_featureClassCode == 4110)
        edge.m_uTurnPossible = general.IsUndividedTwoWay() && !general.m_ramp;
    else if (line.m_featureClassCode == 4130)
        SetFerryKind(line, 3);
    else
        WK_ASSERTION_FAILED();
    edge.m_tollRoad = lineFeature.IsTollRoad();
    edge.m_specialCharge = lineFeature.IsTollRoadOfSecondKind();
    edge.m_throughTraffic = lineFeature.IsOpenThroughRoad();
    edge.m_seasonRestricted = general.m_passengerCarFlow.m_seasonRestricted;
    edge.m_timeRestricted = general.m_passengerCarFlow.m_timeRestricted;
    edge.m_pedestrians = general.m_pedestrians;
    edge.m_paved = general.m_paved;
    edge.m_fullyDigitized = general.m_fullyDigitized;
    edge.m_tunnel = lineFeature.IsFollowedByClass7500();
    edge.m_motorway = lineFeature.IsMotorway();
    WK_ASSERT(GetNumRoutingLayers() == 5);
    edge.m_layer = line.m_featureClassCode == 4130 ? 0 : LayerOf(static_cast<uint8_t>(general.m_net2Class));
    TakeCountryAndZone(line);
    return &edge;
}

void RoutingEdgeProxyFDTA::AddLineFeature(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    MergeLineFeature(*lineFeature.m_cursor, entryPoint, lineFeature.GetAverageSpeed());
}
