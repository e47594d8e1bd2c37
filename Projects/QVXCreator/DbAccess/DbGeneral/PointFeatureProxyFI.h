#pragma once

// The supplier-independent interface through which the import stages read a point feature of the
// GDF database.
class PointFeatureProxyFI {
public:
    virtual ~PointFeatureProxyFI() { }
};
