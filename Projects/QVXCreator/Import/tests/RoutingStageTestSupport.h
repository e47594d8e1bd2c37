/*
 * Prepares a complete run of the stage and gives tests the means to read its results. Open ends
 * the run before it, writes the GDF database through the test's callback, reopens it for reading,
 * fills a new cluster database and connects a new stage to the supplier objects of the chosen
 * family. The test may then change the stage's settings, and calls Start itself. Afterwards the
 * lookup helpers lead from GDF features to routing records, which the fixture returns as copies.
 * Both databases are reached through ProDatabase, so one run is open at a time, and references
 * from an earlier run don't carry over.
 */
#pragma once

// The routing and guidance stage on small road networks: a GDF database of either family made by the
// test, a cluster database with its configuration and country table, and a permanent store kept in
// memory (MemoryStore.h).

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFactoryFDTA.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ManoeuvreBuilderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingGuidanceHandlerFDTA.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RoutingTest {

using StoreTest::FakeBorderAgent;
using StoreTest::FakeClusterAgent;
using StoreTest::FakePermanentStorage;

inline std::string Utf8(const ZtString& text)
{
    // The string is copied before the temporary made by ToUtf8 is destroyed, so no pointer into it
    // remains.
    return text.ToUtf8().GetConstData();
}

// The routing edge made from the line feature, the routing node made from the junction (null when
// none).
inline dbReference<DbRoutingEdge> EdgeOf(dbReference<DbLineFeature> line)
{
    dbReference<DbRoutingEdge> edge;
    // The feature's id in the GDF database is the key, and the result of Lookup isn't checked: a
    // feature without an edge leaves the reference null.
    DbRoutingEdgeMap::Lookup(static_cast<int32_t>(line.getOid()), edge);
    return edge;
}
inline dbReference<DbRoutingNode> NodeOf(dbReference<DbPointFeature> point)
{
    dbReference<DbRoutingNode> node;
    DbRoutingNodeMap::Lookup(static_cast<int32_t>(point.getOid()), node);
    return node;
}

// Stores edge from a to b with guidance as its one guidance edge, and lists it at both nodes.
inline dbReference<DbRoutingEdge> AddEdgeBetween(
    dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, const DbGuidanceEdge& guidance, DbRoutingEdge edge)
{
    edge.m_nodeA = a;
    edge.m_nodeB = b;
    // The guidance edge is inserted first because the routing edge stores its reference. The
    // routing edge in turn is complete before its own insert, as it isn't updated afterwards.
    edge.AddGuidanceEdge(guidance, insert(guidance));
    const dbReference<DbRoutingEdge> reference = insert(edge);
    // Both nodes must already be stored. They come last because the edge has no reference before
    // its insert; with a equal to b, the edge is listed twice at that node.
    for (const dbReference<DbRoutingNode>& end : { a, b }) {
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        nodes.at(end)->m_meetingEdges.append(reference);
        nodes.update();
    }
    return reference;
}

// One stage run: the test fills the GDF database, Run builds the cluster database.
class RoutingStageTest : public ::testing::Test {
protected:
    RoutingStageTest()
        : m_settings(true)
    {
    }
    // Runs before the members are destroyed, so the databases are closed while m_folder, which
    // holds their files, still exists.
    ~RoutingStageTest() override { Close(); }

    void Close()
    {
        // The stage goes first, as it was given plain pointers to the handler and the manoeuvre
        // builder. On the first Open all three are still null, and reset does nothing.
        m_stage.reset();
        m_handler.reset();
        m_manoeuvres.reset();
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }

    // Writes the GDF database of the family through fill, opens it and a new cluster database with
    // its configuration (5 routing layers, the GDF database's zones) and a country table, and makes
    // the stage with its supplier handler.
    void Open(
        GdfSupplierFamily family, const std::function<void(GdfFixtureBuilder&)>& fill, const std::string& name = "gdf")
    {
        Close();
        m_family = family;
        const std::string gdfPath = m_folder.file(name + ".dbs");
        {
            GdfFixtureBuilder gdf(gdfPath, family);
            if (family == GdfSupplierFamily::TeleAtlas)
                gdf.Config().m_format = 1;
            // Comes after the family's default, so it can override m_format, and stays in force
            // for later calls of Open until the test changes it.
            if (m_configure)
                m_configure(gdf.Config());
            fill(gdf);
            gdf.Finish();
        }
        // ASSERT returns from Open alone, which therefore has to be void; m_stage is then still
        // null from Close.
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
        const std::string clusterPath = m_folder.file(name + "-cluster.dbs");
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = clusterPath;
        // Empties a file left by an earlier Open with the same name, so Count doesn't include
        // records of that run.
        parameters.fileOpenFlags = dbFileTruncate;
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(parameters));
        {
            dbCursor<DbGDFConfig> source;
            ASSERT_EQ(static_cast<int>(source.select()), 1);
            DbClusterConfig config;
            // Layers run from 0 to 4, so tests may use RoadDef(0) up to RoadDef(4).
            config.m_numRoutingLayers = 5;
            config.m_supplier = source->m_supplier;
            config.m_worldRegion = source->m_worldRegion;
            config.m_exportZoneList = source->m_exportZoneList;
            config.m_gdfDbFile = u"gdf.dbs";
            insert(config);
        }
        const struct {
            uint8_t id;
            const char16_t* iso2;
            const char16_t* iso3;
        } countries[] = { { 49, u"DE", u"DEU" }, { 43, u"AT", u"AUT" }, { 1, u"US", u"USA" }, { 44, u"GB", u"GBR" } };
        for (const auto& row : countries) {
            DbCountryCode country;
            country.m_id = row.id;
            country.m_iso2 = row.iso2;
            country.m_iso3 = row.iso3;
            insert(country);
        }
        m_settings.m_gdfDatabasePath = ZtString::FromUtf8(gdfPath.c_str());
        // Handler, manoeuvre builder and proxy factory have to be of the same family, so they are
        // chosen together.
        if (family == GdfSupplierFamily::TeleAtlas) {
            m_handler.reset(new RoutingGuidanceHandlerFDTA());
            m_manoeuvres.reset(new ManoeuvreBuilderFDTA());
            m_proxyFactory = &m_factoryFDTA;
        } else {
            m_handler.reset(new RoutingGuidanceHandlerFDNT());
            m_manoeuvres.reset(new ManoeuvreBuilderFDNT());
            m_proxyFactory = &m_factoryFDNT;
        }
        m_handler->SetConfig(&m_settings);
        m_handler->SetProxyFactory(m_proxyFactory);
        m_stage.reset(new RoutingGuidanceHandlerFI());
        // The fixture keeps ownership of what it hands over here, so these objects must stay alive
        // until the stage is reset.
        m_stage->SetSupplierHandler(m_handler.get());
        m_stage->SetConfig(&m_settings);
        m_stage->SetManoeuvreBuilder(m_manoeuvres.get());
        m_stage->SetProxyFactory(m_proxyFactory);
        m_stage->SetPermanentStorage(&m_store);
    }

    static DbRoutingEdge Edge(dbReference<DbRoutingEdge> edge)
    {
        dbCursor<DbRoutingEdge> edges;
        DbRoutingEdge record = *edges.at(edge);
        // The copy outlives the cursor, so this pointer is cleared; tests can't read the country
        // code through Edge.
        record.m_isoCountryCode = nullptr;
        return record;
    }
    static DbRoutingNode Node(dbReference<DbRoutingNode> node)
    {
        dbCursor<DbRoutingNode> nodes;
        return *nodes.at(node);
    }
    static DbGuidanceEdge Guidance(dbReference<DbGuidanceEdge> edge)
    {
        dbCursor<DbGuidanceEdge> guidance;
        return *guidance.at(edge);
    }
    template<class T> static int Count(const char* condition = nullptr)
    {
        dbCursor<T> cursor;
        // select returns the number of matching records, such as those with "m_cluster=0"; without
        // a condition the whole table is counted.
        return condition != nullptr ? static_cast<int>(cursor.select(condition)) : static_cast<int>(cursor.select());
    }

    TempFolder m_folder;
    ClusterDbConfig m_settings;
    FakePermanentStorage m_store;
    FeatureProxyFactoryFDNT m_factoryFDNT;
    FeatureProxyFactoryFDTA m_factoryFDTA;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
    GdfSupplierFamily m_family = GdfSupplierFamily::Navteq;
    std::function<void(DbGDFConfig&)> m_configure; // changes the GDF configuration before Finish
    std::unique_ptr<RoutingGuidanceHandlerFD> m_handler;
    std::unique_ptr<ManoeuvreBuilderFD> m_manoeuvres;
    std::unique_ptr<RoutingGuidanceHandlerFI> m_stage;
};

} // namespace RoutingTest
