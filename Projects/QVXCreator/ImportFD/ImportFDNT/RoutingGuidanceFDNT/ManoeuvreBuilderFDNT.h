#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// The manoeuvre tests of NAVTEQ-family data. For now they decide no node.
class ManoeuvreBuilderFDNT : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDNT() = default;
    ~ManoeuvreBuilderFDNT() override;

    bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) override;
    bool CheckSpecialExplication(DbRoutingNode& node) override;
};
