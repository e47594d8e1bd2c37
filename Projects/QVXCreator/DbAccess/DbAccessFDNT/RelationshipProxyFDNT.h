#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipProxyFI.h"

// The NAVTEQ-family proxy of relationship records; it loads its record's attributes on first access.
class RelationshipProxyFDNT : public RelationshipProxyFI {
public:
    RelationshipProxyFDNT() = default;
};
