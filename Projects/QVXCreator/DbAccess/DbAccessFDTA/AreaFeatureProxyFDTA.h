#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/AreaFeatureProxyFI.h"

// The TeleAtlas-family proxy of area feature records; it loads its record's attributes on first access.
class AreaFeatureProxyFDTA : public AreaFeatureProxyFI {
public:
    AreaFeatureProxyFDTA() = default;
};
