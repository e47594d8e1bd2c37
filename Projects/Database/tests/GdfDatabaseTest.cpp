/*
 * Runs every test once for each supplier family, against a small road network that is written to a
 * real file and reopened read-only. NetworkFixture writes the records and keeps their references;
 * GdfDatabaseTest builds it in SetUp, opens the file through the global GDF database and closes
 * both global databases in TearDown. The tests then read records by key, by reference and by query
 * text, and look at the schema through SQLite itself. Their expected results depend on the order
 * and the values in NetworkFixture::build, so a change there can alter the outcome of several
 * tests.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/tests/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace gdf_database_test {

namespace {

std::u16string text(const char16_t* value)
{
    return value ? std::u16string(value) : std::u16string();
}

dbDatabase::OpenParameters readOnly(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbReadOnly;
    parameters.poolSize = 10240;
    return parameters;
}

// Collects the object ids in cursor order, which the expected vectors in the tests have to follow.
// The walk ends at the first null record, so a query that yields none gives an empty vector.
template<class T> std::vector<oid_t> select(const dbQuery& query)
{
    dbCursor<T> cursor;
    cursor.select(query);
    std::vector<oid_t> found;
    for (T* record = cursor.get(); record; record = cursor.next())
        found.push_back(cursor.currentOid());
    return found;
}

// A small road network of either supplier family: junctions, roads with segmented attributes and
// road attributes, a ferry, a named area, a relationship and a locality.
struct NetworkFixture {
    // The references stay usable after the builder is gone, because they are ids within the file
    // and not pointers to records; the tests resolve them through cursors on the reopened
    // database.
    dbReference<DbPointFeature> junctionA, junctionB, junctionC, poi;
    dbReference<DbLineFeature> road, ramp, ferry, path, street;
    dbReference<DbAreaFeature> area;
    dbReference<DbRelationship> manoeuvre;
    dbReference<DbName> roadName;
    uint64_t roadId = 0;

    void build(const std::string& file, GdfSupplierFamily family)
    {
        GdfFixtureBuilder b(file, family);
        // The first added section gets number 2, so the loop runs from 2 to 5 to keep the section
        // id equal to the number handed out. UseSection(5) then puts 5 into the upper 32 bits of
        // the combined ids, as the line feature test checks.
        for (int32_t section = 2; section <= 5; ++section)
            EXPECT_EQ(b.AddDatasetSection(40, section), section);
        b.UseSection(5);

        // One definition serves for four points, so a setting stays until it is changed. Junction
        // C has to clear the border flag and the point of class 7311 has to set it again; each of
        // them fails one half of the border query, which must find only A and B.
        GdfPointDef point;
        point.position = DbCoordXYZ { 0, 0, 0 };
        point.onDatabaseBorder = true;
        junctionA = b.AddPoint(point);
        point.position = DbCoordXYZ { 1000, 0, 0 };
        junctionB = b.AddPoint(point);
        point.position = DbCoordXYZ { 1000, 1000, 0 };
        point.onDatabaseBorder = false;
        junctionC = b.AddPoint(point);
        point.featureClassCode = 7311;
        point.onDatabaseBorder = true;
        point.position = DbCoordXYZ { 5000, 5000, 0 };
        poi = b.AddPoint(point);

        roadName = b.AddName(u"Hauptstra\u00DFe", u"GER", u"Hauptstrasse");
        // These field lists decide the attribute queries: the road alone has AT with the string
        // OBJ, and the ramp alone has 12 with the value 3. The ON field has an empty value and
        // refers to the name instead.
        const auto objectAttributes = b.AddAttributes({ { u"AT", 0, u"OBJ", {} }, { u"ON", 0, u"", roadName } });
        const auto speedAttributes = b.AddAttributes({ { u"12", 3, u"", {} }, { u"BX", 9, u"", {} } });

        GdfLineDef line;
        line.coordinates = { { 0, 0, 0 }, { 500, 10, 0 }, { 1000, 0, 0 } };
        line.from = junctionA;
        line.to = junctionB;
        line.attributes = { objectAttributes };
        line.generalAttributes.m_functionalRoadClass = 1;
        line.generalAttributes.m_rdsTmc.append(u"+D01P12345");
        DbGeneralSpeedLimit limit;
        limit.m_limit = 50;
        limit.m_time = b.AddTimeDomain(u"[(h7){h10}]");
        line.generalAttributes.m_speedLimits.append(limit);
        road = b.AddLine(line);

        // A fresh definition drops the speed limit and the m_rdsTmc entry of the road, which would
        // otherwise carry over to the ramp.
        line = GdfLineDef();
        line.coordinates = { { 1000, 0, 0 }, { 1000, 1000, 0 } };
        line.from = junctionB;
        line.to = junctionC;
        line.attributes = { speedAttributes };
        line.generalAttributes.m_ramp = true;
        line.generalAttributes.m_functionalRoadClass = 3;
        ramp = b.AddLine(line);

        // The ferry names no end points, so its m_fromPoint stays null. The path below has a from
        // point and the street is of class 4110, which leaves the ferry as the only answer to the
        // query for a null m_fromPoint.
        line = GdfLineDef();
        line.featureClassCode = 4130;
        line.coordinates = { { 2000, 2000, 0 }, { 3000, 3000, 0 } };
        ferry = b.AddLine(line);

        line = GdfLineDef();
        line.featureClassCode = 4165;
        line.coordinates = { { 0, 0, 0 }, { 0, 900, 0 } };
        line.from = junctionA;
        path = b.AddLine(line);

        GdfAreaDef areaDef;
        areaDef.featureClassCode = 3110;
        areaDef.boundary = { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 1000, 0 }, { 0, 0, 0 } };
        area = b.AddArea(areaDef);

        manoeuvre = b.AddRelationship(2103, { GdfPart::Of(road), GdfPart::Of(junctionB), GdfPart::Of(ramp) });
        b.AddComplexFeature(4145, { GdfPart::Of(junctionB) }, {});
        const dbReference<DbLocality> munich = b.AddLocality(u"M\u00FCnchen", u"DEU", junctionC);

        line = GdfLineDef();
        line.coordinates = { { 4000, 4000, 0 }, { 4100, 4100, 0 } };
        DbLocalityReference side;
        side.m_side = 2;
        side.m_priority = 1;
        // With the top bit set, this value is 2147483649 as an unsigned number but negative as a
        // signed 32-bit one; the locality query compares it with the unsigned form.
        side.m_sourceBitMask = 0x80000001u;
        side.m_locality = munich;
        line.localityReferences = { side };
        street = b.AddLine(line);

        // The combined id is not among the values set above, so it is read back from the stored
        // record. The cursor is declared after the builder and is therefore destroyed before it.
        dbCursor<DbLineFeature> cursor;
        cursor.at(road);
        roadId = cursor->m_combinedLineFeatureId;
    }
};

class GdfDatabaseTest : public ::testing::TestWithParam<GdfSupplierFamily> {
protected:
    void SetUp() override
    {
        fixture.build(path(), GetParam());
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(readOnly(path())));
    }
    // Both databases are global objects that outlast a test, so one left open would carry over
    // into the next. They are closed here, before the members and with them the temporary folder
    // are destroyed.
    void TearDown() override
    {
        ProDatabase::GetGDFDatabase().close();
        ProDatabase::GetClusterDatabase().close();
    }
    std::string path() const { return folder.file("source.dbs"); }

    TemporaryFolder folder;
    NetworkFixture fixture;
};

} // namespace

TEST_P(GdfDatabaseTest, FixtureOpensReadOnlyWithEveryTableAndItsConfiguration)
{
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    for (const DbTableRegistry::Entry& entry : DbTableRegistry::GetEntries()) {
        if (entry.database == DbTableRegistry::GDF) {
            EXPECT_NE(gdf.findTable(entry.table().getName()), nullptr) << entry.table().getName();
        }
    }
    dbCursor<DbGDFConfig> config;
    ASSERT_EQ(config.select(), 1);
    const int32_t code = GetParam() == GdfSupplierFamily::TeleAtlas ? 1 : 0;
    EXPECT_EQ(config->m_supplier, code);
    EXPECT_EQ(config->m_format, code);
    ASSERT_EQ(config->m_exportZoneList.length(), 1u);
    EXPECT_EQ(config->m_exportZoneList[0].m_zone, 1u);
    EXPECT_EQ(text(config->m_exportZoneList[0].m_name), u"GermanySouth");
    EXPECT_EQ(config->m_coveredArea, dbRectangle(0, 0, 5000, 5000));

    // The cluster database is open beside it, and both commit, close and reopen.
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = folder.file("cluster.dbs");
    parameters.fileOpenFlags = dbFileTruncate | dbFileNoBuffering;
    parameters.poolSize = 61440;
    ASSERT_TRUE(cluster.open(parameters));
    cluster.commit();
    cluster.close();
    gdf.close();
    ASSERT_TRUE(cluster.open(readOnly(folder.file("cluster.dbs"))));
    ASSERT_TRUE(gdf.open(readOnly(path())));
}

TEST_P(GdfDatabaseTest, LineFeatureKeepsItsNestedAttributesAndLinks)
{
    dbCursor<DbLineFeature> lines;
    ASSERT_EQ(lines.selectByKey("m_combinedLineFeatureId", fixture.roadId), 1);
    // This refers to the record held by the cursor, so lines must stay where it is; the other
    // records below are read through cursors of their own.
    const DbLineFeature& road = *lines;
    EXPECT_EQ(road.m_combinedLineFeatureId >> 32, 5u);
    EXPECT_EQ(road.m_fromPoint, fixture.junctionA);
    EXPECT_TRUE(road.m_toPointIdPresent);
    // The y extent of 10 comes from the middle point 500,10, since both ends lie at y 0.
    EXPECT_EQ(road.m_rect, dbRectangle(0, 0, 1000, 10));
    ASSERT_EQ(road.m_coordList.length(), 3u);
    EXPECT_EQ(road.m_coordList[1].m_y, 10);
    EXPECT_EQ(road.m_generalAttributes.m_functionalRoadClass, 1);
    // The fixture leaves the form of way and the traffic flow unset, so these two are defaults.
    // 255 does not fit into int8_t; the cast turns it into -1, the value that the field holds.
    EXPECT_EQ(road.m_generalAttributes.m_formOfWay, static_cast<int8_t>(255));
    EXPECT_EQ(road.m_generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow, 4);
    ASSERT_EQ(road.m_generalAttributes.m_rdsTmc.length(), 1u);
    EXPECT_EQ(text(road.m_generalAttributes.m_rdsTmc[0]), u"+D01P12345");
    ASSERT_EQ(road.m_generalAttributes.m_speedLimits.length(), 1u);
    EXPECT_EQ(road.m_generalAttributes.m_speedLimits[0].m_limit, 50);
    EXPECT_FALSE(road.m_generalAttributes.m_speedLimits[0].m_time.isNull());
    ASSERT_EQ(road.m_usedInRelationship.length(), 1u);
    EXPECT_EQ(road.m_usedInRelationship[0].m_relationshipCode, 2103);
    EXPECT_EQ(road.m_usedInRelationship[0].m_relationship, fixture.manoeuvre);

    // The back links at the other ends.
    dbCursor<DbPointFeature> points;
    points.at(fixture.junctionB);
    ASSERT_EQ(points->m_usedInLineFeature.length(), 2u);
    EXPECT_EQ(points->m_usedInLineFeature[0], fixture.road);
    EXPECT_EQ(points->m_usedInLineFeature[1], fixture.ramp);
    ASSERT_EQ(points->m_usedInComplexFeature.length(), 1u);
    EXPECT_EQ(points->m_usedInComplexFeature[0].m_featureClassCode, 4145);

    // A name with its transliteration, read through the segmented attribute's name reference.
    dbCursor<DbSegmentedAttribute> attributes;
    attributes.at(road.m_segAttributeList[0]);
    ASSERT_EQ(attributes->m_fieldList.length(), 2u);
    dbCursor<DbName> names;
    names.at(attributes->m_fieldList[1].m_name);
    EXPECT_EQ(text(names->m_text), u"Hauptstra\u00DFe");
    dbCursor<DbTransliteration> transliterations;
    EXPECT_EQ(text(transliterations.at(names->m_transliteration)->m_text), u"Hauptstrasse");
}

TEST_P(GdfDatabaseTest, QueriesOfTheSourceReadersFindTheirFeatures)
{
    EXPECT_EQ(select<DbPointFeature>("m_onDatabaseBorder=true and m_featureClassCode=4120"),
        (std::vector<oid_t> { fixture.junctionA.getOid(), fixture.junctionB.getOid() }));

    // Assignment binds tighter than the comma, so the text starts the query and the overloaded
    // comma then appends the rectangle. The ferry starts at 2000,2000 and overlaps it, the street
    // starts outside at 4000,4000, and the path drops out by its class 4165.
    dbQuery roads;
    roads = "m_featureClassCode in (4110,4130) and m_rect overlaps", dbRectangle(900, -100, 2500, 2500);
    EXPECT_EQ(select<DbLineFeature>(roads),
        (std::vector<oid_t> { fixture.road.getOid(), fixture.ramp.getOid(), fixture.ferry.getOid() }));

    dbQuery section;
    section = "m_datasetID=", 40, "and m_sectionID=", 5;
    dbCursor<DbDatasetSectionID> sections;
    ASSERT_EQ(sections.select(section), 1);
    EXPECT_EQ(sections->m_datasetSectionID, 5);

    // Both comparisons use the same i and j, so one single field has to carry the type and the
    // value; a match spread over two fields would not count.
    EXPECT_EQ(select<DbLineFeature>("exists i: (exists j: (m_segAttributeList[i].m_fieldList[j].m_type = 'AT' and "
                                    "m_segAttributeList[i].m_fieldList[j].m_valueString = 'OBJ'))"),
        (std::vector<oid_t> { fixture.road.getOid() }));
    EXPECT_EQ(select<DbLineFeature>("m_featureClassCode=4110 and exists i: ( exists j:(m_segAttributeList[i]."
                                    "m_fieldList[j].m_type = '12' and m_segAttributeList[i].m_fieldList[j].m_valueInt "
                                    "<= 4 ))"),
        (std::vector<oid_t> { fixture.ramp.getOid() }));
    // The ramp has class 3. The street and the ferry set none, so the result also relies on the
    // default lying outside 0 to 2.
    EXPECT_EQ(select<DbLineFeature>("(m_featureClassCode in (4110,4130) and m_generalAttributes.m_functionalRoadClass "
                                    "in (0,1,2))"),
        (std::vector<oid_t> { fixture.road.getOid() }));
    EXPECT_EQ(select<DbLineFeature>("m_featureClassCode <> 4110 and m_fromPoint = null"),
        (std::vector<oid_t> { fixture.ferry.getOid() }));

    dbCursor<DbLocality> localities;
    EXPECT_EQ(localities.selectByKey("m_name", u"M\u00FCnchen"), 1);
    EXPECT_EQ(localities->m_cityCentre, fixture.junctionC);
    // Query text is UTF-8, so the ü takes the bytes C3 BC, while selectByKey above is given
    // UTF-16. The condition follows m_locality from an array element into the referenced record.
    EXPECT_EQ(select<DbLineFeature>("exists i: (m_localityReferences[i].m_locality.m_name = 'M\xC3\xBCnchen' and "
                                    "m_localityReferences[i].m_sourceBitMask = 2147483649)"),
        (std::vector<oid_t> { fixture.street.getOid() }));
}

TEST_P(GdfDatabaseTest, OnlyIdentityKeysAreIndexed)
{
    sqlite3_stmt* stmt = nullptr;
    // The name pattern leaves out the automatic indexes of SQLite, whose names begin with sqlite_.
    // The sorting fixes the order for the vector comparison, so a new index has to be entered
    // below at its sorted place.
    sqlite3_prepare_v2(ProDatabase::GetGDFDatabase().getConnection(),
        "SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'Db%' ORDER BY name", -1, &stmt, nullptr);
    std::vector<std::string> indexes;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        indexes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // The fields of segmented attribute values are flagged, but fields of array elements get no
    // index; nor does the flagged structure of road attributes, none of whose fields is flagged.
    const std::vector<std::string> expected
        = { "DbAreaFeature.m_combinedAreaFeatureId", "DbComplexFeature.m_combinedComplexFeatureId",
              "DbDatasetSectionID.m_datasetID", "DbDatasetSectionID.m_sectionID", "DbEdge.m_combinedEdgeId",
              "DbFace.m_combinedFaceId", "DbLineFeature.m_combinedLineFeatureId", "DbLocality.m_nameId",
              "DbName.m_combinedNameId", "DbNewNode.m_combinedNodeID", "DbPointFeature.m_combinedPointFeatureId",
              "DbRelationship.m_combinedRelationshipId", "DbSegmentedAttribute.m_combinedSegAttributeId",
              "DbTimeDomain.m_combinedTimeDomainId", "DbTranscription.m_combinedTranscriptionId",
              "DbTransliteration.m_combinedTransliterationId", "DbXYZCoord.m_combinedXyzId" };
    EXPECT_EQ(indexes, expected);
    // Queries over the unindexed value fields still find their records.
    EXPECT_EQ(select<DbSegmentedAttribute>("exists j: (m_fieldList[j].m_type = 'BX' and m_fieldList[j].m_valueInt = 9)")
                  .size(),
        1u);
}

TEST_P(GdfDatabaseTest, ReadOnlyOpenOfAFileWithoutOneOfTheTablesFails)
{
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    // The library has to let go of the file before a plain SQLite connection changes it, and that
    // connection is closed before the file is opened again.
    gdf.close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE \"DbLocality\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    testing::internal::CaptureStderr();
    const bool opened = gdf.open(readOnly(path()));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(gdf.isOpen());
    EXPECT_EQ(printed, "New table definition can not be added to read only database\n");
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, GdfDatabaseTest,
    ::testing::Values(GdfSupplierFamily::TeleAtlas, GdfSupplierFamily::Navteq),
    [](const ::testing::TestParamInfo<GdfSupplierFamily>& info) {
        // GoogleTest puts this text into the test names, so it must be unique for each parameter
        // and consist of letters, digits or underscores.
        return info.param == GdfSupplierFamily::TeleAtlas ? std::string("TeleAtlas") : std::string("Navteq");
    });

} // namespace gdf_database_test
