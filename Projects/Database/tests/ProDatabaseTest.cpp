/*
 * Checks the two shared database objects, the order of the table registry, and the creation and
 * use of indexes. The fixture writes a small GDF file, opens it through the shared GDF object and
 * closes it after each test, because that object outlives the test. The index tests compare return
 * values, assertion counts, the schema as SQLite holds it, and query results before and after an
 * index exists.
 */
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace pro_database_test {

namespace {

// Looks in SQLite's own schema table, past the database classes, so an index counts as created
// when it is in the file. The name must match exactly, and it can be that of a table as well as of
// an index.
bool schemaHas(dbDatabase& db, const std::string& name)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.getConnection(), "SELECT 1 FROM sqlite_master WHERE name=?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// Collects the ids in the order in which the cursor delivers them. Comparing two results therefore
// also compares their order. With no match, get() returns null and the list stays empty.
std::vector<oid_t> select(const dbQuery& query)
{
    dbCursor<DbLineFeature> cursor;
    cursor.select(query);
    std::vector<oid_t> found;
    for (DbLineFeature* line = cursor.get(); line; line = cursor.next())
        found.push_back(cursor.currentOid());
    return found;
}

// A GDF database of a few lines spread over a grid, opened for writing.
class ProDatabaseTest : public ::testing::Test {
protected:
    // The builder lives in an inner block so that it has finished with the file before the shared
    // object opens it.
    void SetUp() override
    {
        {
            GdfFixtureBuilder builder(path(), GdfSupplierFamily::TeleAtlas);
            for (int i = 0; i < 6; ++i) {
                GdfLineDef line;
                line.coordinates = { DbCoordXYZ { i * 100, 0, 0 }, DbCoordXYZ { i * 100 + 50, 50, 0 } };
                line.generalAttributes.m_functionalRoadClass = static_cast<int8_t>(i % 3);
                builder.AddLine(line);
            }
        }
        ASSERT_TRUE(gdf().open(path()));
    }
    // The object is the same one in every test of the program. Left open, it would fail the
    // registry test, which expects both databases closed.
    void TearDown() override { gdf().close(); }

    static ProDatabase& gdf() { return ProDatabase::GetGDFDatabase(); }
    std::string path() const { return folder.file("gdf.dbs"); }

    TemporaryFolder folder;
};

} // namespace

// The GDF tables take the first 18 places in exactly this order, and the entries after them belong
// to the cluster database. A new GDF table needs its name at the right place in this list and a
// higher count in the three places that use 18.
TEST(ProDatabaseRegistryTest, BothDatabasesExistClosedWithTheGdfTablesBoundInOrder)
{
    EXPECT_NE(&ProDatabase::GetGDFDatabase(), &ProDatabase::GetClusterDatabase());
    EXPECT_FALSE(ProDatabase::GetGDFDatabase().isOpen());
    EXPECT_FALSE(ProDatabase::GetClusterDatabase().isOpen());
    const char* const gdfTables[]
        = { "DbName", "DbSegmentedAttribute", "DbTimeDomain", "DbComplexFeature", "DbRelationship", "DbEdge", "DbFace",
              "DbNewNode", "DbXYZCoord", "DbAreaFeature", "DbLineFeature", "DbPointFeature", "DbGDFConfig",
              "DbDatasetSectionID", "DbLocality", "DbLocalityReference", "DbTranscription", "DbTransliteration" };
    const std::vector<DbTableRegistry::Entry>& entries = DbTableRegistry::GetEntries();
    // Must stop the test on failure, since the loop below would otherwise index past the end.
    ASSERT_GE(entries.size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(entries[i].table().getName(), gdfTables[i]);
        EXPECT_EQ(entries[i].table().getDatabase(), &ProDatabase::GetGDFDatabase()) << gdfTables[i];
    }
    for (size_t i = 18; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].table().getDatabase(), &ProDatabase::GetClusterDatabase());
}

TEST_F(ProDatabaseTest, CreateIndexReportsWhatItCannotIndexAndSkipsExistingIndexes)
{
    // The rows depend on their order: a repeated path returns false because an earlier row made
    // the index. An index that exists is skipped quietly, whereas a path that cannot be indexed
    // costs one assertion, and both return false. The row with blanks around the names creates the
    // same index that the next row finds.
    struct Case {
        const char16_t* table;
        const char16_t* path;
        bool created;
        size_t assertions;
    } cases[] = {
        { u"DbLineFeature", u"m_rect", true, 0 },
        { u"DbLineFeature", u"m_rect", false, 0 },
        { u"DbLineFeature", u" m_generalAttributes . m_functionalRoadClass ", true, 0 },
        { u"DbLineFeature", u"m_generalAttributes.m_functionalRoadClass", false, 0 },
        { u"DbLineFeature", u"m_combinedLineFeatureId", false, 0 }, // declared in the record class
        { u"DbLineFeature", u"m_edgeList", false, 1 },
        { u"DbLineFeature", u"m_generalAttributes.m_speedLimits", false, 1 },
        { u"DbNoSuchTable", u"m_rect", false, 1 },
        { u"DbLineFeature", u"m_noSuchField", false, 1 },
        { u"DbLineFeature", u"m_generalAttributes.m_noSuchField", false, 1 },
        { u"DbLineFeature", u"m_rect.m_x", false, 1 },
        { u"DbLineFeature", u" . ", false, 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(gdf().CreateIndex(ZtString(c.table), ZtString(c.path)), c.created)
            << ZtString(c.path).ToUtf8().GetConstData();
        EXPECT_EQ(recorder.Count(), c.assertions) << ZtString(c.path).ToUtf8().GetConstData();
    }
    // An index is named after its table and path, joined by a dot and without the blanks given in
    // the call.
    EXPECT_TRUE(schemaHas(gdf(), "DbLineFeature.m_rect"));
    EXPECT_TRUE(schemaHas(gdf(), "DbLineFeature.m_generalAttributes.m_functionalRoadClass"));
}

TEST_F(ProDatabaseTest, IndexedQueriesFindWhatTheyFoundBeforeAndTheIndexSurvivesReopening)
{
    dbQuery overlap;
    // The assignment binds before the comma, so the query first takes the text and its overloaded
    // comma then adds the rectangle as the operand.
    overlap = "m_rect overlaps", dbRectangle(150, 50, 300, 80);
    dbQuery roadClass;
    roadClass = "m_generalAttributes.m_functionalRoadClass =", 1;
    const std::vector<oid_t> overlapping = select(overlap);
    const std::vector<oid_t> ofClass = select(roadClass);
    EXPECT_EQ(overlapping.size(), 3u); // the second one and the fourth touch the rectangle
    EXPECT_EQ(ofClass.size(), 2u);

    EXPECT_TRUE(gdf().CreateIndex(u"DbLineFeature", u"m_rect"));
    EXPECT_TRUE(gdf().CreateIndex(u"DbLineFeature", u"m_generalAttributes.m_functionalRoadClass"));
    // The index must change neither the matches nor their order.
    EXPECT_EQ(select(overlap), overlapping);
    EXPECT_EQ(select(roadClass), ofClass);

    // Opens the same file again for reading, to show that the index is stored in it and still
    // serves the query.
    gdf().close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path();
    parameters.accessType = dbDatabase::dbReadOnly;
    parameters.poolSize = 10240;
    ASSERT_TRUE(gdf().open(parameters));
    EXPECT_TRUE(schemaHas(gdf(), "DbLineFeature.m_rect"));
    EXPECT_EQ(select(overlap), overlapping);
    AssertionRecorder recorder;
    // On a read-only database a new index ends in an exception, not in the false that
    // CreateIndex() returns for an unsuitable path.
    EXPECT_THROW(gdf().CreateIndex(u"DbLineFeature", u"m_featureClassCode"), dbException);
}

} // namespace pro_database_test
