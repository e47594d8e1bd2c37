// The minor ids of the streets: streets of one name in one area that are connected through the road
// network share an id, the others are numbered apart.
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/FlatIdMap.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The routing network as the street walks read it, each table read in one pass: the road name and
// nodes of every routing edge, the meeting edges of every node and the streets of every road name.
// A select over a whole table costs a fraction of reading its records one by one, and the walks of
// all countries together read most of them. No step of the post-processing changes these fields.
// The vectors by id are made once a table is read (grown by id at each record, they took a call of
// their own per record): with the walk's lists kept from walk to walk and the streets' edge lists
// sized once, bench/region_compile at 10^5 (callgrind) SetMinorIds 389.2 -> 338.4 M instructions.
// In the compile the clustering's street graph reads the three tables for both steps.
class MinorIdNetwork {
public:
    struct EdgeInfo {
        oid_t roadName = 0;
        oid_t nodes[2] = { 0, 0 };
    };

    // graph: the clustering's graph, through which the edges, the nodes and (when it keeps them)
    // the road names' streets are read; null: all are read here.
    explicit MinorIdNetwork(StreetGraph* graph)
        : m_graph(graph)
        , m_graphStreets(graph != nullptr && graph->KeepsRoadNameStreets())
    {
        if (graph == nullptr) {
            // Packed as read, then spread by id at once.
            std::vector<oid_t> ids;
            std::vector<EdgeInfo> read;
            dbCursor<DbRoutingEdge> edges;
            edges.setFields("m_roadName,m_nodeA,m_nodeB");
            for (const DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr;
                 edge = edges.next()) {
                ids.push_back(edges.currentOid());
                EdgeInfo info;
                info.roadName = edge->m_roadName.getOid();
                info.nodes[0] = edge->m_nodeA.getOid();
                info.nodes[1] = edge->m_nodeB.getOid();
                read.push_back(info);
            }
            const size_t idEnd = ids.empty() ? 0 : static_cast<size_t>(*std::max_element(ids.begin(), ids.end())) + 1;
            m_edges.resize(idEnd);
            m_edgePresent.resize(idEnd, false);
            for (size_t i = 0; i < ids.size(); i++) {
                m_edges[ids[i]] = read[i];
                m_edgePresent[ids[i]] = true;
            }
            dbCursor<DbRoutingNode> nodes;
            nodes.setFields("m_meetingEdges");
            for (const DbRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr;
                 node = nodes.next())
                m_meetingEdges.Add(nodes.currentOid(), node->m_meetingEdges);
            m_meetingEdges.Finish();
        }
        if (!m_graphStreets) {
            dbCursor<DbRoadName> roadNames;
            roadNames.setFields("m_streets");
            for (const DbRoadName* roadName = roadNames.select() ? roadNames.get() : nullptr; roadName != nullptr;
                 roadName = roadNames.next())
                m_roadNameStreets.Add(roadNames.currentOid(), roadName->m_streets);
            m_roadNameStreets.Finish();
        }
    }

    // Each false for a record that its table did not hold when read.
    bool Edge(oid_t edge, EdgeInfo& out) const
    {
        if (m_graph != nullptr) {
            const StreetGraph::Edge read = m_graph->EdgeOf(edge);
            out.roadName = read.roadName;
            out.nodes[0] = read.nodeA;
            out.nodes[1] = read.nodeB;
            return true;
        }
        if (edge >= m_edges.size() || !m_edgePresent[edge])
            return false;
        out = m_edges[edge];
        return true;
    }
    bool MeetingEdges(oid_t node, const oid_t*& begin, const oid_t*& end) const
    {
        if (m_graph != nullptr) {
            m_graph->MeetingEdges(node, begin, end);
            return true;
        }
        return m_meetingEdges.Find(node, begin, end);
    }
    bool RoadNameStreets(oid_t roadName, const oid_t*& begin, const oid_t*& end) const
    {
        if (m_graphStreets) {
            m_graph->RoadNameStreets(roadName, begin, end);
            return true;
        }
        return m_roadNameStreets.Find(roadName, begin, end);
    }
    // One past the largest edge id read.
    size_t EdgeIdEnd() const { return m_graph != nullptr ? m_graph->EdgeIdEnd() : m_edges.size(); }

private:
    // Lists of ids by the id of their owner, packed one after another.
    class IdLists {
    public:
        // Owners come in increasing order (a select without order); the gaps get no list.
        template<class List> void Add(oid_t owner, const List& list)
        {
            m_owners.push_back(owner);
            for (const auto& id : list)
                m_ids.push_back(id.getOid());
            m_ends.push_back(static_cast<uint32_t>(m_ids.size()));
        }
        // After the last Add: the lists by owner, made at once.
        void Finish()
        {
            const size_t ownerEnd = m_owners.empty() ? 0 : static_cast<size_t>(m_owners.back()) + 1;
            m_starts.assign(ownerEnd + 1, 0);
            m_present.assign(ownerEnd, false);
            uint32_t start = 0;
            size_t next = 0;
            for (size_t owner = 0; owner < ownerEnd; owner++) {
                m_starts[owner] = start;
                if (next < m_owners.size() && m_owners[next] == owner) {
                    m_present[owner] = true;
                    start = m_ends[next++];
                }
            }
            m_starts[ownerEnd] = start;
            m_owners = std::vector<oid_t>();
            m_ends = std::vector<uint32_t>();
        }
        bool Find(oid_t owner, const oid_t*& begin, const oid_t*& end) const
        {
            if (owner >= m_present.size() || !m_present[owner])
                return false;
            begin = m_ids.data() + m_starts[owner];
            end = m_ids.data() + m_starts[owner + 1];
            return true;
        }

    private:
        std::vector<uint32_t> m_starts { 0 };
        std::vector<bool> m_present;
        std::vector<oid_t> m_ids;
        // Until Finish: the owners added and the end of each one's list in m_ids.
        std::vector<oid_t> m_owners;
        std::vector<uint32_t> m_ends;
    };

    StreetGraph* m_graph;
    bool m_graphStreets;
    std::vector<EdgeInfo> m_edges;
    std::vector<bool> m_edgePresent;
    IdLists m_meetingEdges;
    IdLists m_roadNameStreets;
};

namespace {

const char* const kSource = "AdministrativePostProcessorFI";

// What the groups of one SetMinorIds call share: by id the marks of the walks and the places of the
// streets read, so that a group neither hashes every edge it walks nor clears a set per street. The
// marks of the edges lie in a vector by id (4 bytes per edge id: the edges' ids are dense enough);
// the streets' ids are spread thinly among the database's (one street id in 60 at 10^6 road
// elements), and their marks are hashed: by id they took 8 bytes per street id, 246 MB at 10^7,
// the stage's peak. All are freed when the call ends.
struct MinorIdScratch {
    struct StreetInfo {
        oid_t id = 0;
        std::u16string name;
        oid_t unit = 0;
        std::vector<oid_t> edges;
    };
    // The streets the group read.
    std::deque<StreetInfo> streets;
    // By edge: the walk that last visited it (walks are numbered across groups from 1).
    std::vector<uint32_t> edgeWalk;
    uint32_t walk = 0;

    bool Visit(oid_t edge)
    {
        if (edge >= edgeWalk.size())
            edgeWalk.resize(static_cast<size_t>(edge) + 1, 0);
        if (edgeWalk[edge] == walk)
            return false;
        edgeWalk[edge] = walk;
        return true;
    }
    // The street's component in the current group, 0 for none.
    int32_t Component(oid_t street) const
    {
        const StreetMark* mark = streetMarks.Find(street);
        return mark != nullptr && mark->group == group ? mark->component : 0;
    }
    void SetComponent(oid_t street, int32_t number) { Mark(street).component = number; }
    // The street's place in streets plus one, 0 when the group has not read it.
    uint32_t Place(oid_t street) const
    {
        const StreetMark* mark = streetMarks.Find(street);
        return mark != nullptr && mark->group == group ? mark->place : 0;
    }
    void SetPlace(oid_t street, uint32_t place) { Mark(street).place = place; }
    // For the next group. Its streets are read anew: keeping a whole country's paid nothing
    // measurable and held their names until the call ended.
    void ClearGroup()
    {
        group++;
        streets.clear();
    }

private:
    // A street's marks, valid in the group of that number only (groups are numbered from 1).
    struct StreetMark {
        uint32_t group = 0;
        uint32_t place = 0;
        int32_t component = 0;
    };
    StreetMark& Mark(oid_t street)
    {
        StreetMark* mark = streetMarks.Find(street);
        if (mark == nullptr) {
            streetMarks.Add(street, StreetMark());
            mark = streetMarks.Find(street);
        }
        if (mark->group != group)
            *mark = StreetMark { group, 0, 0 };
        return *mark;
    }
    FlatIdMap<StreetMark> streetMarks = FlatIdMap<StreetMark>(false);
    uint32_t group = 0;
};

// The street components of one group of areas: which streets of a name reach each other over the
// routing edges. A walk starts at every street without a component and goes from edge to edge:
// over the edges that meet at both nodes of an edge, carried on by the street of the edge's road name
// (edges without road name carry the current street on), and into the other streets of the name in
// the group that the road name lists. The records are read once per group and kept.
class StreetComponents {
public:
    // network: the routing network read beforehand, or null; what it lacks is read here.
    StreetComponents(
        const dbArray<dbReference<DbSmallestUnit>>& units, const MinorIdNetwork* network, MinorIdScratch& scratch)
        : m_units(units)
        , m_network(network)
        , m_scratch(scratch)
    {
        scratch.ClearGroup();
        for (const dbReference<DbSmallestUnit>& unit : units)
            m_unitSet.insert(unit.getOid());
        m_streetCursor.setFields("m_name,m_smallestUnit,m_edges");
        m_edgeCursor.setFields("m_roadName,m_nodeA,m_nodeB");
        m_nodeCursor.setFields("m_meetingEdges");
        m_roadNameCursor.setFields("m_streets");
        m_unitCursor.setFields("m_streets");
    }

    void Build()
    {
        int32_t number = 1;
        for (const dbReference<DbSmallestUnit>& unit : m_units) {
            const dbArray<dbReference<DbStreet>> streets = m_unitCursor.at(unit)->m_streets;
            for (const dbReference<DbStreet>& streetRef : streets) {
                const oid_t street = streetRef.getOid();
                if (Component(street) != 0)
                    continue;
                m_scratch.walk++;
                m_name = Street(street).name;
                const std::vector<oid_t> edges = Street(street).edges;
                for (oid_t edge : edges) {
                    Walk(edge, number, street);
                    if (Component(street) == 0)
                        AssertionFailed(kSource, 399);
                }
                number++;
            }
        }
    }

    // The names in the order in which their first street was reached, with their streets in that
    // order.
    std::vector<std::u16string> m_names;
    std::unordered_map<std::u16string, std::vector<oid_t>> m_streetsByName;
    // The component of a street of the group (numbered from 1), 0 for none.
    int32_t Component(oid_t street) const { return m_scratch.Component(street); }

    size_t EdgeCount(oid_t street) { return Street(street).edges.size(); }

private:
    using StreetInfo = MinorIdScratch::StreetInfo;
    struct Call {
        oid_t edge;
        oid_t street;
    };

    const StreetInfo& Street(oid_t street)
    {
        if (const uint32_t place = m_scratch.Place(street))
            return m_scratch.streets[place - 1];
        const DbStreet* record = m_streetCursor.at(dbReference<DbStreet>(street));
        StreetInfo info;
        info.id = street;
        info.name = record->m_name.isNull() ? std::u16string() : DbTextOf(m_stringCursor.at(record->m_name)->m_text);
        info.unit = record->m_smallestUnit.getOid();
        info.edges.reserve(record->m_edges.size());
        for (const dbReference<DbRoutingEdge>& edge : record->m_edges)
            info.edges.push_back(edge.getOid());
        m_scratch.streets.push_back(std::move(info));
        m_scratch.SetPlace(street, static_cast<uint32_t>(m_scratch.streets.size()));
        return m_scratch.streets.back();
    }

    struct Ids {
        const oid_t* from;
        const oid_t* to;
        const oid_t* begin() const { return from; }
        const oid_t* end() const { return to; }
    };
    static Ids IdsOf(const std::vector<oid_t>& ids) { return Ids { ids.data(), ids.data() + ids.size() }; }

    using EdgeInfo = MinorIdNetwork::EdgeInfo;

    EdgeInfo Edge(oid_t edge)
    {
        EdgeInfo info;
        if (m_network != nullptr && m_network->Edge(edge, info))
            return info;
        auto found = m_edges.find(edge);
        if (found != m_edges.end())
            return found->second;
        const DbRoutingEdge* record = m_edgeCursor.at(dbReference<DbRoutingEdge>(edge));
        info.roadName = record->m_roadName.getOid();
        info.nodes[0] = record->m_nodeA.getOid();
        info.nodes[1] = record->m_nodeB.getOid();
        return m_edges.emplace(edge, info).first->second;
    }

    Ids MeetingEdges(oid_t node)
    {
        Ids ids;
        if (m_network != nullptr && m_network->MeetingEdges(node, ids.from, ids.to))
            return ids;
        auto found = m_nodes.find(node);
        if (found != m_nodes.end())
            return IdsOf(found->second);
        std::vector<oid_t> edges;
        for (const dbReference<DbRoutingEdge>& edge : m_nodeCursor.at(dbReference<DbRoutingNode>(node))->m_meetingEdges)
            edges.push_back(edge.getOid());
        return IdsOf(m_nodes.emplace(node, std::move(edges)).first->second);
    }

    Ids RoadNameStreets(oid_t roadName)
    {
        Ids ids;
        if (m_network != nullptr && m_network->RoadNameStreets(roadName, ids.from, ids.to))
            return ids;
        auto found = m_roadNames.find(roadName);
        if (found != m_roadNames.end())
            return IdsOf(found->second);
        std::vector<oid_t> streets;
        for (const dbReference<DbStreet>& street : m_roadNameCursor.at(dbReference<DbRoadName>(roadName))->m_streets)
            streets.push_back(street.getOid());
        return IdsOf(m_roadNames.emplace(roadName, std::move(streets)).first->second);
    }

    // The walk from an edge with a street. Edges without road name carry the walk on, so that a walk
    // can cross a whole network of them: it runs on an explicit stack, visiting the calls in the
    // order a recursive walk would make them (each call's work is done when it is taken from the
    // stack, its calls are pushed in reverse).
    void Walk(oid_t startEdge, int32_t number, oid_t startStreet)
    {
        std::vector<Call>& stack = m_stack;
        std::vector<Call>& calls = m_calls;
        std::vector<oid_t>& collected = m_collected;
        stack.assign(1, Call { startEdge, startStreet });
        while (!stack.empty()) {
            const Call call = stack.back();
            stack.pop_back();
            const int32_t component = Component(call.street);
            if (component == 0) {
                m_scratch.SetComponent(call.street, number);
                std::vector<oid_t>& list = m_streetsByName[m_name];
                if (list.empty())
                    m_names.push_back(m_name);
                list.push_back(call.street);
            } else if (component != number) {
                AssertionFailed(kSource, 416);
            }
            if (!m_scratch.Visit(call.edge))
                continue;

            const EdgeInfo edge = Edge(call.edge);
            collected.clear();
            oid_t carrier = call.street;
            bool carryOn = true;
            if (edge.roadName != 0) {
                bool listsStreet = false;
                for (oid_t other : RoadNameStreets(edge.roadName)) {
                    if (other == call.street) {
                        listsStreet = true;
                        continue;
                    }
                    const StreetInfo& info = Street(other);
                    if (info.name == m_name && m_unitSet.count(info.unit) != 0)
                        collected.push_back(other);
                }
                if (!listsStreet) {
                    carryOn = !collected.empty();
                    if (carryOn)
                        carrier = collected.front();
                }
            }
            calls.clear();
            if (carryOn) {
                for (oid_t node : edge.nodes) {
                    if (node == 0)
                        continue;
                    for (oid_t meeting : MeetingEdges(node))
                        calls.push_back({ meeting, carrier });
                }
            }
            for (oid_t street : collected) {
                for (oid_t next : Street(street).edges)
                    calls.push_back({ next, street });
            }
            stack.insert(stack.end(), calls.rbegin(), calls.rend());
        }
    }

    const dbArray<dbReference<DbSmallestUnit>>& m_units;
    const MinorIdNetwork* m_network;
    MinorIdScratch& m_scratch;
    std::unordered_set<oid_t> m_unitSet;
    std::u16string m_name; // of the current street
    std::unordered_map<oid_t, EdgeInfo> m_edges;
    // Walk's lists, kept for their room: a walk starts at every edge of a street.
    std::vector<Call> m_stack;
    std::vector<Call> m_calls;
    std::vector<oid_t> m_collected;
    std::unordered_map<oid_t, std::vector<oid_t>> m_nodes;
    std::unordered_map<oid_t, std::vector<oid_t>> m_roadNames;
    dbCursor<DbStreet> m_streetCursor;
    dbCursor<DbString> m_stringCursor;
    dbCursor<DbRoutingEdge> m_edgeCursor;
    dbCursor<DbRoutingNode> m_nodeCursor;
    dbCursor<DbRoadName> m_roadNameCursor;
    dbCursor<DbSmallestUnit> m_unitCursor;
};

} // namespace

void AdministrativePostProcessorFI::SetMinorIds(dbReference<DbAdministrative> country, bool order8Level)
{
    WriteMinorIds(country, order8Level, nullptr);
}

void AdministrativePostProcessorFI::WriteMinorIds(
    dbReference<DbAdministrative> country, bool order8Level, const StreetMajorIds* majorIds)
{
    dbArray<dbReference<DbAdministrative>> pending;
    {
        dbCursor<DbAdministrative> areas;
        dbArray<dbReference<DbAdministrative>> order8s;
        areas.at(country)->CollectOrder8Descendants(order8s);
        if (order8Level) {
            pending = order8s;
        } else {
            for (const dbReference<DbAdministrative>& order8 : order8s) {
                const dbArray<dbReference<DbAdministrative>> children = areas.at(order8)->m_childs;
                for (const dbReference<DbAdministrative>& child : children)
                    pending.append(child);
            }
        }
    }

    // Every group is one area: the areas that units of the group reach through their alternative
    // areas are looked up, but none of them joins the group (order8Level always makes groups of one
    // order-8 area), so the lookup is left out.
    // Kept for the rest of the country loop, read for this call alone outside it.
    std::shared_ptr<const MinorIdNetwork> network = m_minorIdNetwork;
    if (!network) {
        network = std::make_shared<const MinorIdNetwork>(m_streetGraph);
        if (m_inCountryLoop)
            m_minorIdNetwork = network;
    }
    // The two fields written alone: a street read and written whole took its edge list through both.
    dbTable& table = StreetTable();
    const dbProjection& written = table.projection("m_minor_id,m_scopeEdgeCount");
    const dbProjection& writtenWithMajor = table.projection("m_major_id,m_minor_id,m_scopeEdgeCount");
    const dbProjection& majorAlone = table.projection("m_major_id");
    // By place in majorIds: the street's major id is written.
    std::vector<bool> majorWritten(majorIds != nullptr ? majorIds->Size() : 0, false);
    DbStreet record;
    MinorIdScratch scratch;
    // Sized once from the network: grown step by step it raised the stage's peak by its copies.
    scratch.edgeWalk.assign(network->EdgeIdEnd(), 0);
    for (const dbReference<DbAdministrative>& area : pending) {
        const dbArray<dbReference<DbSmallestUnit>> units = UnitsOf(area);
        StreetComponents components(units, network.get(), scratch);
        components.Build();

        const size_t nameCount = components.m_names.size();
        for (const std::u16string& name : components.m_names) {
            const std::vector<oid_t>& list = components.m_streetsByName[name];
            if (list.empty())
                AssertionFailed(kSource, 559);
            int32_t scopeEdgeCount = 0;
            for (oid_t street : list)
                scopeEdgeCount += static_cast<int32_t>(components.EdgeCount(street));

            // By component, the component of the street listed last first.
            std::vector<oid_t> left = list;
            for (int32_t minorId = 0; !left.empty(); minorId++) {
                if (minorId > m_biggestMinorId)
                    m_biggestMinorId = minorId;
                const int32_t component = components.Component(left.back());
                for (size_t i = left.size(); i-- > 0;) {
                    if (components.Component(left[i]) != component)
                        continue;
                    record.m_minor_id = minorId;
                    record.m_scopeEdgeCount = scopeEdgeCount;
                    const uint32_t place = majorIds != nullptr ? majorIds->PlaceOf(left[i]) : 0;
                    if (place != 0) {
                        record.m_major_id = majorIds->Id(place - 1);
                        majorWritten[place - 1] = true;
                    }
                    table.update(left[i], &record, place != 0 ? writtenWithMajor : written);
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        if (components.m_names.size() != nameCount)
            AssertionFailed(kSource, 299);
    }
    for (uint32_t i = 0; i < majorWritten.size(); i++) {
        if (majorWritten[i])
            continue;
        record.m_major_id = majorIds->Id(i);
        table.update(majorIds->Street(i), &record, majorAlone);
    }

    GetLogger()->Print(0x10000004, "Biggest Minor ID In Country <%s>: %d", FirstName(country).ToLatin1().GetConstData(),
        static_cast<int>(m_biggestMinorId));
    m_biggestMinorId = 0;
}
