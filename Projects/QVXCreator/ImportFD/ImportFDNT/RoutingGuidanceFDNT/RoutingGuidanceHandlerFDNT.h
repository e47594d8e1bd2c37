#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"

// The NAVTEQ family's part of the routing and guidance stage.
class RoutingGuidanceHandlerFDNT : public RoutingGuidanceHandlerFD {
public:
    RoutingGuidanceHandlerFDNT() = default;
};
