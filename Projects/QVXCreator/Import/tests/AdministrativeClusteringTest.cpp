// The administrative clustering: over-full smallest units split by the parts of their streets, the
// areas above order 8 in clusters of at most 8000 bytes and 1023 areas with local ids, one cluster
// per order-8 area and per alternative area with the store's stable ids, and countries, built-up and
// alternative areas made by the base handler.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/AdministrativeHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"

namespace administrative_clustering_test {

using namespace GeocodingTest;

namespace {

// The clusters in insertion order: id and the number of areas.
std::vector<std::pair<uint32_t, size_t>> Clusters()
{
    std::vector<std::pair<uint32_t, size_t>> clusters;
    dbCursor<DbAdministrativeCluster> cursor;
    for (DbAdministrativeCluster* c = cursor.select() ? cursor.get() : nullptr; c != nullptr; c = cursor.next())
        clusters.push_back({ c->m_clusterId, c->m_administratives.size() });
    return clusters;
}

class Clustering : public ::testing::Test {
protected:
    Clustering()
        : m_graph(m_db.Builder())
    {
        m_country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        SetHierarchy(m_db.Builder(), m_country, u"DE");
        m_handler.SetPermanentStorage(&m_store);
        m_handler.SetConfig(&m_config);
    }

    ClusterDb m_db;
    Graph m_graph;
    FakePermanentStorage m_store;
    ClusterDbConfig m_config { true };
    AdministrativeHandlerFDNT m_handler;
    dbReference<DbAdministrative> m_country;
};

} // namespace

TEST_F(Clustering, UnitsSplitByTheirStreetsParts)
{
    const auto order8 = m_db->AddArea(AreaKind::Order8, u"München", m_country);
    SetHierarchy(m_db.Builder(), order8, u"DE;1");
    const auto unit = m_db->AddSmallestUnit(order8, u"80331");
    const auto s200 = m_graph.StreetOfParts(unit, u"A", 200);
    const auto s100 = m_graph.StreetOfParts(unit, u"B", 100);
    const auto s60 = m_graph.StreetOfParts(unit, u"C", 60);
    const auto full = m_db->AddSmallestUnit(order8, u"80333");
    const auto s255 = m_graph.StreetOfParts(full, u"D", 255);
    const auto s256 = m_graph.StreetOfParts(full, u"E", 256);
    // More edges than parts may be held, in 1 + 254 parts: the unit keeps both streets.
    const auto roomy = m_db->AddSmallestUnit(order8, u"80335");
    std::vector<dbReference<DbRoutingEdge>> chain;
    for (auto node = m_graph.Node(); chain.size() < 300;) {
        const auto next = m_graph.Node();
        chain.push_back(m_graph.Edge(node, next, { u"F" }));
        node = next;
    }
    const auto s1 = m_graph.Street(roomy, u"F", chain);
    const auto s254 = m_graph.StreetOfParts(roomy, u"G", 254);

    LogCapture log;
    m_handler.ClusterAdministratives();

    // 60 + 100 fit below 255; adding 200 would not: the last two streets move to a new unit.
    const DbSmallestUnit kept = Load(unit);
    ASSERT_EQ(kept.m_streets.size(), 1u);
    EXPECT_EQ(kept.m_streets[0], s200);
    const dbReference<DbSmallestUnit> moved = Load(s100).m_smallestUnit;
    EXPECT_NE(moved, unit);
    EXPECT_EQ(Load(s60).m_smallestUnit, moved);
    dbCursor<DbSmallestUnit> units;
    const DbSmallestUnit* split = units.at(moved);
    EXPECT_EQ(split->m_streets.size(), 2u);
    EXPECT_EQ(Utf8(split->m_key), "80331");
    EXPECT_NE(dbArrayIndexOf(Load(order8).m_smallestUnits, moved), -1);
    EXPECT_TRUE(log.Has("Splitted smallest unit: id(" + std::to_string(unit.getOid()) + ")"));
    EXPECT_TRUE(log.Has("splitted smallest units: 1"));
    EXPECT_EQ(Load(roomy).m_streets.size(), 2u);
    EXPECT_EQ(Load(s1).m_smallestUnit, roomy);
    EXPECT_EQ(Load(s254).m_smallestUnit, roomy);

    // 255 parts stay, 256 leave the unit with the banner.
    const DbSmallestUnit full2 = Load(full);
    ASSERT_EQ(full2.m_streets.size(), 1u);
    EXPECT_EQ(full2.m_streets[0], s255);
    EXPECT_EQ(Load(s256).m_smallestUnit, full);
    EXPECT_EQ(log.Count("* Removing smallest street unit            *"), 1);
    EXPECT_EQ(log.Count("->Some streets will be missing for address input!!!"), 1);
    const int banner = log.IndexOf("********************************************");
    ASSERT_GE(banner, 0);
    EXPECT_EQ(log.Lines()[banner + 1], "* Error:                                   *");
    EXPECT_EQ(log.Lines()[banner + 3], "* becuse it has too many streets           *");
    EXPECT_EQ(log.Lines()[banner + 4], "********************************************");
}

TEST_F(Clustering, AreasAboveOrder8FillClustersOfAtMost8000Bytes)
{
    // Own sizes: 5 + 6 + 2 x characters: 999, 4999 and 2499 bytes.
    Change(m_country,
        [&](DbAdministrative& country) { country.m_names[0].m_name = m_db->AddString(std::u16string(494, u'x')); });
    const auto big = m_db->AddArea(AreaKind::Plain, std::u16string(2494, u'y'), m_country);
    SetHierarchy(m_db.Builder(), big, u"DE;1");
    const auto medium = m_db->AddArea(AreaKind::Plain, std::u16string(1244, u'z'), m_country);
    SetHierarchy(m_db.Builder(), medium, u"DE;2");
    // A second country starts its local ids at 0 again.
    const auto other = m_db->AddArea(AreaKind::Country, u"United Kingdom", {}, 1, 44);
    SetHierarchy(m_db.Builder(), other, u"GB");

    LogCapture log;
    m_handler.ClusterAdministratives();
    EXPECT_EQ(Clusters(), (std::vector<std::pair<uint32_t, size_t>> { { 0, 2 }, { 1, 1 }, { 0, 1 } }));
    EXPECT_EQ(Load(Load(big).m_administrativeCluster).m_clusterId, 0u);
    EXPECT_EQ(Load(Load(medium).m_administrativeCluster).m_clusterId, 1u);
    EXPECT_TRUE(log.Has("Clusters above order8s...") && log.Has("...above order8 clustering done"));
    EXPECT_TRUE(log.Has("...administratives clustering done"));
}

TEST_F(Clustering, ClustersAboveOrder8HoldAtMost1023Areas)
{
    // Areas without names: 5 bytes each.
    for (int i = 0; i < 1029; i++) {
        const auto area = m_db->AddArea(AreaKind::Plain, u"", m_country);
        SetHierarchy(m_db.Builder(), area, u"DE;" + DbTextOf(ZtString::FromNumber(10000 + i).ToUtf16()));
    }
    m_handler.ClusterAdministratives();
    EXPECT_EQ(Clusters(), (std::vector<std::pair<uint32_t, size_t>> { { 0, 1023 }, { 1, 7 } }));
}

TEST_F(Clustering, Order8AreasAndAlternativesGetStableIdsThatRepeat)
{
    const auto order8 = m_db->AddArea(AreaKind::Order8, u"München", m_country);
    SetHierarchy(m_db.Builder(), order8, u"DE;09162");
    const auto unitA = m_db->AddSmallestUnit(order8, u"80331");
    const auto builtUp = m_db->AddArea(AreaKind::Plain, u"Schwabing", order8);
    SetHierarchy(m_db.Builder(), builtUp, u"DE;09162;1");
    const auto unitB = m_db->AddSmallestUnit(builtUp, u"80802");
    const auto alternative = m_db->AddArea(AreaKind::Alternative, u"Isarvorstadt", m_country);
    SetHierarchy(m_db.Builder(), alternative, u"DE;-5");
    for (int i = 0; i < 300; i++)
        m_db->AddArea(AreaKind::Plain, u"d", builtUp);

    for (int run = 0; run < 2; run++) {
        // A second run without the import starts from no clusters and gets the same stable ids.
        m_config.m_geocodeRoutingClusters = run == 0;
        LogCapture log;
        AdministrativeHandlerFDNT handler;
        handler.SetPermanentStorage(&m_store);
        handler.SetConfig(&m_config);
        handler.ClusterAdministratives();
        EXPECT_EQ(Clusters(), (std::vector<std::pair<uint32_t, size_t>> { { 0, 1 }, { 1000, 302 }, { 1001, 1 } }))
            << "run " << run;
        EXPECT_EQ(Load(unitA).m_number, 0);
        EXPECT_EQ(Load(unitB).m_number, 1);
        EXPECT_TRUE(log.Has("Order8 with more than 254 childs => split?: 301."));
        EXPECT_TRUE(log.Has("Order 8 (oid=" + std::to_string(order8.getOid()) + ", München) has no city centre!"));
        EXPECT_EQ(Load(Load(alternative).m_administrativeCluster).m_clusterId, 1001u);
    }
    EXPECT_EQ(m_store.m_country.m_clusterKeys, (std::vector<std::string> { "DE;09162", "DE;-5", "DE;09162", "DE;-5" }));
}

TEST_F(Clustering, Order8AreasSharingAHierarchyTakeItsRepeatsInTheirOrder)
{
    const char16_t* const hierarchies[] = { u"DE;1", u"DE;1", u"DE;1#1", u"DE;2", u"DE;1" };
    std::vector<dbReference<DbAdministrative>> order8s;
    for (const char16_t* hierarchy : hierarchies) {
        order8s.push_back(m_db->AddArea(AreaKind::Order8, u"Ort", m_country));
        SetHierarchy(m_db.Builder(), order8s.back(), hierarchy);
    }
    const struct {
        const char* askedBefore; // a key the handler gave out before it clusters
        std::vector<uint32_t> ids; // of the order-8 areas' clusters
    } cases[] = {
        // "DE;1", "DE;1#1", "DE;1#1#1", "DE;2", "DE;1#2"
        { nullptr, { 1000, 1001, 1002, 1003, 1004 } },
        // "DE;1#1", "DE;1#2", "DE;1#1#1", "DE;2", "DE;1#3"; the store had "DE;1" at 1000
        { "DE;1", { 1001, 1002, 1003, 1004, 1005 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askedBefore != nullptr ? c.askedBefore : "none");
        FakePermanentStorage store;
        AdministrativeHandlerFDNT handler;
        handler.SetPermanentStorage(&store);
        handler.SetConfig(&m_config);
        if (c.askedBefore != nullptr) {
            EXPECT_EQ(handler.GetClusterId(m_country, ZtString(c.askedBefore), true), 1000u);
        }
        handler.ClusterAdministratives();
        std::vector<uint32_t> ids;
        for (const dbReference<DbAdministrative>& order8 : order8s)
            ids.push_back(Load(Load(order8).m_administrativeCluster).m_clusterId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(Clustering, TeleAtlasAlternativesClusterByTensAndExportZones)
{
    const auto state = m_db->AddArea(AreaKind::Plain, u"Bayern", m_country);
    SetHierarchy(m_db.Builder(), state, u"DE;09");
    for (int i = 0; i < 23; i++) {
        const auto alternative = m_db->AddArea(AreaKind::Alternative, u"x", state, 5);
        SetHierarchy(m_db.Builder(), alternative, u"DE;09;-" + DbTextOf(ZtString::FromNumber(100 + i).ToUtf16()));
    }
    const auto hessen = m_db->AddArea(AreaKind::Plain, u"Hessen", m_country);
    SetHierarchy(m_db.Builder(), hessen, u"DE;06");
    for (const uint32_t zone : { 7u, 5u, 5u })
        SetHierarchy(m_db.Builder(), m_db->AddArea(AreaKind::Alternative, u"y", hessen, zone), u"DE;06;-1");
    for (int i = 0; i < 3; i++)
        SetHierarchy(m_db.Builder(), m_db->AddArea(AreaKind::Alternative, u"z", m_country, 3), u"DE;-9");

    AdministrativeHandlerFDTA handler;
    handler.SetPermanentStorage(&m_store);
    handler.ClusterAlternativeAdministratives(m_country);
    std::vector<size_t> sizes;
    for (const auto& cluster : Clusters())
        sizes.push_back(cluster.second);
    EXPECT_EQ(sizes, (std::vector<size_t> { 9, 10, 4, 2, 1, 3 }));
    EXPECT_EQ(m_store.m_country.m_clusterKeys,
        (std::vector<std::string> { "DE;09_ALTERNATIVE_#0", "DE;09_ALTERNATIVE_#1", "DE;09_ALTERNATIVE_#2",
            "DE;06_ALTERNATIVE_#0", "DE;06_ALTERNATIVE_#1", "_ALTERNATIVE_#0DE" }));
}

TEST_F(Clustering, CountriesAreFoundByTheirFirstName)
{
    dbReference<DbAdministrative> first;
    dbReference<DbAdministrative> again;
    EXPECT_FALSE(m_handler.GetOrCreateCountry(ZtString("Frankreich"), first));
    Change(first, [&](DbAdministrative& area) {
        DbAdministrativeName name;
        name.m_name = m_db->AddString(u"Frankreich");
        area.m_names.append(name);
    });
    EXPECT_TRUE(m_handler.GetOrCreateCountry(ZtString("Frankreich"), again));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(m_handler.GetOrCreateCountry(ZtString("Deutschland"), again));
    EXPECT_EQ(again, m_country);
    EXPECT_EQ(Count<DbWorld>(), 1);
    EXPECT_EQ(Count<DbCountry>(), 2);
}

TEST_F(Clustering, LocalIdsStayBelowTheStoresFirstStableId)
{
    AssertionRecorder assertions;
    for (uint32_t id = 0; id < 1000; id++)
        ASSERT_EQ(m_handler.GetClusterId(m_country, ZtString(), false), id);
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(m_handler.GetClusterId(m_country, ZtString(), false), 1000u);
    EXPECT_EQ(assertions.Count(), 1u);
}

} // namespace administrative_clustering_test
