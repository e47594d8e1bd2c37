#pragma once

#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

// The POI stage for NAVTEQ-family data.
class POIHandlerFDNT : public POIHandlerFI {
public:
    POIHandlerFDNT() = default;
};
