#pragma once

// A permanent store kept in memory, for the tests and benchmarks of the stages that number clusters
// and border points and ask for name and cluster ids through it: cluster numbers in chunks of 1000,
// border points found again within their tolerances or made with numbers of their own, stable ids
// per country and key. Header only; no server.

#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace StoreTest {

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
// numbered from 0 in order of creation. The supra level of a border point is made by the first run
// that asks for it from either side and found again later: each zone numbers its supra border nodes
// and edges from its first cluster number + the supra offset, 255 to a cluster.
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
    PSTBorderPoint* CreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node, uint32_t exportZone,
        uint32_t otherClusterNumber, uint32_t otherNode) override
    {
        m_supraCalls++;
        for (size_t i = 0; i < m_points.size(); i++) {
            const PSTBorderPoint& point = m_points[i];
            const bool first = point.m_node1.m_exportZone == exportZone;
            const PSTBorderNode& own = first ? point.m_node1 : point.m_node2;
            const PSTBorderNode& other = first ? point.m_node2 : point.m_node1;
            if (own.m_exportZone != exportZone || own.m_clusterNumber != clusterNumber
                || own.m_nodeNumber != (node & 0xFF) || other.m_clusterNumber != otherClusterNumber
                || other.m_nodeNumber != (otherNode & 0xFF))
                continue;
            PSTBorderPoint& supra = m_supra[i];
            if (supra.m_node1.m_exportZone == 0) {
                supra.m_node1 = NewSupraNode(worldRegion, own.m_exportZone);
                supra.m_node2 = NewSupraNode(worldRegion, other.m_exportZone);
                Counters& counters = CountersOf(worldRegion, point.m_edge.m_exportZone);
                supra.m_edge.m_exportZone = point.m_edge.m_exportZone;
                supra.m_edge.m_clusterNumber = counters.cluster;
                supra.m_edge.m_edgeNumber = Advance(counters, counters.edge);
            }
            PSTBorderPoint* result = new PSTBorderPoint(supra);
            if (result->m_node1.m_exportZone != exportZone)
                std::swap(result->m_node1, result->m_node2);
            return result;
        }
        return nullptr;
    }

    FakeClusterAgent* m_clusterAgent = nullptr; // for the first cluster numbers of the supra level

    std::vector<PSTBorderPoint> m_points;
    std::map<size_t, PSTBorderPoint> m_supra; // by index in m_points
    int m_supraCalls = 0;
    std::map<uint32_t, uint8_t> m_nextNode;
    std::map<uint32_t, uint8_t> m_nextEdge;
    std::vector<std::string> m_sources;
    int m_calls = 0;
    bool m_refuse = false; // answer no point at all
    int32_t m_shift = 0; // made points lie this far from where they were asked for

private:
    struct Counters {
        uint32_t cluster = 0;
        uint8_t node = 0;
        uint8_t edge = 0;
    };
    Counters& CountersOf(int32_t worldRegion, uint32_t zone)
    {
        auto found = m_counters.find(zone);
        if (found != m_counters.end())
            return found->second;
        Counters& counters = m_counters[zone];
        counters.cluster
            = m_clusterAgent->GetFirstClusterNumber(worldRegion, zone) + m_clusterAgent->GetSupraClusterOffset();
        return counters;
    }
    // The number to take now; the next one moves on, to a new cluster after 255.
    uint8_t Advance(Counters& counters, uint8_t& number)
    {
        const uint8_t taken = number;
        if (number < 254) {
            number++;
        } else {
            counters.cluster++;
            counters.node = counters.edge = 0;
        }
        return taken;
    }
    PSTBorderNode NewSupraNode(int32_t worldRegion, uint32_t zone)
    {
        Counters& counters = CountersOf(worldRegion, zone);
        PSTBorderNode node;
        node.m_exportZone = zone;
        node.m_clusterNumber = counters.cluster;
        node.m_nodeNumber = Advance(counters, counters.node);
        return node;
    }

    std::map<uint32_t, Counters> m_counters; // supra numbering by zone
};

// The country agent: administrative-cluster ids per country from 1000 upward and name ids from 0,
// the same id for the same key again; the cluster keys asked for, in order.
class FakeCountryAgent : public PSTCountryAgent {
public:
    FakeCountryAgent() { m_firstAdministrativeClusterId = 1000; }

    uint32_t GetStreetNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Id(m_streets, country, Key(name, language));
    }
    uint32_t GetCityNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Id(m_cities, country, Key(name, language));
    }
    uint32_t GetPoiNameId(uint32_t country, const ZtString& name, uint32_t language) override
    {
        return Id(m_pois, country, Key(name, language));
    }
    uint32_t GetAdministrativeClusterId(uint32_t country, const ZtString& key) override
    {
        m_clusterKeys.push_back(key.ToUtf8().GetConstData());
        return m_firstAdministrativeClusterId + Id(m_clusters, country, m_clusterKeys.back());
    }

    std::vector<std::string> m_clusterKeys;

private:
    using Ids = std::map<std::pair<uint32_t, std::string>, uint32_t>;
    static std::string Key(const ZtString& name, uint32_t language)
    {
        return std::string(name.ToUtf8().GetConstData()) + "/" + std::to_string(language);
    }
    // The id of the key, the country's next one (from 0) when new.
    static uint32_t Id(Ids& ids, uint32_t country, const std::string& key)
    {
        uint32_t next = 0;
        for (const auto& entry : ids)
            next += entry.first.first == country ? 1 : 0;
        return ids.emplace(std::make_pair(country, key), next).first->second;
    }
    Ids m_streets;
    Ids m_cities;
    Ids m_pois;
    Ids m_clusters;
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
    PSTBorderAgent* GetBorderAgent() override
    {
        m_border.m_clusterAgent = &m_cluster;
        return &m_border;
    }
    PSTCountryAgent* GetCountryAgent() override { return &m_country; }
    PSTClusterAgent* GetClusterAgent() override { return &m_cluster; }

    FakeClusterAgent m_cluster;
    FakeBorderAgent m_border;
    FakeCountryAgent m_country;
    int m_opens = 0;
    int m_depth = 0; // open connections
};

} // namespace StoreTest
