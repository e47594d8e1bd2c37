#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// The key of the country tables of the static configuration: a TMC location table (or, for phoneme
// and postal code files, a country) of one supplier release.
class CountryCodeElement {
public:
    // TMC access classes.
    enum { AccessNone = 0, AccessLight = 1, AccessEncrypted = 2 };

    CountryCodeElement() = default;
    virtual ~CountryCodeElement() { }

    // Equal when internal country id, country code, location table, supplier and release are
    // equal; version, access class and force flag do not count.
    bool operator==(const CountryCodeElement& other) const
    {
        return m_nlCountryCode == other.m_nlCountryCode && m_countryCode == other.m_countryCode
            && m_locationTable == other.m_locationTable && m_supplier == other.m_supplier
            && m_majorRelease == other.m_majorRelease && m_minorRelease == other.m_minorRelease;
    }

    uint8_t m_countryCode = 0; // TMC country code, or the internal country id of a phoneme or postal code entry
    uint8_t m_locationTable = 0; // TMC location table number
    ZtString m_versionNumber; // location table version
    int32_t m_supplier = 255;
    uint16_t m_majorRelease = 0;
    uint16_t m_minorRelease = 0;
    int32_t m_nlCountryCode = 0; // the compiler's internal country id
    uint8_t m_access = AccessNone;
    bool m_forceCountryCode = false;
};

// Keys hash by country code and location table.
inline uint32_t HashKey(const CountryCodeElement& key)
{
    return static_cast<uint32_t>(key.m_countryCode) * 256 + key.m_locationTable;
}
