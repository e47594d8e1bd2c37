#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

// The geocoding stage for NAVTEQ-family data.
class GeocodingHandlerFDNT : public GeocodingHandlerFI {
public:
    GeocodingHandlerFDNT() = default;
};
