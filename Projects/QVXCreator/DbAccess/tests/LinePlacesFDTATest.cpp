// The places of TeleAtlas lines: smallest-unit paths from locality references (USA, Canada) and from
// the relationships of a line to the areas around it, with the place names of each side.
#include "DbAccessTestSupport.h"

#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"

namespace line_places_fdta_test {

namespace {

// A missing level becomes "-", so a path without a middle or lowest area still has a fixed number
// of columns to compare.
std::string Unit(const WkSmartPtr<AdminUnitRef>& ref)
{
    return ref.IsNull() ? "-" : std::to_string(ref->m_kind) + ":" + std::to_string(ref->GetOid());
}

// Builds the expected text from a fixture object. It has to format exactly like the overload
// above, because the tests compare the two as strings.
std::string Unit(int32_t kind, dbAnyReference reference)
{
    return std::to_string(kind) + ":" + std::to_string(reference.getOid());
}

// "order8 middle lowest place" of each path.
std::vector<std::string> Describe(const SmallestUnitPathList& paths)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < paths.GetSize(); i++) {
        // The list holds paths by their base type. Casting to a reference throws if a path is of
        // another class, so a wrong type fails the test instead of being read as something else.
        const SmallestUnitPathFDTA& path = dynamic_cast<const SmallestUnitPathFDTA&>(*paths[i].Get());
        texts.push_back(Unit(path.m_order8) + " " + Unit(path.m_builtUp) + " " + Unit(path.m_namedArea) + " "
            + Utf8(path.m_placeName));
    }
    return texts;
}

// The side comes first because an "8D" is set aside for the name that follows it. Side 0 stands
// for both sides. The "5M" is written even for an empty text, while an empty second name adds no
// "5S" at all.
std::vector<GdfAttributeField> PlaceName(
    GdfFixtureBuilder& builder, int32_t side, const std::u16string& text, const std::u16string& further = u"")
{
    std::vector<GdfAttributeField> fields = { Field(u"8D", side), Field(u"5M", 0, u"", builder.AddName(text)) };
    if (!further.empty())
        fields.push_back(Field(u"5S", 0, u"", builder.AddName(further)));
    return fields;
}

dbReference<DbLineFeature> AddLine(GdfFixtureBuilder& builder, const std::u16string& iso,
    const std::vector<std::vector<GdfAttributeField>>& records, const std::vector<DbLocalityReference>& localities = {})
{
    GdfLineDef def;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.isoCountryCode = iso;
    def.localityReferences = localities;
    for (const auto& fields : records)
        def.attributes.push_back(builder.AddAttributes(fields));
    return builder.AddLine(def);
}

// The side is stored as the character code of 'L' or 'R'; the paths found later report it as 1 or
// 2.
DbLocalityReference LocalityRef(dbReference<DbLocality> locality, char side, int16_t priority)
{
    DbLocalityReference reference;
    reference.m_locality = locality;
    reference.m_side = static_cast<int8_t>(side);
    reference.m_priority = priority;
    return reference;
}

} // namespace

// In the USA and Canada the path starts from the locality references: from the locality to its
// city centre, and from there to the area related to that centre. The place names of the matching
// side then multiply the result, one path for each name.
TEST(LinePlacesFDTA, LocalityReferencesInNorthAmerica)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    GdfFixtureBuilder& b = gdf.Builder();
    GdfAreaDef areaDef;
    areaDef.featureClassCode = 1119;
    areaDef.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    const dbReference<DbAreaFeature> township = b.AddArea(areaDef);
    GdfPointDef centreDef;
    centreDef.featureClassCode = 1000;
    const dbReference<DbPointFeature> centre = b.AddPoint(centreDef);
    // This relationship is the link from the centre to the township. The locality itself only
    // points to the centre, yet the township is the unit expected in the paths.
    b.AddRelationship(1006, { GdfPart::Of(township), GdfPart::Of(centre) });
    const dbReference<DbLocality> withCentre = b.AddLocality(u"Springfield", u"USA", centre);
    const dbReference<DbLocality> withoutCentre = b.AddLocality(u"Nowhere", u"USA");

    // Each call stores its own names, so the lines share no name records. "Westside" belongs to
    // side 1 and "Downtown" to both sides, which gives a left reference two paths and a right one
    // a single path.
    const auto items = [&]() {
        return std::vector<std::vector<GdfAttributeField>> { PlaceName(b, 1, u"Westside"),
            PlaceName(b, 0, u"Downtown") };
    };
    // The first reference (priority 1) has no city centre: the search stops there.
    const dbReference<DbLineFeature> stopped
        = AddLine(b, u"USA", items(), { LocalityRef(withoutCentre, 'L', 1), LocalityRef(withCentre, 'L', 2) });
    // A reference of another priority without city centre is passed over.
    const dbReference<DbLineFeature> passedOver
        = AddLine(b, u"USA", items(), { LocalityRef(withoutCentre, 'L', 2), LocalityRef(withCentre, 'L', 3) });
    // Left gets the items of side 1 and of both sides, right only those of both sides.
    const dbReference<DbLineFeature> sides
        = AddLine(b, u"CAN", items(), { LocalityRef(withCentre, 'L', 1), LocalityRef(withCentre, 'R', 1) });
    // The locality here has a centre, but without place names there is nothing to build a path
    // from, and the line is logged as having no valid reference.
    const dbReference<DbLineFeature> noItems = AddLine(b, u"CAN", {}, { LocalityRef(withCentre, 'L', 1) });
    gdf.Open();

    const std::string unit = Unit(1, township);
    struct Case {
        dbReference<DbLineFeature> line;
        std::vector<std::string> paths;
        std::vector<std::string> sides; // side and priority of the locality reference of each path
        std::vector<std::string> log;
    } cases[] = {
        { stopped, {}, {},
            { "Do not have CityCentre on Locality with OID:" + std::to_string(withoutCentre.getOid()),
                "Do not have valid LocalityReference on LineFeature with OID:" + std::to_string(stopped.getOid()) } },
        { passedOver, { unit + " - - Westside", unit + " - - Downtown" }, { "1 3", "1 3" },
            { "Do not have CityCentre on Locality with OID:" + std::to_string(withoutCentre.getOid()) } },
        { sides, { unit + " - - Westside", unit + " - - Downtown", unit + " - - Downtown" }, { "1 1", "1 1", "2 1" },
            {} },
        { noItems, {}, {},
            { "Do not have valid LocalityReference on LineFeature with OID:" + std::to_string(noItems.getOid()) } },
    };
    LineFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        // Created anew for each line and after MoveTo, so the lines compared below come from the
        // path search of this line alone.
        LogLines log;
        SmallestUnitPathList paths;
        int32_t flag = 0;
        proxy.GetSmallestUnitPaths(paths, flag);
        // The flag is set to 1 for these countries even when no path is found. Elsewhere it stays
        // as the caller passed it, which the next test checks with 7.
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(Describe(paths), c.paths) << c.line.getOid();
        std::vector<std::string> sidesFound;
        for (int32_t i = 0; i < paths.GetSize(); i++) {
            const SmallestUnitPathFDTA& path = dynamic_cast<const SmallestUnitPathFDTA&>(*paths[i].Get());
            EXPECT_TRUE(path.m_isLocality);
            // An ASSERT, because the next line dereferences the locality.
            ASSERT_FALSE(path.m_locality.IsNull());
            EXPECT_EQ(path.m_locality->m_locality, static_cast<int32_t>(withCentre.getOid()));
            sidesFound.push_back(std::to_string(path.m_locality->m_side) + " " + std::to_string(path.m_priority));
        }
        EXPECT_EQ(sidesFound, c.sides) << c.line.getOid();
        EXPECT_EQ(log.Lines(), c.log) << c.line.getOid();
    }
}

// Outside North America the areas come from the relationships of the line. Each kind of start area
// (level 10, built-up, named) has its own cache of paths, and the order-8 areas of the line are
// added if no path found so far covers them.
TEST(LinePlacesFDTA, RelatedAreasElsewhere)
{
    TempFolder folder("dbaccess-places");
    // Filled by the callback while the database is being built and read after it has been
    // reopened, so the references have to live outside the callback.
    struct Lines {
        dbReference<DbLineFeature> viaOrder9;
        dbReference<DbLineFeature> viaOrder9Again;
        dbReference<DbLineFeature> viaLevels;
        dbReference<DbLineFeature> builtUp;
        dbReference<DbLineFeature> named;
        dbReference<DbLineFeature> alone;
    } lines;
    const GdfAdminFixtureFDTA f = BuildGdfAdminFixtureFDTA(
        folder.file("admin.dbs"), [&](GdfFixtureBuilder& b, const GdfAdminFixtureFDTA& admin) {
            // With the default side of -1 the relationship carries no "8D" at all. A side of 0
            // would still write the attribute.
            const auto relate = [&](dbReference<DbLineFeature> line, uint16_t code, dbReference<DbAreaFeature> area,
                                    int32_t side = -1) {
                std::vector<dbReference<DbSegmentedAttribute>> attributes;
                if (side >= 0)
                    attributes.push_back(b.AddAttributes({ Field(u"8D", side) }));
                b.AddRelationship(code, { GdfPart::Of(line), GdfPart::Of(area) }, attributes);
            };
            // The relationship below is on side 1, so "Westend" applies and "Ostend" does not. The
            // second name "Schlachthof" gives no path of its own.
            lines.viaOrder9 = AddLine(b, u"DEU",
                { PlaceName(b, 1, u"Westend", u"Schlachthof"), PlaceName(b, 2, u"Ostend"), PlaceName(b, 0, u"") });
            relate(lines.viaOrder9, 1003, admin.level10Order9, 1);
            relate(lines.viaOrder9, 1001, admin.order8A);
            // The same two areas as the line before, but without a side and without place names,
            // so that whatever is found here comes from the areas alone.
            lines.viaOrder9Again = AddLine(b, u"DEU", {});
            relate(lines.viaOrder9Again, 1003, admin.level10Order9);
            relate(lines.viaOrder9Again, 1001, admin.order8A);
            lines.viaLevels = AddLine(b, u"DEU", {});
            relate(lines.viaLevels, 1003, admin.level10);
            relate(lines.viaLevels, 1001, admin.order8B);
            lines.builtUp = AddLine(b, u"DEU", {});
            relate(lines.builtUp, 1011, admin.builtUp);
            relate(lines.builtUp, 1001, admin.order8A);
            lines.named = AddLine(b, u"DEU", {});
            relate(lines.named, 9501, admin.order9);
            relate(lines.named, 1001, admin.order8A);
            lines.alone = AddLine(b, u"DEU", {});
        });
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = folder.file("admin.dbs");
    parameters.accessType = dbDatabase::dbReadOnly;
    // The proxy reads through this shared database object, so nothing below can work unless the
    // fixture file opens.
    ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    ClusterCountries countries(ClusterCountries::World());

    const std::string order8A = Unit(1, f.order8A);
    struct Case {
        dbReference<DbLineFeature> line;
        std::vector<std::string> paths;
        // The size of the cache after this line, not what the line adds. It grows from 1 to 2 with
        // the third case, so the order of the cases matters.
        size_t level10Cached;
    } cases[] = {
        // The level-10 area climbs to the order-9 area and its order-8 area, which is then not
        // listed again; the names of the relationship's side (1) and of both sides apply, an empty
        // place name gives no path.
        { lines.viaOrder9, { order8A + " " + Unit(3, f.order9) + " " + Unit(5, f.level10Order9) + " Westend" }, 1 },
        // The same start from the cache: it marks what it covers, no place names.
        { lines.viaOrder9Again, { order8A + " " + Unit(3, f.order9) + " " + Unit(5, f.level10Order9) + " " }, 1 },
        // Levels 10, 9 and 8; the order-8 area of the line is covered by none of them.
        { lines.viaLevels,
            { Unit(5, f.level8) + " " + Unit(5, f.level9) + " " + Unit(5, f.level10) + " ",
                Unit(1, f.order8B) + " - - " },
            2 },
        { lines.builtUp, { order8A + " " + Unit(4, f.builtUp) + " - " }, 2 },
        { lines.named, { order8A + " " + Unit(3, f.order9) + " - " }, 2 },
        { lines.alone, {}, 2 },
    };
    LineFeatureProxyFDTA proxy;
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        LogLines log;
        AssertionRecorder assertions;
        SmallestUnitPathList paths;
        int32_t flag = 7;
        proxy.GetSmallestUnitPaths(paths, flag);
        EXPECT_EQ(flag, 7);
        EXPECT_EQ(Describe(paths), c.paths) << c.line.getOid();
        // For the second line the count stays at 1: the same level-10 area was already cached by
        // the first one.
        EXPECT_EQ(GDFLookupCaches::Instance().m_level10Paths.GetCount(), c.level10Cached);
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(assertions.Count(), 0u);
    }
    EXPECT_EQ(GDFLookupCaches::Instance().m_builtUpPaths.GetCount(), 1u);
    EXPECT_EQ(GDFLookupCaches::Instance().m_namedAreaPaths.GetCount(), 1u);

    proxy.MoveTo(lines.viaOrder9);
    EXPECT_TRUE(proxy.HasPlaceNames());
    proxy.MoveTo(lines.alone);
    EXPECT_FALSE(proxy.HasPlaceNames());
    AdminUnitRefList order8;
    // Although this line also lies in a built-up area, the list holds just the order-8 area
    // related to it directly.
    proxy.MoveTo(lines.builtUp);
    proxy.GetOrder8Areas(order8);
    ASSERT_EQ(order8.GetSize(), 1);
    EXPECT_EQ(Unit(order8[0]), order8A);
    // This test opened the shared database itself, so it also closes it, while the temporary
    // folder with the file still exists.
    ProDatabase::GetGDFDatabase().close();
}

} // namespace line_places_fdta_test
