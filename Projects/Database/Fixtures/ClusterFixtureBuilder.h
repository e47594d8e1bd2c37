#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Writes small cluster databases for tests. The builder opens the program's cluster database
// (ProDatabase::GetClusterDatabase) for writing on a new file; records are added through the Add
// operations or inserted directly while it is open; Finish commits and closes it. The builder keeps
// the texts that it hands to records alive until it goes.
class ClusterFixtureBuilder {
public:
    explicit ClusterFixtureBuilder(const std::string& path);
    ~ClusterFixtureBuilder();
    ClusterFixtureBuilder(const ClusterFixtureBuilder&) = delete;
    ClusterFixtureBuilder& operator=(const ClusterFixtureBuilder&) = delete;

    // A copy of text that lives as long as the builder.
    const char16_t* Keep(const std::u16string& text);

    dbReference<DbString> AddString(const std::u16string& text, const std::u16string& transliteration = u"",
        uint8_t languageCode = 255, uint8_t countryCode = 0);
    dbReference<DbCountryCode> AddCountry(
        uint8_t id, const std::u16string& iso2, const std::u16string& iso3, const std::u16string& name = u"");
    // A POI cluster listing the POIs in order; each POI's m_cluster is set to it.
    dbReference<DbPOICluster> AddPOICluster(DbPOICluster cluster, const std::vector<dbReference<DbPOI>>& pois);
    dbReference<DbRoutingCluster> AddRoutingCluster(
        uint8_t layer, const dbRectangle& rect, uint8_t countryCode, uint32_t exportZone);

    // Commits and closes the database. Called by the destructor when not called before.
    void Finish();

private:
    bool m_finished = false;
    std::deque<std::u16string> m_texts;
};
