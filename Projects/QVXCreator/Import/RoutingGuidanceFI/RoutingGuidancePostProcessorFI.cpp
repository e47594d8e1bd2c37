#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidancePostProcessorFI.h"

bool RoutingGuidancePostProcessorFI::RemoveManoeuvres(int32_t, int32_t, int32_t, int32_t)
{
    return false;
}

bool RoutingGuidancePostProcessorFI::AddStraightOn(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return false;
}
