#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/LaneInfoBuilderFDTA.h"

LaneInfoBuilderFDTA::LaneInfoBuilderFDTA()
    : LaneInfoBuilderFD(9860)
{
}

LaneInfoBuilderFDTA::~LaneInfoBuilderFDTA() = default;

void LaneInfoBuilderFDTA::CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>&)
{
}

void LaneInfoBuilderFDTA::SetRelationship(RelationshipProxyFI*)
{
}

void LaneInfoBuilderFDTA::SetPassengerCarRestriction(DbLaneConnection&, uint32_t, uint32_t)
{
}
