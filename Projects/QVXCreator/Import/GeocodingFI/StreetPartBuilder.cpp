#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <utility>
#include <vector>

namespace {

const char* const kStreetPartBuilderSource = "StreetHandlerFI";

using EdgeMap = StreetPartBuilder::EdgeMap;

// The keys of a map in its iteration order.
std::vector<uint32_t> KeysOf(const EdgeMap& map)
{
    std::vector<uint32_t> keys;
    EdgeMap::Position position = map.GetStartPosition();
    while (position != nullptr) {
        uint32_t key = 0;
        uint8_t value = 0;
        map.GetNextAssoc(position, key, value);
        keys.push_back(key);
    }
    return keys;
}

bool Contains(const EdgeMap& map, uint32_t key)
{
    uint8_t value = 0;
    return map.Lookup(key, value);
}

// The text of a string record; empty for a null reference.
ZtString TextOf(dbReference<DbString> string)
{
    if (string.isNull())
        return ZtString();
    dbCursor<DbString> strings;
    strings.setFields("m_text");
    return DbTextToZt(strings.at(string)->m_text);
}

bool ListHoldsText(const dbArray<dbReference<DbString>>& list, const ZtString& text)
{
    for (const dbReference<DbString>& string : list) {
        if (TextOf(string) == text)
            return true;
    }
    return false;
}

} // namespace

StreetPartBuilder::StreetPartBuilder(dbReference<DbStreet> street)
    : m_street(street)
{
    dbCursor<DbStreet> streets;
    const DbStreet* record = streets.at(street);
    m_streetName = record->m_name;
    m_streetEdges = record->m_edges;
    m_streetText = TextOf(m_streetName);
}

void StreetPartBuilder::ResetEndFlags()
{
    m_endFlags.RemoveAll();
    for (const dbReference<DbRoutingEdge>& edge : m_streetEdges)
        m_endFlags[edge.getOid()] = 0;
}

void StreetPartBuilder::BuildParts()
{
    ResetEndFlags();
    m_unvisited.RemoveAll();
    for (const dbReference<DbRoutingEdge>& edge : m_streetEdges)
        m_unvisited[edge.getOid()] = 1;
    while (!m_unvisited.IsEmpty())
        BuildPart(KeysOf(m_unvisited).front());
}

const std::pair<oid_t, oid_t>& StreetPartBuilder::EndsOf(dbReference<DbRoutingEdge> edge) const
{
    const auto known = m_ends.find(edge.getOid());
    if (known != m_ends.end())
        return known->second;
    // The walks read a few fields of many edges and nodes, not their lists.
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_nodeA,m_nodeB");
    const DbRoutingEdge* record = edges.at(edge);
    return m_ends.emplace(edge.getOid(), std::make_pair(record->m_nodeA.getOid(), record->m_nodeB.getOid()))
        .first->second;
}

void StreetPartBuilder::GetNeighbourEdges(dbReference<DbRoutingEdge> edge, bool atNodeA,
    dbArray<dbReference<DbRoutingEdge>>& neighbours, dbReference<DbRoutingNode>& node) const
{
    const std::pair<oid_t, oid_t>& ends = EndsOf(edge);
    node = dbReference<DbRoutingNode>(atNodeA ? ends.first : ends.second);
    neighbours.clear();
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields("m_meetingEdges");
    const dbArray<dbReference<DbRoutingEdge>>& meeting = nodes.at(node)->m_meetingEdges;
    for (size_t i = meeting.size(); i-- > 0;) {
        if (meeting[i] != edge)
            neighbours.append(meeting[i]);
    }
}

char StreetPartBuilder::GetOppositeEnd(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node) const
{
    const std::pair<oid_t, oid_t>& ends = EndsOf(edge);
    if (node.getOid() == ends.first)
        return 'B';
    if (node.getOid() == ends.second)
        return 'A';
    AssertionFailed(kStreetPartBuilderSource, 450);
    return 'A';
}

bool StreetPartBuilder::CarriesStreetName(dbReference<DbRoutingEdge> edge) const
{
    const auto named = m_edgeNames.find(edge.getOid());
    if (named != m_edgeNames.end())
        return m_carries.at(named->second);
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_roadName,m_layer,m_isoCountryCode");
    const DbRoutingEdge* record = edges.at(edge);
    if (record->m_roadName.isNull()) {
        if (record->m_layer != 7)
            GetLogger()->Print(0x10000001, "Edge without roadname. oid(%i)", static_cast<int>(edge.getOid()));
        return false;
    }
    const uint8_t country = record->GetCountryCodeId();
    const uint64_t key = (static_cast<uint64_t>(record->m_roadName.getOid()) << 8) | country;
    const auto known = m_carries.find(key);
    if (known != m_carries.end()) {
        m_edgeNames.emplace(edge.getOid(), key);
        return known->second;
    }
    const RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(country);
    dbCursor<DbRoadName> roadNames;
    roadNames.setFields("m_officialNames,m_alternateNames,m_routeNumberNames");
    const DbRoadName roadName = *roadNames.at(record->m_roadName);
    const bool carries = ListHoldsText(roadName.m_officialNames, m_streetText)
        || ListHoldsText(roadName.m_alternateNames, m_streetText)
        || (settings != nullptr && settings->UsesRouteNumbersAsStreetNames()
            && ListHoldsText(roadName.m_routeNumberNames, m_streetText));
    m_carries.emplace(key, carries);
    m_edgeNames.emplace(edge.getOid(), key);
    return carries;
}

void StreetPartBuilder::MergeHouseNumbers(
    WkArrayExtL<DbHouseNumberRange>& partRanges, const dbArray<DbHouseNumberRange>& edgeRanges)
{
    std::vector<bool> taken(edgeRanges.size(), false);
    bool merging = true;
    while (merging) {
        merging = false;
        for (int32_t i = 0; i < partRanges.GetSize() && !merging; i++) {
            for (size_t j = 0; j < edgeRanges.size(); j++) {
                if (taken[j])
                    continue;
                // A copy shares the part's own texts; a merge gives it texts of its own, and the
                // copies of the failed attempts (most of them) cost no new texts.
                DbHouseNumberRange merged = partRanges[i];
                bool didMerge = false;
                const bool goOn = DbHouseNumberRange::TryMerge(partRanges[i], edgeRanges[j], merged, didMerge);
                if (didMerge) {
                    partRanges[i] = merged;
                    taken[j] = true;
                    merging = true;
                    break;
                }
                if (!goOn)
                    break;
            }
        }
    }
    for (size_t j = 0; j < edgeRanges.size(); j++) {
        if (taken[j])
            continue;
        // The texts of a loaded range live in its cursor: the part keeps copies.
        DbHouseNumberRange copy;
        edgeRanges[j].Clone(copy);
        partRanges.Add(copy);
    }
}

void StreetPartBuilder::BuildPart(uint32_t start)
{
    std::vector<std::pair<uint32_t, char>> stack;
    EdgeMap deadEnds;
    EdgeMap borders;
    EdgeMap intersections;
    WkArrayExtL<DbHouseNumberRange> houseNumbers;
    bool startMerged = false;
    dbCursor<DbRoutingEdge> edges;

    stack.push_back({ start, 'A' });
    stack.push_back({ start, 'B' });
    while (!stack.empty()) {
        const uint32_t edge = stack.back().first;
        const char letter = stack.back().second;
        stack.pop_back();
        if (!m_unvisited.RemoveKey(edge) && edge != start)
            continue;

        if (edge != start || !startMerged) {
            MergeHouseNumbers(houseNumbers, edges.at(dbReference<DbRoutingEdge>(edge))->m_houseNumbers);
            startMerged = startMerged || edge == start;
        }

        dbArray<dbReference<DbRoutingEdge>> neighbours;
        dbReference<DbRoutingNode> node;
        GetNeighbourEdges(dbReference<DbRoutingEdge>(edge), letter == 'A', neighbours, node);
        dbArray<dbReference<DbRoutingEdge>> named;
        for (const dbReference<DbRoutingEdge>& neighbour : neighbours) {
            if (CarriesStreetName(neighbour))
                named.append(neighbour);
            else
                intersections[neighbour.getOid()] = 1;
        }

        bool border = false;
        for (const dbReference<DbRoutingEdge>& neighbour : named)
            border = border || !Contains(m_endFlags, neighbour.getOid());
        if (border) {
            uint8_t& flags = m_endFlags[edge];
            if (flags > 3 || (letter != 'A' && letter != 'B'))
                AssertionFailed(kStreetPartBuilderSource, letter == 'A' ? 424 : 430);
            flags |= letter == 'A' ? 1 : 2;
            borders[edge] = 1;
        } else if (!named.empty()) {
            for (const dbReference<DbRoutingEdge>& neighbour : named) {
                if (Contains(m_unvisited, neighbour.getOid()))
                    stack.push_back({ neighbour.getOid(), GetOppositeEnd(neighbour, node) });
            }
        } else {
            deadEnds[edge] = static_cast<uint8_t>(letter);
        }
    }
    if (deadEnds.IsEmpty() && borders.IsEmpty())
        deadEnds[start] = 'A';
    CreateStreetData(borders, deadEnds, intersections, houseNumbers);
}

void StreetPartBuilder::CreateStreetData(const EdgeMap& borders, const EdgeMap& deadEnds, const EdgeMap& intersections,
    const WkArrayExtL<DbHouseNumberRange>& houseNumbers)
{
    DbStreetData entry;
    entry.m_street = m_street;
    if (!borders.IsEmpty()) {
        const std::vector<uint32_t> borderEdges = KeysOf(borders);
        for (size_t i = 0; i < borderEdges.size(); i++) {
            const uint32_t edge = borderEdges[i];
            uint8_t flags = 0;
            m_endFlags.Lookup(edge, flags);
            entry.m_borderEdges.append(dbReference<DbRoutingEdge>(edge));
            if (i == 0) {
                FillFromEdge(entry, edge, intersections, houseNumbers);
                entry.m_firstEdgeABDirection = (flags & 1) != 0;
            }
            if (flags == 3) {
                if (borderEdges.size() != 1)
                    AssertionFailed(kStreetPartBuilderSource, 305);
                entry.m_borderEdges.append(dbReference<DbRoutingEdge>(edge));
            }
        }
    } else {
        const std::vector<uint32_t> ends = KeysOf(deadEnds);
        if (ends.empty()) {
            AssertionFailed(kStreetPartBuilderSource, 316);
            return;
        }
        uint8_t letter = 'A';
        deadEnds.Lookup(ends.front(), letter);
        entry.m_borderEdges.append(dbReference<DbRoutingEdge>(ends.front()));
        FillFromEdge(entry, ends.front(), intersections, houseNumbers);
        entry.m_firstEdgeABDirection = letter == 'A';
    }
    m_parts.append(entry);
}

void StreetPartBuilder::FillFromEdge(DbStreetData& entry, uint32_t edge, const EdgeMap& intersections,
    const WkArrayExtL<DbHouseNumberRange>& houseNumbers) const
{
    dbCursor<DbRoutingEdge> edges;
    const dbReference<DbRoadName> roadName = edges.at(dbReference<DbRoutingEdge>(edge))->m_roadName;
    int32_t type = 2;
    int32_t number = -1;
    if (roadName.isNull())
        AssertionFailed(kStreetPartBuilderSource, 327);
    else
        DbRoadName::FindName(m_streetName, roadName, type, number);
    entry.m_nameType = static_cast<uint8_t>(type);
    entry.m_nameNumber = number;
    for (const uint32_t intersection : KeysOf(intersections))
        entry.m_intersetionEdges.append(dbReference<DbRoutingEdge>(intersection));
    for (int32_t i = 0; i < houseNumbers.GetSize(); i++)
        entry.m_houseNumbers.append(houseNumbers[i]);
}

void StreetPartBuilder::WalkPart(const DbStreetData& part, EdgeMap& reached) const
{
    if (part.m_borderEdges.empty())
        return;
    if (part.m_borderEdges.size() == 2 && part.m_borderEdges[0] == part.m_borderEdges[1]) {
        reached[part.m_borderEdges[0].getOid()] = 1;
        return;
    }
    EdgeMap stops;
    for (const dbReference<DbRoutingEdge>& edge : part.m_borderEdges)
        stops[edge.getOid()] = 1;
    std::vector<std::pair<uint32_t, bool>> stack;
    stack.push_back({ part.m_borderEdges[0].getOid(), !part.m_firstEdgeABDirection });
    while (!stack.empty()) {
        const uint32_t edge = stack.back().first;
        const bool atNodeA = stack.back().second;
        stack.pop_back();
        if (Contains(reached, edge))
            continue;
        reached[edge] = 1;
        dbArray<dbReference<DbRoutingEdge>> neighbours;
        dbReference<DbRoutingNode> node;
        GetNeighbourEdges(dbReference<DbRoutingEdge>(edge), atNodeA, neighbours, node);
        for (const dbReference<DbRoutingEdge>& neighbour : neighbours) {
            if (!CarriesStreetName(neighbour))
                continue;
            if (Contains(stops, neighbour.getOid()))
                reached[neighbour.getOid()] = 1;
            else
                stack.push_back({ neighbour.getOid(), GetOppositeEnd(neighbour, node) == 'A' });
        }
    }
}

void StreetPartBuilder::StreetChecker()
{
    ResetEndFlags();
    for (const DbStreetData& part : m_parts) {
        EdgeMap reached;
        WalkPart(part, reached);
        for (const uint32_t edge : KeysOf(reached)) {
            if (!m_endFlags.RemoveKey(edge))
                AssertionFailed(kStreetPartBuilderSource, 703);
        }
    }
    if (!m_endFlags.IsEmpty()) {
        GetLogger()->Print(
            0x10000001, "StreetChecker: Not all edges reached: DBStreet(%i).", static_cast<int>(m_street.getOid()));
    }
}
