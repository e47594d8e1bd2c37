#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ManoeuvreBuilderFD.h"

// Builds the manoeuvres of TeleAtlas-family data.
class ManoeuvreBuilderFDTA : public ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFDTA() = default;
};
