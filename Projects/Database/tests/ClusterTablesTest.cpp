#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DbTableRegistry.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"
#include "Projects/Database/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace cluster_tables_test {

namespace {

// Gives every stored field of a record a value of its own that uses the field's whole width, two
// elements per array, and compares two records field by field.
class RecordFiller {
public:
    void fill(const dbClassDescriptor& cls, void* object)
    {
        for (const dbFieldDescriptor& field : cls.fields)
            fillValue(field, field.access(object));
    }

    static void expectEqual(const dbClassDescriptor& cls, void* expected, void* actual, const std::string& path)
    {
        for (const dbFieldDescriptor& field : cls.fields)
            expectValue(field, field.access(expected), field.access(actual), path + "." + field.name);
    }

private:
    void fillValue(const dbFieldDescriptor& field, void* value)
    {
        ++m_seed;
        switch (field.type) {
        case dbFieldType::Bool:
            *static_cast<bool*>(value) = m_seed % 2 == 0;
            break;
        case dbFieldType::Int1:
        case dbFieldType::Int2:
        case dbFieldType::Int4:
        case dbFieldType::Int8: {
            // The top bit set, so that a narrower or sign-changing column shows.
            const int bits = static_cast<int>(field.width()) * 8;
            const uint64_t top = uint64_t(1) << (bits - 1);
            dbValueCodec::writeInteger(field, value, static_cast<int64_t>(top | static_cast<uint64_t>(m_seed)));
            break;
        }
        case dbFieldType::String:
            m_texts.push_back(u"f" + std::u16string(1, char16_t(u'A' + m_seed % 26)) + u"\u00E4\U0001F600"
                + std::u16string(static_cast<size_t>(m_seed % 5), u'x'));
            *static_cast<const char16_t**>(value) = m_texts.back().c_str();
            break;
        case dbFieldType::Reference:
            *static_cast<dbAnyReference*>(value) = dbAnyReference(static_cast<oid_t>(1000 + m_seed));
            break;
        case dbFieldType::Rectangle:
            *static_cast<dbRectangle*>(value) = dbRectangle(-m_seed, -2 * m_seed, m_seed, 2 * m_seed);
            break;
        case dbFieldType::Structure:
            fill(*field.structure(), value);
            break;
        case dbFieldType::Array:
            field.arrayResize(value, 2);
            for (size_t i = 0; i < 2; ++i)
                fillValue(*field.element, field.arrayAt(value, i));
            break;
        }
    }

    static void expectValue(const dbFieldDescriptor& field, void* expected, void* actual, const std::string& path)
    {
        switch (field.type) {
        case dbFieldType::Bool:
        case dbFieldType::Int1:
        case dbFieldType::Int2:
        case dbFieldType::Int4:
        case dbFieldType::Int8:
        case dbFieldType::Reference:
            EXPECT_EQ(dbValueCodec::readInteger(field, expected), dbValueCodec::readInteger(field, actual)) << path;
            break;
        case dbFieldType::String:
            EXPECT_EQ(std::u16string(*static_cast<const char16_t**>(expected)),
                std::u16string(*static_cast<const char16_t**>(actual)))
                << path;
            break;
        case dbFieldType::Rectangle:
            EXPECT_TRUE(*static_cast<dbRectangle*>(expected) == *static_cast<dbRectangle*>(actual)) << path;
            break;
        case dbFieldType::Structure:
            expectEqual(*field.structure(), expected, actual, path);
            break;
        case dbFieldType::Array: {
            const size_t length = field.arrayLength(expected);
            ASSERT_EQ(length, field.arrayLength(actual)) << path;
            for (size_t i = 0; i < length; ++i) {
                expectValue(*field.element, field.arrayAt(expected, i), field.arrayAt(actual, i),
                    path + "[" + std::to_string(i) + "]");
            }
            break;
        }
        }
    }

    int32_t m_seed = 0;
    std::deque<std::u16string> m_texts;
};

struct Record {
    const dbClassDescriptor* cls;
    void* object;
    ~Record() { cls->destroy(object); }
};

} // namespace

TEST(ClusterTables, RegisteredInOrderWithTheirStoredFields)
{
    struct Table {
        const char* name;
        size_t fields;
    };
    // Every table of the cluster database with the number of its stored fields.
    const Table tables[] = { { "DbClusterConfig", 11 }, { "DbGuidanceEdge", 23 }, { "DbLaneInfo", 3 },
        { "DbJunctionView", 2 }, { "DbThroughRouteInfo", 2 }, { "DbTrafficSignInfo", 8 }, { "DbRoutingNode", 15 },
        { "DbRoutingEdge", 39 }, { "DbRoutingCluster", 9 }, { "DbRoutingEdgeMap", 2 }, { "DbRoutingNodeMap", 2 },
        { "DbSupraRoutingEdge", 26 }, { "DbSupraRoutingNode", 8 }, { "DbSupraRoutingCluster", 5 },
        { "DbTrafficPattern", 9 }, { "DbStraightOn", 2 }, { "DbString", 5 }, { "DbRoadName", 10 },
        { "DbPhonemData", 2 }, { "DbStreet", 8 }, { "DbSmallestUnit", 10 }, { "DbAdministrative", 21 },
        { "DbOrder8", 1 }, { "DbCountry", 6 }, { "DbWorld", 1 }, { "DbAdministrativeCluster", 4 },
        { "DbHouseNumberRange", 7 }, { "DbExtZip", 3 }, { "DbAlternativeAdministrative", 1 },
        { "DbStreetAdministrative", 7 }, { "DbTimeZone", 4 }, { "DbMapConfiguration", 2 }, { "DbMapCluster", 8 },
        { "DbMapEdge", 4 }, { "DbMapPolygon", 4 }, { "DbMapPoint", 5 }, { "DbMap3DCluster", 6 }, { "DbMapLabel", 5 },
        { "DbDTMCluster", 12 }, { "DbDTMConfiguration", 5 }, { "DbDTMNormalCluster", 7 }, { "DbLocationId", 26 },
        { "DbLinearReference", 9 }, { "DbAreaReference", 6 }, { "DbCountryCode", 7 }, { "DbPOI", 30 },
        { "DbPOICluster", 6 }, { "DbPOIExtensionHotel", 15 }, { "DbPOIExtensionGeneric", 1 },
        { "DbPOIExtensionFreeway", 2 }, { "DbPOIExtensionPetrolStation", 8 }, { "DbMetaData", 5 }, { "DbMedia", 4 } };
    const std::vector<DbTableRegistry::Entry>& entries = DbTableRegistry::GetEntries();
    ASSERT_EQ(entries.size(), 18u + std::size(tables));
    for (size_t i = 0; i < std::size(tables); ++i) {
        const DbTableRegistry::Entry& entry = entries[18 + i];
        EXPECT_EQ(entry.table().getName(), tables[i].name);
        EXPECT_EQ(entry.database, DbTableRegistry::Cluster) << tables[i].name;
        EXPECT_EQ(entry.table().getClass().fields.size(), tables[i].fields) << tables[i].name;
    }
}

TEST(ClusterTables, EveryFieldOfEveryTableSurvivesReopening)
{
    TemporaryFolder folder;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    dbDatabase::OpenParameters create;
    create.databaseName = folder.file("cluster.dbs");
    create.fileOpenFlags = dbFileTruncate;
    create.poolSize = 10240;
    ASSERT_TRUE(cluster.open(create));

    RecordFiller filler;
    std::vector<std::unique_ptr<Record>> written;
    std::vector<oid_t> oids;
    for (const DbTableRegistry::Entry& entry : DbTableRegistry::GetEntries()) {
        if (entry.database != DbTableRegistry::Cluster)
            continue;
        const dbClassDescriptor& cls = entry.table().getClass();
        written.emplace_back(new Record { &cls, cls.create() });
        filler.fill(cls, written.back()->object);
        oids.push_back(cluster.insertRecord(entry.table(), written.back()->object));
    }
    cluster.close();

    dbDatabase::OpenParameters readOnly;
    readOnly.databaseName = folder.file("cluster.dbs");
    readOnly.accessType = dbDatabase::dbReadOnly;
    ASSERT_TRUE(cluster.open(readOnly));
    for (size_t i = 0; i < written.size(); ++i) {
        const dbClassDescriptor& cls = *written[i]->cls;
        dbTable* table = cluster.findTable(cls);
        ASSERT_NE(table, nullptr) << cls.name;
        Record read { &cls, cls.create() };
        dbStringPool pool;
        ASSERT_TRUE(table->load(oids[i], read.object, pool)) << cls.name;
        RecordFiller::expectEqual(cls, written[i]->object, read.object, cls.name);
    }
    cluster.close();
}

TEST(ClusterTables, DefaultsOfTheRecordClasses)
{
    const DbRoutingEdge edge;
    EXPECT_TRUE(edge.m_uTurnPossible && edge.m_throughTraffic && edge.m_pedestrians && edge.m_paved
        && edge.m_fullyDigitized && edge.m_urban);
    EXPECT_FALSE(edge.m_ferry || edge.m_motorway || edge.m_outside);
    EXPECT_EQ(edge.m_minimumMapLayer, 255);
    EXPECT_TRUE(edge.m_cloneOf.isNull());

    const DbDTMCluster terrain;
    EXPECT_EQ(terrain.m_clusterID, 0xFFFFu);
    EXPECT_EQ(terrain.m_normalPatchIdx, -1);
    EXPECT_EQ(terrain.m_discretizationLevel, 255);
    EXPECT_EQ(terrain.m_minLayer, 255);
    EXPECT_EQ(terrain.m_maxLayer, 255);
    EXPECT_EQ(DbLightningInterval().m_maxAngle, 255);
    const DbDTMNormalCluster normals;
    EXPECT_EQ(normals.m_discretizationLayer, -1);
    EXPECT_EQ(normals.m_latitudeIndex, -1);

    const DbLocationJunctionEdge junction;
    EXPECT_EQ(junction.m_rampNumber, 255);
    EXPECT_EQ(junction.m_type, 0);
    EXPECT_TRUE(junction.m_routingEdgeReference.isNull() && junction.m_cloneEdgeReference.isNull());
    const DbLocationSupraJunctionEdge supraJunction;
    EXPECT_EQ(supraJunction.m_rampNumber, 255);
    EXPECT_TRUE(supraJunction.m_supraRoutingEdgeReference.isNull());

    const DbPOI poi(7311, 104);
    EXPECT_EQ(poi.m_type, 7311);
    EXPECT_EQ(poi.m_exportZone, 104u);
    EXPECT_TRUE(poi.m_hotelExtension.isNull() && poi.m_genericExtension.isNull() && poi.m_freewayExtension.isNull()
        && poi.m_petrolStationExtension.isNull());
}

TEST(ClusterTables, TwinTablesStaySeparate)
{
    TemporaryFolder folder;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    ASSERT_TRUE(cluster.open(folder.file("cluster.dbs")));
    DbThroughRouteInfo through;
    through.m_successorsAB.append(dbReference<DbRoutingEdge>(5));
    DbStraightOn straight;
    straight.m_successorsAB.append(dbReference<DbRoutingEdge>(5));
    insert(through);
    insert(straight);
    insert(straight);
    dbCursor<DbThroughRouteInfo> throughs;
    dbCursor<DbStraightOn> straights;
    EXPECT_EQ(throughs.select(), 1);
    EXPECT_EQ(straights.select(), 2);
    cluster.close();
}

} // namespace cluster_tables_test
