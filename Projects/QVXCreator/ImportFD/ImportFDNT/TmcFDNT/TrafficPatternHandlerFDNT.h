#pragma once

#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"

// Imports the traffic patterns of NAVTEQ-family data.
class TrafficPatternHandlerFDNT : public TrafficPatternHandlerFI {
public:
    TrafficPatternHandlerFDNT() = default;
};
