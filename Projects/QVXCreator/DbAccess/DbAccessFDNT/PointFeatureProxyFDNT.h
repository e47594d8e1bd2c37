#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/PointFeatureProxyFI.h"

// The NAVTEQ-family proxy of point feature records; it loads its record's attributes on first access.
class PointFeatureProxyFDNT : public PointFeatureProxyFI {
public:
    PointFeatureProxyFDNT() = default;
};
