#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRelationship;

// A relationship in which a feature takes part.
struct DbRelationshipUsage {
    DbRelationshipUsage() = default;
    DbRelationshipUsage(uint16_t relationshipCode, dbReference<DbRelationship> relationship)
        : m_relationshipCode(relationshipCode)
        , m_relationship(relationship)
    {
    }

    uint16_t m_relationshipCode = 0; // code of the relationship
    dbReference<DbRelationship> m_relationship; // the relationship

    DB_STRUCT_CLASS();
};
