#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/AreaFeatureProxyFI.h"

// The NAVTEQ-family proxy of area feature records; it loads its record's attributes on first access.
class AreaFeatureProxyFDNT : public AreaFeatureProxyFI {
public:
    AreaFeatureProxyFDNT() = default;
};
