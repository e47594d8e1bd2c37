#pragma once

#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipProxyFI.h"

// The TeleAtlas-family proxy of relationship records; it loads its record's attributes on first access.
class RelationshipProxyFDTA : public RelationshipProxyFI {
public:
    RelationshipProxyFDTA() = default;
};
