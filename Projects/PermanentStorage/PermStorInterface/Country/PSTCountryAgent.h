#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// The name and administrative-cluster identifiers of the permanent store: a text keeps its
// identifier in every compilation of its country. A new text gets the country's next identifier
// of its kind; identifiers of a kind run without gaps from the first identifier below. Every
// operation needs an open store and throws PSTException (ConnectionError when the store is not
// open, QueryError, DatabaseInconsistence).
class PSTCountryAgent {
public:
    virtual ~PSTCountryAgent() { }

    // Texts are compared exactly, per country and language.
    virtual uint32_t GetStreetNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) = 0;
    virtual uint32_t GetCityNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) = 0;
    virtual uint32_t GetPoiNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) = 0;
    virtual uint32_t GetAdministrativeClusterId(uint32_t countryCode, const ZtString& officialCodeHierarchy) = 0;

    // The identifiers a country without stored counters starts from.
    uint32_t m_firstStreetNameId = 0;
    uint32_t m_firstAdministrativeClusterId = 0;
    uint32_t m_firstCityNameId = 0;
    uint32_t m_firstPoiNameId = 0;
};
