#pragma once

// The supplier-independent interface through which the import stages read a area feature of the
// GDF database.
class AreaFeatureProxyFI {
public:
    virtual ~AreaFeatureProxyFI() { }
};
