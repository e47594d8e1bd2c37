#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

ManoeuvreBuilderFD::~ManoeuvreBuilderFD() = default;

void ManoeuvreBuilderFD::Run()
{
}

bool ManoeuvreBuilderFD::CheckRoundabout(DbRoutingNode&, dbReference<DbRoutingNode>)
{
    return false;
}
