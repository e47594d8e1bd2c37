// The GDF POI import of the first supplier format over fixture databases: types by the resolvers,
// names, address, the road element's edge and areas, petrol stations with their virtual POIs and
// shared fuel extension, generic-data POIs, parents and children, and features that are not POIs.
#include "Projects/QVXCreator/Import/tests/POITestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POIHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POIHandlerFDTA.h"

#include <gtest/gtest.h>

namespace poi_gdf_import_test {

using namespace POITest;

namespace {

// Packs all fields of a call into one attribute, in the given order, so a code may occur twice in
// it, as "BN" does in the FDTA test. An empty list leaves the point without an attribute instead
// of with an empty one.
dbReference<DbPointFeature> AddPoint(
    GdfFile& gdf, int32_t featureClass, int32_t x, int32_t y, const std::vector<GdfAttributeField>& fields)
{
    GdfPointDef def;
    def.featureClassCode = featureClass;
    def.position = DbCoordXYZ { x, y, 0 };
    if (!fields.empty())
        def.attributes.push_back(gdf.Attr(fields));
    return gdf.Builder().AddPoint(def);
}

} // namespace

// The GDF features are built before the cluster records because the routing edge is later entered
// under the object id of the GDF line. The stage then has to find its way from a point over the
// line to the edge, and from there to the areas.
TEST(POIGdfImportFDNT, PointFeaturesBecomePOIs)
{
    ClusterDb db;
    AssertionRecorder assertions;
    LogCapture log;
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    // For fields whose value is a text: the number stays 0 and the string empty, and the text goes
    // in as a name object of the GDF file.
    auto name = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", gdf.Name(text)); };

    // One point, two stored POIs: the real station with type 1000, and a virtual one for diesel
    // that points back to it.
    const dbReference<DbPointFeature> petrol = AddPoint(gdf, 7311, 1000100, 6000000,
        { name(u"ON", u"Tankstelle Nord"), Field(u"%C", 10), Field(u"$O", 5), Field(u"10", 0, u"12a"), Field(u"IM", 1),
            name(u"TL", u"089 123") });
    const dbReference<DbPointFeature> restaurant
        = AddPoint(gdf, 7315, 1000500, 6000010, { name(u"ON", u"Burger King Ost"), name(u"AN", u"BK") });
    // The two zoom codes arrive as maximum 40 and minimum 3. The hex text is read in pairs of
    // digits: "0A1" gives the single byte 0x0A, and the last digit, having no partner, adds no
    // byte.
    AddPoint(gdf, 10002, 1000600, 6000020, { Field(u">+", 40), Field(u">-", 3), Field(u">E", 0, u"0A1") });
    AddPoint(gdf, 10002, 1000700, 6000030, {}); // nothing carried over
    // A name is not enough to make a POI. The class 7390 is skipped and leaves no gap in the order
    // of the stored POIs.
    AddPoint(gdf, 7390, 1000800, 6000040, { name(u"ON", u"No resolver") });
    const dbReference<DbPointFeature> junction = b.AddJunction(1000000, 6000000);
    const dbReference<DbPointFeature> end = b.AddJunction(1001000, 6000000);
    GdfLineDef lineDef = GdfFixtureBuilder::RoadDef();
    lineDef.coordinates = { { 1000000, 6000000, 0 }, { 1001000, 6000000, 0 } };
    const dbReference<DbLineFeature> line = b.AddRoad(junction, end, lineDef);
    // This relationship ties the restaurant to the road element; the petrol station gets none, so
    // only the restaurant is expected in the unit's POI list.
    b.AddRelationship(1022, { GdfPart::Of(line), GdfPart::Of(restaurant) });
    // The parent comes first here. In the FDTA test the same relationship code lists the child
    // first, and the station is the parent there as well, so the member order depends on the
    // supplier.
    b.AddRelationship(1026, { GdfPart::Of(petrol), GdfPart::Of(restaurant) });
    // The restaurant lies in a built-up area whose road element is the line: a virtual POI, once for
    // two relationships that give the same areas.
    for (int i = 0; i < 2; i++) {
        // Both rounds build the same triangle, with the first corner repeated to close the ring,
        // but as a separate area feature with relationships of its own. Two different features
        // must therefore still lead to a single virtual POI.
        GdfAreaDef areaDef;
        areaDef.featureClassCode = 3110;
        areaDef.boundary
            = { { 1000000, 5999000, 0 }, { 1002000, 5999000, 0 }, { 1002000, 6001000, 0 }, { 1000000, 5999000, 0 } };
        const dbReference<DbAreaFeature> builtUp = b.AddArea(areaDef);
        b.AddRelationship(1011, { GdfPart::Of(builtUp), GdfPart::Of(line) });
        // The built-up area is linked twice: to the line above, which leads to the edge and its
        // areas, and here to the restaurant, with the attribute on this relationship and not on
        // the area or the point.
        b.AddRelationship(1016, { GdfPart::Of(builtUp), GdfPart::Of(restaurant) }, { gdf.Attr({ Field(u"&V", 1) }) });
    }
    b.Config().m_supplier = 0;
    gdf.Open();

    // The road element's routing edge, its road name and the areas of its unit.
    const dbReference<DbAdministrative> country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const dbReference<DbAdministrative> city = db->AddArea(AreaKind::Order8, u"Stadt", country, 1);
    // The centre lies at x 1000300 and the restaurant at 1000500, so the position of the virtual
    // POI shows which of the two was taken. The flag is set together with the coordinate to mark
    // it as valid.
    GeocodingTest::Change(city, [](DbAdministrative& record) {
        record.m_cityCenter = DbCoord { 1000300, 6000000 };
        record.m_cityCenterValid = true;
    });
    const dbReference<DbSmallestUnit> unit = db->AddSmallestUnit(city, u"80331");
    // The road name is the link between edge and area: the edge refers to the name, the name lists
    // the smallest unit, and the unit belongs to the city. Without the unit in this list, the city
    // expected for the restaurant could not be reached from the edge.
    RoadNameDef roadName;
    roadName.officialNames.push_back(db->AddString(u"Hauptstr"));
    roadName.smallestUnits = { unit };
    RoutingEdgeDef def;
    def.nodeA = db->AddRoutingNode(1000000, 6000000);
    def.nodeB = db->AddRoutingNode(1001000, 6000000);
    def.guidance.push_back(GuidanceEdgeDef { { { 1000000, 6000000 }, { 1001000, 6000000 } } });
    def.roadName = db->AddRoadName(roadName);
    const dbReference<DbRoutingEdge> edge = db->AddRoutingEdge(def);
    // The map leads from the GDF line to its routing edge and is keyed by the line's object id.
    // The entry must be there before ImportPOIs runs, or the restaurant's line has no edge to
    // offer.
    DbRoutingEdgeMap::Insert(int32_t(line.getOid()), edge);

    ClusterDbConfig config(true);
    config.m_gdfDatabasePath = ZtString("gdf.dbs");
    // The stage receives the addresses of the configuration and the writer. Both are declared
    // before it, so they are destroyed after it and outlive the import.
    NameWriterFDNT writer;
    POIHandlerFDNT stage;
    stage.SetConfig(&config);
    stage.SetNameWriter(&writer);
    stage.ImportPOIs();

    const std::vector<StoredPOI> pois = StoredPOIs();
    // Six records: station and diesel, centre and restaurant, and one for each of the two points
    // of class 10002. The check is fatal because the fixed indexes below would otherwise read past
    // the end of the vector.
    ASSERT_EQ(pois.size(), 6u);
    const StoredPOI& station = pois[0];
    EXPECT_EQ(station.record.m_type, 1000); // chain 10
    EXPECT_FALSE(station.record.m_virtual);
    EXPECT_EQ(station.houseNumber, "12a");
    EXPECT_EQ(station.telephone, "089 123");
    EXPECT_TRUE(station.record.m_nationalImportance);
    EXPECT_EQ(station.names, std::vector<std::string> { "Tankstelle Nord" });
    EXPECT_EQ(station.record.m_position.m_x, 1000100);
    EXPECT_EQ(station.record.m_maxZoomGrade, 40); // national importance
    // A fuel POI is stored after its target, while the built-up area's POI below comes before its
    // target. The indexes in this test rely on both orders.
    const StoredPOI& diesel = pois[1];
    EXPECT_TRUE(diesel.record.m_virtual);
    EXPECT_EQ(diesel.record.m_type, 3858);
    EXPECT_EQ(diesel.record.m_targetPOI, station.ref);
    {
        dbCursor<DbPOIExtensionPetrolStation> extensions;
        // Diesel is a flag in the station's own extension as well as a POI of its own, so the flag
        // must be set here even though pois[1] exists.
        const DbPOIExtensionPetrolStation* fuel = extensions.at(station.record.m_petrolStationExtension);
        EXPECT_TRUE(fuel->m_petrol);
        EXPECT_TRUE(fuel->m_diesel);
        EXPECT_EQ(fuel->m_id, 3);
    }

    const StoredPOI& centre = pois[2];
    const StoredPOI& burger = pois[3];
    // The virtual POI takes over the restaurant's type and city but stands at the city centre, x
    // 1000300, not at the restaurant's 1000500.
    EXPECT_TRUE(centre.record.m_virtual);
    EXPECT_EQ(centre.record.m_type, 1501);
    EXPECT_EQ(centre.record.m_targetPOI, burger.ref);
    EXPECT_EQ(centre.record.m_countryCode, 49);
    EXPECT_EQ(centre.record.m_position.m_x, 1000300);
    ASSERT_EQ(centre.record.m_administratives.size(), 1u);
    EXPECT_EQ(centre.record.m_administratives[0], city);
    EXPECT_EQ(burger.record.m_type, 1501);
    EXPECT_EQ(burger.record.m_edge, edge);
    EXPECT_EQ(burger.record.m_countryCode, 49);
    ASSERT_EQ(burger.record.m_administratives.size(), 1u);
    EXPECT_EQ(burger.record.m_administratives[0], city);
    EXPECT_EQ(burger.names, std::vector<std::string> { "Burger King Ost" });
    // The unit lists the virtual POI as well as the real one, in the order in which they were
    // stored.
    ASSERT_EQ(GeocodingTest::Load(unit).m_pois.size(), 2u);
    EXPECT_EQ(GeocodingTest::Load(unit).m_pois[0], centre.ref);
    EXPECT_EQ(GeocodingTest::Load(unit).m_pois[1], burger.ref);

    const StoredPOI& data = pois[4];
    EXPECT_EQ(data.record.m_type, 0);
    EXPECT_EQ(data.record.m_maxZoomGrade, 40);
    EXPECT_EQ(data.record.m_minZoomGrade, 3);
    EXPECT_EQ(data.extension, std::vector<uint8_t> { 0x0A });
    // The point without attributes is still stored: its maximum grade is 0 and its extension
    // reference is null, not a reference to an empty extension.
    EXPECT_EQ(pois[5].record.m_maxZoomGrade, 0);
    EXPECT_TRUE(pois[5].record.m_genericExtension.isNull());

    // The petrol station is the restaurant's parent.
    const DbPOI parent = GeocodingTest::Load(station.ref);
    // The restaurant itself becomes the child; its virtual POI at the city centre is not added
    // beside it.
    ASSERT_EQ(parent.m_childrenPOI.size(), 1u);
    EXPECT_EQ(parent.m_childrenPOI[0], burger.ref);
    // The petrol station's virtual POI is not counted; the class without resolver is no POI.
    EXPECT_TRUE(log.Has("4 real POIs and 1 virtual POIs"));
}

TEST(POIGdfImportFDNT, FreewayIntersections)
{
    ClusterDb db;
    LogCapture log;
    GdfFile gdf(GdfSupplierFamily::Navteq);
    GdfFixtureBuilder& b = gdf.Builder();
    // Each call makes two junctions of its own, so neighbouring lines meet in their coordinates
    // but share no junction feature. The exit attribute is left out for an empty text, which is
    // how a case says that a line has no exit name.
    auto road = [&](int32_t x0, int32_t x1, int8_t formOfWay, const std::u16string& exit) {
        GdfLineDef def = GdfFixtureBuilder::RoadDef(0);
        def.coordinates = { { x0, 6000000, 0 }, { x1, 6000000, 0 } };
        def.generalAttributes.m_formOfWay = formOfWay;
        if (!exit.empty())
            def.attributes.push_back(gdf.Attr({ Field(u"@X", 0, u"", gdf.Name(exit)) }));
        return b.AddRoad(b.AddJunction(x0, 6000000), b.AddJunction(x1, 6000000), def);
    };
    struct Intersection {
        std::vector<std::pair<int8_t, std::u16string>> lines; // form of way, exit name
        int32_t it;
        bool mapped; // the lines have routing edges
        int32_t type; // 0: no POI
        // Compared for the cases that yield a POI; the rejected ones leave it empty.
        std::vector<std::string> exits;
    };
    // In the first case "12a" and "12" come out as the one exit number "12", and the type is 282.
    // In the second, "A12" begins with a letter and gives no number, so the type is 281. Cases two
    // and three show that the order of the lines matters. The rejected cases stand last, so the
    // index of a stored POI is also the index of its case.
    const Intersection cases[] = {
        { { { 1, u"12a" }, { 1, u"12" } }, 1, true, 282, { "12" } },
        { { { 1, u"A12" }, { 3, u"" } }, 1, true, 281, {} },
        { { { 3, u"" }, { 1, u"7" } }, 1, true, 0, {} }, // another road before the motorway
        { { { 1, u"" }, { 1, u"" } }, 0, true, 0, {} }, // "IT" not 1
        { { { 1, u"" }, { 1, u"" } }, 1, false, 0, {} }, // no related routing edge
    };
    std::vector<std::vector<dbReference<DbLineFeature>>> lines;
    std::vector<dbReference<DbPointFeature>> points;
    int32_t x = 1000000;
    for (const Intersection& c : cases) {
        std::vector<GdfPart> parts;
        // One inner vector per case is opened here, which keeps lines[i] in step with cases[i]
        // when the edges are mapped further down.
        lines.emplace_back();
        for (const auto& line : c.lines) {
            lines.back().push_back(road(x, x + 100, line.first, line.second));
            parts.push_back(GdfPart::Of(lines.back().back()));
            x += 100;
        }
        const dbReference<DbComplexFeature> complex
            = b.AddComplexFeature(4145, parts, { gdf.Attr({ Field(u"IT", c.it) }) });
        GdfPointDef def;
        def.featureClassCode = 8000;
        // By now x is the end of the last line. The first case has lines from 1000000 to 1000100
        // and on to 1000200, its point lies at 1000200, and the next case starts at 1001200, clear
        // of it.
        def.position = DbCoordXYZ { x, 6000000, 0 };
        def.attributes.push_back(gdf.Attr({ Field(u"ON", 0, u"", gdf.Name(u"Kreuz")) }));
        points.push_back(b.AddPoint(def));
        // The point does not refer to the lines directly: it is related to the complex feature,
        // whose parts are the lines in the order of the case.
        b.AddRelationship(1029, { GdfPart::Of(points.back()), GdfPart::Of(complex) });
        x += 1000;
    }
    b.Config().m_supplier = 0;
    gdf.Open();
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (size_t i = 0; i < lines.size(); i++) {
        for (const dbReference<DbLineFeature>& line : lines[i]) {
            // Every edge gets the same coordinates, far from the GDF lines, so an edge can be told
            // to belong to a line by the map entry and not by its position.
            RoutingEdgeDef def;
            def.nodeA = db->AddRoutingNode(0, 6000000);
            def.nodeB = db->AddRoutingNode(100, 6000000);
            def.guidance.push_back(GuidanceEdgeDef { { { 0, 6000000 }, { 100, 6000000 } } });
            // The edge is recorded even when the case is not mapped. With two lines per case, the
            // edges of case i are therefore at 2 * i and 2 * i + 1.
            edges.push_back(db->AddRoutingEdge(def));
            if (cases[i].mapped)
                DbRoutingEdgeMap::Insert(int32_t(line.getOid()), edges.back());
        }
    }

    ClusterDbConfig config(true);
    config.m_gdfDatabasePath = ZtString("gdf.dbs");
    config.m_supplierBasePaths[0] = ZtString(gdf.LandmarkBaseFolder().c_str());
    NameWriterFDNT writer;
    POIHandlerFDNT stage;
    stage.SetConfig(&config);
    stage.SetNameWriter(&writer);
    stage.ImportPOIs();

    const std::vector<StoredPOI> pois = StoredPOIs();
    ASSERT_EQ(pois.size(), 2u);
    const auto& ranges = stage.GetRoadClassZoomRanges();
    // Fatal, because ranges.at(0) in the loop throws if the class is missing. The ranges are read
    // after the import from the stage itself, so the expected grades follow its drawing rules
    // instead of fixed numbers.
    ASSERT_EQ(ranges.count(0), 1u) << "road class 0 is drawn";
    for (size_t i = 0; i < 2; i++) {
        const StoredPOI& poi = pois[i];
        EXPECT_EQ(poi.record.m_type, cases[i].type);
        EXPECT_EQ(poi.record.m_countryCode, 49);
        EXPECT_EQ(poi.names, std::vector<std::string> { "Kreuz" });
        // The grades are those of the road class, held within 0 and 150: a range reaching beyond
        // 150 is cut to 150, and one starting below 0 begins at 0.
        EXPECT_EQ(poi.record.m_maxZoomGrade, std::min(150, ranges.at(0).second)); // both motorway lines drawn
        EXPECT_EQ(poi.record.m_minZoomGrade, std::max(0, ranges.at(0).first));
        ASSERT_FALSE(poi.record.m_freewayExtension.isNull());
        dbCursor<DbPOIExtensionFreeway> extensions;
        const DbPOIExtensionFreeway* freeway = extensions.at(poi.record.m_freewayExtension);
        std::vector<std::string> exits;
        for (size_t k = 0; k < freeway->m_exitNumbers.size(); k++)
            exits.push_back(Text(freeway->m_exitNumbers[k]));
        EXPECT_EQ(exits, cases[i].exits);
        // Both lines count as related, including the second one of case two with its other form of
        // way. The first entry is the edge of the first part: edges[0] for the first POI, edges[2]
        // for the second.
        ASSERT_EQ(freeway->m_relatedRoutingEdges.size(), 2u);
        EXPECT_EQ(freeway->m_relatedRoutingEdges[0], edges[2 * i]);
    }
}

TEST(POIGdfImportFDTA, PointFeaturesBecomePOIs)
{
    ClusterDb db(1);
    AssertionRecorder assertions;
    LogCapture log;
    GdfFile gdf(GdfSupplierFamily::TeleAtlas);
    GdfFixtureBuilder& b = gdf.Builder();
    auto name = [&](const char16_t* code, const std::u16string& text) { return Field(code, 0, u"", gdf.Name(text)); };

    // A road element in dataset 5, section 7, which a point names by its location reference.
    const int32_t section = b.AddDatasetSection(5, 7);
    // The section has to be chosen before the road is added, since the station's reference names
    // the line by dataset 5 and section 7 together with its id.
    b.UseSection(section);
    GdfLineDef lineDef = GdfFixtureBuilder::RoadDef();
    lineDef.coordinates = { { 1000000, 6000000, 0 }, { 1001000, 6000000, 0 } };
    const dbReference<DbLineFeature> line
        = b.AddRoad(b.AddJunction(1000000, 6000000), b.AddJunction(1001000, 6000000), lineDef);
    uint64_t combinedLine = 0;
    {
        // The id is read back from the stored line because the fixture assigns it. The block ends
        // the cursor before the points are added.
        dbCursor<DbLineFeature> lines;
        combinedLine = lines.at(line)->m_combinedLineFeatureId;
    }
    // Two brands in one point give two real POIs. Of the two telephone fields the first is kept.
    // The reference carries the lower 32 bits of the combined id, and the cast keeps that bit
    // pattern even if the number turns negative.
    const dbReference<DbPointFeature> petrol = AddPoint(gdf, 7311, 1000100, 6000000,
        { name(u"ON", u"Station"), name(u"BN", u"Shell"), name(u"BN", u"Aral"), Field(u"9F", 3), Field(u"9F", 2),
            name(u"TL", u"first"), name(u"TL", u"second"), Field(u"2J", 5), Field(u"2K", 7),
            Field(u"2L", int32_t(combinedLine & 0xFFFFFFFF)) });
    const dbReference<DbPointFeature> restaurant = AddPoint(gdf, 7315, 1000500, 6000010,
        { Field(u"2N", 1), name(u"BN", u"KFC"), name(u"6T", u"Hauptstrasse"), name(u"9H", u"5") });
    // The restaurant finds the line by this relationship, the station by its reference, so the two
    // ways to the same edge are both covered.
    b.AddRelationship(1022, { GdfPart::Of(line), GdfPart::Of(restaurant) });
    b.AddRelationship(1026, { GdfPart::Of(restaurant), GdfPart::Of(petrol) });
    gdf.Open();

    const dbReference<DbAdministrative> country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const dbReference<DbAdministrative> city = db->AddArea(AreaKind::Order8, u"Stadt", country, 1);
    const dbReference<DbSmallestUnit> unit = db->AddSmallestUnit(city, u"80331");
    RoadNameDef roadName;
    roadName.officialNames.push_back(db->AddString(u"Hauptstrasse"));
    roadName.smallestUnits = { unit };
    RoutingEdgeDef def;
    def.nodeA = db->AddRoutingNode(1000000, 6000000);
    def.nodeB = db->AddRoutingNode(1001000, 6000000);
    def.guidance.push_back(GuidanceEdgeDef { { { 1000000, 6000000 }, { 1001000, 6000000 } } });
    def.roadName = db->AddRoadName(roadName);
    const dbReference<DbRoutingEdge> edge = db->AddRoutingEdge(def);
    DbRoutingEdgeMap::Insert(int32_t(line.getOid()), edge);

    ClusterDbConfig config(true);
    config.m_gdfDatabasePath = ZtString("gdf.dbs");
    NameWriterFDTA writer;
    POIHandlerFDTA stage;
    stage.SetConfig(&config);
    stage.SetNameWriter(&writer);
    stage.ImportPOIs();

    const std::vector<StoredPOI> pois = StoredPOIs();
    // Two stations and the restaurant. Unlike in the FDNT test, diesel adds no virtual POI here
    // and is seen only as a flag in the extension.
    ASSERT_EQ(pois.size(), 3u);
    // One real POI per recognised brand, both located by the reference, sharing petrol and diesel.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(pois[i].record.m_type, i == 0 ? 1000 : 1001);
        EXPECT_FALSE(pois[i].record.m_virtual);
        EXPECT_EQ(pois[i].record.m_edge, edge);
        EXPECT_EQ(pois[i].record.m_countryCode, 49);
        EXPECT_EQ(pois[i].telephone, "first");
        ASSERT_EQ(pois[i].record.m_administratives.size(), 1u);
        EXPECT_EQ(pois[i].record.m_administratives[0], city);
        const DbPOI stored = GeocodingTest::Load(pois[i].ref);
        dbCursor<DbPOIExtensionPetrolStation> extensions;
        const DbPOIExtensionPetrolStation* fuel = extensions.at(stored.m_petrolStationExtension);
        EXPECT_TRUE(fuel->m_petrol && fuel->m_diesel && !fuel->m_lpg);
        EXPECT_EQ(fuel->m_id, 3);
        // The child is entered with both brand POIs, so one restaurant has two parents that each
        // list it once.
        ASSERT_EQ(stored.m_childrenPOI.size(), 1u);
        EXPECT_EQ(stored.m_childrenPOI[0], pois[2].ref);
    }
    const StoredPOI& kfc = pois[2];
    EXPECT_EQ(kfc.record.m_type, 1503);
    EXPECT_EQ(kfc.record.m_edge, edge);
    EXPECT_EQ(kfc.names, std::vector<std::string> { "" }); // "2N" without "ON": one empty name
    EXPECT_EQ(kfc.street, "Hauptstrasse");
    EXPECT_EQ(kfc.houseNumber, "5");
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace poi_gdf_import_test
