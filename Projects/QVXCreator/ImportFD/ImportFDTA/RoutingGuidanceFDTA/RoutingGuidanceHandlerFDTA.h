#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"

// The TeleAtlas family's part of the routing and guidance stage.
class RoutingGuidanceHandlerFDTA : public RoutingGuidanceHandlerFD {
public:
    RoutingGuidanceHandlerFDTA() = default;
};
