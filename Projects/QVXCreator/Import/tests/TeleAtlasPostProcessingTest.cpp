// The TeleAtlas administrative post-processing: the edge of an address area, the names of address
// areas on the road names and their streets, and the North American rules.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/AdministrativePostProcessorFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/NorthAmericaPostProcessorFDTA.h"

#include <memory>

namespace tele_atlas_post_processing_test {

using namespace GeocodingTest;

namespace {

// Keeps the order of the array, so a comparison with the result checks the order of the names as
// well as their text.
std::vector<std::string> Texts(const dbArray<dbReference<DbString>>& strings)
{
    std::vector<std::string> texts;
    for (const dbReference<DbString>& string : strings)
        texts.push_back(TextOf(string));
    return texts;
}

// The names of the streets, "unit/name".
std::vector<std::string> StreetNames(const dbArray<dbReference<DbStreet>>& streets)
{
    std::vector<std::string> names;
    dbCursor<DbSmallestUnit> units;
    for (const dbReference<DbStreet>& street : streets) {
        const DbStreet record = Load(street);
        // A street holds only a reference to its unit, so the unit's key is read through the
        // cursor. The same name in two units stays distinguishable, as in "A/Altstadt" and
        // "B/Altstadt".
        names.push_back(Utf8(units.at(record.m_smallestUnit)->m_key) + "/" + TextOf(record.m_name));
    }
    return names;
}

// Joins the first and last point by one routing edge whose single guidance edge carries all the
// points. The list must not be empty, as front() and back() are read unchecked. A lineFeature
// links the guidance edge to a GDF line by its combined id.
dbReference<DbRoutingEdge> EdgeAlong(ClusterDb& db, const std::vector<DbCoord>& points, uint64_t lineFeature = 0)
{
    RoutingEdgeDef def;
    def.nodeA = db->AddRoutingNode(points.front().m_x, points.front().m_y);
    def.nodeB = db->AddRoutingNode(points.back().m_x, points.back().m_y);
    GuidanceEdgeDef guidance;
    guidance.coords = points;
    guidance.lineFeature = lineFeature;
    def.guidance = { guidance };
    return db->AddRoutingEdge(def);
}

} // namespace

// The radius is the full diagonal cut to an integer: sqrt(9 + 25) = 5.83 gives 5, where half of it
// would give 2. The edge at y = 7 is exactly 5 from the middle, so the limit itself still counts.
TEST(TeleAtlasPostProcessing, TheEdgeOfAnAreaLiesWithinItsWholeDiagonal)
{
    ClusterDb db(1);
    // (0, 0) to (3, 5): the middle (1, 2), the radius 5.
    const auto within = EdgeAlong(db, { { 1, 7 }, { 2, 7 } });
    // At y = 8 this edge passes 6 from the middle (1, 2), just beyond the radius, so it must not
    // be chosen.
    EdgeAlong(db, { { -10, 8 }, { 10, 8 } });
    EXPECT_EQ(AdministrativePostProcessorFDTA::FindEdgeForArea(dbRectangle(0, 0, 3, 5)), within);
    // With no edge in reach the result is a null reference, which callers have to check.
    EXPECT_TRUE(AdministrativePostProcessorFDTA::FindEdgeForArea(dbRectangle(100, 100, 103, 105)).isNull());
}

// The units to serve are those of the road name's streets together with those in its own list of
// units. Each of them gets one street with the new name.
TEST(TeleAtlasPostProcessing, ANameGetsAStreetInEveryUnitOfTheRoadName)
{
    ClusterDb db(1);
    Graph graph(db.Builder());
    const auto country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto order8 = db->AddArea(AreaKind::Order8, u"München", country);
    const auto unitA = db->AddSmallestUnit(order8, u"A");
    const auto unitB = db->AddSmallestUnit(order8, u"B");
    const auto edge = graph.Edge(graph.Node(), graph.Node(), { u"Ring" });
    const auto ring = graph.Street(unitA, u"Ring", { edge });
    const auto name = db->AddString(u"Altstadt");

    DbRoadName empty;
    // There is no unit here in which a street could be made, so nothing is appended.
    AdministrativePostProcessorFDTA::AddNameToStreets(empty, name, edge);
    EXPECT_TRUE(empty.m_streets.empty()) << "a road name without streets and units stays as it is";

    // Unit A comes through its street and through the list of units: its new street is listed once.
    DbRoadName roadName;
    roadName.m_streets.append(ring);
    roadName.m_smallestUnits.append(unitA);
    roadName.m_smallestUnits.append(unitB);
    AdministrativePostProcessorFDTA::AddNameToStreets(roadName, name, edge);
    // The existing street stays first and the new ones follow. Handling unit A once per source
    // would show up as a second "A/Altstadt".
    EXPECT_EQ(StreetNames(roadName.m_streets), (std::vector<std::string> { "A/Ring", "A/Altstadt", "B/Altstadt" }));
    // Starts at 1 because "Ring" was given the edge by the test itself. Index 0 means that the
    // edge is the first entry of each new street.
    for (size_t i = 1; i < roadName.m_streets.size(); i++)
        EXPECT_EQ(dbArrayIndexOf(Load(roadName.m_streets[i]).m_edges, edge), 0);
}

// Runs on two databases: the GDF file supplies the road and the address areas, the cluster
// supplies the edge, its road name and its street. The areas find their edge by position, and the
// new names end up on the road name and as streets.
TEST(TeleAtlasPostProcessing, AddressAreasNameTheRoadNamesOfTheirEdges)
{
    TempFolder folder("geocoding-address-areas");
    const std::string gdfPath = folder.file("gdf.dbs");
    dbReference<DbLineFeature> road;
    // Kept beyond the block of the builder because the expected log message contains the oid of
    // this area.
    dbReference<DbAreaFeature> far;
    {
        // The builder has a block of its own, so the file is finished and released before it is
        // opened for reading.
        GdfFixtureBuilder gdf(gdfPath, GdfSupplierFamily::TeleAtlas);
        GdfLineDef def = GdfFixtureBuilder::RoadDef();
        def.coordinates = { { 0, 0, 0 }, { 1000, 0, 0 } };
        def.attributes = { gdf.AddAttributes({ { u"ON", 0, u"", gdf.AddName(u"Hauptstraße") } }) };
        road = gdf.AddLine(def);
        auto area = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, const std::vector<GdfAttributeField>& names) {
            GdfAreaDef area;
            area.featureClassCode = 4160;
            // The ring is closed by repeating its first corner.
            area.boundary = { { x0, y0, 0 }, { x1, y0, 0 }, { x1, y1, 0 }, { x0, y1, 0 }, { x0, y0, 0 } };
            area.attributes = { gdf.AddAttributes(names) };
            return gdf.AddArea(area);
        };
        // Its name is the road's already.
        area(400, -100, 600, 100, { { u"ON", 0, u"", gdf.AddName(u"Hauptstraße") } });
        // The middle (200, 0) lies on the road. The two attribute codes lead to different lists:
        // the "ON" name becomes an official name, the "AN" name an alternate one.
        area(100, -50, 300, 50,
            { { u"ON", 0, u"", gdf.AddName(u"Altstadt") }, { u"AN", 0, u"", gdf.AddName(u"Old Town", u"ENG") } });
        // Its diagonal is about 141, while both edges are tens of thousands of units away, so it
        // stays unassigned.
        far = area(50000, 50000, 50100, 50100, { { u"ON", 0, u"", gdf.AddName(u"Fern") } });
        gdf.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
    uint64_t roadId = 0;
    {
        dbCursor<DbLineFeature> lines;
        // The cluster edge refers to its GDF line by this combined id and not by the database
        // reference.
        roadId = lines.at(road)->m_combinedLineFeatureId;
    }
    {
        ClusterDb db(1);
        Graph graph(db.Builder());
        const auto country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        const auto order8 = db->AddArea(AreaKind::Order8, u"München", country);
        const auto unit = db->AddSmallestUnit(order8, u"80331");
        const auto edge = EdgeAlong(db, { { 0, 0 }, { 1000, 0 } }, roadId);
        DbRoadName record;
        record.m_officialNames.append(db->AddString(u"Hauptstraße"));
        const auto roadName = insert(record);
        // Edge, road name and street refer to each other in a circle, so the records are stored
        // first and the remaining links are set by later changes.
        Change(edge, [&](DbRoutingEdge& e) { e.m_roadName = roadName; });
        const auto street = graph.Street(unit, u"Hauptstraße", { edge });
        Change(roadName, [&](DbRoadName& r) { r.m_streets.append(street); });
        // A second edge without road name, nearest to no address area.
        EdgeAlong(db, { { 0, 5000 }, { 10, 5000 } });

        // Declared before the processor, which keeps working through this pointer, so that it is
        // destroyed after it.
        NameWriterFDTA writer;
        AdministrativePostProcessorFDTA processor(&writer);
        LogCapture log;
        // Counts areas that contributed a name, not areas read: one repeats the road's name and
        // one finds no edge, which leaves 1 of 3.
        EXPECT_EQ(processor.AddAddressAreaNames(), 1);

        const DbRoadName named = Load(roadName);
        EXPECT_EQ(Texts(named.m_officialNames), (std::vector<std::string> { "Hauptstraße", "Altstadt" }));
        EXPECT_EQ(Texts(named.m_alternateNames), std::vector<std::string> { "Old Town" });
        // Official and alternate names are treated alike here: each new one gets a street in the
        // unit of the existing street.
        EXPECT_EQ(StreetNames(named.m_streets),
            (std::vector<std::string> { "80331/Hauptstraße", "80331/Altstadt", "80331/Old Town" }));
        EXPECT_TRUE(log.Has("Cannot find edge for Address Area with oid:" + std::to_string(far.getOid())));
        EXPECT_TRUE(log.Has("1 of 3 Address Areas assigned "));
        EXPECT_TRUE(log.Has(" Reading Address Areas 100.0%, FINISHED"));
    }
    // The GDF database is reached through a global accessor and does not close with this scope, so
    // it is closed before the temporary folder goes.
    ProDatabase::GetGDFDatabase().close();
}

TEST(TeleAtlasPostProcessing, NorthAmericanBuiltUpsGoIntoTheirMergedTwins)
{
    ClusterDb db(1);
    auto area = [&](AreaKind kind, const std::u16string& name, dbReference<DbAdministrative> parent,
                    const std::u16string& hierarchy) {
        // Only the country carries the number 200, the same one that selects the rules below.
        const auto made = db->AddArea(kind, name, parent, 1, kind == AreaKind::Country ? 200 : 0);
        SetHierarchy(db.Builder(), made, hierarchy);
        return made;
    };
    const auto country = area(AreaKind::Country, u"Canada", {}, u"CA");
    const auto province = area(AreaKind::Plain, u"Ontario", country, u"CA;35");
    const auto order8 = area(AreaKind::Order8, u"Toronto Division", province, u"CA;35;3520");
    const auto builtUp = area(AreaKind::Plain, u"Toronto", order8, u"CA;35;3520;5");
    const auto lone = area(AreaKind::Plain, u"Allein", order8, u"CA;35;3520;6");
    // The twin hangs directly under the province. Its last key is 0x80000005 as a signed 32-bit
    // number, which is the built-up's key 5 with the top bit set. No area corresponds in this way
    // to key 6 of "Allein".
    const auto twin = area(AreaKind::Alternative, u"Toronto", province, u"CA;35;-2147483643");
    db->AddSmallestUnit(builtUp, u"M5V");
    // Both built-ups start with a valid city center, so a difference afterwards comes from the
    // rules.
    Change(builtUp, [](DbAdministrative& record) { record.m_cityCenterValid = true; });
    Change(lone, [](DbAdministrative& record) { record.m_cityCenterValid = true; });

    // The factory returns a raw pointer and the caller owns the object.
    std::unique_ptr<CountryPostProcessorFDTA> rules(AdministrativePostProcessorFDTA::CreateCountryRules(200));
    ASSERT_TRUE(dynamic_cast<NorthAmericaPostProcessorFDTA*>(rules.get()) != nullptr);
    rules->Process(country);

    EXPECT_TRUE(Load(builtUp).m_isAnonymouse);
    EXPECT_FALSE(Load(builtUp).m_cityCenterValid);
    ASSERT_EQ(Load(twin).m_smallestUnits.size(), 1u);
    // The twin now lists the unit, but the unit still names the built-up as its area. The two
    // directions differ after the merge, so one cannot be derived from the other.
    EXPECT_EQ(Load(Load(twin).m_smallestUnits[0]).m_administrative, builtUp);
    EXPECT_FALSE(Load(lone).m_isAnonymouse) << "without a twin";
    EXPECT_TRUE(Load(lone).m_cityCenterValid);
    std::unique_ptr<CountryPostProcessorFDTA> other(AdministrativePostProcessorFDTA::CreateCountryRules(49));
    // The cast also gives null for a null pointer, so this holds whether 49 selects other rules or
    // none.
    EXPECT_TRUE(dynamic_cast<NorthAmericaPostProcessorFDTA*>(other.get()) == nullptr);
}

} // namespace tele_atlas_post_processing_test
