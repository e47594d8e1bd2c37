#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// An extended postal code with a position.
class DbExtZip {
public:
    uint8_t m_country = 0; // internal country code
    DbCoord m_position; // position
    const char16_t* m_zipCode = nullptr; // the postal code

    DB_RECORD_CLASS();
};
