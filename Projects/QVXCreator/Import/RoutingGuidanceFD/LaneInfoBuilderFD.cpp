#include "Projects/QVXCreator/Import/RoutingGuidanceFD/LaneInfoBuilderFD.h"

LaneInfoBuilderFD::LaneInfoBuilderFD(int32_t relationshipCode)
    : m_relationshipCode(relationshipCode)
{
}

LaneInfoBuilderFD::~LaneInfoBuilderFD() = default;

void LaneInfoBuilderFD::Run()
{
}
