#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/PointFeatureProxyFI.h"

// The TeleAtlas-family proxy of point feature records; it loads its record's attributes on first access.
class PointFeatureProxyFDTA : public PointFeatureProxyFI {
public:
    PointFeatureProxyFDTA() = default;
};
