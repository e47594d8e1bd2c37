#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"

class MySQLDatabase;

// The country agent over the store's country tables. A country without stored counters starts
// street, city and POI names at 0 and administrative clusters at 1000. Without a database (before
// the store's first Open) an operation is reported and throws ConnectionError.
class PSTCountryAgentImpl : public PSTCountryAgent {
public:
    PSTCountryAgentImpl();

    // database: not owned; null until the store opens.
    void SetDatabase(MySQLDatabase* database) { m_database = database; }
    MySQLDatabase* GetDatabase() const { return m_database; }

    uint32_t GetStreetNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) override;
    uint32_t GetCityNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) override;
    uint32_t GetPoiNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode) override;
    uint32_t GetAdministrativeClusterId(uint32_t countryCode, const ZtString& officialCodeHierarchy) override;
    void GetStreetNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids) override;
    void GetCityNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids) override;
    void GetAdministrativeClusterIds(
        uint32_t countryCode, const std::vector<ZtString>& hierarchies, std::vector<uint32_t>& ids) override;

private:
    MySQLDatabase& Database() const;

    MySQLDatabase* m_database = nullptr;
};
