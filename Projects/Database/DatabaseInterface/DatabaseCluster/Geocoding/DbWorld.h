#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

class DbAdministrative;

// The list of countries; the cluster database holds one.
class DbWorld {
public:
    dbArray<dbReference<DbAdministrative>> m_countries; // the country areas

    DB_RECORD_CLASS();
};
