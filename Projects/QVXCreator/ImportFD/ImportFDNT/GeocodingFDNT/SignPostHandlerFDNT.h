#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

// The signpost handler of the NAVTEQ family.
class SignPostHandlerFDNT : public SignPostHandlerFI {
public:
    SignPostHandlerFDNT() = default;
    ~SignPostHandlerFDNT() override;
};
