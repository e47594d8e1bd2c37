#pragma once

#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

// The POI stage for TeleAtlas-family data.
class POIHandlerFDTA : public POIHandlerFI {
public:
    POIHandlerFDTA() = default;
};
