#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// The manoeuvre tests of TeleAtlas-family data. For now they decide no node.
class ManoeuvreBuilderFDTA : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDTA() = default;
    ~ManoeuvreBuilderFDTA() override;

    bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) override;
    bool CheckSpecialExplication(DbRoutingNode& node) override;
};
