#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPointFeature;

// A locality: a named place.
class DbLocality {
public:
    uint64_t m_nameId = 0; // id of the name
    const char16_t* m_name = nullptr; // the name
    const char16_t* m_nameKey = nullptr; // search key of the name
    dbReference<DbLocality> m_adornment; // the locality that adorns the name, or null
    const char16_t* m_languageCode = nullptr; // language code
    int32_t m_locSize = 0; // size of the locality
    const char16_t* m_countryCode = nullptr; // country code
    dbReference<DbPointFeature> m_cityCentre; // the city centre point feature, or null

    DB_RECORD_CLASS();
};
