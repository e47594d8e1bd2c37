#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"

ManoeuvreBuilderFDNT::~ManoeuvreBuilderFDNT() = default;

bool ManoeuvreBuilderFDNT::CheckRampJunction(DbRoutingNode&, dbReference<DbRoutingNode>)
{
    return false;
}

bool ManoeuvreBuilderFDNT::CheckSpecialExplication(DbRoutingNode&)
{
    return false;
}
