#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/ComplexFeatureProxyFI.h"

// The TeleAtlas-family proxy of complex feature records; it loads its record's attributes on first access.
class ComplexFeatureProxyFDTA : public ComplexFeatureProxyFI {
public:
    ComplexFeatureProxyFDTA() = default;
};
