#pragma once

// The supplier-independent interface through which the import stages read a line feature of the
// GDF database.
class LineFeatureProxyFI {
public:
    virtual ~LineFeatureProxyFI() { }
};
