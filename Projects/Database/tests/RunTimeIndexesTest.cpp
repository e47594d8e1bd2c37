/*
 * Checks that indexes can be added to a cluster database that is already open, by
 * ProDatabase::CreateIndex and by the index operations of the record classes. Builders and checks
 * share the one database that GetClusterDatabase returns, so a builder's scope or its Finish
 * decides which file is in use. Success is read from the returned bool, from the SQLite schema and
 * from the number of reported assertions. That number separates an index that exists already
 * (false, nothing reported) from a refused field (false, one report).
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace run_time_indexes_test {

namespace {

// Looks the name up in sqlite_master, where SQLite lists tables and indexes alike; the index of a
// field is found there as Class.field. If the statement cannot be prepared, stmt stays null, the
// step does not give SQLITE_ROW and the answer is false.
bool SchemaHas(const std::string& name)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(ProDatabase::GetClusterDatabase().getConnection(), "SELECT 1 FROM sqlite_master WHERE name=?1",
        -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// Oids are collected in the cursor's order, so comparing two results compares that order as well
// as the set.
std::vector<oid_t> OverlappingPoiClusters(const dbRectangle& rect)
{
    dbCursor<DbPOICluster> cursor;
    dbQuery query;
    query = "m_rect overlaps", rect;
    cursor.select(query);
    std::vector<oid_t> found;
    for (DbPOICluster* cluster = cursor.get(); cluster; cluster = cursor.next())
        found.push_back(cursor.currentOid());
    return found;
}

dbDatabase::OpenParameters ReadOnly(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbReadOnly;
    parameters.poolSize = 10240;
    return parameters;
}

} // namespace

TEST(ClusterRunTimeIndexes, CreateIndexOnAFilledClusterDatabase)
{
    TemporaryFolder folder;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    {
        ClusterFixtureBuilder builder(folder.file("cluster.dbs"));
        for (int32_t i = 0; i < 20; ++i) {
            DbPOICluster poiCluster(1, static_cast<uint32_t>(i), 1);
            // Cluster i covers i * 100 to i * 100 + 60 on the first axis, with a gap of 40 before
            // the next one. The probe below runs from 150, inside 100 to 160, up to 420, inside
            // 400 to 460, and so meets four clusters.
            poiCluster.m_rect = dbRectangle(i * 100, 0, i * 100 + 60, 60);
            insert(poiCluster);
            DbRoutingNode node;
            // The 20 nodes share out the values 0 to 3, five nodes each, which is the 5 that the
            // query at the end of this block expects.
            node.m_coord.m_x = i % 4;
            insert(node);
        }
        builder.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 1, 1);
        const dbRectangle probe(150, 30, 420, 40);
        const std::vector<oid_t> before = OverlappingPoiClusters(probe);
        EXPECT_EQ(before.size(), 4u); // the clusters from 100, 200 and 300 on, and the one from 400 touches

        AssertionRecorder recorder;
        EXPECT_TRUE(cluster.CreateIndex(u"DbPOICluster", u"m_rect"));
        EXPECT_EQ(OverlappingPoiClusters(probe), before);
        EXPECT_FALSE(cluster.CreateIndex(u"DbPOICluster", u"m_rect"));
        EXPECT_TRUE(cluster.CreateIndex(u"DbRoutingNode", u"m_coord.m_x"));
        EXPECT_EQ(recorder.Count(), 0u);
        // Refused with a report, unlike the repeated m_rect index above, which returned false
        // without one.
        EXPECT_FALSE(cluster.CreateIndex(u"DbRoutingCluster", u"m_routingEdges"));
        EXPECT_EQ(recorder.Count(), 1u);
        dbCursor<DbRoutingNode> nodes;
        EXPECT_EQ(nodes.select("m_coord.m_x = 3"), 5);
    }
    // The builder's scope has ended, so the indexes seen from here on come from the reopened file
    // and not from the session that made them.
    ASSERT_TRUE(cluster.open(ReadOnly(folder.file("cluster.dbs"))));
    EXPECT_TRUE(SchemaHas("DbPOICluster.m_rect"));
    EXPECT_TRUE(SchemaHas("DbRoutingNode.m_coord.m_x"));
    EXPECT_EQ(OverlappingPoiClusters(dbRectangle(150, 30, 420, 40)).size(), 4u);
    cluster.close();
}

TEST(ClusterRunTimeIndexes, IndexOperationsOfTheRecordClasses)
{
    // One index operation with the indexes it is expected to make; create takes no object because
    // these operations are static.
    struct Case {
        const char* what;
        std::function<bool()> create;
        std::vector<std::string> indexes;
    };
    const std::vector<Case> cases = {
        { "DbString", &DbString::CreateIndexes, { "DbString.m_text" } },
        { "DbPOI ids", &DbPOI::CreateCombinedPointFeatureIdIndex, { "DbPOI.m_combinedPointFeatureId" } },
        { "DbPOI zones", &DbPOI::CreateExportZoneIndex, { "DbPOI.m_exportZone" } },
        { "DbPOICluster", &DbPOICluster::CreateIndexes, { "DbPOICluster.m_rect", "DbPOICluster.m_exportZone" } },
        { "DbGuidanceEdge", &DbGuidanceEdge::CreateIndexes,
            { "DbGuidanceEdge.m_roadClass", "DbGuidanceEdge.m_drawingCategory" } },
        { "DbMapCluster", &DbMapCluster::CreateIndexes, { "DbMapCluster.m_rect", "DbMapCluster.m_exportZone" } },
        { "DbMap3DCluster", &DbMap3DCluster::CreateIndexes,
            { "DbMap3DCluster.m_rect", "DbMap3DCluster.m_exportZone" } },
    };
    TemporaryFolder folder;
    ClusterFixtureBuilder builder(folder.file("cluster.dbs"));
    builder.AddString(u"Ring");
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_TRUE(c.create()) << c.what;
        for (const std::string& index : c.indexes)
            EXPECT_TRUE(SchemaHas(index)) << index;
        EXPECT_FALSE(c.create()) << c.what; // they exist now
        EXPECT_EQ(recorder.Count(), 0u) << c.what;
    }

    // Both calls are made even when the first one creates nothing.
    builder.Finish();
    ClusterFixtureBuilder other(folder.file("other.dbs"));
    EXPECT_TRUE(ProDatabase::GetClusterDatabase().CreateIndex(u"DbMapCluster", u"m_rect"));
    // The m_rect index exists and the m_exportZone index does not, so one call fails and one
    // succeeds: the result is false although an index was made.
    EXPECT_FALSE(DbMapCluster::CreateIndexes());
    EXPECT_TRUE(SchemaHas("DbMapCluster.m_exportZone"));
}

// The only test that calls the two index operations that remember their success for the run.
TEST(ClusterRunTimeIndexes, TerrainIndexOperationsRememberTheirSuccess)
{
    TemporaryFolder folder;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    {
        // The latitude index is asked for only after the layer index was created by this call.
        ClusterFixtureBuilder builder(folder.file("indexed.dbs"));
        EXPECT_TRUE(cluster.CreateIndex(u"DbDTMNormalCluster", u"m_discretizationLayer"));
        // Unlike DbMapCluster above, a false from the first index stops the operation. This
        // failure is not remembered, or the call in the next block could not create anything.
        EXPECT_FALSE(DbDTMNormalCluster::CreateIndexes());
        EXPECT_FALSE(SchemaHas("DbDTMNormalCluster.m_latitudeIndex"));
    }
    {
        // This block has to follow the one above: once a success is remembered, CreateIndexes
        // returns true without creating, and the false expected there could no longer occur.
        ClusterFixtureBuilder builder(folder.file("fresh.dbs"));
        EXPECT_TRUE(DbDTMNormalCluster::CreateIndexes());
        EXPECT_TRUE(SchemaHas("DbDTMNormalCluster.m_discretizationLayer"));
        EXPECT_TRUE(SchemaHas("DbDTMNormalCluster.m_latitudeIndex"));
        EXPECT_TRUE(DbDTMCluster::CreateIndexes());
        EXPECT_TRUE(SchemaHas("DbDTMCluster.m_wgsRect"));
    }
    // Remembered: no database is asked (none is open, which would be a reported failure).
    AssertionRecorder recorder;
    EXPECT_TRUE(DbDTMCluster::CreateIndexes());
    EXPECT_TRUE(DbDTMNormalCluster::CreateIndexes());
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace run_time_indexes_test
