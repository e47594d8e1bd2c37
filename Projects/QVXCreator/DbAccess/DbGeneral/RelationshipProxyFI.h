#pragma once

// The supplier-independent interface through which the import stages read a relationship of the
// GDF database.
class RelationshipProxyFI {
public:
    virtual ~RelationshipProxyFI() { }
};
