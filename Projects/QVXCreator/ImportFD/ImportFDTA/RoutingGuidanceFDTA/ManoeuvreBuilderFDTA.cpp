#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ManoeuvreBuilderFDTA.h"

ManoeuvreBuilderFDTA::~ManoeuvreBuilderFDTA() = default;

bool ManoeuvreBuilderFDTA::CheckRampJunction(DbRoutingNode&, dbReference<DbRoutingNode>)
{
    return false;
}

bool ManoeuvreBuilderFDTA::CheckSpecialExplication(DbRoutingNode&)
{
    return false;
}
