#pragma once

// The supplier-independent interface through which the import stages read a complex feature (the area names of the
// NAVTEQ family, the complex features of the TeleAtlas family) of the GDF database.
class ComplexFeatureProxyFI {
public:
    virtual ~ComplexFeatureProxyFI() { }
};
