#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingEdgeProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace {

// Countries whose FRC 1 roads belong to the top layer.
bool TopLayerForFrc1(const char16_t* country)
{
    static const char16_t* const kCountries[] = { u"USA", u"PRI", u"VIR", u"CAN", u"MEX" };
    const std::u16string_view text = country != nullptr ? std::u16string_view(country) : std::u16string_view();
    for (const char16_t* code : kCountries) {
        if (text == code)
            return true;
    }
    return false;
}

} // namespace

RoutingEdgeProxyFDNT::RoutingEdgeProxyFDNT(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge)
    : RoutingEdgeProxyFD(proxyFactory, routingEdge)
    , m_gdfSupplier(DbGDFConfig::GetSupplier())
{
}

RoutingEdgeProxyFDNT::~RoutingEdgeProxyFDNT() = default;

uint8_t RoutingEdgeProxyFDNT::LayerOf(uint8_t frc, const char16_t* isoCountryCode, int32_t routingLayers)
{
    switch (routingLayers) {
    case 3:
    case 4: {
        static const uint8_t kThree[] = { 0, 1, 1, 2, 2 };
        static const uint8_t kFour[] = { 0, 1, 2, 3, 3 };
        if (frc > 4) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        return routingLayers == 3 ? kThree[frc] : kFour[frc];
    }
    case 5:
    case 6:
        // Reported, then ruled all the same.
        if (frc > routingLayers - 1)
            WK_ASSERTION_FAILED();
        if (frc == 1 && TopLayerForFrc1(isoCountryCode))
            return 0;
        return frc;
    default:
        WK_ASSERTION_FAILED();
        return 0;
    }
}

DbRoutingEdge* RoutingEdgeProxyFDNT::CreateRoutingEdge(
    LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    DbRoutingEdge& edge = StartRoutingEdge();
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    AddLineFeature(lineFeature, entryPoint);
    TakeFirstLineFeature(lineFeature, line, 0);
    if (lineFeature.IsTollRoad())
        edge.m_tollRoad = true;
    edge.m_throughTraffic = lineFeature.IsOpenForThroughTraffic();
    // The line's country text as it is: LayerOf reads it for few edges, and a string made of it for
    // every edge cost 16 M instructions at 10^5 road elements (callgrind).
    edge.m_layer = line.m_featureClassCode == 4130
        ? 0
        : LayerOf(static_cast<uint8_t>(general.m_functionalRoadClass), line.m_isoCountryCode, GetNumRoutingLayers());
    // With five or six layers a class beyond them keeps its number (reported above), which names a
    // layer that has no clusters: the export could not write the edge. The run ends here instead.
    if (edge.m_layer >= GetNumRoutingLayers()) {
        char message[200];
        snprintf(message, sizeof message,
            "ERROR: The routing edge of LF %" PRIu64 " has the functional road class %d, for which the %d routing "
            "layers have no layer.",
            line.m_combinedLineFeatureId, static_cast<int>(general.m_functionalRoadClass), GetNumRoutingLayers());
        throw RoutingDataError(message);
    }
    return &edge;
}

void RoutingEdgeProxyFDNT::AddLineFeature(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    MergeLineFeature(*lineFeature.m_cursor, entryPoint, lineFeature.GetAverageSpeed());
    if (lineFeature.IsTollRelationMember())
        m_routingEdge->m_tollRoad = true;
}

void RoutingEdgeProxyFDNT::Finish()
{
    RoutingEdgeProxyFD::Finish();
    if (m_gdfSupplier == 4 && m_routingEdge->m_length <= 50)
        m_routingEdge->m_uTurnPossible = false;
}
