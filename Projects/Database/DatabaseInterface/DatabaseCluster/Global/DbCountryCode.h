#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class ZtString;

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

    // The internal country id (m_id) of a country given by a source country code: an ISO 3166
    // three-letter code, or one of the supplier forms "O" or "$" followed by the two-letter code
    // ("OMN" is Oman's three-letter code; "IMN" reads as "GBR" and "$YS" as "MYS"). 0 when the cluster
    // database is not open or the code is empty. A code that selects no record or several is logged
    // and reported; the first selected record's id is returned, 0 when there is none.
    static uint8_t GetIdByISO3Code(const char16_t* code);
    static uint8_t GetIdByISO3Code(const ZtString& code);
    // The same lookup without the report, for readers that tell the user themselves: Found, Unknown
    // (no record or several; id as GetIdByISO3Code gives it) or NoCode (empty, or no open database;
    // id 0).
    enum Lookup { Found, Unknown, NoCode };
    static Lookup FindIdByISO3Code(const ZtString& code, uint8_t& id);

    DB_RECORD_CLASS();
};
