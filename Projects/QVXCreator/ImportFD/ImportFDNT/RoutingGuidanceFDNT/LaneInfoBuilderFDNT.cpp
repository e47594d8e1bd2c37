#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/LaneInfoBuilderFDNT.h"

LaneInfoBuilderFDNT::LaneInfoBuilderFDNT()
    : LaneInfoBuilderFD(2110)
{
}

LaneInfoBuilderFDNT::~LaneInfoBuilderFDNT() = default;

void LaneInfoBuilderFDNT::CreateBasicLaneInfo(dbCursor<DbGuidanceEdge>&)
{
}

void LaneInfoBuilderFDNT::SetPassengerCarRestriction(DbLaneConnection&, uint32_t, uint32_t)
{
}
