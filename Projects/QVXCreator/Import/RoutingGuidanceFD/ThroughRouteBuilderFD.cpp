#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ThroughRouteBuilderFD.h"

ThroughRouteBuilderFD::~ThroughRouteBuilderFD() = default;

void ThroughRouteBuilderFD::Run()
{
}
