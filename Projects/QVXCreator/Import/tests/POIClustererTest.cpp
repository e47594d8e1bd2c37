// The POI clusterer: cuts by count and by box, countries and export zones apart, unit sizes, the
// order and box of a cluster, and a POI that alone breaks a limit.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace poi_clusterer_test {

using namespace POITest;

namespace {

dbReference<DbPOI> AddPOI(
    int32_t x, int32_t y, uint16_t type = 1, uint8_t country = 49, uint32_t zone = 1, size_t extensionBytes = 0)
{
    DbPOI poi(type, zone);
    poi.m_countryCode = country;
    poi.m_position = DbCoord { x, y };
    if (extensionBytes > 0) {
        DbPOIExtensionGeneric extension;
        extension.m_data = dbArray<uint8_t>(extensionBytes);
        poi.m_genericExtension = insert(extension);
    }
    return insert(poi);
}

struct Cluster {
    dbReference<DbPOICluster> ref;
    DbPOICluster record;
    std::vector<dbReference<DbPOI>> pois;
};

std::vector<Cluster> Clusters()
{
    std::vector<Cluster> result;
    dbCursor<DbPOICluster> clusters;
    if (clusters.select() == 0)
        return result;
    do {
        Cluster cluster { clusters.currentId(), *clusters.get(), {} };
        for (size_t i = 0; i < clusters->m_poiList.size(); i++)
            cluster.pois.push_back(clusters->m_poiList[i]);
        result.push_back(cluster);
    } while (clusters.next() != nullptr);
    return result;
}

std::vector<size_t> Sizes(const std::vector<Cluster>& clusters)
{
    std::vector<size_t> sizes;
    for (const Cluster& cluster : clusters)
        sizes.push_back(cluster.pois.size());
    return sizes;
}

} // namespace

TEST(POIClusterer, CutsByCount)
{
    struct Case {
        int count;
        std::vector<size_t> sizes;
    };
    // 1000: 255 first (500 lowered to a multiple of 255), then 745 as 255 and 490, 490 as 245 and 245.
    const Case cases[] = { { 1000, { 255, 255, 245, 245 } }, { 1020, { 255, 255, 255, 255 } }, { 300, { 150, 150 } },
        { 255, { 255 } } };
    for (const Case& c : cases) {
        ClusterDb db;
        SetExportZones({ 1 });
        for (int i = 0; i < c.count; i++)
            AddPOI(1000000 + i * 10, 6000000 + i % 7);
        POIClusterer clusterer;
        clusterer.CreateClusters();
        const std::vector<Cluster> clusters = Clusters();
        EXPECT_EQ(Sizes(clusters), c.sizes) << c.count;
        uint32_t id = 0;
        for (const Cluster& cluster : clusters) {
            EXPECT_EQ(cluster.record.m_clusterID, id++);
            EXPECT_EQ(cluster.record.m_unitSize, POIClusterer::UnitSize(6000000));
            for (const dbReference<DbPOI>& poi : cluster.pois) // every POI names its cluster
                EXPECT_EQ(GeocodingTest::Load(poi).m_cluster, cluster.ref);
        }
    }
}

TEST(POIClusterer, CountriesAndZonesApartOrderAndBox)
{
    ClusterDb db;
    AssertionRecorder assertions;
    LogCapture log;
    SetExportZones({ 1, 2 });
    const dbReference<DbPOI> b = AddPOI(1000300, 6000100, 9);
    const dbReference<DbPOI> gb = AddPOI(1000300, 6000100, 5, 44);
    const dbReference<DbPOI> a = AddPOI(1000000, 6000500, 3);
    const dbReference<DbPOI> c = AddPOI(1000100, 6000000, 7);
    const dbReference<DbPOI> zone2 = AddPOI(1000000, 6000000, 1, 49, 2);
    POIClusterer clusterer;
    clusterer.CreateClusters();
    const std::vector<Cluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 3u);
    EXPECT_EQ(clusters[0].pois, (std::vector<dbReference<DbPOI>> { a, c, b })); // by type
    EXPECT_EQ(clusters[0].record.m_countryCode, 49);
    EXPECT_EQ(clusters[0].record.m_clusterID, 0u);
    const dbRectangle box(1000000, 6000000, 1000300, 6000500);
    EXPECT_EQ(clusters[0].record.m_rect, box);
    EXPECT_EQ(clusters[1].pois, (std::vector<dbReference<DbPOI>> { gb }));
    EXPECT_EQ(clusters[1].record.m_countryCode, 44);
    EXPECT_EQ(clusters[1].record.m_clusterID, 1u);
    EXPECT_EQ(clusters[2].pois, (std::vector<dbReference<DbPOI>> { zone2 }));
    EXPECT_EQ(clusters[2].record.m_exportZone, 2u);
    EXPECT_EQ(clusters[2].record.m_clusterID, 0u); // ids restart in each zone
    EXPECT_TRUE(log.Has("1 POI clusters created in country Deutschland."));
    EXPECT_TRUE(log.Has("1 POI clusters created in country Great Britain."));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(POIClusterer, EveryPOINamesTheClusterThatListsIt)
{
    // The POIs of each country and zone are clustered apart while their ids interleave: the
    // references are written in the ids' order across the groups.
    struct Case {
        const char* what;
        std::vector<uint8_t> countries; // the country of the i-th POI: countries[i % size]
        std::vector<uint32_t> zones; // its zone: zones[i % size]
    };
    const Case cases[] = { { "one country", { 49 }, { 1 } }, { "two countries", { 49, 44, 44 }, { 1 } },
        { "two countries in two zones", { 49, 44 }, { 1, 1, 2 } } };
    for (const Case& c : cases) {
        ClusterDb db;
        SetExportZones({ 1, 2 });
        std::vector<dbReference<DbPOI>> pois;
        for (int i = 0; i < 1500; i++)
            pois.push_back(AddPOI(1000000 + (i * 7919) % 3000, 6000000 + (i * 104729) % 2000, 1,
                c.countries[i % c.countries.size()], c.zones[i % c.zones.size()]));
        POIClusterer clusterer;
        clusterer.CreateClusters();
        size_t listed = 0;
        for (const Cluster& cluster : Clusters()) {
            for (const dbReference<DbPOI>& poi : cluster.pois)
                EXPECT_EQ(GeocodingTest::Load(poi).m_cluster, cluster.ref) << c.what;
            listed += cluster.pois.size();
        }
        EXPECT_EQ(listed, pois.size()) << c.what;
    }
}

TEST(POIClusterer, CutsByBoxAndSize)
{
    ClusterDb db;
    LogCapture log;
    SetExportZones({ 1 });
    // Wide and flat: cut across x at the middle of the box, not by count.
    for (int i = 0; i < 10; i++)
        AddPOI(1000000 + i, 6000000);
    for (int i = 0; i < 2; i++)
        AddPOI(1000000 + 65535 * 12 + i, 6000000 + i);
    // A POI too big for any cluster alone, and two small ones beside it: it gets a cluster of its own.
    AddPOI(3000000, 6000000, 1, 49, 1, 100001);
    AddPOI(3000000, 6000010);
    AddPOI(3000000, 6000020);
    POIClusterer clusterer;
    clusterer.CreateClusters();
    std::vector<size_t> sizes = Sizes(Clusters());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t> { 1, 2, 2, 10 }));
    bool offset = false;
    bool size = false;
    for (const std::string& line : log.Lines()) {
        offset = offset || line.find("Splitting POI cluster because of exceeding offset position") == 0;
        size = size || line.find("Splitting POI cluster because size (") == 0;
    }
    EXPECT_TRUE(offset);
    EXPECT_TRUE(size);
    bool warned = false;
    for (const std::string& line : log.Lines())
        warned = warned || line.find("alone breaks the limit of a POI cluster by its size") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(POIClusterer, UnitSizes)
{
    const std::pair<int32_t, int32_t> cases[]
        = { { 0, 6 }, { 5000000, 7 }, { -5000000, 7 }, { 7000000, 10 }, { 8390000, 11 }, { 8410000, 12 } };
    for (const auto& c : cases)
        EXPECT_EQ(POIClusterer::UnitSize(c.first), c.second) << c.first;

    // Whether a position can be clustered at all: up to the last unit size a byte holds (255, near
    // 88.66 degrees), on both sides of the equator.
    const std::pair<int32_t, bool> poles[] = { { 0, true }, { 28000000, true }, { -28000000, true }, { 28000001, true },
        { 28328191, true }, { -28328191, true }, { 28328192, false }, { -28328192, false }, { INT32_MAX, false },
        { INT32_MIN, false } };
    for (const auto& c : poles) {
        EXPECT_EQ(POIClusterer::CanCluster(c.first), c.second) << c.first;
        if (c.second) {
            EXPECT_LE(POIClusterer::UnitSize(c.first), 255) << c.first;
        }
    }
}

} // namespace poi_clusterer_test
