#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbString;

// A TMC area location.
class DbAreaReference {
public:
    DbAreaReference() = default;
    DbAreaReference(const DbAreaReference&) = default;
    DbAreaReference& operator=(const DbAreaReference&) = default;
    virtual ~DbAreaReference() {}

    dbReference<DbString> m_name; // name, or null
    dbReference<DbAreaReference> m_areaReference; // the containing area location, or null
    uint16_t m_type = 0; // location type (class times 100 plus subtype)
    int32_t m_id = 0; // location code
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0; // TMC location table number

    DB_RECORD_CLASS();
};
