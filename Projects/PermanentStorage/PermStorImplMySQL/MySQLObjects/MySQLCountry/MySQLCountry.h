#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MySQLAdministrativeCluster;
class MySQLCityName;
class MySQLNameTable;
class MySQLPoiName;
class MySQLStreetName;

// Table TCountry: the next identifier of each kind per country. Also holds the name and
// administrative-cluster tables and hands out their identifiers.
class MySQLCountry : public MySQLTable {
public:
    // The four counters of a country, in the order of the row.
    struct Counters {
        uint32_t m_nextStreetNameId = 0xFFFFFFFF;
        uint32_t m_nextAdministrativeClusterId = 0xFFFFFFFF;
        uint32_t m_nextCityNameId = 0xFFFFFFFF;
        uint32_t m_nextPoiNameId = 0xFFFFFFFF;
    };

    explicit MySQLCountry(MySQLDatabase* database);
    ~MySQLCountry() override;

    void WriteCountry(uint32_t countryCode, const Counters& counters);
    // False without a row (all four 0xFFFFFFFF).
    bool ReadCountry(uint32_t countryCode, Counters& counters);

    // The stored identifier of the text, or the country's next one of its kind, stored with the
    // text under the locks of the five country tables in one transaction. firsts: the counters of
    // a country without a row.
    uint32_t GetStreetNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts);
    uint32_t GetCityNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts);
    uint32_t GetPoiNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts);
    uint32_t GetAdministrativeClusterId(uint32_t countryCode, const ZtString& hierarchy, const Counters& firsts);
    // The identifiers of many names or cluster hierarchies at once, as the calls above one by one
    // in their order would give them: the texts not known yet are looked up in batches without
    // locks, and those that
    // the store does not hold are looked up again and stored with the next identifiers in batches
    // of kNewNamesPerLock, each under the locks of the five country tables in one transaction.
    static constexpr size_t kNewNamesPerLock = 1024;
    void GetStreetNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids);
    void GetCityNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids);
    void GetAdministrativeClusterIds(uint32_t countryCode, const std::vector<ZtString>& hierarchies,
        const Counters& firsts, std::vector<uint32_t>& ids);

    // Forgets the identifiers met so far; the store does so whenever it connects.
    void ForgetKnownIds();

    MySQLStreetName* GetStreetNames() const { return m_streetNames.get(); }
    MySQLCityName* GetCityNames() const { return m_cityNames.get(); }
    MySQLPoiName* GetPoiNames() const { return m_poiNames.get(); }
    MySQLAdministrativeCluster* GetAdministrativeClusters() const { return m_administrativeClusters.get(); }

private:
    enum Kind { StreetName, CityName, PoiName, AdministrativeCluster };
    bool Find(Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode, uint32_t& id);
    uint32_t GetId(
        Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode, const Counters& firsts);
    void GetIds(Kind kind, uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids);
    // The stored identifiers of the names (indexes into names) that the table holds, into m_known.
    // The street or city name table.
    MySQLNameTable* NameTable(Kind kind) const;
    void FindKnown(Kind kind, uint32_t countryCode, const std::vector<ZtString>& names,
        const std::vector<uint32_t>& languageCodes, const std::vector<size_t>& wanted);
    static std::string KnownKey(uint32_t countryCode, uint32_t languageCode, const ZtString& text);

    // The identifiers met so far, by kind, keyed by KnownKey. A text keeps its identifier for good
    // (the store never changes or removes one), so what was met stays true while the connection
    // lasts, whatever other compilers store meanwhile.
    std::unordered_map<std::string, uint32_t> m_known[4];

    std::unique_ptr<MySQLStreetName> m_streetNames;
    std::unique_ptr<MySQLCityName> m_cityNames;
    std::unique_ptr<MySQLPoiName> m_poiNames;
    std::unique_ptr<MySQLAdministrativeCluster> m_administrativeClusters;
};
