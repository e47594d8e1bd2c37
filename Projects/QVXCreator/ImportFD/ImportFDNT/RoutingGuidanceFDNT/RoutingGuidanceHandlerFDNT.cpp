/*
 * Binds the shared routing and guidance import to the proxies, builders and relationship codes of
 * one data family. The constructor makes the connection matrix builder and the list of
 * relationship codes; each Create method then sets up a local builder, lends it that list by
 * pointer and runs it. The road import is a template, and the struct of static functions answers
 * its questions about lines and junctions.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/StraightOnBuilderFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ThroughRouteBuilderFD.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ConnectionMatrixBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/GuidanceEdgeProxyFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/JunctionViewBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/LaneInfoBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingEdgeProxyFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/SignInfoBuilderFDNT.h"

#include <new>

namespace {

// The road import rules of the family.
struct RoadImportFamilyFDNT {
    using LineProxy = LineFeatureProxyFDNT;
    using PointProxy = PointFeatureProxyFDNT;
    using RoutingEdgeProxy = RoutingEdgeProxyFDNT;
    using GuidanceEdgeProxy = GuidanceEdgeProxyFDNT;

    // No line feature of this family is kept out of the road import, so the proxy is not even
    // looked at.
    static bool IsRoutable(LineProxy&) { return true; }
    static bool EndsChainAt(uint16_t relationshipCode) { return relationshipCode == 9904; }
    static bool HasTrafficLight(PointProxy& junction) { return junction.HasDollarLOr9913(); }
    static bool RoutingEqual(LineProxy& e, LineProxy& r, dbReference<DbPointFeature> junction)
    {
        // Routing equality is judged at the junction between the two lines, so the junction's
        // object id goes along; GuidanceEqual below compares the lines without one.
        return e.MatchesAtNode(r, junction.getOid());
    }
    static bool GuidanceEqual(LineProxy& e, LineProxy& r) { return e.MatchesForRouting(r); }
    static bool SameOrder8Areas(LineProxy& e, LineProxy& r) { return e.HasOrder8AreasOf(r); }
    // Rests on the same test as HasTrafficLight, so the two answers agree for a junction.
    static bool NodeTrafficLight(PointProxy& junction) { return junction.HasDollarLOr9913(); }
    // All but the private ownership, the major road flag, the network class and the back road kind,
    // which no proxy of the family reads.
    static constexpr const char* kWalkedGeneralAttributes
        = "m_generalAttributes.m_functionalRoadClass,m_generalAttributes.m_speedCategory,"
          "m_generalAttributes.m_laneCategory,m_generalAttributes.m_passengerCarFlow,"
          "m_generalAttributes.m_divided,m_generalAttributes.m_fullyDigitized,m_generalAttributes.m_urbanLink,"
          "m_generalAttributes.m_ramp,m_generalAttributes.m_formOfWay,m_generalAttributes.m_pluralJunction,"
          "m_generalAttributes.m_rdsTmc,m_generalAttributes.m_additionalInfo,m_generalAttributes.m_speedLimits,"
          "m_generalAttributes.m_pedestrians,m_generalAttributes.m_ferryType,m_generalAttributes.m_paved,"
          "m_generalAttributes.m_freeway";
};

} // namespace

RoutingGuidanceHandlerFDNT::RoutingGuidanceHandlerFDNT()
{
    // With std::nothrow a failed allocation leaves a null pointer here instead of an exception
    // leaving the constructor.
    m_connectionMatrixBuilder = new (std::nothrow) ConnectionMatrixBuilderFDNT();
    // The codes of the builders below and of the complex manoeuvres, read with one select.
    m_relationshipsByCode = RelationshipsByCode({ 2101, 2103, 2105, 2110, 9064, 9908, 9915 });
}

RoutingGuidanceHandlerFDNT::~RoutingGuidanceHandlerFDNT() = default;

void RoutingGuidanceHandlerFDNT::ImportRoads()
{
    RoadImportFD<RoadImportFamilyFDNT> import(*this);
    import.Run();
    // Taken over after Run, because the import object and its counter end with this method.
    m_importedLineFeatures = import.m_imported;
}

void RoutingGuidanceHandlerFDNT::CreateLaneInfo()
{
    LaneInfoBuilderFDNT builder;
    // The list stays the handler's; the builder borrows it for the length of this call.
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    // Of the builders started in this file, this is the only one that is handed the proxy factory.
    builder.SetProxyFactory(m_proxyFactory);
    builder.Run();
}

void RoutingGuidanceHandlerFDNT::CreateJunctionViews()
{
    JunctionViewBuilderFDNT builder;
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    builder.Run();
}

void RoutingGuidanceHandlerFDNT::CreateThroughRouteInfo()
{
    ThroughRouteBuilderFD builder;
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    // The shared builder learns the family's code here. The same code stands in the constructor's
    // list, so the two places have to change together.
    builder.m_relationshipCode = 2105;
    builder.Run();
}

void RoutingGuidanceHandlerFDNT::CreateSignInfo()
{
    // This builder asks for 9915 by itself, which is why no code is set here although 9915 is in
    // the constructor's list.
    SignInfoBuilderFDNT builder;
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    builder.Run();
}

void RoutingGuidanceHandlerFDNT::CreateStraightOnInfo()
{
    StraightOnBuilderFD builder;
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    builder.m_relationshipCode = 9908;
    builder.Run();
}
