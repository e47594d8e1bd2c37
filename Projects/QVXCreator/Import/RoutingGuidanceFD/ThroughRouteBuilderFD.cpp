/*
 * Fills the through-route successor lists of the guidance edges through BuildSuccessorLists;
 * m_relationshipCode must be set before Run.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ThroughRouteBuilderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/SuccessorListBuilder.h"

ThroughRouteBuilderFD::~ThroughRouteBuilderFD() = default;

void ThroughRouteBuilderFD::Run()
{
    const SuccessorListTexts texts
        = { "Through Route: Cannot find line feature oid=%u", "Through Route: Cannot find point feature oid=%u",
              "Through Route: Cannot implement rel oid %u because the direction is used already.",
              "%u through routes created" };
    // The last argument drops successors equal to the start edge, so the warning text is needed;
    // its %u takes the relationship's oid.
    BuildSuccessorLists<DbThroughRouteInfo>(m_relationshipCode, m_relationshipsByCode,
        &DbGuidanceEdge::m_throughRouteInfo, texts,
        "Through Route: start and destination are the same routing edge (rel oid=%u)", false);
}
