#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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

    // The identifiers of many names of a country at once: ids[i] is what GetStreetNameId (or
    // GetCityNameId) of names[i] in languageCodes[i] gives when the names are asked for one by one
    // in their order, new names taking the next identifiers in that order. A store on a server may
    // ask it for many names in one statement; these defaults ask one by one.
    virtual void GetStreetNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids)
    {
        ids.resize(names.size());
        for (size_t i = 0; i < names.size(); i++)
            ids[i] = GetStreetNameId(countryCode, names[i], languageCodes[i]);
    }
    virtual void GetCityNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids)
    {
        ids.resize(names.size());
        for (size_t i = 0; i < names.size(); i++)
            ids[i] = GetCityNameId(countryCode, names[i], languageCodes[i]);
    }

    // The same for administrative-cluster hierarchies (GetAdministrativeClusterId).
    virtual void GetAdministrativeClusterIds(
        uint32_t countryCode, const std::vector<ZtString>& hierarchies, std::vector<uint32_t>& ids)
    {
        ids.resize(hierarchies.size());
        for (size_t i = 0; i < hierarchies.size(); i++)
            ids[i] = GetAdministrativeClusterId(countryCode, hierarchies[i]);
    }

    // The identifiers a country without stored counters starts from.
    uint32_t m_firstStreetNameId = 0;
    uint32_t m_firstAdministrativeClusterId = 0;
    uint32_t m_firstCityNameId = 0;
    uint32_t m_firstPoiNameId = 0;
};
