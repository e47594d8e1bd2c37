#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"

// The TeleAtlas-family proxy of line feature records; it loads its record's attributes on first access.
class LineFeatureProxyFDTA : public LineFeatureProxyFI {
public:
    LineFeatureProxyFDTA() = default;
};
