#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

ClusterFixtureBuilder::ClusterFixtureBuilder(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbAllAccess;
    parameters.fileOpenFlags = dbFileTruncate;
    parameters.poolSize = 10240;
    if (!ProDatabase::GetClusterDatabase().open(parameters))
        throw dbException(dbDatabaseOpenError, "cannot create the fixture database " + path);
}

ClusterFixtureBuilder::~ClusterFixtureBuilder()
{
    try {
        Finish();
    } catch (const dbException&) {
        ProDatabase::GetClusterDatabase().close();
    }
}

const char16_t* ClusterFixtureBuilder::Keep(const std::u16string& text)
{
    m_texts.push_back(text);
    return m_texts.back().c_str();
}

dbReference<DbString> ClusterFixtureBuilder::AddString(
    const std::u16string& text, const std::u16string& transliteration, uint8_t languageCode, uint8_t countryCode)
{
    return insert(DbString(Keep(text), Keep(transliteration), languageCode, countryCode));
}

dbReference<DbCountryCode> ClusterFixtureBuilder::AddCountry(
    uint8_t id, const std::u16string& iso2, const std::u16string& iso3, const std::u16string& name)
{
    DbCountryCode country;
    country.m_id = id;
    country.m_iso2 = Keep(iso2);
    country.m_iso3 = Keep(iso3);
    country.m_name = Keep(name);
    return insert(country);
}

dbReference<DbPOICluster> ClusterFixtureBuilder::AddPOICluster(
    DbPOICluster cluster, const std::vector<dbReference<DbPOI>>& pois)
{
    for (const dbReference<DbPOI>& poi : pois)
        cluster.m_poiList.append(poi);
    const dbReference<DbPOICluster> reference = insert(cluster);
    dbCursor<DbPOI> records(dbCursorForUpdate);
    for (const dbReference<DbPOI>& poi : pois) {
        records.at(poi)->m_cluster = reference;
        records.update();
    }
    return reference;
}

dbReference<DbRoutingCluster> ClusterFixtureBuilder::AddRoutingCluster(
    uint8_t layer, const dbRectangle& rect, uint8_t countryCode, uint32_t exportZone)
{
    DbRoutingCluster cluster(layer, 0, countryCode, false, exportZone);
    cluster.m_rect = rect;
    return insert(cluster);
}

void ClusterFixtureBuilder::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    ProDatabase::GetClusterDatabase().close();
}
