/*
 * Fills the straight-on successor lists of the guidance edges through BuildSuccessorLists;
 * m_relationshipCode must be set before Run.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/StraightOnBuilderFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/SuccessorListBuilder.h"

StraightOnBuilderFD::~StraightOnBuilderFD() = default;

void StraightOnBuilderFD::Run()
{
    const SuccessorListTexts texts = { "Straight On: Cannot find line feature oid=%u",
        "Straight On: Cannot find point feature oid=%u",
        "Straight On: Cannot implement rel oid %u because the direction is used already.", "%u straight ons created" };
    // Keeping the start edge (last argument) means the same-edge warning is not printed, so its
    // text can be null.
    BuildSuccessorLists<DbStraightOn>(
        m_relationshipCode, m_relationshipsByCode, &DbGuidanceEdge::m_straightOn, texts, nullptr, true);
}
