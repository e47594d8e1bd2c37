#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPointFeature;
class GDFName;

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

    // The locality's code as a name: the digits of m_nameId after the sixth, as a number n (with
    // bit 31 set when markFlag is), written as a signed decimal, with the locality's language code.
    // An id of six digits or fewer, or digits that give no non-negative 32-bit number, is reported.
    void GetName(bool markFlag, GDFName& name) const;

    DB_RECORD_CLASS();
};
