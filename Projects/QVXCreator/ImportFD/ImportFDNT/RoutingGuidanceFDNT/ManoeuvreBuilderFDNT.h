#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// The manoeuvre tests of NAVTEQ-family data: a ramp junction has a ramp or a plural junction of kind
// 2 among its line features; a special explication is a relationship 9905 of the node's junction
// whose first line feature is one of the node's edges.
class ManoeuvreBuilderFDNT : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDNT() = default;
    ~ManoeuvreBuilderFDNT() override;

    bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) override;
    bool CheckSpecialExplication(DbRoutingNode& node) override;
};
