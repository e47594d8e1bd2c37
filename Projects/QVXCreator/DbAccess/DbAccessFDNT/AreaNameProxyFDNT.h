#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/ComplexFeatureProxyFI.h"

// The NAVTEQ-family proxy of complex feature records; it loads its record's attributes on first access.
class AreaNameProxyFDNT : public ComplexFeatureProxyFI {
public:
    AreaNameProxyFDNT() = default;
};
