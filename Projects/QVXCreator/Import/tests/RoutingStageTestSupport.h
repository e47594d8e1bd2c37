#pragma once

// The routing and guidance stage on small road networks: a GDF database of either family made by the
// test, a cluster database with its configuration and country table, and a permanent store kept in
// memory (cluster numbers in chunks of 1000, border points numbered per zone).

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
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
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
#include <tuple>
#include <vector>

namespace RoutingTest {

// Chunks of 1000 numbers, each zone's next chunk the next free one of its world region.
class FakeClusterAgent : public PSTClusterAgent {
public:
    uint32_t GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex) override
    {
        const auto key = std::make_tuple(worldRegion, exportZone, chunkIndex);
        auto found = m_chunks.find(key);
        if (found != m_chunks.end())
            return found->second;
        const uint32_t offset = m_taken[worldRegion]++;
        m_chunks[key] = offset;
        return offset;
    }
    uint32_t GetChunkSize() const override { return 1000; }
    uint32_t GetSupraClusterOffset() const override { return 500; }
    uint32_t GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone) override
    {
        return GetChunkOffset(worldRegion, exportZone, 0) * GetChunkSize();
    }
    uint32_t GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex) override
    {
        lastChunkIndex = 0;
        return GetFirstClusterNumber(worldRegion, exportZone) + GetChunkSize() - 1;
    }

    std::map<std::tuple<int32_t, uint32_t, uint32_t>, uint32_t> m_chunks;
    std::map<int32_t, uint32_t> m_taken;
};

// Border points found again within the tolerances on their level, or made: node 1 in zone 1, node 2
// in zone 2, the edge in zone 1; each zone's border cluster is 900 + zone, its nodes and its edges
// numbered from 0 in order of creation.
class FakeBorderAgent : public PSTBorderAgent {
public:
    uint32_t GetBorderPoints(const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points) override
    {
        for (const PSTBorderPoint& point : m_points) {
            if (exportZones.Find(point.m_node1.m_exportZone) >= 0 || exportZones.Find(point.m_node2.m_exportZone) >= 0)
                points.Add(new PSTBorderPoint(point));
        }
        return static_cast<uint32_t>(exportZones.GetSize());
    }
    PSTBorderPoint* CreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z, int32_t, uint32_t zone1,
        uint32_t zone2, const ZtStringArray& names1, const ZtStringArray& names2, const ZtString& source,
        bool* created = nullptr) override
    {
        m_calls++;
        m_sources.push_back(source.ToUtf8().GetConstData());
        if (m_refuse)
            return nullptr;
        for (const PSTBorderPoint& point : m_points) {
            const PSTPosition& p = point.m_positions[0];
            if (p.m_x >= x - dx && p.m_x <= x + dx && p.m_y >= y - dy && p.m_y <= y + dy && p.m_z == z) {
                if (created != nullptr)
                    *created = false;
                return new PSTBorderPoint(point);
            }
        }
        PSTBorderPoint point;
        point.m_node1.m_exportZone = zone1;
        point.m_node1.m_clusterNumber = 900 + zone1;
        point.m_node1.m_nodeNumber = m_nextNode[zone1]++;
        point.m_node1.m_names = names1;
        point.m_node2.m_exportZone = zone2;
        point.m_node2.m_clusterNumber = 900 + zone2;
        point.m_node2.m_nodeNumber = m_nextNode[zone2]++;
        point.m_node2.m_names = names2;
        point.m_edge.m_exportZone = zone1;
        point.m_edge.m_clusterNumber = 900 + zone1;
        point.m_edge.m_edgeNumber = m_nextEdge[zone1]++;
        PSTPosition position;
        position.m_x = x + m_shift;
        position.m_y = y;
        position.m_z = static_cast<int8_t>(z);
        point.m_positions.Add(position);
        m_points.push_back(point);
        if (created != nullptr)
            *created = true;
        return new PSTBorderPoint(point);
    }
    PSTBorderPoint* CreateSupraBorder(int32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return nullptr; }

    std::vector<PSTBorderPoint> m_points;
    std::map<uint32_t, uint8_t> m_nextNode;
    std::map<uint32_t, uint8_t> m_nextEdge;
    std::vector<std::string> m_sources;
    int m_calls = 0;
    bool m_refuse = false; // answer no point at all
    int32_t m_shift = 0; // made points lie this far from where they were asked for
};

class FakePermanentStorage : public PermanentStorage {
public:
    bool Init() override { return true; }
    void Shutdown() override { }
    void Open() override
    {
        m_opens++;
        m_depth++;
    }
    void Close() override { m_depth--; }
    void DeleteAgents() override { }
    PSTBorderAgent* GetBorderAgent() override { return &m_border; }
    PSTCountryAgent* GetCountryAgent() override { return nullptr; }
    PSTClusterAgent* GetClusterAgent() override { return &m_cluster; }

    FakeClusterAgent m_cluster;
    FakeBorderAgent m_border;
    int m_opens = 0;
    int m_depth = 0; // open connections
};

inline std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

// One stage run: the test fills the GDF database, Run builds the cluster database.
class RoutingStageTest : public ::testing::Test {
protected:
    RoutingStageTest()
        : m_settings(true)
    {
    }
    ~RoutingStageTest() override { Close(); }

    void Close()
    {
        m_stage.reset();
        m_handler.reset();
        m_manoeuvres.reset();
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }

    // Writes the GDF database of the family through fill, opens it and a new cluster database with
    // its configuration (5 routing layers, the GDF database's zones) and a country table, and makes
    // the stage with its supplier handler.
    void Open(GdfSupplierFamily family, const std::function<void(GdfFixtureBuilder&)>& fill,
        const std::string& name = "gdf")
    {
        Close();
        m_family = family;
        const std::string gdfPath = m_folder.file(name + ".dbs");
        {
            GdfFixtureBuilder gdf(gdfPath, family);
            if (family == GdfSupplierFamily::TeleAtlas)
                gdf.Config().m_format = 1;
            if (m_configure)
                m_configure(gdf.Config());
            fill(gdf);
            gdf.Finish();
        }
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(gdfPath, dbDatabase::dbReadOnly));
        const std::string clusterPath = m_folder.file(name + "-cluster.dbs");
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = clusterPath;
        parameters.fileOpenFlags = dbFileTruncate;
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(parameters));
        {
            dbCursor<DbGDFConfig> source;
            ASSERT_EQ(static_cast<int>(source.select()), 1);
            DbClusterConfig config;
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
        m_stage->SetSupplierHandler(m_handler.get());
        m_stage->SetConfig(&m_settings);
        m_stage->SetManoeuvreBuilder(m_manoeuvres.get());
        m_stage->SetProxyFactory(m_proxyFactory);
        m_stage->SetPermanentStorage(&m_store);
    }

    // The routing edge made from the line feature (null when none).
    static dbReference<DbRoutingEdge> EdgeOf(dbReference<DbLineFeature> line)
    {
        dbReference<DbRoutingEdge> edge;
        DbRoutingEdgeMap::Lookup(static_cast<int32_t>(line.getOid()), edge);
        return edge;
    }
    static dbReference<DbRoutingNode> NodeOf(dbReference<DbPointFeature> point)
    {
        dbReference<DbRoutingNode> node;
        DbRoutingNodeMap::Lookup(static_cast<int32_t>(point.getOid()), node);
        return node;
    }
    static DbRoutingEdge Edge(dbReference<DbRoutingEdge> edge)
    {
        dbCursor<DbRoutingEdge> edges;
        DbRoutingEdge record = *edges.at(edge);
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
