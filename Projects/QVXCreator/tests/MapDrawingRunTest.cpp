// The pipeline driver's map-only create run over GDF databases of both families: the map drawing
// stage fills the map clusters with edges merged from roads (with a complex road and a complex
// intersection), boundary lines, railways and water lines, with their names and attribute bits, and
// with the map points of a Nav2 source's annotation points.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "TestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace map_drawing_run_test {

namespace {

std::string Utf8(const char16_t* text)
{
    return text != nullptr ? std::string(ZtString(text).ToUtf8().GetConstData()) : std::string();
}

// What one zoom level holds: per edge category, the number of edges, their names and the attribute
// bits (the low 16 bits of the stored type) seen.
struct LevelEdges {
    std::map<int, int> counts;
    std::map<int, std::set<std::string>> names;
    std::map<int, std::set<uint32_t>> bits;
};

class MapDrawingJob : public ::testing::Test {
protected:
    MapDrawingJob()
        : m_job(true)
    {
        m_clusterPath = m_folder.file("cluster.dbs");
        m_job.m_clusterDbPath = ZtString::FromUtf8(m_clusterPath.c_str());
        ClusterDbConfig& cluster = m_job.m_clusterDbConfig;
        cluster.m_createRoutingGuidance = cluster.m_createGeocoding = cluster.m_createTMC = false;
        cluster.m_createTrafficPatterns = cluster.m_createPOIs = cluster.m_createMap2 = false;
        m_job.m_exportConfig.m_outputPath = ZtString::FromUtf8(m_folder.file("out.qvx").c_str());
        m_job.m_exportConfig.m_exportMode = ExportConfig::ExportZoneList;
        const std::string store = m_folder.file("store.xml");
        WriteTextFile(store, "<Config server=\"localhost\" port=\"3306\" user=\"u\" database=\"pst\"/>");
        for (ZtString& path : m_job.m_borderDbConfigPaths)
            path = ZtString::FromUtf8(store.c_str());
        m_creator.SetAppConfig(&m_job);
    }
    ~MapDrawingJob() override
    {
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }

    GdfAttributeField Field(const char16_t* type, int32_t value, dbReference<DbName> name = dbReference<DbName>())
    {
        GdfAttributeField field;
        field.type = type;
        field.valueInt = value;
        field.name = name;
        return field;
    }

    // Roads a - b (one name) into a complex intersection and out of it over c, then over the two
    // carriageways of a complex road to d; a boundary of two lines, a railway of two, a water line.
    void MakeGdf(GdfSupplierFamily family)
    {
        const bool navteq = family == GdfSupplierFamily::Navteq;
        GdfFixtureBuilder b(m_folder.file("gdf.dbs"), family);
        const int32_t k = 20000;
        auto node = [&](int32_t x, int32_t y) { return b.AddJunction(x, y); };
        auto line = [&](int32_t featureClass, dbReference<DbPointFeature> from, dbReference<DbPointFeature> to,
                        const std::vector<GdfAttributeField>& fields, std::vector<DbCoordXYZ> shape = {}) {
            GdfLineDef def = GdfFixtureBuilder::RoadDef(1);
            def.featureClassCode = featureClass;
            if (!fields.empty())
                def.attributes.push_back(b.AddAttributes(fields));
            return b.AddRoad(from, to, def, shape);
        };
        const auto name = Field(u"ON", 0, b.AddName(u"Hauptstraße"));
        auto n0 = node(0, 0), n1 = node(k, 0), n2 = node(2 * k, 0), n3 = node(2 * k + 100, 100),
             n4 = node(2 * k + 200, 0);
        auto n5 = node(3 * k, 0), n6 = node(4 * k, 0), n7 = node(5 * k, 0);
        line(4110, n0, n1, { name });
        line(4110, n1, n2, { name });
        auto i1 = line(4110, n2, n3, {});
        auto i2 = line(4110, n3, n4, {});
        line(4110, n4, n5, { name });
        auto p = line(4110, n5, n6, { name }, { { 3 * k + k / 2, 300, 0 } });
        auto q = line(4110, n6, n5, { name }, { { 3 * k + k / 2, -300, 0 } });
        line(4110, n6, n7, { name });
        b.AddComplexFeature(4145, { GdfPart::Of(i1), GdfPart::Of(i2) }, {});
        b.AddComplexFeature(4140, { GdfPart::Of(p), GdfPart::Of(q) }, {});
        const GdfAttributeField order = navteq ? Field(u"12", 1) : Field(u"BX", 21);
        auto b0 = node(0, 3 * k), b1 = node(2 * k, 3 * k), b2 = node(4 * k, 3 * k);
        line(1199, b0, b1, { order });
        line(1199, b1, b2, { order });
        auto r0 = node(0, 6 * k), r1 = node(2 * k, 6 * k), r2 = node(4 * k, 6 * k);
        line(4210, r0, r1, {});
        line(4210, r1, r2, {});
        line(4310, node(0, 9 * k), node(4 * k, 9 * k), { Field(u"ON", 0, b.AddName(u"Isar")) });
        // A ferry: asked for by the road query and again by its class, it is still one edge.
        GdfLineDef ferry = GdfFixtureBuilder::FerryDef();
        b.AddRoad(node(0, 12 * k), node(4 * k, 12 * k), ferry);
        b.Config().m_supplier = navteq ? 0 : 1;
        b.Config().m_format = navteq ? 0 : 1;
        b.Finish();
        m_job.m_clusterDbConfig.m_gdfDatabasePath = ZtString::FromUtf8(m_folder.file("gdf.dbs").c_str());
    }

    // The types of the map points of every zoom level of the cluster database.
    std::map<int, std::vector<int>> Points()
    {
        std::map<int, std::vector<int>> levels;
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        if (!cluster.open(m_clusterPath, dbDatabase::dbReadOnly))
            return levels;
        {
            dbCursor<DbMapCluster> clusters;
            dbCursor<DbMapPoint> points;
            for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
                const dbArray<dbReference<DbMapPoint>> references = c->m_points;
                for (const dbReference<DbMapPoint>& reference : references)
                    levels[c->m_zoomLevel].push_back(points.at(reference)->m_type);
            }
        }
        cluster.close();
        return levels;
    }

    // The edges of every zoom level of the cluster database.
    std::map<int, LevelEdges> Edges()
    {
        std::map<int, LevelEdges> levels;
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        if (!cluster.open(m_clusterPath, dbDatabase::dbReadOnly))
            return levels;
        {
            dbCursor<DbMapCluster> clusters;
            dbCursor<DbMapEdge> edges;
            for (DbMapCluster* c = clusters.select() ? clusters.get() : nullptr; c != nullptr; c = clusters.next()) {
                LevelEdges& level = levels[c->m_zoomLevel];
                const dbArray<dbReference<DbMapEdge>> references = c->m_edges;
                for (const dbReference<DbMapEdge>& reference : references) {
                    const DbMapEdge* edge = edges.at(reference);
                    const int category = edge->GetTypeHigh();
                    level.counts[category]++;
                    level.bits[category].insert(edge->m_type & 0xFFFF);
                    for (const DbMapEdgeName& edgeName : edge->m_names)
                        level.names[category].insert(Utf8(edgeName.m_string.m_text));
                }
            }
        }
        cluster.close();
        return levels;
    }

    TempFolder m_folder;
    std::string m_clusterPath;
    AppConfig m_job;
    QVXCreator m_creator;
};

class MapDrawingRun : public MapDrawingJob, public ::testing::WithParamInterface<GdfSupplierFamily> { };

} // namespace

TEST_P(MapDrawingRun, LinesBecomeMergedNamedMapEdges)
{
    MakeGdf(GetParam());
    LogCapture log;
    EXPECT_EQ(m_creator.Run(), 0);
    // The edges the stage made on each layer (before the clusters cut them).
    std::map<int, int> made;
    int level = -1;
    for (const std::string& line : log.Lines()) {
        if (std::sscanf(line.c_str(), "Creating map zoom level %d", &level) == 1)
            continue;
        int count = 0;
        if (level >= 0 && line.find(" edges with ") != std::string::npos
            && std::sscanf(line.c_str(), "%d", &count) == 1)
            made[level] = count;
    }
    // The default configuration: layer 9 draws no roads but the river. 8 and 7 merge no complex
    // features, so the unnamed intersection lines part the named road (three road edges). 6 passes
    // through the intersection; the carriageways that part at a plain node end that edge, and the
    // complex road goes on to d (two). 5 and 4 take the complex road as one piece, but only from a
    // walker on it: with intersections simplified too, candidates at a node must share an
    // intersection, so the edge from the intersection still ends where the carriageways part (two).
    // Below 4 only selected roads and no boundaries of order 1; railways from 7 on. The ferry (class
    // 0) is one edge on layers 3 to 8.
    EXPECT_EQ(made,
        (std::map<int, int> {
            { 9, 3 }, { 8, 6 }, { 7, 6 }, { 6, 4 }, { 5, 4 }, { 4, 4 }, { 3, 1 }, { 2, 0 }, { 1, 0 }, { 0, 0 } }));

    const std::map<int, LevelEdges> levels = Edges();
    ASSERT_EQ(levels.count(6), 1u);
    ASSERT_EQ(levels.count(5), 1u);
    ASSERT_EQ(levels.count(9), 1u);
    // Roads of class 1 with their name, lane category 1 and fully digitized (paved, no toll, no
    // tunnel); the national boundary, the railway and the named river.
    EXPECT_EQ(levels.at(6).names.at(1), (std::set<std::string> { "Hauptstraße" }));
    EXPECT_EQ(levels.at(6).bits.at(1), (std::set<uint32_t> { (1u << 1) | (1u << 5) }));
    EXPECT_EQ(levels.at(9).names.at(10), (std::set<std::string> { "Isar" }));
    EXPECT_EQ(levels.at(9).bits.at(8), (std::set<uint32_t> { 0 }));
    EXPECT_EQ(levels.at(9).counts.count(11), 1u);
    EXPECT_EQ(levels.at(6).counts.count(21), 1u) << "the ferry";
    // Layer 5 asks for route numbers only: the first family then shows no names (the road has no
    // route number); the second family does not read the flag.
    if (GetParam() == GdfSupplierFamily::Navteq)
        EXPECT_EQ(levels.at(5).names.count(1), 0u);
    else
        EXPECT_EQ(levels.at(5).names.at(1), (std::set<std::string> { "Hauptstraße" }));
}

INSTANTIATE_TEST_SUITE_P(
    BothFamilies, MapDrawingRun, ::testing::Values(GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas));

// Annotation points (class 9061) of a first-format source of the supplier Nav2 (4) become map points
// on the levels their display category reaches; another supplier's run skips them with a message.
TEST_F(MapDrawingJob, Nav2AnnotationPointsBecomeMapPoints)
{
    struct Case {
        int32_t supplier;
        std::map<int, std::vector<int>> points;
        const char* message;
    };
    const Case cases[] = {
        // The peak (category 1, point type 3, display category 3) on levels 5 and 6; category 30 has no
        // point type and category 11 is never drawn.
        { 4, { { 5, { 3 } }, { 6, { 3 } } },
            "ERROR: Annotation Category 30 not mapped to a point type ==> point was dropped" },
        { 0, {}, "Skipping annotation points, as supplier (0) != Nav2" },
    };
    for (const Case& c : cases) {
        const std::string path = m_folder.file("nav2-" + std::to_string(c.supplier) + ".dbs");
        {
            GdfFixtureBuilder b(path, GdfSupplierFamily::Navteq);
            auto point = [&](int32_t x, int32_t category, int32_t display) {
                GdfPointDef def;
                def.featureClassCode = 9061;
                def.position = DbCoordXYZ { x, 500, 0 };
                def.attributes.push_back(b.AddAttributes(
                    { Field(u"58", category), Field(u"59", display), Field(u"ON", 0, b.AddName(u"Zugspitze")) }));
                b.AddPoint(def);
            };
            point(1000, 1, 3);
            point(2000, 30, 4);
            point(3000, 11, 4);
            b.Config().m_supplier = c.supplier;
            b.Config().m_format = 0;
            b.Finish();
        }
        m_job.m_clusterDbConfig.m_gdfDatabasePath = ZtString::FromUtf8(path.c_str());
        LogCapture log;
        EXPECT_EQ(m_creator.Run(), 0) << c.supplier;
        EXPECT_EQ(Points(), c.points) << c.supplier;
        EXPECT_TRUE(log.Has(c.message)) << c.supplier;
    }
}

} // namespace map_drawing_run_test
