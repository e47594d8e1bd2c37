#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLAdministrativeCluster.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCityName.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLPoiName.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLStreetName.h"

MySQLCountry::MySQLCountry(MySQLDatabase* database)
    : MySQLTable(database)
    , m_streetNames(new MySQLStreetName(database))
    , m_cityNames(new MySQLCityName(database))
    , m_poiNames(new MySQLPoiName(database))
    , m_administrativeClusters(new MySQLAdministrativeCluster(database))
{
}

MySQLCountry::~MySQLCountry()
{
}

void MySQLCountry::WriteCountry(uint32_t countryCode, const Counters& counters)
{
    Execute("REPLACE INTO TCountry (countryCode, nextStreetNameId, nextAdministrativeClusterId, nextCityNameID, "
            "nextPoiNameID) VALUES(?, ?, ?, ?, ?)",
        MySQLParameters()
            .AddUInt(countryCode)
            .AddUInt(counters.m_nextStreetNameId)
            .AddUInt(counters.m_nextAdministrativeClusterId)
            .AddUInt(counters.m_nextCityNameId)
            .AddUInt(counters.m_nextPoiNameId));
}

bool MySQLCountry::ReadCountry(uint32_t countryCode, Counters& counters)
{
    counters = Counters();
    const uint32_t fields = Select("SELECT * FROM TCountry WHERE countryCode=?", MySQLParameters().AddUInt(countryCode));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    counters.m_nextStreetNameId = ParseUInt32(row[1], "TCountry", "nextStreetNameID");
    counters.m_nextAdministrativeClusterId = ParseUInt32(row[2], "TCountry", "nextAdmClusterID");
    counters.m_nextCityNameId = ParseUInt32(row[3], "TCountry", "nextCityNameID");
    counters.m_nextPoiNameId = ParseUInt32(row[4], "TCountry", "nextPoiNameID");
    return true;
}

bool MySQLCountry::Find(Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode, uint32_t& id)
{
    switch (kind) {
    case StreetName:
        return m_streetNames->FindName(countryCode, languageCode, text, id);
    case CityName:
        return m_cityNames->FindName(countryCode, languageCode, text, id);
    case PoiName:
        return m_poiNames->FindName(countryCode, languageCode, text, id);
    case AdministrativeCluster:
        break;
    }
    return m_administrativeClusters->FindCluster(countryCode, text, id);
}

uint32_t MySQLCountry::GetId(Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode,
    const Counters& firsts)
{
    // A known text costs one statement without locks.
    uint32_t id = 0;
    if (Find(kind, countryCode, text, languageCode, id))
        return id;

    // Looked up again under the lock: another run may have stored it meanwhile.
    MySQLLockSet locks(Database(),
        "TCountry WRITE, TStreetName WRITE, TAdministrativeCluster WRITE, TCityName WRITE, TPoiName WRITE");
    if (Find(kind, countryCode, text, languageCode, id)) {
        locks.Commit();
        return id;
    }
    Counters counters;
    if (!ReadCountry(countryCode, counters))
        counters = firsts;
    switch (kind) {
    case StreetName:
        id = counters.m_nextStreetNameId++;
        m_streetNames->InsertName(countryCode, languageCode, id, text);
        break;
    case CityName:
        id = counters.m_nextCityNameId++;
        m_cityNames->InsertName(countryCode, languageCode, id, text);
        break;
    case PoiName:
        id = counters.m_nextPoiNameId++;
        m_poiNames->InsertName(countryCode, languageCode, id, text);
        break;
    case AdministrativeCluster:
        id = counters.m_nextAdministrativeClusterId++;
        m_administrativeClusters->InsertCluster(countryCode, id, text);
        break;
    }
    WriteCountry(countryCode, counters);
    locks.Commit();
    return id;
}

uint32_t MySQLCountry::GetStreetNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode,
    const Counters& firsts)
{
    return GetId(StreetName, countryCode, name, languageCode, firsts);
}

uint32_t MySQLCountry::GetCityNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode,
    const Counters& firsts)
{
    return GetId(CityName, countryCode, name, languageCode, firsts);
}

uint32_t MySQLCountry::GetPoiNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode,
    const Counters& firsts)
{
    return GetId(PoiName, countryCode, name, languageCode, firsts);
}

uint32_t MySQLCountry::GetAdministrativeClusterId(uint32_t countryCode, const ZtString& hierarchy, const Counters& firsts)
{
    return GetId(AdministrativeCluster, countryCode, hierarchy, 0, firsts);
}
