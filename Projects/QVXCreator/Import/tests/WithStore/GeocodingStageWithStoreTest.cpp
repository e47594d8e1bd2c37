// The geocoding stage run by the pipeline driver after the routing stage, against the throw-away
// MariaDB store: road names, house numbers, streets and their parts, the administrative hierarchy
// with names, time zones and city centres, and administrative clusters whose stable ids a second run
// against the same store repeats; for both supplier families.
#include "Projects/QVXCreator/Import/tests/RoutingStageTestSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/GeocodingRunSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace geocoding_stage_with_store_test {

using namespace StoreTest;
using namespace GeocodingRun;
using RoutingTest::EdgeOf;

namespace {

// The roads of a test, by GDF reference.
struct Roads {
    std::vector<dbReference<DbLineFeature>> main; // "Hauptstraße" in two lines through a two-feature junction
    dbReference<DbLineFeature> side; // "Leopoldstraße", in a built-up area where the family has one
    dbReference<DbLineFeature> cross; // "Ring", meeting both
    dbReference<DbLineFeature> unnamed;
    dbReference<DbLineFeature> other; // "Hauptstraße" in another order-8 area
};

// The roads of both families: in the order-8 area (code 1001) and, for the built-up area, 1011.
template<class Fixture>
void AddRoads(GdfFixtureBuilder& b, const Fixture& f, dbReference<DbAreaFeature> builtUp,
    dbReference<DbAreaFeature> otherOrder8, bool navteq, Roads& roads)
{
    std::vector<dbReference<DbPointFeature>> j;
    for (int i = 0; i < 6; i++)
        j.push_back(b.AddJunction(1000 * i, 0));
    const dbReference<DbPointFeature> up = b.AddJunction(2000, 1000);
    const dbReference<DbPointFeature> far = b.AddJunction(20000, 5000);
    const dbReference<DbPointFeature> farEnd = b.AddJunction(21000, 5000);
    auto numbers = [&](const char16_t* first, const char16_t* last) {
        if (navteq)
            return std::vector<GdfAttributeField> { Field(u"@A", 0, u"B"), Field(u"ON"), Field(u"LS", 0, first),
                Field(u"LE", 0, last), Field(u"@L", 0, u"O"), Field(u"@8", 0, u"N") };
        return std::vector<GdfAttributeField> { Field(u"HS", 1), Field(u"4L", 2),
            Field(u"LS", 0, u"", b.AddName(first, u"UND")), Field(u"LE", 0, u"", b.AddName(last, u"UND")) };
    };
    const auto order8 = std::make_pair(uint16_t(1001), f.order8);
    roads.main = { Road(b, j[0], j[1], u"Hauptstraße", { numbers(u"1", u"9") }, { order8 }),
        Road(b, j[1], j[2], u"Hauptstraße", { numbers(u"11", u"19") }, { order8 }) };
    std::vector<std::pair<uint16_t, dbReference<DbAreaFeature>>> sideAreas { order8 };
    if (!builtUp.isNull())
        sideAreas.push_back({ 1011, builtUp });
    roads.side = Road(b, j[2], j[3], u"Leopoldstraße", {}, sideAreas);
    roads.cross = Road(b, j[2], up, u"Ring", {}, { order8 });
    roads.unnamed = Road(b, j[3], j[4], u"", {}, { order8 });
    Road(b, j[4], j[5], u"Leopoldstraße", {}, sideAreas);
    // Of another road class: its edge lies on another layer, in a routing cluster of its own.
    roads.other = Road(b, far, farEnd, u"Hauptstraße", {}, { { 1001, otherOrder8 } }, 0);
}

class GeocodingStageWithStore : public StageRunWithStore { };

// The ids of the administrative clusters by the official code hierarchy of their first area.
std::map<std::string, uint32_t> ClusterIds()
{
    std::map<std::string, uint32_t> ids;
    dbCursor<DbAdministrativeCluster> clusters;
    for (DbAdministrativeCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
        if (!c->m_administratives.empty())
            ids[Codes(c->m_administratives[0])] = c->m_clusterId;
    }
    return ids;
}

} // namespace

TEST_F(GeocodingStageWithStore, TheDriverGeocodesTheRoadsOfBothFamilies)
{
    m_storeConfig = WriteConfig(m_databaseName);
    struct Case {
        const char* name;
        int32_t supplier;
        std::string country; // the official code of the fixture's country
        std::string order8; // and of its order-8 area below
        std::string builtUp; // empty where the roads lie in the order-8 area alone
    } const cases[] = {
        { "navteq", 0, "276", "276;9;91;9162000", "276;9;91;9162000;1001" },
        { "teleatlas", 1, "DE", "DE;09;162;09162000", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gdf = m_folder.file(std::string(c.name) + ".dbs");
        Roads roads;
        if (c.supplier == 0) {
            BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
                b.Config().m_format = 0;
                AddRoads(b, f, f.builtUp, f.order8B, true, roads);
            });
        } else {
            BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
                b.Config().m_format = 1;
                AddRoads(b, f, dbReference<DbAreaFeature>(), f.berlin, false, roads);
            });
        }

        std::map<std::string, uint32_t> firstIds;
        for (int run = 0; run < 2; run++) {
            SCOPED_TRACE("run " + std::to_string(run));
            const std::string cluster = m_folder.file(std::string(c.name) + "-cluster" + std::to_string(run) + ".dbs");
            LogCapture log;
            ASSERT_EQ(Compile(gdf, cluster, c.supplier, log, true), 0);
            EXPECT_TRUE(log.Mentions("% done (") && log.Mentions(" Routing Cluster)"));
            EXPECT_TRUE(log.Has("100% done.Committing DB."));
            for (const char* line : { "Start Geocoding...", "GeocodingHandlerFI:BuildDB: OPEN MySQL connection",
                     "Create Geocoding hierarchy...", "Starting Postprocessing.", "Postprocessing done.",
                     "Start signpost handling for routing edge...", "Clusters administratives...",
                     "...administratives clustering done", "Start StreetHandler...", "StreetHandler completed",
                     "Creating Index for DBString completed.", "GeocodingHandlerFI:BuildDB: CLOSE MySQL connection",
                     "FI Geocoding finished" })
                EXPECT_TRUE(log.Has(line)) << line;
            EXPECT_TRUE(log.Mentions("# of SmallestUnitPaths: ") && log.Mentions("# of streets (~): ")
                && log.Mentions("# of edges: ") && log.Has("# of Administratives(0): 1"));
            EXPECT_EQ(log.Has("Geocoding Finished!"), c.supplier == 0);

            OpenCluster(cluster, gdf);
            // The two lines of the main road are one routing edge with its names and merged house numbers.
            const dbReference<DbRoutingEdge> main = EdgeOf(roads.main[0]);
            ASSERT_FALSE(main.isNull());
            EXPECT_EQ(EdgeOf(roads.main[1]), main);
            const DbRoutingEdge edge = Read(main);
            ASSERT_FALSE(edge.m_roadName.isNull());
            const DbRoadName roadName = Read(edge.m_roadName);
            EXPECT_EQ(Texts(roadName.m_officialNames), std::vector<std::string> { "Hauptstraße" });
            {
                dbCursor<DbRoutingEdge> edges;
                const DbRoutingEdge* record = edges.at(main);
                ASSERT_EQ(record->m_houseNumbers.size(), 1u);
                const bool forwards = DbTextOf(record->m_houseNumbers[0].m_firstNumber) == u"1";
                EXPECT_EQ(Utf8(DbTextToZt(record->m_houseNumbers[0].m_firstNumber)), forwards ? "1" : "19");
                EXPECT_EQ(Utf8(DbTextToZt(record->m_houseNumbers[0].m_lastNumber)), forwards ? "19" : "1");
            }
            // Each name once in its country.
            dbCursor<DbString> strings;
            EXPECT_EQ(static_cast<int>(strings.select("m_text = 'Hauptstraße'")), 1);
            // The edge without names has a road name without names and no street.
            const DbRoutingEdge unnamed = Read(EdgeOf(roads.unnamed));
            ASSERT_FALSE(unnamed.m_roadName.isNull());
            EXPECT_TRUE(Read(unnamed.m_roadName).m_officialNames.empty());
            EXPECT_EQ(Read(unnamed.m_roadName).m_smallestUnits.size(), 1u);

            // Streets per smallest unit and name: the main road in both order-8 areas.
            ASSERT_EQ(roadName.m_streets.size(), 1u);
            const DbStreet street = Read(roadName.m_streets[0]);
            EXPECT_EQ(dbArrayIndexOf(street.m_edges, main), 0);
            const DbSmallestUnit unit = Read(street.m_smallestUnit);
            const dbReference<DbAdministrative> order8 = unit.m_administrative;
            EXPECT_EQ(Codes(order8), c.order8);
            const dbReference<DbStreet> otherStreet = Read(Read(EdgeOf(roads.other)).m_roadName).m_streets[0];
            EXPECT_NE(Read(otherStreet).m_smallestUnit, street.m_smallestUnit);
            // Street parts: the simple ones before the complex ones; the main road is one part whose
            // intersection edges are the ring and the road of the other name.
            bool complexSeen = false;
            size_t parts = 0;
            for (const DbStreetData& part : unit.m_streetData) {
                EXPECT_FALSE(complexSeen && !part.m_isComplex);
                complexSeen = complexSeen || part.m_isComplex;
                if (part.m_street == roadName.m_streets[0]) {
                    parts++;
                    EXPECT_FALSE(part.m_isComplex);
                    EXPECT_EQ(part.m_intersetionEdges.size(), 2u);
                }
            }
            EXPECT_EQ(parts, 1u);
            if (!c.builtUp.empty()) {
                // The side road lies in the built-up area; its unit is keyed by its postal code.
                const DbRoadName side = Read(Read(EdgeOf(roads.side)).m_roadName);
                ASSERT_EQ(side.m_streets.size(), 1u);
                const dbReference<DbAdministrative> builtUp
                    = Read(Read(side.m_streets[0]).m_smallestUnit).m_administrative;
                EXPECT_EQ(Codes(builtUp), c.builtUp);
                EXPECT_EQ(Name(builtUp), "Schwabing");
                EXPECT_EQ(Read(builtUp).m_parent, order8);
            }

            // The hierarchy up to the country, with names, time zones and city centres.
            const DbAdministrative order8Record = Read(order8);
            EXPECT_TRUE(order8Record.IsOrder8());
            EXPECT_EQ(Name(order8), "München");
            EXPECT_TRUE(order8Record.m_cityCenterValid);
            ASSERT_FALSE(order8Record.m_timeZone.isNull());
            EXPECT_EQ(Read(order8Record.m_timeZone).m_timeOffset, 60);
            EXPECT_EQ(Read(order8Record.m_timeZone).m_hasDST, c.supplier == 0);
            const dbReference<DbAdministrative> country = DbAdministrative::GetCountryLevel(order8);
            EXPECT_EQ(Codes(country), c.country);
            EXPECT_EQ(Name(country), "Deutschland");
            EXPECT_EQ(DbAdministrative::GetCountryCodeId(country), 49);

            // Clusters: local ids above order 8 from 0, stable ids from 1000 that the second run repeats.
            const std::map<std::string, uint32_t> ids = ClusterIds();
            ASSERT_TRUE(ids.count(c.country));
            EXPECT_EQ(ids.at(c.country), 0u);
            ASSERT_TRUE(ids.count(c.order8));
            EXPECT_GE(ids.at(c.order8), 1000u);
            EXPECT_EQ(Read(order8Record.m_administrativeCluster).m_clusterId, ids.at(c.order8));
            if (run == 0)
                firstIds = ids;
            else
                EXPECT_EQ(ids, firstIds);
            CloseCluster();
        }
    }
}

} // namespace geocoding_stage_with_store_test
