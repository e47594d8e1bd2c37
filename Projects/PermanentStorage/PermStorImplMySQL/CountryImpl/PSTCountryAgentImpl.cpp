/*
 * Turns names and administrative hierarchies into numeric ids per country by forwarding to the
 * country tables of the MySQLDatabase. Each request passes Database(), which throws while no
 * database is set, and carries the agent's first ids, packed by Firsts, as starting counters. Ids
 * handed out are not remembered here.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/CountryImpl/PSTCountryAgentImpl.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Packs the four start values into the counter struct the country tables take. They are read at
// each call, so a changed m_first field takes effect with the next request.
MySQLCountry::Counters Firsts(const PSTCountryAgent& agent)
{
    MySQLCountry::Counters firsts;
    firsts.m_nextStreetNameId = agent.m_firstStreetNameId;
    firsts.m_nextAdministrativeClusterId = agent.m_firstAdministrativeClusterId;
    firsts.m_nextCityNameId = agent.m_firstCityNameId;
    firsts.m_nextPoiNameId = agent.m_firstPoiNameId;
    return firsts;
}

} // namespace

PSTCountryAgentImpl::PSTCountryAgentImpl()
{
    // These fields belong to the base class, so they can only be assigned in the body, not in an
    // initializer list.
    m_firstStreetNameId = 0;
    m_firstAdministrativeClusterId = 1000;
    m_firstCityNameId = 0;
    m_firstPoiNameId = 0;
}

MySQLDatabase& PSTCountryAgentImpl::Database() const
{
    if (m_database == nullptr || m_database->GetCountryTables() == nullptr) {
        WK_ASSERTION_FAILED();
        throw PSTException(PSTException::ConnectionError, ZtString(MySQLDatabase::kNotConnected));
    }
    return *m_database;
}

uint32_t PSTCountryAgentImpl::GetStreetNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode)
{
    return Database().GetCountryTables()->GetStreetNameId(countryCode, name, languageCode, Firsts(*this));
}

uint32_t PSTCountryAgentImpl::GetCityNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode)
{
    return Database().GetCountryTables()->GetCityNameId(countryCode, name, languageCode, Firsts(*this));
}

uint32_t PSTCountryAgentImpl::GetPoiNameId(uint32_t countryCode, const ZtString& name, uint32_t languageCode)
{
    return Database().GetCountryTables()->GetPoiNameId(countryCode, name, languageCode, Firsts(*this));
}

uint32_t PSTCountryAgentImpl::GetAdministrativeClusterId(uint32_t countryCode, const ZtString& officialCodeHierarchy)
{
    // No language code takes part: the country and the hierarchy alone identify an administrative
    // cluster.
    return Database().GetCountryTables()->GetAdministrativeClusterId(countryCode, officialCodeHierarchy, Firsts(*this));
}

void PSTCountryAgentImpl::GetStreetNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids)
{
    // The whole list goes over in one call, so the tables see the batch together instead of one
    // name at a time.
    Database().GetCountryTables()->GetStreetNameIds(countryCode, names, languageCodes, Firsts(*this), ids);
}

void PSTCountryAgentImpl::GetCityNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, std::vector<uint32_t>& ids)
{
    Database().GetCountryTables()->GetCityNameIds(countryCode, names, languageCodes, Firsts(*this), ids);
}

void PSTCountryAgentImpl::GetAdministrativeClusterIds(
    uint32_t countryCode, const std::vector<ZtString>& hierarchies, std::vector<uint32_t>& ids)
{
    Database().GetCountryTables()->GetAdministrativeClusterIds(countryCode, hierarchies, Firsts(*this), ids);
}
