// The collector of border junctions: which junctions of a GDF database become border points, what
// they carry per supplier family, and the order the connection run sorts them in.
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/OverallGDFConnector/GDFConnectorHandlerFI.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gdf_connector_handler_test {

namespace {

// The expected texts of the tests are UTF-8 bytes, so the names are converted before they are
// compared.
std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// "x,y,level zone database: names" of a border point.
std::string Describe(const GDFBorderPoint& point)
{
    // A point at 1000,2000 with level 0, zone 3 and database 1 reads "1000,2000,0 3 1:". Each name
    // adds a space and its text, so without names the text ends at the colon.
    std::string text = std::to_string(point.m_x) + "," + std::to_string(point.m_y) + "," + std::to_string(point.m_level)
        + " " + std::to_string(point.m_exportZone) + " " + std::to_string(point.m_database) + ":";
    for (int32_t i = 0; i < point.m_names.GetSize(); i++)
        text += " " + Utf8(point.m_names.GetAt(i));
    return text;
}

// Owns the collected points.
struct PointList {
    // The collector leaves the points to the owner of the list, so they are deleted here. A copy
    // of a PointList would delete the same points a second time.
    ~PointList()
    {
        for (int32_t i = 0; i < m_points.GetSize(); i++)
            delete m_points[i];
    }
    std::vector<std::string> Described() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < m_points.GetSize(); i++)
            texts.push_back(Describe(*m_points[i]));
        return texts;
    }
    WkArrayExtL<GDFBorderPoint*> m_points;
};

// A road of the test databases: a line of class 4110 from a junction to a point of its own.
struct RoadDef {
    // With these defaults and no fields a road passes the TeleAtlas road test, so a case needs to
    // state only what it changes.
    int32_t featureClassCode = 4110;
    uint8_t backRoad = 255;
    std::vector<GdfAttributeField> fields;
};

class GDFConnectorHandler : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the database is closed before the
    // temporary folder that holds its file goes away.
    ~GDFConnectorHandler() override { ProDatabase::GetGDFDatabase().close(); }

    // A junction at (x, y) with the given roads, each in a segmented attribute of its own.
    static dbReference<DbPointFeature> Junction(GdfFixtureBuilder& builder, int32_t x, int32_t y,
        const std::vector<RoadDef>& roads, int32_t featureClassCode = 4120, bool onBorder = true, uint32_t zone = 3,
        int8_t level = 0)
    {
        GdfPointDef junction;
        junction.featureClassCode = featureClassCode;
        junction.position = DbCoordXYZ { x, y, 0 };
        junction.onDatabaseBorder = onBorder;
        junction.exportZone = zone;
        junction.zLevel = level;
        // The junction is added before its roads because each line refers to it as its end point.
        const dbReference<DbPointFeature> point = builder.AddPoint(junction);
        int32_t offset = 0;
        for (const RoadDef& road : roads) {
            GdfPointDef end;
            // The offset grows by 10 with each road, so no two ends coincide: for a junction at x
            // 10 they lie at -90, -100 and -110.
            end.position = DbCoordXYZ { x - 100 - offset, y, 0 };
            GdfLineDef line;
            line.featureClassCode = road.featureClassCode;
            line.generalAttributes.m_backRoad = road.backRoad;
            line.coordinates = { end.position, junction.position };
            line.from = builder.AddPoint(end);
            line.to = point;
            // A road without fields gets no attribute record at all, which also covers lines with
            // an empty attribute list.
            if (!road.fields.empty())
                line.attributes.push_back(builder.AddAttributes(road.fields));
            builder.AddLine(line);
            offset += 10;
        }
        return point;
    }

    static GdfAttributeField Value(const char16_t* type, int32_t value)
    {
        GdfAttributeField field;
        field.type = type;
        field.valueInt = value;
        return field;
    }
    static GdfAttributeField RoadName(GdfFixtureBuilder& builder, const char16_t* name)
    {
        GdfAttributeField field;
        field.type = u"&R";
        field.name = builder.AddName(name);
        return field;
    }

    // Called after the block that holds the builder, so the builder is finished and gone before
    // the file is opened for reading.
    void OpenReadOnly() { ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(m_path, dbDatabase::dbReadOnly)); }

    // Has to stay above m_path, whose initialiser uses the folder.
    TempFolder m_folder;
    std::string m_path = m_folder.file("gdf.dbs");
};

} // namespace

// Flag and feature class must both fit: the second junction lacks the flag and the third has class
// 4110. The last one shows that negative coordinates and levels arrive unchanged. Supplier 7 has
// no rule of its own, so neither roads nor names are needed.
TEST_F(GDFConnectorHandler, OnlyFlaggedJunctionsAreCollected)
{
    {
        GdfFixtureBuilder builder(m_path, GdfSupplierFamily::Navteq);
        Junction(builder, 1000, 2000, {}, 4120, true, 3, 0);
        Junction(builder, 1100, 2100, {}, 4120, false);
        Junction(builder, 1200, 2200, {}, 4110, true);
        Junction(builder, -5, -7, {}, 4120, true, 4, -2);
        builder.Finish();
    }
    OpenReadOnly();
    GDFConnectorHandlerFI collector;
    PointList list;
    collector.CollectBorderPoints(1, 7, list.m_points);
    // The road ends the test adds are no border junctions.
    EXPECT_EQ(list.Described(), (std::vector<std::string> { "1000,2000,0 3 1:", "-5,-7,-2 4 1:" }));
    // A second database appends behind the first one's points.
    collector.CollectBorderPoints(2, 7, list.m_points);
    // The same file is read again under index 2, so its two junctions follow the two already in
    // the list, and the last point carries the new index.
    EXPECT_EQ(list.m_points.GetSize(), 4);
    EXPECT_EQ(list.m_points[3]->m_database, 2);
}

// One database is read under three supplier codes, which shows that the argument chooses the rule
// and not the family the file was built for.
TEST_F(GDFConnectorHandler, SupplierFamiliesDecideRoadsAndNames)
{
    dbReference<DbPointFeature> named;
    dbReference<DbPointFeature> footpath;
    {
        GdfFixtureBuilder builder(m_path, GdfSupplierFamily::Navteq);
        // Two roads with road names, one of them twice, and one without any name.
        named = Junction(builder, 10, 20,
            { RoadDef { 4110, 255, { RoadName(builder, u"Hauptstra\u00dfe"), RoadName(builder, u"B 17") } },
                RoadDef { 4110, 255, { Value(u"ON", 1) } },
                RoadDef { 4110, 255, { RoadName(builder, u"B 17"), Value(u"AP", 1) } } });
        // A footpath only: no road for the TeleAtlas family.
        footpath = Junction(builder, 30, 40, { RoadDef { 4165, 255, { RoadName(builder, u"Uferweg") } } });
        builder.Finish();
    }
    OpenReadOnly();
    struct Case {
        int32_t supplier;
        std::vector<std::string> points;
    };
    // Supplier 0 lists B 17 twice because two roads carry it, and takes the footpath's name too.
    // Supplier 1 drops the junction that has only the footpath. Supplier 4 keeps both junctions
    // without names. The first literal is split after \x9f because the following e would be read
    // as another hex digit of the escape.
    const Case cases[] = {
        { 0,
            { "10,20,0 3 0: Hauptstra\xc3\x9f"
              "e B 17 B 17",
                "30,40,0 3 0: Uferweg" } },
        { 1, { "10,20,0 3 0:" } },
        { 4, { "10,20,0 3 0:", "30,40,0 3 0:" } },
    };
    for (const Case& c : cases) {
        GDFConnectorHandlerFI collector;
        PointList list;
        collector.CollectBorderPoints(0, c.supplier, list.m_points);
        EXPECT_EQ(list.Described(), c.points) << "supplier " << c.supplier;
    }
}

// Each case is one junction, and whether its point is collected shows what the road test made of
// its roads.
TEST_F(GDFConnectorHandler, TheTeleAtlasRoadTest)
{
    struct Case {
        const char* name;
        std::vector<RoadDef> roads;
        bool collected;
    };
    // Only AP 1 together with 2S 2 refuses a road of class 4110 that has back road 255; either
    // value alone does not. Where AP comes twice the last one counts: AP 0, 2S 2, AP 1 ends as AP
    // 1 with 2S 2 and is refused. One accepted road is enough for the junction, and without any
    // road it is left out.
    const Case cases[] = {
        { "road element", { RoadDef { 4110, 255, {} } }, true },
        { "ferry connection of back road kind 5", { RoadDef { 4130, 5, {} } }, true },
        { "other feature class", { RoadDef { 4165, 255, {} } }, false },
        { "back road of another kind", { RoadDef { 4110, 1, {} } }, false },
        { "AP 1 and 2S 2", { RoadDef { 4110, 255, { Value(u"AP", 1), Value(u"2S", 2) } } }, false },
        { "AP 1 and 2S 1", { RoadDef { 4110, 255, { Value(u"AP", 1), Value(u"2S", 1) } } }, true },
        { "AP 1 without 2S", { RoadDef { 4110, 255, { Value(u"AP", 1) } } }, true },
        { "2S 2 with AP 0", { RoadDef { 4110, 255, { Value(u"AP", 0), Value(u"2S", 2) } } }, true },
        { "a later AP replaces an earlier one",
            { RoadDef { 4110, 255, { Value(u"AP", 0), Value(u"2S", 2), Value(u"AP", 1) } } }, false },
        { "the second road passes", { RoadDef { 4165, 255, {} }, RoadDef { 4110, 255, {} } }, true },
        { "no road at all", {}, false },
    };
    {
        GdfFixtureBuilder builder(m_path, GdfSupplierFamily::TeleAtlas);
        int32_t x = 0;
        for (const Case& c : cases) {
            std::vector<RoadDef> roads = c.roads;
            // The position identifies the case: x is raised before use, so the first case lies at
            // 1000 and the eleventh at 11000. The road ends, 100 or 110 units to the left, stay
            // clear of the neighbouring junctions.
            Junction(builder, x += 1000, 0, roads);
        }
        builder.Finish();
    }
    OpenReadOnly();
    GDFConnectorHandlerFI collector;
    PointList list;
    collector.CollectBorderPoints(0, GDFConnectorHandlerFI::SupplierTeleAtlas, list.m_points);
    std::vector<int32_t> collected;
    for (int32_t i = 0; i < list.m_points.GetSize(); i++)
        collected.push_back(list.m_points[i]->m_x);
    // Counts through the positions in the same way as the loop that built them, so the cases have
    // to be visited in the same order.
    int32_t x = 0;
    for (const Case& c : cases) {
        x += 1000;
        // Looking up each position, rather than comparing whole lists, lets a failure name the
        // case it belongs to.
        const bool found = std::find(collected.begin(), collected.end(), x) != collected.end();
        EXPECT_EQ(found, c.collected) << c.name;
    }
}

// Unreadable lines are no error: they add no names for NAVTEQ and count as no road for TeleAtlas.
// Only a null junction is reported.
TEST_F(GDFConnectorHandler, RecordsThatCannotBeReadGiveNothing)
{
    dbReference<DbName> name;
    {
        GdfFixtureBuilder builder(m_path, GdfSupplierFamily::Navteq);
        // This record exists in the file but is a name, which makes its id a wrong reference for a
        // line.
        name = builder.AddName(u"Ringstra\u00dfe");
        builder.Finish();
    }
    OpenReadOnly();
    GDFConnectorHandlerFI collector;
    PointList list;
    // The junction is never stored; AddBorderPoint takes all it needs from the object and reads
    // only the referenced lines from the database.
    DbPointFeature junction;
    junction.m_rect = dbRectangle(5, 6, 5, 6);
    // Zone 9 occurs nowhere else in these tests and so marks the point in the expected text.
    junction.m_exportZone = 9;
    // No such record, a record of another table, and the null reference.
    junction.m_usedInLineFeature.append(dbReference<DbLineFeature>(999999));
    junction.m_usedInLineFeature.append(dbReference<DbLineFeature>(name.getOid()));
    junction.m_usedInLineFeature.append(dbReference<DbLineFeature>());
    {
        // The recorder's block ends before the second one is made, so each count belongs to its
        // own calls.
        AssertionRecorder recorder;
        collector.AddBorderPoint(&junction, 2, GDFConnectorHandlerFI::SupplierNavteq, list.m_points);
        collector.AddBorderPoint(&junction, 2, GDFConnectorHandlerFI::SupplierTeleAtlas, list.m_points);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // The single point comes from the NAVTEQ call. The TeleAtlas call added nothing, because none
    // of the three references led to a road.
    EXPECT_EQ(list.Described(), (std::vector<std::string> { "5,6,0 9 2:" }));

    AssertionRecorder recorder;
    collector.AddBorderPoint(nullptr, 0, 0, list.m_points);
    EXPECT_EQ(recorder.Count(), 1u);
    // The null junction leaves the list as it was, with the one point from before.
    EXPECT_EQ(list.m_points.GetSize(), 1);
}

// The zone serves as the label of each row, since it takes no part in the order. The two rows with
// the extreme coordinates would change places if the comparison subtracted and overflowed.
TEST(GDFBorderPoint, SortOrderIsXThenYThenLevel)
{
    struct PointRow {
        int32_t x, y, level, zone;
    };
    const PointRow rows[] = {
        { 5, 1, 0, 1 },
        { -3, 9, 0, 2 },
        { 5, 1, -1, 3 },
        { 5, 0, 7, 4 },
        { 2147483647, -2147483647 - 1, 0, 5 },
        { -2147483647 - 1, 2147483647, 0, 6 },
    };
    PointList list;
    for (const PointRow& row : rows) {
        // Allocated with new because PointList deletes its points at the end of the test.
        GDFBorderPoint* point = new GDFBorderPoint();
        point->m_x = row.x;
        point->m_y = row.y;
        point->m_level = row.level;
        point->m_exportZone = row.zone;
        list.m_points.Add(point);
    }
    list.m_points.Sort(&GDFBorderPoint::Compare);
    std::vector<int32_t> zones;
    for (int32_t i = 0; i < list.m_points.GetSize(); i++)
        zones.push_back(list.m_points[i]->m_exportZone);
    // The smallest x comes first (6), then -3 (2). Among the three rows with x 5, y 0 precedes y 1
    // in spite of its level 7 (4), and level -1 precedes level 0 (3, 1). The largest x is last
    // (5).
    EXPECT_EQ(zones, (std::vector<int32_t> { 6, 2, 4, 3, 1, 5 }));

    // Zones, names and databases take no part.
    GDFBorderPoint a;
    GDFBorderPoint b;
    a.m_exportZone = 1;
    b.m_exportZone = 2;
    b.m_database = 3;
    b.m_names.Add(ZtString("B 17"));
    // The comparison takes pointers to array elements, which are pointers themselves, so each
    // point needs a pointer variable whose address can be passed.
    GDFBorderPoint* pa = &a;
    GDFBorderPoint* pb = &b;
    EXPECT_EQ(GDFBorderPoint::Compare(&pa, &pb), 0);
}

} // namespace gdf_connector_handler_test
