#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

// The geocoding stage for TeleAtlas-family data.
class GeocodingHandlerFDTA : public GeocodingHandlerFI {
public:
    GeocodingHandlerFDTA() = default;
};
