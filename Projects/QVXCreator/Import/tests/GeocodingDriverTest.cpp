// The geocoding stage driver: its steps and progress lines over the routing clusters, and the edge
// pass: road elements of a routing edge's line features, road names, house numbers and the streets
// of smallest units, ferries and edges without line features.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/JoinWithBlank.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/GeocodingHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"

#include <iterator>

namespace geocoding_driver_test {

using namespace GeocodingTest;

namespace {

// A NAVTEQ geocoding stage over the databases open at the time, with only the hierarchy pass on (or
// the switches the test sets).
class Stage {
public:
    // The handler receives pointers to the other members, so a Stage has to stay alive and in
    // place while its handler is used. Tests change switches through m_config after construction,
    // before they call BuildDB.
    Stage()
    {
        m_config.m_createGeocodingHierarchy = false;
        m_config.m_importPhonemes = false;
        m_config.m_createStreetFirst = false;
        m_handler.SetConfig(&m_config);
        m_handler.SetPermanentStorage(&m_store);
        m_handler.SetProxyFactory(&m_factory);
        m_handler.SetNameWriter(&m_writer);
    }

    // Members are destroyed in reverse order of declaration. With the handler declared last, the
    // configuration, storage, factory and writer it points to outlive it.
    ClusterDbConfig m_config { true };
    FakePermanentStorage m_store;
    FeatureProxyFactoryFDNT m_factory;
    NameWriterFDNT m_writer;
    GeocodingHandlerFDNT m_handler;
};

} // namespace

TEST(GeocodingDriver, JoinWithBlank)
{
    EXPECT_EQ(Utf8(JoinWithBlank(ZtString("A7"), ZtString("N"))), "A7 N");
    // The second part alone decides about the blank: when it is empty nothing is appended, but an
    // empty first part still leaves the blank in front, as the next check shows.
    EXPECT_EQ(Utf8(JoinWithBlank(ZtString("A7"), ZtString())), "A7");
    EXPECT_EQ(Utf8(JoinWithBlank(ZtString(), ZtString("N"))), " N");
}

TEST(GeocodingDriver, ProgressOverTheRoutingClusters)
{
    // The expected lines fit a report that is written once the share done exceeds the next step of
    // 5%, with at most one line per cluster. Of 100 clusters, 5 are exactly 5% and give nothing
    // yet, so the first line comes at 6. Of 10 clusters, the first is already 10%, yet the label
    // still climbs by 5 each time.
    const struct {
        int clusters;
        std::vector<std::string> lines;
    } cases[] = {
        { 0, {} },
        { 10, { "5% done (1 Routing Cluster)", "10% done (2 Routing Cluster)", "15% done (3 Routing Cluster)" } },
        { 100, { "5% done (6 Routing Cluster)", "10% done (11 Routing Cluster)", "15% done (16 Routing Cluster)" } },
    };
    for (const auto& c : cases) {
        ClusterDb db;
        // The clusters are split between two countries, but the percentage counts against all of
        // them. Measured against one country's 50 clusters, the 5% line would come at the third
        // cluster and not at the sixth.
        for (int i = 0; i < c.clusters; i++)
            db->AddRoutingCluster(0, dbRectangle(), i < c.clusters / 2 ? 49 : 44, 1);
        Stage stage;
        LogCapture log(0x2);
        stage.m_handler.BuildDB();
        std::vector<std::string> progress;
        // The closing line "100% done.Committing DB." has no opening bracket after "done", so this
        // filter leaves it out; it is checked on its own below.
        for (const std::string& line : log.Lines()) {
            if (line.find("% done (") != std::string::npos)
                progress.push_back(line);
        }
        // Stops the test before the range below could run past the end of progress. Only the first
        // lines are compared; later ones may follow.
        ASSERT_GE(progress.size(), c.lines.size()) << c.clusters;
        EXPECT_EQ(std::vector<std::string>(progress.begin(), progress.begin() + c.lines.size()), c.lines);
        EXPECT_TRUE(log.Has("100% done.Committing DB."));
        EXPECT_TRUE(log.Has("Starting Postprocessing."));
        // The storage depth must be back at 0 after the build, for a build without clusters as
        // well.
        EXPECT_EQ(stage.m_store.m_depth, 0);
    }
}

TEST(GeocodingDriver, StepsAndCountryChanges)
{
    // The capture spans both builds of this test, which is why it is cleared before the second
    // one; otherwise the counts there would include lines of the first.
    LogCapture log;
    {
        // The inner block ends the first stage and its database before the second database is
        // created.
        ClusterDb db;
        Stage stage;
        stage.m_handler.BuildDB();
    }
    // An empty cluster database: no country, the post-processing all the same.
    for (const char* line :
        { "Start Geocoding...", "GeocodingHandlerFI:BuildDB: OPEN MySQL connection", "Create Geocoding hierarchy...",
            "# of RoutingClusters: 0", "100% done.Committing DB.", "Starting Postprocessing.", "Postprocessing done.",
            "# of edges: 0", "Start signpost handling for routing edge...",
            "GeocodingHandlerFI:BuildDB: CLOSE MySQL connection", "Number of DbCompressedStrings: 0",
            "Creating extended Zip Codes in the database...", "FI Geocoding finished", "Geocoding Finished!" })
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_FALSE(log.Mentions("New Country"));
    EXPECT_FALSE(log.Has("Clusters administratives..."));
    // The caches are cleared at the end of the pass only.
    EXPECT_EQ(log.Count("StringMapSize:0"), 1);

    // The clusters are added as 49, 49, 44, but country 44 is expected first, so the walk goes by
    // country and not by order of insertion. The two clusters of 49 together announce their
    // country once.
    ClusterDb two;
    for (const uint8_t country : { 49, 49, 44 })
        two->AddRoutingCluster(0, dbRectangle(), country, 1);
    Stage again;
    log.Clear();
    again.m_handler.BuildDB();
    EXPECT_EQ(log.Count("New Country: 44"), 1);
    EXPECT_EQ(log.Count("New Country: 49"), 1);
    EXPECT_LT(log.IndexOf("New Country: 44"), log.IndexOf("New Country: 49"));
    // Two countries give two clearings and the end of the pass a third. The empty database above
    // had the last one alone.
    EXPECT_EQ(log.Count("StringMapSize:0"), 3);
}

// The clusters that the routing stage left to the walk (EdgeMemberships): each edge ends in the one
// kept for it, whether the walk rewrites it, a walked cluster lists it that is not its own, or no
// walked cluster lists it (written after the walk); without the walk they are written alone.
TEST(GeocodingDriver, TheEdgesGetTheClustersKeptForThem)
{
    for (bool walk : { true, false }) {
        ClusterDb db;
        const auto walked = db->AddRoutingCluster(0, dbRectangle(), 49, 1);
        const auto other = db->AddRoutingCluster(0, dbRectangle(), 49, 1);
        // Makes an edge whose nodes lie in the walked cluster and which is listed in the given
        // cluster, or in none for a null reference.
        auto edge = [&](dbReference<DbRoutingCluster> listedIn) {
            RoutingEdgeDef def;
            def.nodeA = db->AddRoutingNode(0, 0, walked);
            def.nodeB = db->AddRoutingNode(100, 0, walked);
            def.cluster = listedIn;
            def.guidance.push_back(GuidanceEdgeDef());
            const dbReference<DbRoutingEdge> made = db->AddRoutingEdge(def);
            // The edge's own reference is emptied after it has been listed, so the cluster found
            // after the build cannot be a leftover of the setup.
            Change(made, [](DbRoutingEdge& e) { e.m_cluster = dbReference<DbRoutingCluster>(); });
            return made;
        };
        // The second case sets the listing against the kept value: the edge is listed in walked
        // but kept for other, and other has to win.
        const struct {
            const char* name;
            dbReference<DbRoutingEdge> edge;
            dbReference<DbRoutingCluster> kept;
        } cases[] = {
            { "walked", edge(walked), walked },
            { "walked in a cluster not its own", edge(walked), other },
            { "in no walked cluster", edge(dbReference<DbRoutingCluster>()), other },
        };
        std::vector<std::pair<uint32_t, uint32_t>> byEdge;
        for (const auto& c : cases)
            byEdge.emplace_back(c.edge.getOid(), c.kept.getOid());
        dbDatabase& database = ProDatabase::GetClusterDatabase();
        // The memberships are handed over as a unique_ptr, so the keeper owns them from here on.
        // They must be in place before BuildDB, which picks them up.
        EdgeMemberships::Keep(database,
            std::unique_ptr<EdgeMemberships>(
                new EdgeMemberships(database.getTable(DbRoutingEdge::dbTable()), std::move(byEdge))));

        Stage stage;
        stage.m_config.m_geocodeRoutingClusters = walk;
        stage.m_handler.BuildDB();
        // The build must drop the kept memberships whether or not it walks the clusters. The next
        // turn of the loop opens a new database, to whose edges the old ids would not belong.
        EXPECT_EQ(EdgeMemberships::OfClusterDatabase(), nullptr) << walk;
        for (const auto& c : cases)
            EXPECT_EQ(Load(c.edge).m_cluster, c.kept) << c.name << (walk ? "" : ", no walk");
    }
}

TEST(GeocodingDriver, EdgesOfLineFeatures)
{
    TempFolder folder("geocoding-edges");
    struct Lines {
        dbReference<DbLineFeature> a1, a2, b, ferry;
    } lines;
    const std::string gdfPath = folder.file("gdf.dbs");
    BuildGdfGeocodingFixtureFDNT(gdfPath, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
        auto line = [&](const std::u16string& name, int32_t x, const std::vector<GdfAttributeField>& more = {},
                        const std::u16string& further = u"") {
            GdfLineDef def;
            def.coordinates = { { x, 0, 0 }, { x + 100, 0, 0 } };
            if (!further.empty())
                def.generalAttributes.m_additionalInfo.append(b.AddName(further));
            const dbReference<DbName> nameRef = b.AddName(name);
            std::vector<GdfAttributeField> fields { { u"ON", 0, u"", nameRef } };
            def.attributes.push_back(b.AddAttributes(fields));
            if (!more.empty()) {
                std::vector<GdfAttributeField> numbers = more;
                numbers.push_back({ u"ON", 0, u"", nameRef });
                def.attributes.push_back(b.AddAttributes(numbers));
            }
            const dbReference<DbLineFeature> made = b.AddLine(def);
            // All lines are related to the same order8 feature, and the test expects their streets
            // in one smallest unit.
            b.AddRelationship(1001, { GdfPart::Of(made), GdfPart::Of(f.order8) });
            return made;
        };
        auto numbers = [](const char16_t* first, const char16_t* last) {
            return std::vector<GdfAttributeField> { { u"@A", 0, u"B", {} }, { u"LS", 0, first, {} },
                { u"LE", 0, last, {} }, { u"@8", 0, u"N", {} } };
        };
        lines.a1 = line(u"Weg", 0, numbers(u"1", u"9"));
        // The exit number is put on the second line alone, so finding it on the edge shows that
        // lines after the first are searched as well.
        std::vector<GdfAttributeField> exitAndNumbers = numbers(u"11", u"19");
        exitAndNumbers.push_back({ u"@X", 0, u"", b.AddName(u"12") });
        lines.a2 = line(u"Weg", 100, exitAndNumbers);
        lines.b = line(u"Allee", 200, {}, u"Am Park");
        lines.ferry = line(u"Fähre", 300, numbers(u"2", u"4"));
    });
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
    // Guidance edges name their line by its combined id and not by a record reference. The id is
    // read from the GDF database, so this works only after the database has been opened above.
    auto combined = [](dbReference<DbLineFeature> line) {
        dbCursor<DbLineFeature> cursor;
        return cursor.at(line)->m_combinedLineFeatureId;
    };

    dbReference<DbRoutingEdge> aa, aba, ferry, none;
    {
        ClusterDb db;
        const auto cluster = db->AddRoutingCluster(0, dbRectangle(), 49, 1);
        // Each part becomes one guidance edge, in the order given. An edge without parts still
        // gets one guidance edge, but one that names no line feature.
        auto edge = [&](const std::vector<dbReference<DbLineFeature>>& parts, bool isFerry) {
            RoutingEdgeDef def;
            def.nodeA = db->AddRoutingNode(0, 0, cluster);
            def.nodeB = db->AddRoutingNode(100, 0, cluster);
            def.cluster = cluster;
            for (const auto& part : parts) {
                GuidanceEdgeDef guidance;
                guidance.coords = { { 0, 0 }, { 100, 0 } };
                guidance.lineFeature = combined(part);
                def.guidance.push_back(guidance);
            }
            if (parts.empty())
                def.guidance.push_back(GuidanceEdgeDef());
            const dbReference<DbRoutingEdge> made = db->AddRoutingEdge(def);
            Change(made, [isFerry](DbRoutingEdge& e) { e.m_ferry = isFerry; });
            return made;
        };
        aa = edge({ lines.a1, lines.a2 }, false);
        aba = edge({ lines.b, lines.a1, lines.b }, false);
        ferry = edge({ lines.ferry }, true);
        none = edge({}, false);

        Stage stage;
        stage.m_handler.BuildDB();
        // The count covers aa and aba; neither the ferry nor the edge without line features adds
        // to it. The four paths below are one for aa, whose two lines share a name, and three for
        // aba.
        EXPECT_EQ(stage.m_handler.GetEdgeCount(), 2);
        // One path per road element; the ferry forms no streets and counts none.
        EXPECT_EQ(stage.m_handler.GetSmallestUnitPathCount(), 4);

        // Two lines of one name: one road element, their ranges merged.
        const DbRoutingEdge aaRecord = Load(aa);
        const DbRoadName aaName = Load(aaRecord.m_roadName);
        EXPECT_EQ(TextOf(aaName.m_officialNames[0]), "Weg");
        {
            dbCursor<DbRoutingEdge> edges;
            // The lines carry 1 to 9 and 11 to 19; merged, they give the single range 1 to 19 on
            // the left side.
            EXPECT_EQ(DescribeAll(edges.at(aa)->m_houseNumbers), std::vector<std::string> { "L 1 1-19" });
        }
        // The exit number of the second line is the edge's.
        EXPECT_EQ(TextOf(aaName.m_exitNumber), "12");
        ASSERT_EQ(aaName.m_streets.size(), 1u);
        const DbStreet weg = Load(aaName.m_streets[0]);
        EXPECT_EQ(TextOf(weg.m_name), "Weg");

        // B, A, B: three road elements; the unit takes the streets of the first (B) only.
        const DbRoadName abaName = Load(Load(aba).m_roadName);
        EXPECT_EQ(TextOf(abaName.m_officialNames[0]), "Allee");
        // The further names of a line come from its general attributes.
        ASSERT_EQ(abaName.m_additionalInfo.size(), 1u);
        EXPECT_EQ(TextOf(abaName.m_additionalInfo[0]), "Am Park");
        EXPECT_TRUE(aaName.m_additionalInfo.empty());
        ASSERT_EQ(abaName.m_streets.size(), 1u);
        EXPECT_EQ(TextOf(Load(abaName.m_streets[0]).m_name), "Allee");
        // The middle part of aba runs along a line named Weg, yet the street Weg must not list
        // that edge, because its streets come from the first road element.
        EXPECT_EQ(dbArrayIndexOf(weg.m_edges, aba), -1);
        EXPECT_EQ(Load(abaName.m_streets[0]).m_smallestUnit, weg.m_smallestUnit);

        // A ferry: road name and house numbers, no street.
        const DbRoutingEdge ferryRecord = Load(ferry);
        ASSERT_FALSE(ferryRecord.m_roadName.isNull());
        EXPECT_TRUE(Load(ferryRecord.m_roadName).m_streets.empty());
        EXPECT_EQ(ferryRecord.m_houseNumbers.size(), 1u);

        // No line feature: the edge stays as it was.
        EXPECT_TRUE(Load(none).m_roadName.isNull());
        const DbSmallestUnit unit = Load(weg.m_smallestUnit);
        EXPECT_EQ(unit.m_referencedClusters.size(), 1u);
        // The two streets are Weg and Allee. The ferry's name is missing among them although its
        // line is related to the same feature.
        EXPECT_EQ(unit.m_streets.size(), 2u);
        EXPECT_NE(unit.m_boundingRect, dbRectangle());
    }
    // The GDF database is reached through a static accessor and shared by the tests, so it is
    // closed here for the next test to open its own file.
    ProDatabase::GetGDFDatabase().close();
}

// A unit that the edges of two clusters meet ends with the streets of all their names, both
// clusters and the rectangle of all the edges (the last edge walked adds nothing), and keeps its
// postal key, which the pass does not write. The cluster walked first holds the edges of the
// higher ids: each edge still gets the road name and house numbers of its own line.
TEST(GeocodingDriver, UnitOfManyEdges)
{
    // Each row is one line and the one edge made from it, together with the house numbers expected
    // on that edge. The cluster column is an index into the clusters array below.
    const struct {
        const char16_t* name;
        int32_t x;
        int32_t y;
        int cluster;
        const char16_t* first; // of the left side's house numbers, none when null
        const char16_t* last;
        std::vector<std::string> houseNumbers;
    } defs[] = {
        { u"Weg", 10, 5, 0, nullptr, nullptr, {} },
        { u"Allee", 110, 40, 0, u"1", u"7", { "L 1 1-7" } },
        { u"Weg", 400, 7, 1, u"2", u"8", { "L 1 2-8" } },
        { u"Gasse", 900, 20, 1, nullptr, nullptr, {} },
        { u"Weg", 420, 8, 1, nullptr, nullptr, {} },
    };
    TempFolder folder("geocoding-unit");
    std::vector<dbReference<DbLineFeature>> lines;
    const std::string gdfPath = folder.file("gdf.dbs");
    BuildGdfGeocodingFixtureFDNT(gdfPath, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
        for (const auto& d : defs) {
            GdfLineDef def;
            def.coordinates = { { d.x, d.y, 0 }, { d.x + 100, d.y + 3, 0 } };
            const dbReference<DbName> name = b.AddName(d.name);
            def.attributes.push_back(b.AddAttributes({ { u"ON", 0, u"", name } }));
            if (d.first != nullptr) {
                def.attributes.push_back(b.AddAttributes({ { u"@A", 0, u"B", {} }, { u"LS", 0, d.first, {} },
                    { u"LE", 0, d.last, {} }, { u"@8", 0, u"N", {} }, { u"ON", 0, u"", name } }));
            }
            lines.push_back(b.AddLine(def));
            b.AddRelationship(1001, { GdfPart::Of(lines.back()), GdfPart::Of(f.order8) });
            // The second relationship ties each line to the fixture's postal feature; the unit
            // that results is the one with the postal key checked below.
            b.AddRelationship(1019, { GdfPart::Of(lines.back()), GdfPart::Of(f.postal) });
        }
    });
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
    {
        ClusterDb db;
        const dbReference<DbRoutingCluster> clusters[]
            = { db->AddRoutingCluster(0, dbRectangle(), 49, 1), db->AddRoutingCluster(0, dbRectangle(), 49, 2) };
        // The vector is sized beforehand and filled by index, because the edges are added out of
        // order: rows 2, 3 and 4 first, then 0 and 1. Thus edges[i] still belongs to defs[i].
        std::vector<dbReference<DbRoutingEdge>> edges(lines.size());
        for (const int cluster : { 1, 0 }) {
            for (size_t i = 0; i < lines.size(); i++) {
                if (defs[i].cluster != cluster)
                    continue;
                RoutingEdgeDef def;
                def.nodeA = db->AddRoutingNode(0, 0, clusters[cluster]);
                def.nodeB = db->AddRoutingNode(100, 0, clusters[cluster]);
                def.cluster = clusters[cluster];
                GuidanceEdgeDef guidance;
                guidance.coords = { { 0, 0 }, { 100, 0 } };
                dbCursor<DbLineFeature> cursor;
                guidance.lineFeature = cursor.at(lines[i])->m_combinedLineFeatureId;
                def.guidance.push_back(guidance);
                edges[i] = db->AddRoutingEdge(def);
            }
        }

        Stage stage;
        stage.m_handler.BuildDB();
        // The unit is reached through the first edge's road name and street. The loop below then
        // compares every other edge's unit with it.
        const dbReference<DbSmallestUnit> unitReference
            = Load(Load(Load(edges[0]).m_roadName).m_streets[0]).m_smallestUnit;
        for (size_t i = 0; i < edges.size(); i++) {
            dbCursor<DbRoutingEdge> edgeRecords;
            const DbRoutingEdge& edge = *edgeRecords.at(edges[i]);
            EXPECT_EQ(DescribeAll(edge.m_houseNumbers), defs[i].houseNumbers) << i;
            const DbRoadName name = Load(edge.m_roadName);
            ASSERT_EQ(name.m_officialNames.size(), 1u) << i;
            EXPECT_EQ(TextOf(name.m_officialNames[0]), Utf8(defs[i].name)) << i;
            ASSERT_EQ(name.m_streets.size(), 1u) << i;
            EXPECT_EQ(Load(name.m_streets[0]).m_smallestUnit, unitReference) << i;
        }
        dbCursor<DbSmallestUnit> units;
        const DbSmallestUnit& unit = *units.at(unitReference);
        EXPECT_EQ(Utf8(unit.m_key), "80331");
        std::vector<std::string> streets;
        for (const dbReference<DbStreet>& street : unit.m_streets)
            streets.push_back(TextOf(Load(street).m_name));
        // The order is that of first meeting: Weg and Allee in the first cluster, then Gasse in
        // the second. The other two edges named Weg join the existing street, which therefore ends
        // with three edges.
        EXPECT_EQ(streets, (std::vector<std::string> { "Weg", "Allee", "Gasse" }));
        EXPECT_EQ(Load(unit.m_streets[0]).m_edges.size(), 3u);
        ASSERT_EQ(unit.m_referencedClusters.size(), 2u);
        EXPECT_EQ(unit.m_referencedClusters[0], clusters[0]);
        EXPECT_EQ(unit.m_referencedClusters[1], clusters[1]);
        const dbRectangle& rect = unit.m_boundingRect;
        // The bounds come from different lines: 10 and 5 from the first, 1000 = 900 + 100 from
        // Gasse, 43 = 40 + 3 from Allee. They follow the line features' coordinates; the guidance
        // coordinates start at 0, 0 and would give smaller minima.
        EXPECT_EQ(rect.boundary[dbRectangle::minX], 10);
        EXPECT_EQ(rect.boundary[dbRectangle::minY], 5);
        EXPECT_EQ(rect.boundary[dbRectangle::maxX], 1000);
        EXPECT_EQ(rect.boundary[dbRectangle::maxY], 43);
    }
    ProDatabase::GetGDFDatabase().close();
}

// A unit's street is the first of its streets whose name has the same text and language, whichever
// string record the name got: in the same country pass (another transliteration) and in a later one
// (the names written again after the change of country), when the unit is read with its stored
// streets.
TEST(GeocodingDriver, StreetsOfAUnitByTextAndLanguage)
{
    // All six names have the text Weg, so language alone separates the streets: GER is met first
    // and gets place 0, ENG 1 and DUT 2. The fourth row has a transliteration the first lacks and
    // belongs to another country, yet it shares place 0.
    const struct {
        const char16_t* language;
        const char16_t* transliteration;
        int cluster; // 0 of country 44, walked first; 1 of country 49
        size_t street; // in the unit's streets
    } defs[] = {
        { u"GER", u"", 0, 0 },
        { u"ENG", u"", 0, 1 },
        { u"GER", u"", 1, 0 },
        { u"GER", u"Veg", 1, 0 },
        { u"ENG", u"Veg", 1, 1 },
        { u"DUT", u"", 1, 2 },
    };
    TempFolder folder("geocoding-streets");
    std::vector<dbReference<DbLineFeature>> lines;
    const std::string gdfPath = folder.file("gdf.dbs");
    BuildGdfGeocodingFixtureFDNT(gdfPath, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
        for (size_t i = 0; i < std::size(defs); i++) {
            GdfLineDef def;
            // Each line starts at the x where the one before ends, for example 10 to 110 and then
            // 110 to 210.
            const int32_t x = 10 + 100 * static_cast<int32_t>(i);
            def.coordinates = { { x, 5, 0 }, { x + 100, 8, 0 } };
            const dbReference<DbName> name = b.AddName(u"Weg", defs[i].language, defs[i].transliteration);
            def.attributes.push_back(b.AddAttributes({ { u"ON", 0, u"", name } }));
            lines.push_back(b.AddLine(def));
            b.AddRelationship(1001, { GdfPart::Of(lines.back()), GdfPart::Of(f.order8) });
            b.AddRelationship(1019, { GdfPart::Of(lines.back()), GdfPart::Of(f.postal) });
        }
    });
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
    {
        ClusterDb db;
        const dbReference<DbRoutingCluster> clusters[]
            = { db->AddRoutingCluster(0, dbRectangle(), 44, 1), db->AddRoutingCluster(0, dbRectangle(), 49, 2) };
        std::vector<dbReference<DbRoutingEdge>> edges;
        // The rows of cluster 0 come first in defs, so here the edges are added in the order of
        // the walk and edges[i] matches defs[i] by simple appending.
        for (size_t i = 0; i < lines.size(); i++) {
            RoutingEdgeDef def;
            def.cluster = clusters[defs[i].cluster];
            def.nodeA = db->AddRoutingNode(0, 0, def.cluster);
            def.nodeB = db->AddRoutingNode(100, 0, def.cluster);
            GuidanceEdgeDef guidance;
            guidance.coords = { { 0, 0 }, { 100, 0 } };
            dbCursor<DbLineFeature> cursor;
            guidance.lineFeature = cursor.at(lines[i])->m_combinedLineFeatureId;
            def.guidance.push_back(guidance);
            edges.push_back(db->AddRoutingEdge(def));
        }

        Stage stage;
        stage.m_handler.BuildDB();
        const dbReference<DbSmallestUnit> unitReference
            = Load(Load(Load(edges[0]).m_roadName).m_streets[0]).m_smallestUnit;
        const DbSmallestUnit unit = Load(unitReference);
        EXPECT_EQ(unit.m_streets.size(), 3u);
        // Per edge the place of its road name's street among the unit's streets.
        std::vector<size_t> places, expected;
        for (size_t i = 0; i < edges.size(); i++) {
            const DbRoadName name = Load(Load(edges[i]).m_roadName);
            // A road name that does not have exactly one street is given the end position. That
            // becomes a place equal to the number of streets, 3 here, which no row expects, so the
            // comparison fails without reading a missing element.
            const auto place = name.m_streets.size() == 1
                ? std::find(unit.m_streets.begin(), unit.m_streets.end(), name.m_streets[0])
                : unit.m_streets.end();
            places.push_back(static_cast<size_t>(place - unit.m_streets.begin()));
            expected.push_back(defs[i].street);
        }
        // Comparing the whole lists shows the places of all six edges at once when one of them is
        // wrong.
        EXPECT_EQ(places, expected);
    }
    ProDatabase::GetGDFDatabase().close();
}

TEST(GeocodingDriver, LineFeaturesGiveExitNumbersAndSubPostalCodes)
{
    // The same line is read under both supplier families. Each family's proxy answers for one of
    // the two attributes and must ignore the other.
    const struct {
        GdfSupplierFamily family;
        bool exit;
        bool postal;
    } cases[] = { { GdfSupplierFamily::Navteq, true, false }, { GdfSupplierFamily::TeleAtlas, false, true } };
    for (const auto& c : cases) {
        GdfFile gdf(c.family);
        TestLine with;
        // The marked line carries both attributes in one record, so a false result means that the
        // proxy does not use the attribute, not that it is absent.
        with.records = { { Field(u"@X", 0, u"", gdf.Name(u"12")), Field(u"PS", 0, u"", gdf.Name(u"80331")) } };
        const dbReference<DbLineFeature> marked = AddTestLine(gdf, with);
        const dbReference<DbLineFeature> plain = AddTestLine(gdf, TestLine());
        gdf.Open();
        ClusterCountries countries;
        std::unique_ptr<FeatureProxyFD<DbLineFeature>> proxy;
        if (c.family == GdfSupplierFamily::Navteq)
            proxy.reset(new LineFeatureProxyFDNT());
        else
            proxy.reset(new LineFeatureProxyFDTA());
        // One proxy is moved over both lines, the marked one first, so that a result remembered
        // from it would show up on the plain line.
        for (const dbReference<DbLineFeature>& line : { marked, plain }) {
            proxy->MoveTo(line);
            // The name starts with a text of its own to show that GetExitNumber leaves its
            // argument untouched when it returns false.
            GDFName exit(ZtString("none"));
            EXPECT_EQ(proxy->GetExitNumber(exit), c.exit && line == marked);
            EXPECT_EQ(TextOf(exit), c.exit && line == marked ? "12" : "none");
            EXPECT_EQ(proxy->HasSubPostalCodes(), c.postal && line == marked);
        }
    }
}

} // namespace geocoding_driver_test
