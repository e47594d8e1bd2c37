#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// The manoeuvre tests of TeleAtlas-family data: a ramp junction has a slip road (form of way 10) or
// a plural junction of kind 2 among its line features; a special explication is a relationship 9401
// of the node's junction with a manoeuvre attribute ("4B") other than 9, naming the edge of its
// first line feature.
class ManoeuvreBuilderFDTA : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDTA() = default;
    ~ManoeuvreBuilderFDTA() override;

    bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) override;
    bool CheckSpecialExplication(DbRoutingNode& node) override;
};
