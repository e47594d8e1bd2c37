#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A TMC location table of a country.
struct DbLocationTableEntry {
    uint8_t m_locationTableNumberTMC = 0; // TMC location table number
    uint8_t m_countryCodeTMC = 0; // TMC country code
    bool m_startTMCExport = false; // start TMC export
    uint8_t m_conditionalAccessType = 0; // conditional access type
    const char16_t* m_locationTableVersionTMC = nullptr; // version of the location table

    DB_STRUCT_CLASS();
};

// A country: the compiler's internal country number with its names and codes, and its TMC location
// tables.
class DbCountryCode {
public:
    DbCountryCode() = default;
    DbCountryCode(const DbCountryCode&) = default;
    DbCountryCode& operator=(const DbCountryCode&) = default;
    virtual ~DbCountryCode() { }

    uint8_t m_id = 0; // internal country number
    dbArray<DbLocationTableEntry> m_locationTableArray; // TMC location tables of the country
    uint16_t m_countryIdTMC = 0; // TMC country id
    const char16_t* m_iso2 = nullptr; // ISO 3166 two-letter code
    const char16_t* m_iso3 = nullptr; // ISO 3166 three-letter code
    const char16_t* m_licensePlate = nullptr; // vehicle registration code
    const char16_t* m_name = nullptr; // name of the country

    DB_RECORD_CLASS();
};
