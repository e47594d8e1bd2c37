#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"

// The NAVTEQ-family proxy of line feature records; it loads its record's attributes on first access.
class LineFeatureProxyFDNT : public LineFeatureProxyFI {
public:
    LineFeatureProxyFDNT() = default;
};
