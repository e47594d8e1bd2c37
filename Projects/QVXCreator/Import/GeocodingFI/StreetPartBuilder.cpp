/*
 * Splits the edges of a street into connected parts and describes each part by its border edges,
 * crossing edges, house number ranges and the place of the street's name. StreetGraph supplies the
 * edges, nodes, names and house numbers, read once and kept in flat lists addressed by position
 * and count. StreetPartBuilder walks from an unvisited edge over neighbours that carry the
 * street's name until it meets borders or dead ends, then stores the part. StreetChecker
 * afterwards retraces the stored parts, so it has to run after BuildParts and while the builder
 * still holds them. Texts are compared by number, not by characters.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

#include <algorithm>
#include <initializer_list>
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

// The first key of a non-empty map in its iteration order.
uint32_t FirstKeyOf(const EdgeMap& map)
{
    // The caller has to make sure that the map holds something: the position is used without a
    // test.
    EdgeMap::Position position = map.GetStartPosition();
    uint32_t key = 0;
    uint8_t value = 0;
    map.GetNextAssoc(position, key, value);
    return key;
}

} // namespace

// The walks read a few fields of many records: the cursors read only those.
struct StreetGraph::Readers {
    // The fields named here are the ones the Add methods and lookups read, so a new field used
    // there has to be added to its list. House numbers have a second cursor on the edge table, so
    // that reading an edge's ranges by id does not move the cursor that reads the edges' other
    // fields.
    Readers(bool houseNumbersToo, bool streetsToo)
    {
        edges.setFields(houseNumbersToo ? "m_nodeA,m_nodeB,m_roadName,m_layer,m_cluster,m_isoCountryCode,m_houseNumbers"
                                        : "m_nodeA,m_nodeB,m_roadName,m_layer,m_cluster,m_isoCountryCode");
        nodes.setFields("m_meetingEdges");
        roadNames.setFields(streetsToo ? "m_officialNames,m_alternateNames,m_routeNumberNames,m_streets"
                                       : "m_officialNames,m_alternateNames,m_routeNumberNames");
        strings.setFields("m_text");
        houseNumbers.setFields("m_houseNumbers");
    }

    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbRoutingNode> nodes;
    dbCursor<DbRoadName> roadNames;
    dbCursor<DbString> strings;
    dbCursor<DbRoutingEdge> houseNumbers;
};

StreetGraph::StreetGraph(bool wholeTables, bool keepHouseNumbers, bool keepRoadNameStreets)
    : m_readers(new Readers(wholeTables && keepHouseNumbers, keepRoadNameStreets))
    , m_wholeEdges(wholeTables)
    , m_wholeNodes(wholeTables)
    , m_wholeNames(wholeTables)
    , m_keepRoadNameStreets(keepRoadNameStreets)
    , m_keepHouseNumbers(wholeTables && keepHouseNumbers)
{
    // Entry 0 stands for an empty country code, so real codes are numbered from 1 and a code
    // number of 0 can be tested as "none".
    m_codes.push_back(Code());
}

StreetGraph::~StreetGraph() = default;

// The edge is returned as a copy, so the caller's values hold even when later calls load more
// edges.
StreetGraph::Edge StreetGraph::EdgeOf(oid_t edge)
{
    const Edge* kept = m_edges.Find(edge);
    return kept != nullptr ? *kept : LoadEdge(edge);
}

const StreetGraph::Edge& StreetGraph::LoadEdge(oid_t edge)
{
    // With whole tables, the first edge asked for and not held brings in the entire table in one
    // pass. An edge the pass did not meet falls through to a read by id, as does any miss after
    // it.
    if (m_wholeEdges) {
        LoadWholeEdges();
        if (const Edge* kept = m_edges.Find(edge))
            return *kept;
    }
    AddEdge(edge, *m_readers->edges.at(dbReference<DbRoutingEdge>(edge)));
    return *m_edges.Find(edge);
}

void StreetGraph::LoadWholeEdges()
{
    // Cleared before the pass so that it runs once. House numbers are kept during this pass alone,
    // which is why the flag for them is dropped after it.
    m_wholeEdges = false;
    AddAll(m_readers->edges, [this](oid_t oid, const DbRoutingEdge& record) { AddEdge(oid, record); });
    // Edges inserted after the pass are read by id, their house numbers too.
    m_keepHouseNumbers = false;
}

// One more than the highest edge id seen, fit as the size of an array indexed by edge id: edges 3
// and 7 give 8. A graph of whole tables reads them first if it has not yet; another graph answers
// for the edges read so far.
size_t StreetGraph::EdgeIdEnd()
{
    if (m_wholeEdges)
        LoadWholeEdges();
    return m_edgeIdEnd;
}

template<class T, class Add> void StreetGraph::AddAll(dbCursor<T>& records, Add add)
{
    for (const T* record = records.select() ? records.get() : nullptr; record != nullptr; record = records.next())
        add(records.currentOid(), *record);
    // The cursor is reset because the same one later reads single records by id.
    records.reset();
}

void StreetGraph::AddEdge(oid_t edge, const DbRoutingEdge& record)
{
    Edge entry;
    entry.nodeA = record.m_nodeA.getOid();
    entry.nodeB = record.m_nodeB.getOid();
    entry.roadName = record.m_roadName.getOid();
    entry.cluster = record.m_cluster.getOid();
    entry.layer = record.m_layer;
    entry.code = CodeOf(record.m_isoCountryCode, entry.country);
    // An edge of more ranges than a count holds has them read by id.
    if (m_keepHouseNumbers && record.m_houseNumbers.size() <= 0xFFFFu) {
        // An edge's ranges lie together in m_ranges: with 100 ranges stored before, an edge of 4
        // gets firstRange 100 and rangeCount 4. An edge that does not get here keeps kNotKept as
        // firstRange, which sends RangesOf to the database.
        entry.firstRange = static_cast<uint32_t>(m_ranges.size());
        entry.rangeCount = static_cast<uint16_t>(record.m_houseNumbers.size());
        for (const DbHouseNumberRange& stored : record.m_houseNumbers) {
            Range range;
            range.first = NumberTextOf(stored.m_firstNumber);
            range.last = NumberTextOf(stored.m_lastNumber);
            range.type = stored.m_type;
            range.offset = stored.m_offsetLengthFromPointA;
            range.edge = stored.m_refRoutingEdge.getOid();
            range.leftSide = stored.m_leftSide;
            range.mixed = stored.m_mixed;
            m_ranges.push_back(range);
        }
    }
    m_edges.Add(edge, entry);
    m_edgeIdEnd = std::max(m_edgeIdEnd, static_cast<size_t>(edge) + 1);
}

// Gives a country code text a small number and sets country to its id. The code of the previous
// edge is compared first, then the known codes are searched, and a new text is resolved once and
// remembered along with whether it was known. Carries uses that mark to single out edges with
// unknown codes.
uint16_t StreetGraph::CodeOf(const char16_t* text, uint8_t& country)
{
    country = 0;
    if (DbTextLength(text) == 0)
        return 0;
    // The edges come in the order of their ids, mostly many of one country after another.
    if (m_lastCode != 0 && m_codes[m_lastCode].text == text) {
        country = m_codes[m_lastCode].country;
        return m_lastCode;
    }
    const std::u16string code(text);
    const auto known = m_codeNumbers.find(code);
    if (known != m_codeNumbers.end()) {
        m_lastCode = known->second;
        country = m_codes[known->second].country;
        return known->second;
    }
    Code entry;
    entry.text = code;
    entry.known = DbCountryCode::FindIdByISO3Code(ZtString::FromUtf16(text), entry.country) != DbCountryCode::Unknown;
    const uint16_t number = static_cast<uint16_t>(m_codes.size());
    m_codes.push_back(entry);
    m_codeNumbers.emplace(code, number);
    m_lastCode = number;
    country = entry.country;
    return number;
}

// The result is a position and a count in m_meeting. As with edges, the first miss of a
// whole-table graph loads every node, and a node still missing is read by id.
const std::pair<uint32_t, uint32_t>& StreetGraph::LoadNode(oid_t node)
{
    if (m_wholeNodes) {
        m_wholeNodes = false;
        AddAll(m_readers->nodes, [this](oid_t oid, const DbRoutingNode& record) { AddNode(oid, record); });
        if (const std::pair<uint32_t, uint32_t>* kept = m_nodes.Find(node))
            return *kept;
    }
    AddNode(node, *m_readers->nodes.at(dbReference<DbRoutingNode>(node)));
    return *m_nodes.Find(node);
}

void StreetGraph::AddNode(oid_t node, const DbRoutingNode& record)
{
    // The position is taken before the edges are appended: if m_meeting holds 10 entries, a node
    // with 3 edges is stored as (10, 3) and its edges become entries 10 to 12.
    m_nodes.Add(node,
        std::make_pair(static_cast<uint32_t>(m_meeting.size()), static_cast<uint32_t>(record.m_meetingEdges.size())));
    for (const dbReference<DbRoutingEdge>& edge : record.m_meetingEdges)
        m_meeting.push_back(edge.getOid());
}

void StreetGraph::MeetingEdges(oid_t node, std::vector<oid_t>& meeting)
{
    const std::pair<uint32_t, uint32_t>* kept = m_nodes.Find(node);
    const std::pair<uint32_t, uint32_t> range = kept != nullptr ? *kept : LoadNode(node);
    meeting.assign(m_meeting.begin() + range.first, m_meeting.begin() + range.first + range.second);
    // The walks look at each meeting edge next.
    for (const oid_t edge : meeting)
        m_edges.Prefetch(edge);
}

// Gives the edges without copying them. The pointers last until another node is loaded, as that
// appends to m_meeting and may move it; a caller that looks up further nodes while it reads should
// use the copying form.
void StreetGraph::MeetingEdges(oid_t node, const oid_t*& begin, const oid_t*& end)
{
    const std::pair<uint32_t, uint32_t>* kept = m_nodes.Find(node);
    const std::pair<uint32_t, uint32_t> range = kept != nullptr ? *kept : LoadNode(node);
    begin = m_meeting.data() + range.first;
    end = begin + range.second;
}

void StreetGraph::PrefetchNode(oid_t node) const
{
    m_nodes.Prefetch(node);
}

// Numbers a house number text so that equal texts get one number. "12" and "0" count as plain and
// are found by value; "007", "12a" and a text of ten digits do not and are found by their
// characters. The digit loop stops after ten, and the value of such a long text is not used, so
// its overflow has no effect.
uint32_t StreetGraph::NumberTextOf(const char16_t* text)
{
    if (text == nullptr)
        return kNullText;
    // A plain number (no sign, no leading zero, at most 9 digits) is found by its value, without a
    // string made and hashed; its value tells it from every other text.
    uint32_t value = 0;
    size_t length = 0;
    while (length < 10 && text[length] >= u'0' && text[length] <= u'9')
        value = value * 10 + static_cast<uint32_t>(text[length++] - u'0');
    const bool plain = length > 0 && length < 10 && text[length] == 0 && (text[0] != u'0' || length == 1);
    if (plain) {
        if (const uint32_t* known = m_plainNumbers.Find(value))
            return *known;
    }
    // Looked up before it is put: a put makes the map's entry before it looks.
    std::u16string key(text);
    const auto known = m_numberIds.find(key);
    if (known != m_numberIds.end())
        return known->second;
    const uint32_t number = static_cast<uint32_t>(m_numberTexts.size());
    // The pointer kept is to the map's own key, so the text lives as long as the graph, and the
    // map must be one whose keys stay in place as it grows. m_numberTexts and m_plainValues grow
    // together, as both are indexed by the text's number; -1 marks a text that is not plain.
    m_numberTexts.push_back(m_numberIds.emplace(std::move(key), number).first->first.c_str());
    m_plainValues.push_back(plain ? static_cast<int32_t>(value) : -1);
    if (plain)
        m_plainNumbers.Add(value, number);
    return number;
}

const dbArray<DbHouseNumberRange>& StreetGraph::HouseNumbersOf(oid_t edge)
{
    bool graphTexts = false;
    return RangesOf(edge, graphTexts, nullptr);
}

// Also tells where the texts live and gives the parsed numbers. When graphTexts is true the texts
// belong to the graph and outlast the call, although the list itself is refilled by the next one.
// When it is false the record belongs to the cursor and numbers is null, so the caller has to
// parse.
const dbArray<DbHouseNumberRange>& StreetGraph::HouseNumbersOf(
    oid_t edge, bool& graphTexts, const DbHouseNumberRange::Numbers*& numbers)
{
    return RangesOf(edge, graphTexts, &numbers);
}

const dbArray<DbHouseNumberRange>& StreetGraph::RangesOf(
    oid_t edge, bool& graphTexts, const DbHouseNumberRange::Numbers** numbers)
{
    graphTexts = false;
    if (numbers != nullptr)
        *numbers = nullptr;
    const Edge* kept = m_edges.Find(edge);
    if (kept != nullptr && kept->firstRange != kNotKept) {
        m_rangeList.resize(0); // keeps the room: clear would give it back at each call
        m_rangeNumbers.clear();
        for (uint32_t i = kept->firstRange; i < kept->firstRange + kept->rangeCount; i++) {
            const Range& range = m_ranges[i];
            DbHouseNumberRange stored;
            stored.m_leftSide = range.leftSide;
            stored.m_mixed = range.mixed;
            stored.m_firstNumber = range.first != kNullText ? m_numberTexts[range.first] : nullptr;
            stored.m_lastNumber = range.last != kNullText ? m_numberTexts[range.last] : nullptr;
            stored.m_type = range.type;
            stored.m_offsetLengthFromPointA = range.offset;
            stored.m_refRoutingEdge = dbReference<DbRoutingEdge>(range.edge);
            m_rangeList.append(stored);
            if (numbers == nullptr)
                continue;
            // A plain number's value is known; another text is parsed as GetNumbers does, in its order.
            DbHouseNumberRange::Numbers values;
            values.first = range.first != kNullText && m_plainValues[range.first] >= 0
                ? m_plainValues[range.first]
                : DbHouseNumberRange::ParseNumber(stored.m_firstNumber);
            values.last = range.last != kNullText && m_plainValues[range.last] >= 0
                ? m_plainValues[range.last]
                : DbHouseNumberRange::ParseNumber(stored.m_lastNumber);
            m_rangeNumbers.push_back(values);
        }
        graphTexts = true;
        // One pair of numbers stands for each range, in the same order. For an edge without ranges
        // this pointer may be null, which the merge takes as a list still to be parsed; with no
        // ranges to parse the result is the same.
        if (numbers != nullptr)
            *numbers = m_rangeNumbers.data();
        return m_rangeList;
    }
    return m_readers->houseNumbers.at(dbReference<DbRoutingEdge>(edge))->m_houseNumbers;
}

// Gives equal texts the same number even when they come from different string records, which lets
// names be matched by comparing integers. A null text and a null string both count as the empty
// text. The record is read once per string, and its number is then found by the string's id.
uint32_t StreetGraph::TextOf(oid_t string)
{
    if (const uint32_t* known = m_stringTexts.Find(string))
        return *known;
    // A null string has the empty text and no record.
    const char16_t* text = string != 0 ? m_readers->strings.at(dbReference<DbString>(string))->m_text : nullptr;
    std::u16string key = text != nullptr ? std::u16string(text) : std::u16string();
    const auto same = m_texts.find(key);
    const uint32_t number = same != m_texts.end()
        ? same->second
        : m_texts.emplace(std::move(key), static_cast<uint32_t>(m_texts.size())).first->second;
    if (string != 0)
        m_stringTexts.Add(string, number);
    return number;
}

StreetGraph::Names& StreetGraph::LoadNames(oid_t roadName)
{
    if (m_wholeNames) {
        LoadWholeNames();
        if (Names* kept = m_names.Find(roadName))
            return *kept;
    }
    AddNames(roadName, *m_readers->roadNames.at(dbReference<DbRoadName>(roadName)));
    return *m_names.Find(roadName);
}

void StreetGraph::AddNames(oid_t roadName, const DbRoadName& record)
{
    // The strings for now: their texts are read when the road name is first asked about.
    Names entry;
    // The three lists are stored one after another, route numbers last, so that NamesHold can
    // leave the route numbers out simply by ending its search earlier. Only the counts tell the
    // lists apart.
    entry.first = static_cast<uint32_t>(m_nameTexts.size());
    entry.official = static_cast<uint16_t>(record.m_officialNames.size());
    entry.alternate = static_cast<uint16_t>(record.m_alternateNames.size());
    entry.routeNumbers = static_cast<uint16_t>(record.m_routeNumberNames.size());
    for (const dbArray<dbReference<DbString>>* list :
        { &record.m_officialNames, &record.m_alternateNames, &record.m_routeNumberNames }) {
        for (const dbReference<DbString>& string : *list)
            m_nameTexts.push_back(string.getOid());
    }
    if (m_keepRoadNameStreets) {
        entry.firstStreet = static_cast<uint32_t>(m_roadNameStreets.size());
        entry.streets = static_cast<uint32_t>(record.m_streets.size());
        for (const dbReference<DbStreet>& street : record.m_streets)
            m_roadNameStreets.push_back(street.getOid());
    }
    m_names.Add(roadName, entry);
}

// The pointers last until another road name is loaded. The streets are there to be found when the
// graph was made with keepRoadNameStreets; otherwise AddNames does not store them.
void StreetGraph::RoadNameStreets(oid_t roadName, const oid_t*& begin, const oid_t*& end)
{
    Names* kept = m_names.Find(roadName);
    const Names& names = kept != nullptr ? *kept : LoadNames(roadName);
    begin = m_roadNameStreets.data() + names.firstStreet;
    end = begin + names.streets;
}

void StreetGraph::LoadWholeNames()
{
    m_wholeNames = false;
    AddAll(m_readers->roadNames, [this](oid_t oid, const DbRoadName& record) { AddNames(oid, record); });
}

const StreetGraph::Names& StreetGraph::NamesOf(oid_t roadName)
{
    Names* kept = m_names.Find(roadName);
    Names& names = kept != nullptr ? *kept : LoadNames(roadName);
    if (!names.texts) {
        // Replaces the string ids by text numbers in the same places. The flag set afterwards
        // matters: a second run would take the text numbers for string ids and read the wrong
        // records.
        for (uint32_t i = names.first; i < names.first + names.official + names.alternate + names.routeNumbers; i++)
            m_nameTexts[i] = TextOf(m_nameTexts[i]);
        names.texts = true;
    }
    return names;
}

bool StreetGraph::NamesHold(oid_t roadName, uint32_t text, bool routeNumbers)
{
    const Names& names = NamesOf(roadName);
    const uint32_t* texts = m_nameTexts.data() + names.first;
    const uint32_t* end = texts + names.official + names.alternate + (routeNumbers ? names.routeNumbers : 0);
    return std::find(texts, end, text) != end;
}

// Finds the text in the official names (0), the alternate names (1) or the route numbers (2), in
// that order, with its position inside that list. With one official name and two alternate ones, a
// match on the third entry gives list 1, position 1. Without a match both outputs keep the values
// the caller put in.
bool StreetGraph::FindName(oid_t roadName, uint32_t text, int32_t& list, int32_t& position)
{
    const Names& names = NamesOf(roadName);
    const uint32_t* texts = m_nameTexts.data() + names.first;
    const uint16_t counts[] = { names.official, names.alternate, names.routeNumbers };
    for (int32_t i = 0; i < 3; i++) {
        const uint32_t* end = texts + counts[i];
        const uint32_t* found = std::find(texts, end, text);
        if (found != end) {
            list = i;
            position = static_cast<int32_t>(found - texts);
            return true;
        }
        texts = end;
    }
    return false;
}

// Lends the emptied map to a builder, which spares making a new one for each street. The graph is
// left with a fresh map, so a second builder that starts before the first has finished gets its
// own and they do not mix answers for different street names.
FlatIdMap<uint16_t> StreetGraph::TakeRoadNameRoom()
{
    FlatIdMap<uint16_t> room(std::move(m_roadNameRoom));
    m_roadNameRoom = FlatIdMap<uint16_t>(false);
    room.Clear();
    return room;
}

void StreetGraph::GiveRoadNameRoom(FlatIdMap<uint16_t>&& room)
{
    // At most four slots a name: 1024 slots cleared at most.
    if (room.Size() <= 256)
        m_roadNameRoom = std::move(room);
}

// m_graph is set from m_ownGraph and m_carries from m_graph, so the members have to be declared in
// that order. This graph dies with the builder, unlike one passed in, which has to outlive the
// builder because the destructor gives the map back to it.
StreetPartBuilder::StreetPartBuilder(dbReference<DbStreet> street)
    : m_ownGraph(new StreetGraph)
    , m_graph(m_ownGraph.get())
    , m_street(street)
    , m_carries(m_graph->TakeRoadNameRoom())
{
    ReadStreet();
}

StreetPartBuilder::StreetPartBuilder(dbReference<DbStreet> street, StreetGraph& graph)
    : m_graph(&graph)
    , m_street(street)
    , m_carries(m_graph->TakeRoadNameRoom())
{
    ReadStreet();
}

StreetPartBuilder::~StreetPartBuilder()
{
    m_graph->GiveRoadNameRoom(std::move(m_carries));
}

void StreetPartBuilder::ReadStreet()
{
    dbCursor<DbStreet> streets;
    streets.setFields("m_name,m_edges");
    const DbStreet* record = streets.at(m_street);
    m_streetName = record->m_name;
    m_streetEdges = record->m_edges;
    m_streetText = m_graph->TextOf(m_streetName.getOid());
}

// The map has two uses: its keys are the street's edges, so a lookup tells whether an edge belongs
// to the street, and its values gather the ends at which the name goes on outside it (1 for node
// A, 2 for node B).
void StreetPartBuilder::ResetEndFlags()
{
    m_endFlags.RemoveAll();
    for (const dbReference<DbRoutingEdge>& edge : m_streetEdges)
        m_endFlags[edge.getOid()] = 0;
}

// Builds one part after another until no edge is left. The loop ends because each walk removes at
// least its start edge. The parts are added to those the builder already holds, so a second call
// would list them again.
void StreetPartBuilder::BuildParts()
{
    ResetEndFlags();
    m_unvisited.RemoveAll();
    for (const dbReference<DbRoutingEdge>& edge : m_streetEdges)
        m_unvisited[edge.getOid()] = 1;
    // Room for the ranges of all the street's edges, two an edge as most have (one a side).
    m_partRanges.reserve(2 * m_streetEdges.size());
    m_partNumbers.reserve(2 * m_streetEdges.size());
    while (!m_unvisited.IsEmpty())
        BuildPart(FirstKeyOf(m_unvisited));
}

// Makes the same walks as BuildParts and counts them, without merging house numbers or storing
// parts. It resets the end flags and the unvisited edges, so it must not be called in the midst of
// other work on them.
int32_t StreetPartBuilder::CountParts()
{
    ResetEndFlags();
    m_unvisited.RemoveAll();
    for (const dbReference<DbRoutingEdge>& edge : m_streetEdges)
        m_unvisited[edge.getOid()] = 1;
    int32_t count = 0;
    for (; !m_unvisited.IsEmpty(); count++)
        BuildPart(FirstKeyOf(m_unvisited), false);
    return count;
}

void StreetPartBuilder::NeighboursOf(oid_t edge, bool atNodeA, std::vector<oid_t>& neighbours, oid_t& node) const
{
    const StreetGraph::Edge ends = m_graph->EdgeOf(edge);
    node = atNodeA ? ends.nodeA : ends.nodeB;
    m_graph->MeetingEdges(node, neighbours);
    // Takes out every occurrence of the edge, as a loop meets its node with both ends. The rest is
    // reversed: meeting edges 4, 7, 9 seen from edge 7 give 9, 4. The walks push them in this
    // order and so go on with 4 first; another order would change the course of the walks.
    neighbours.erase(std::remove(neighbours.begin(), neighbours.end(), edge), neighbours.end());
    std::reverse(neighbours.begin(), neighbours.end());
}

void StreetPartBuilder::GetNeighbourEdges(dbReference<DbRoutingEdge> edge, bool atNodeA,
    dbArray<dbReference<DbRoutingEdge>>& neighbours, dbReference<DbRoutingNode>& node) const
{
    // m_neighbours is a working list shared with the walks, so a call to this method while a walk
    // is looping over it would replace the list under the loop.
    oid_t at = 0;
    NeighboursOf(edge.getOid(), atNodeA, m_neighbours, at);
    node = dbReference<DbRoutingNode>(at);
    neighbours.clear();
    for (const oid_t neighbour : m_neighbours)
        neighbours.append(dbReference<DbRoutingEdge>(neighbour));
}

char StreetPartBuilder::OppositeEnd(oid_t edge, oid_t node) const
{
    const StreetGraph::Edge ends = m_graph->EdgeOf(edge);
    // For a loop both nodes are the same, and this first test makes the answer 'B'. A node at
    // neither end is reported and taken as 'A'.
    if (node == ends.nodeA)
        return 'B';
    if (node == ends.nodeB)
        return 'A';
    AssertionFailed(kStreetPartBuilderSource, 450);
    return 'A';
}

char StreetPartBuilder::GetOppositeEnd(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node) const
{
    return OppositeEnd(edge.getOid(), node.getOid());
}

// Tells whether the edge's road name holds the street's name by text. The country matters as well
// as the road name, because its settings decide whether route numbers count as street names; the
// answer is therefore remembered for the pair of both.
bool StreetPartBuilder::Carries(oid_t edge) const
{
    const StreetGraph::Edge record = m_graph->EdgeOf(edge);
    if (record.roadName == 0) {
        if (record.layer != 7)
            GetLogger()->Print(0x10000001, "Edge without roadname. oid(%i)", static_cast<int>(edge));
        return false;
    }
    // Made once per edge and builder for a code the graph could not resolve; the returned id is
    // not used.
    if (record.code != 0 && !m_graph->IsKnownCode(record.code) && m_unknownCodes.insert(edge).second)
        DbCountryCode::GetIdByISO3Code(m_graph->CodeText(record.code).c_str());
    // The map holds one answer per road name, with the country in the high byte and the answer in
    // bit 0: a match in country 49 is stored as 49 * 256 + 1 = 12545. The same road name under a
    // second country goes to m_carriesElsewhere, so the first answer is not overwritten.
    const uint16_t* known = m_carries.Find(record.roadName);
    if (known != nullptr && (*known >> 8) == record.country)
        return (*known & 1) != 0;
    const uint64_t key = (static_cast<uint64_t>(record.roadName) << 8) | record.country;
    if (known != nullptr) {
        const auto elsewhere = m_carriesElsewhere.find(key);
        if (elsewhere != m_carriesElsewhere.end())
            return elsewhere->second;
    }
    // The settings are asked for again just when the country changes, as neighbouring edges mostly
    // share it. Missing settings count as not using route numbers.
    if (record.country != m_routeNumbersCountry) {
        const RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(record.country);
        m_routeNumbers = settings != nullptr && settings->UsesRouteNumbersAsStreetNames();
        m_routeNumbersCountry = record.country;
    }
    const bool carries = m_graph->NamesHold(record.roadName, m_streetText, m_routeNumbers);
    if (known == nullptr)
        m_carries.Add(record.roadName, static_cast<uint16_t>((record.country << 8) | (carries ? 1 : 0)));
    else
        m_carriesElsewhere.emplace(key, carries);
    return carries;
}

bool StreetPartBuilder::CarriesStreetName(dbReference<DbRoutingEdge> edge) const
{
    return Carries(edge.getOid());
}

void StreetPartBuilder::MergeHouseNumbers(
    WkArrayExtL<DbHouseNumberRange>& partRanges, const dbArray<DbHouseNumberRange>& edgeRanges)
{
    // Works on copies and then replaces the caller's list. No numbers are passed, so the merge
    // parses them, and texts are not kept, so ranges it adds are cloned and do not depend on
    // edgeRanges.
    std::vector<DbHouseNumberRange> ranges(partRanges.GetData(), partRanges.GetData() + partRanges.GetSize());
    std::vector<DbHouseNumberRange::Numbers> partNumbers;
    for (const DbHouseNumberRange& range : ranges)
        partNumbers.push_back(range.GetNumbers());
    std::vector<DbHouseNumberRange::Numbers> edgeNumbers;
    std::vector<uint8_t> taken;
    MergeHouseNumbers(ranges, partNumbers, edgeRanges, nullptr, false, edgeNumbers, taken);
    partRanges.RemoveAll();
    for (const DbHouseNumberRange& range : ranges)
        partRanges.Add(range);
}

// Joins an edge's ranges to those of the part and appends the ones that join nothing. partRanges
// and partNumbers have to match entry by entry, on entry and on return. edgeNumbers and taken are
// working lists that the caller supplies so that their room is reused. With keepTexts the part's
// ranges go on pointing to the texts of edgeRanges, which must then outlive the part.
void StreetPartBuilder::MergeHouseNumbers(std::vector<DbHouseNumberRange>& partRanges,
    std::vector<DbHouseNumberRange::Numbers>& partNumbers, const dbArray<DbHouseNumberRange>& edgeRanges,
    const DbHouseNumberRange::Numbers* numbers, bool keepTexts, std::vector<DbHouseNumberRange::Numbers>& edgeNumbers,
    std::vector<uint8_t>& taken)
{
    edgeNumbers.clear();
    if (numbers != nullptr)
        edgeNumbers.assign(numbers, numbers + edgeRanges.size());
    else {
        for (const DbHouseNumberRange& range : edgeRanges)
            edgeNumbers.push_back(range.GetNumbers());
    }
    taken.assign(edgeRanges.size(), 0);
    bool merging = true;
    while (merging) {
        // After a join the search starts again from the first part range, since the wider range
        // may now join another of the edge's ranges. Each further pass needs a range newly taken,
        // so there are at most as many joins as the edge has ranges.
        merging = false;
        for (size_t i = 0; i < partRanges.size() && !merging; i++) {
            for (size_t j = 0; j < edgeRanges.size(); j++) {
                // Ranges on different sides do not merge, and the scan goes on past them.
                if (taken[j] || partRanges[i].m_leftSide != edgeRanges[j].m_leftSide)
                    continue;
                // TryMerge of ranges of one side tells to stop: the next part range is tried. Most
                // ranges a part tries join nothing: the joined range is made only for those that do.
                if (!DbHouseNumberRange::Joins(partRanges[i], partNumbers[i], edgeRanges[j], edgeNumbers[j]))
                    break;
                // TryMerge writes only a joined range's sides, kind and numbers, and only when it joins:
                // the part range's other fields go into merged then, not before each attempt (a copy of
                // its texts). Made only here: most calls try no join.
                DbHouseNumberRange merged;
                bool didMerge = false;
                // Suppose a left part range meets edge ranges right, left, left: the right one is
                // passed over and the first left one is tried. If that does not join, the second
                // left one is not tried with this part range, and the next part range has its
                // turn.
                const bool goOn = DbHouseNumberRange::TryMerge(
                    partRanges[i], partNumbers[i], edgeRanges[j], edgeNumbers[j], merged, didMerge);
                if (didMerge) {
                    merged.m_offsetLengthFromPointA = partRanges[i].m_offsetLengthFromPointA;
                    merged.m_refRoutingEdge = partRanges[i].m_refRoutingEdge;
                    partRanges[i] = merged;
                    // The numbers are worked out again from the joined texts; with the old ones
                    // the next comparison would see the range as it was before the join.
                    partNumbers[i] = merged.GetNumbers();
                    taken[j] = 1;
                    merging = true;
                    break;
                }
                if (!goOn)
                    break;
            }
        }
    }
    // The ranges left over are appended after the search, so ranges of the same edge are not
    // joined with one another.
    for (size_t j = 0; j < edgeRanges.size(); j++) {
        if (taken[j])
            continue;
        // The texts of a range read by id live in its cursor: the part keeps copies of those. A copy
        // of a null text is the empty one: such a range is copied as before.
        const DbHouseNumberRange& range = edgeRanges[j];
        if (keepTexts && range.m_firstNumber != nullptr && range.m_lastNumber != nullptr) {
            partRanges.push_back(range);
        } else {
            partRanges.emplace_back();
            range.Clone(partRanges.back());
        }
        partNumbers.push_back(edgeNumbers[j]);
    }
}

// Walks one part in depth from the start edge. A stack entry names an edge and the end by which
// the walk leaves it: the start is left by both ends, any other edge by the end opposite to the
// one it was reached at. Without data the walk just uses up m_unvisited and sets the end flags,
// which is enough for counting.
void StreetPartBuilder::BuildPart(uint32_t start, bool withData)
{
    std::vector<std::pair<uint32_t, char>> stack;
    EdgeMap deadEnds;
    EdgeMap borders;
    EdgeMap intersections;
    // The lists are members so that their room serves one part after another; clearing them here
    // keeps that room.
    std::vector<DbHouseNumberRange>& houseNumbers = m_partRanges;
    std::vector<DbHouseNumberRange::Numbers>& houseNumberValues = m_partNumbers;
    houseNumbers.clear();
    houseNumberValues.clear();
    bool startMerged = false;

    stack.push_back({ start, 'A' });
    stack.push_back({ start, 'B' });
    while (!stack.empty()) {
        const uint32_t edge = stack.back().first;
        const char letter = stack.back().second;
        stack.pop_back();
        // An edge may be pushed from two sides before it is popped, and the second entry is
        // dropped here. The start is let through both times, which is why startMerged is needed to
        // add its house numbers just once.
        if (!m_unvisited.RemoveKey(edge) && edge != start)
            continue;

        if (withData && (edge != start || !startMerged)) {
            // A graph of the builder's own goes before the parts do: its texts are copied.
            bool graphTexts = false;
            const DbHouseNumberRange::Numbers* numbers = nullptr;
            const dbArray<DbHouseNumberRange>& ranges = m_graph->HouseNumbersOf(edge, graphTexts, numbers);
            MergeHouseNumbers(
                houseNumbers, houseNumberValues, ranges, numbers, graphTexts && !m_ownGraph, m_edgeNumbers, m_taken);
            startMerged = startMerged || edge == start;
        }

        oid_t node = 0;
        NeighboursOf(edge, letter == 'A', m_neighbours, node);
        m_named.clear();
        for (const oid_t neighbour : m_neighbours) {
            if (Carries(neighbour))
                m_named.push_back(neighbour);
            else if (withData)
                intersections[neighbour] = 1;
        }

        // The end is a border when a neighbour carries the name but is not among the street's
        // edges. The walk then stops there, even for the street's own edges at that node. If edges
        // 5 and 6 meet an outside edge 8 of the same name, both get a border there and fall into
        // separate parts unless they are linked elsewhere.
        bool border = false;
        for (const oid_t neighbour : m_named)
            border = border || !Contains(m_endFlags, neighbour);
        if (border) {
            uint8_t& flags = m_endFlags[edge];
            if (flags > 3 || (letter != 'A' && letter != 'B'))
                AssertionFailed(kStreetPartBuilderSource, letter == 'A' ? 424 : 430);
            // An edge bordered at node A gets 1, at node B 2, at both 3. Just the start edge can
            // reach 3, since the others are left by one end.
            flags |= letter == 'A' ? 1 : 2;
            borders[edge] = 1;
        } else if (!m_named.empty()) {
            for (const oid_t neighbour : m_named) {
                // Neighbours already visited are left alone, which ends the walk on a ring. The
                // end pushed is the far one, so the walk moves away from this node.
                if (Contains(m_unvisited, neighbour)) {
                    const char end = OppositeEnd(neighbour, node);
                    // The walk goes on from that end of the neighbour.
                    const StreetGraph::Edge ends = m_graph->EdgeOf(neighbour);
                    m_graph->PrefetchNode(end == 'A' ? ends.nodeA : ends.nodeB);
                    stack.push_back({ neighbour, end });
                }
            }
        } else {
            // A start edge that ends blindly at both sides is entered twice. 'B' was pushed last
            // and is handled first, so the letter that remains is 'A'.
            deadEnds[edge] = static_cast<uint8_t>(letter);
        }
    }
    if (!withData)
        return;
    // A closed ring has neither borders nor dead ends. The start edge then stands in as a dead end
    // at 'A', so that the part still has an edge from which it can be found again.
    if (deadEnds.IsEmpty() && borders.IsEmpty())
        deadEnds[start] = 'A';
    CreateStreetData(borders, deadEnds, intersections, houseNumbers);
}

// Appends a part. Borders take precedence: dead ends are looked at when there are none, and then
// just the first is stored. The first stored edge gives the part its name place and its direction,
// from which WalkPart can later find the way in.
void StreetPartBuilder::CreateStreetData(const EdgeMap& borders, const EdgeMap& deadEnds, const EdgeMap& intersections,
    const std::vector<DbHouseNumberRange>& houseNumbers)
{
    if (borders.IsEmpty() && deadEnds.IsEmpty()) {
        AssertionFailed(kStreetPartBuilderSource, 316);
        return;
    }
    // Made in place: a part's lists are long.
    m_parts.resize(m_parts.size() + 1);
    DbStreetData& entry = m_parts[m_parts.size() - 1];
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
                // True when the border is at node A, so the part lies towards node B: flags 1 and
                // 3 give true, flags 2 gives false. A dead end at 'A' sets it in the same way
                // below.
                entry.m_firstEdgeABDirection = (flags & 1) != 0;
            }
            if (flags == 3) {
                // An edge bordered at both ends was left by neither, so it has to be the whole
                // part. It is listed twice, once per end, and WalkPart recognises such a part by
                // the two equal entries.
                if (borderEdges.size() != 1)
                    AssertionFailed(kStreetPartBuilderSource, 305);
                entry.m_borderEdges.append(dbReference<DbRoutingEdge>(edge));
            }
        }
    } else {
        const std::vector<uint32_t> ends = KeysOf(deadEnds);
        uint8_t letter = 'A';
        deadEnds.Lookup(ends.front(), letter);
        entry.m_borderEdges.append(dbReference<DbRoutingEdge>(ends.front()));
        FillFromEdge(entry, ends.front(), intersections, houseNumbers);
        entry.m_firstEdgeABDirection = letter == 'A';
    }
}

void StreetPartBuilder::FillFromEdge(DbStreetData& entry, uint32_t edge, const EdgeMap& intersections,
    const std::vector<DbHouseNumberRange>& houseNumbers) const
{
    const dbReference<DbRoadName> roadName(m_graph->EdgeOf(edge).roadName);
    // Type 2 with number -1 is what the part keeps when the edge has no road name. The graph looks
    // by text number first; the call on DbRoadName follows when that finds nothing.
    int32_t type = 2;
    int32_t number = -1;
    if (roadName.isNull())
        AssertionFailed(kStreetPartBuilderSource, 327);
    else if (!m_graph->FindName(roadName.getOid(), m_streetText, type, number))
        DbRoadName::FindName(m_streetName, roadName, type, number); // reports the name it misses

    entry.m_nameType = static_cast<uint8_t>(type);
    entry.m_nameNumber = number;
    // Each list sized once: a part's lists are long, and appends copied them again as they grew.
    entry.m_intersetionEdges.resize(entry.m_intersetionEdges.size() + static_cast<size_t>(intersections.GetCount()));
    // The list has been made longer above, and the new places at its end are filled here, one per
    // key of the map.
    auto intersection = entry.m_intersetionEdges.end() - intersections.GetCount();
    EdgeMap::Position position = intersections.GetStartPosition();
    while (position != nullptr) {
        uint32_t key = 0;
        uint8_t value = 0;
        intersections.GetNextAssoc(position, key, value);
        *intersection++ = dbReference<DbRoutingEdge>(key);
    }
    if (!houseNumbers.empty())
        entry.m_houseNumbers.append(houseNumbers.data(), houseNumbers.size());
}

// Finds the edges of a part again from its stored border edges and direction alone. It shares the
// neighbour lookup and the name test with BuildPart but not its results, which is what makes the
// comparison in StreetChecker worth something.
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
    // The first edge is left by the end away from its border or dead end: with the direction true,
    // that is node B.
    stack.push_back({ part.m_borderEdges[0].getOid(), !part.m_firstEdgeABDirection });
    while (!stack.empty()) {
        const uint32_t edge = stack.back().first;
        const bool atNodeA = stack.back().second;
        stack.pop_back();
        if (Contains(reached, edge))
            continue;
        reached[edge] = 1;
        oid_t node = 0;
        NeighboursOf(edge, atNodeA, m_neighbours, node);
        for (const oid_t neighbour : m_neighbours) {
            if (!Carries(neighbour))
                continue;
            // Another border edge counts as reached but is not walked through, because beyond it
            // the name goes on outside the street.
            if (Contains(stops, neighbour))
                reached[neighbour] = 1;
            else
                stack.push_back({ neighbour, OppositeEnd(neighbour, node) == 'A' });
        }
    }
}

void StreetPartBuilder::StreetChecker()
{
    // The end flags serve as a list of edges to tick off here, so the border marks of BuildParts
    // are lost. The parts have already taken what they need from them.
    ResetEndFlags();
    for (const DbStreetData& part : m_parts) {
        EdgeMap reached;
        WalkPart(part, reached);
        EdgeMap::Position position = reached.GetStartPosition();
        while (position != nullptr) {
            uint32_t edge = 0;
            uint8_t value = 0;
            reached.GetNextAssoc(position, edge, value);
            // Each of the street's edges should be reached by exactly one part. The removal fails
            // for an edge that an earlier part has reached, and for one that does not belong to
            // the street; the edges left at the end were reached by none and give one log line for
            // the street.
            if (!m_endFlags.RemoveKey(edge))
                AssertionFailed(kStreetPartBuilderSource, 703);
        }
    }
    if (!m_endFlags.IsEmpty()) {
        GetLogger()->Print(
            0x10000001, "StreetChecker: Not all edges reached: DBStreet(%i).", static_cast<int>(m_street.getOid()));
    }
}
