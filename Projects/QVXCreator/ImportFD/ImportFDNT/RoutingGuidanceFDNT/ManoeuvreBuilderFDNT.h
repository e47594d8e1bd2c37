#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// Builds the manoeuvres of NAVTEQ-family data.
class ManoeuvreBuilderFDNT : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDNT() = default;
};
