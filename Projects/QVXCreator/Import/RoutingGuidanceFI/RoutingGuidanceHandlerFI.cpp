#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"

RoutingGuidanceHandlerFI::~RoutingGuidanceHandlerFI()
{
}

void RoutingGuidanceHandlerFI::Run()
{
}
