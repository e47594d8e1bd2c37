#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/FlatIdMap.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DbRoadName;
class DbRoutingEdge;
class DbRoutingNode;
class DbStreet;
template<class T> class dbCursor;

// The records of a table read whole in the order of their ids, found by id: the ids of the graph's
// tables are spread among those of the other tables, too thin for FlatIdMap's direct slots, and its
// hashed slots put neighbouring ids on far cache lines. Here the values lie packed in id order,
// found through a bit per id (by 64 ids with the values before them): a quarter of a byte for each
// id of the range beside the values. Ids that do not come rising, or far past the range, go to a
// FlatIdMap beside it.
template<class Value> class RisingIdMap {
public:
    // The value of the id, null when the map has none; valid until the next Add.
    const Value* Find(uint32_t id) const
    {
        const uint32_t offset = id - m_base; // an id below the base wraps past the blocks
        const size_t block = offset >> 6;
        if (block < m_blocks.size()) {
            const uint64_t bit = 1ull << (offset & 63);
            const Block& entry = m_blocks[block];
            if ((entry.bits & bit) != 0)
                return &m_values[entry.before + BitsBelow(entry.bits, bit)];
        }
        return m_others.Find(id);
    }
    Value* Find(uint32_t id) { return const_cast<Value*>(static_cast<const RisingIdMap&>(*this).Find(id)); }
    // Starts fetching the id's value (its block is read now: the blocks are few and mostly cached).
    void Prefetch(uint32_t id) const
    {
        const uint32_t offset = id - m_base;
        const size_t block = offset >> 6;
        if (block >= m_blocks.size()) {
            m_others.Prefetch(id);
            return;
        }
        const uint64_t bit = 1ull << (offset & 63);
        const Block& entry = m_blocks[block];
        if ((entry.bits & bit) != 0)
            __builtin_prefetch(&m_values[entry.before + BitsBelow(entry.bits, bit)]);
    }
    // Adds an id that the map does not hold.
    void Add(uint32_t id, const Value& value)
    {
        const bool rising = m_values.empty() ? id != 0 : id > m_last;
        if (!rising || (!m_values.empty() && (id - m_base) / 64 > 4 * (m_values.size() + 1024))) {
            m_others.Add(id, value);
            return;
        }
        if (m_values.empty())
            m_base = id;
        const uint32_t offset = id - m_base;
        const size_t block = offset >> 6;
        while (m_blocks.size() <= block)
            m_blocks.push_back(Block { 0, static_cast<uint32_t>(m_values.size()) });
        m_blocks[block].bits |= 1ull << (offset & 63);
        m_values.push_back(value);
        m_last = id;
    }

private:
    struct Block {
        uint64_t bits; // bit i: id base + 64 * block + i is held
        uint32_t before; // the values of the blocks before
    };
    // The bits of bits below bit. Counted here: __builtin_popcountll is a call into libgcc where the
    // target has no popcount instruction, made at every lookup (at 10^5, callgrind, 548 k calls).
    static uint32_t BitsBelow(uint64_t bits, uint64_t bit)
    {
        uint64_t below = bits & (bit - 1);
        below = below - ((below >> 1) & 0x5555555555555555ull);
        below = (below & 0x3333333333333333ull) + ((below >> 2) & 0x3333333333333333ull);
        below = (below + (below >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<uint32_t>((below * 0x0101010101010101ull) >> 56);
    }
    std::vector<Block> m_blocks;
    GrowingList<Value> m_values;
    uint32_t m_base = 0;
    uint32_t m_last = 0;
    FlatIdMap<Value> m_others = FlatIdMap<Value>(false);
};

// What the street walks of StreetPartBuilder read of the routing graph, the road names and their
// strings, each record read once when first asked for and kept for a whole step: the walks of all
// the streets of a unit meet the same edges, nodes and road names again and again. The records must
// not change while the graph is kept (the steps that walk streets write units, streets and areas
// only); records inserted meanwhile are read when asked for. Reading a record that is not there
// raises dbException, as a cursor does.
// bench/region_compile, 10^6 road elements, the geocoding clusters stage (the unit split and the
// street handler, each with a graph of its own), one pinned core at a load of 5 to 7, CPU seconds,
// two pairs of runs one after the other: walks reading through cursors of their own 16.9 and
// 21.5 s, through this graph 6.0 and 4.3 s; peak 775 -> 817 MiB.
// Then the records kept in the slots of flat id maps (FlatIdMap, by id directly for the tables read
// whole), the meeting edges fetched ahead, plain house numbers found by value, the graph's range
// texts shared by the parts, with the street-first records gathered in memory: the stage (both
// steps on one graph), runs of the build before and of this one taken in turn on one pinned core
// at a load of 6 to 9, CPU seconds: median 6.18 -> 4.53, least 4.40 -> 3.50 (14 and 10 runs, the
// time of one build spread from least to most by about 2 times); peak 836 -> 838 MiB.
// Then the tables read whole kept in RisingIdMaps instead of FlatIdMaps, which their spread ids
// had left hashed: the stage beside the build before, two pairs on pinned cores swapped between
// them, CPU seconds 2.97 -> 2.35 and 3.50 -> 2.97; EdgeOf 34 -> 19 % of the stage's samples; peak
// 718 -> 700 MiB.
// Then no walks in the unit split for units of no more street edges than parts they may hold, the
// part ranges copied and held with less work, the country code compared with the edge's before and
// the checker without a list of the edges reached: ClusterAdministratives and StreetHandlerFI::Run at
// 10^5 1184.6 -> 965.2 M instructions (callgrind); the stage at 10^6 beside the build before, 16 runs
// of each (builds without the code comparison and the checker's change, 10 of them without the part
// ranges in a std::vector either) on two pinned cores at a load that spread one build's times from
// 1.8 to 3.2 s, mean CPU seconds 2.48 -> 2.33.
class StreetGraph {
public:
    struct Edge {
        oid_t nodeA = 0;
        oid_t nodeB = 0;
        oid_t roadName = 0; // 0: none
        oid_t cluster = 0;
        // The house number ranges, when the graph keeps them: the first in m_ranges (kNotKept:
        // not kept), and count.
        uint32_t firstRange = kNotKept;
        uint16_t rangeCount = 0;
        uint8_t layer = 0;
        // DbRoutingEdge::GetCountryCodeId, and the code's place in CodeText (0: an empty code).
        uint8_t country = 0;
        uint16_t code = 0;
    };
    static constexpr uint32_t kNotKept = 0xFFFFFFFFu;

    // wholeTables: the first edge, node or road name asked for brings all records of its table, in
    // one pass over it; a step that walks all streets asks for most of them, and one pass costs less
    // than reading them one by one.
    // keepHouseNumbers: the pass over the edges keeps their house number ranges too, for
    // HouseNumbersOf (one pass instead of a read by id of each street's edges).
    // keepRoadNameStreets: the road names' streets are kept too, for RoadNameStreets.
    explicit StreetGraph(bool wholeTables = false, bool keepHouseNumbers = false, bool keepRoadNameStreets = false);
    ~StreetGraph();
    StreetGraph(const StreetGraph&) = delete;
    StreetGraph& operator=(const StreetGraph&) = delete;

    Edge EdgeOf(oid_t edge);
    // Replaces meeting by the node's meeting edges, in their stored order.
    void MeetingEdges(oid_t node, std::vector<oid_t>& meeting);
    // The same in place: begin to end, valid until the next record is kept.
    void MeetingEdges(oid_t node, const oid_t*& begin, const oid_t*& end);
    // One past the largest edge id kept (with whole tables, once the edge table is read).
    size_t EdgeIdEnd();
    // The streets of the road name as it was read, begin to end, valid until the next record is
    // kept; a graph that keeps no streets gives none. Streets added to a road name after it was read
    // are not among them.
    void RoadNameStreets(oid_t roadName, const oid_t*& begin, const oid_t*& end);
    bool KeepsRoadNameStreets() const { return m_keepRoadNameStreets; }
    // Starts fetching what MeetingEdges of the node reads first.
    void PrefetchNode(oid_t node) const;
    // The ISO code of Edge::code, and whether the country table knows it (an unknown one is logged
    // by DbCountryCode::GetIdByISO3Code at each reading; the graph only looks it up).
    const std::u16string& CodeText(uint16_t code) const { return m_codes[code].text; }
    bool IsKnownCode(uint16_t code) const { return m_codes[code].known; }
    // The house number ranges of an edge, valid until the next call (their texts as long as the
    // graph, when it keeps them).
    const dbArray<DbHouseNumberRange>& HouseNumbersOf(oid_t edge);
    // The same; graphTexts tells whether the ranges' texts last as long as the graph, and numbers
    // points at the ranges' GetNumbers, valid until the next call (null: not given).
    const dbArray<DbHouseNumberRange>& HouseNumbersOf(
        oid_t edge, bool& graphTexts, const DbHouseNumberRange::Numbers*& numbers);
    // A number for the text of a string: equal texts, equal numbers (a null text is the empty one).
    uint32_t TextOf(oid_t string);
    // Whether the road name's official or alternate names, or its route numbers (routeNumbers),
    // hold a string of the text.
    bool NamesHold(oid_t roadName, uint32_t text, bool routeNumbers);
    // Where the road name holds a string of the text, as DbRoadName::FindName tells it: list 0
    // official names, 1 alternate names, 2 route numbers, the first list that holds it, and the
    // position in that list. False, leaving both alone, when no list holds it.
    bool FindName(oid_t roadName, uint32_t text, int32_t& list, int32_t& position);
    // Room for a builder's map by road name, empty, and its return: the builders of a step, one
    // street each, take the room the ones before them grew instead of growing their own again. A
    // room of many names is not kept: each taking clears all of it.
    FlatIdMap<uint16_t> TakeRoadNameRoom();
    void GiveRoadNameRoom(FlatIdMap<uint16_t>&& room);

private:
    struct Names {
        // In m_nameTexts: the official, alternate and route number strings, their texts once asked.
        uint32_t first = 0;
        uint16_t official = 0;
        uint16_t alternate = 0;
        uint16_t routeNumbers = 0;
        bool texts = false;
        // In m_roadNameStreets: the streets, when kept.
        uint32_t firstStreet = 0;
        uint32_t streets = 0;
    };
    struct Code {
        std::u16string text;
        uint8_t country = 0;
        bool known = true;
    };
    // A house number range as stored, its texts by number in m_numberTexts (kNullText: none).
    struct Range {
        uint32_t first = 0;
        uint32_t last = 0;
        int32_t type = 0;
        int32_t offset = 0;
        oid_t edge = 0;
        bool leftSide = false;
        bool mixed = false;
    };
    static constexpr uint32_t kNullText = 0xFFFFFFFFu;
    struct Readers;

    // The kept record of the id, read when the graph has none; valid until the next record is kept.
    const Edge& LoadEdge(oid_t edge);
    void LoadWholeEdges();
    void AddEdge(oid_t edge, const DbRoutingEdge& record);
    const std::pair<uint32_t, uint32_t>& LoadNode(oid_t node);
    void AddNode(oid_t node, const DbRoutingNode& record);
    Names& LoadNames(oid_t roadName);
    void LoadWholeNames();
    void AddNames(oid_t roadName, const DbRoadName& record);
    // The road name's lists with their texts.
    const Names& NamesOf(oid_t roadName);
    // Each record of the cursor's table through add.
    template<class T, class Add> void AddAll(dbCursor<T>& records, Add add);
    uint16_t CodeOf(const char16_t* text, uint8_t& country);
    // HouseNumbersOf, the numbers given when asked for (numbers not null): only then are texts that
    // are no plain numbers parsed, which reports those that are no number at all.
    const dbArray<DbHouseNumberRange>& RangesOf(
        oid_t edge, bool& graphTexts, const DbHouseNumberRange::Numbers** numbers);
    uint32_t NumberTextOf(const char16_t* text);

    std::unique_ptr<Readers> m_readers;
    bool m_wholeEdges;
    bool m_wholeNodes;
    bool m_wholeNames;
    // The records by object id.
    RisingIdMap<Edge> m_edges;
    size_t m_edgeIdEnd = 0;
    RisingIdMap<std::pair<uint32_t, uint32_t>> m_nodes; // meeting edges: first in m_meeting, count
    GrowingList<oid_t> m_meeting;
    RisingIdMap<Names> m_names;
    GrowingList<uint32_t> m_nameTexts;
    bool m_keepRoadNameStreets;
    GrowingList<oid_t> m_roadNameStreets;
    FlatIdMap<uint32_t> m_stringTexts; // string -> text number
    std::unordered_map<std::u16string, uint32_t> m_texts;
    std::vector<Code> m_codes;
    std::unordered_map<std::u16string, uint16_t> m_codeNumbers;
    uint16_t m_lastCode = 0; // the code CodeOf gave last (0: none yet)
    bool m_keepHouseNumbers;
    std::deque<Range> m_ranges; // in blocks: no room of a doubling, no copy while it grows
    // The texts of the kept ranges, each once (a key of the map does not move).
    std::unordered_map<std::u16string, uint32_t> m_numberIds;
    std::vector<const char16_t*> m_numberTexts;
    // Of each of m_numberTexts: its value when a plain number, else -1 (parsed at each use, which
    // reports a text that is no number).
    std::vector<int32_t> m_plainValues;
    // The texts of plain decimal numbers ("7", "128") by their value: most house numbers are.
    FlatIdMap<uint32_t> m_plainNumbers = FlatIdMap<uint32_t>(false);
    dbArray<DbHouseNumberRange> m_rangeList; // what HouseNumbersOf gives of kept ranges
    std::vector<DbHouseNumberRange::Numbers> m_rangeNumbers; // and their numbers
    FlatIdMap<uint16_t> m_roadNameRoom = FlatIdMap<uint16_t>(false);
};

// Splits one street of a smallest unit into its parts: connected runs of its routing edges, found by
// walking the routing graph node by node with a stack (a long street costs no stack depth). A part
// knows its border edges (where the name goes on in another unit) or, without border, the edge where
// it starts; the edges of other names that meet it; and the merged house numbers of its edges.
//
// Records are read through a StreetGraph: the caller's, which a step shares among the builders of
// all its streets, or one of the builder's own. Reading through a null reference raises
// dbException. Broken invariants (a node that is no end of an edge, a part without start, an edge
// reached that the street does not hold) go to the assertion handler and the work goes on.
class StreetPartBuilder {
public:
    // A set or map of routing edges by object id, iterated in bucket order.
    using EdgeMap = WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t>;

    explicit StreetPartBuilder(dbReference<DbStreet> street);
    // Reads through graph, which must outlive the builder and its parts: the house number texts of
    // the parts may be the graph's.
    StreetPartBuilder(dbReference<DbStreet> street, StreetGraph& graph);
    ~StreetPartBuilder();
    StreetPartBuilder(const StreetPartBuilder&) = delete;
    StreetPartBuilder& operator=(const StreetPartBuilder&) = delete;

    // Appends one part per connected run of the street's edges, started from the first edge (in map
    // order) that no part has reached yet.
    void BuildParts();
    // The number of parts that BuildParts appends, found by the same walks without the parts' data
    // (house numbers, names, edges); the parts are left alone.
    int32_t CountParts();
    // Walks every part again and logs "StreetChecker: Not all edges reached: DBStreet(%i)." when some
    // edge of the street is reached by no part.
    void StreetChecker();

    const dbArray<DbStreetData>& GetParts() const { return m_parts; }
    void SetParts(const dbArray<DbStreetData>& parts) { m_parts = parts; }
    // The parts, the builder left without them.
    dbArray<DbStreetData> TakeParts()
    {
        dbArray<DbStreetData> parts(std::move(m_parts));
        m_parts = dbArray<DbStreetData>();
        return parts;
    }

    // The other edges that meet the edge at its node A (atNodeA) or B, in reverse order of the node's
    // m_meetingEdges, and that node.
    void GetNeighbourEdges(dbReference<DbRoutingEdge> edge, bool atNodeA,
        dbArray<dbReference<DbRoutingEdge>>& neighbours, dbReference<DbRoutingNode>& node) const;
    // 'B' when node is the edge's node A, 'A' when it is its node B; another node is reported and
    // gives 'A'.
    char GetOppositeEnd(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node) const;
    // Whether the edge's road name holds the street's name among its official or alternate names, or
    // among its route numbers where the country files roads under them. An edge without road name is
    // logged (except on layer 7) and carries no name.
    bool CarriesStreetName(dbReference<DbRoutingEdge> edge) const;
    // Joins the house number ranges of an edge into those of a part: free edge ranges merge into part
    // ranges (the scan starts again after each merge) and those that merge nowhere are appended.
    static void MergeHouseNumbers(
        WkArrayExtL<DbHouseNumberRange>& partRanges, const dbArray<DbHouseNumberRange>& edgeRanges);

private:
    // MergeHouseNumbers with the numbers of each part range (GetNumbers), kept up to date. Ranges
    // appended share the edge ranges' texts when those last (keepTexts), else get copies.
    // edgeNumbers and taken are room for the edge ranges' numbers and marks, kept from call to call;
    // numbers, when not null, the edge ranges' numbers.
    static void MergeHouseNumbers(std::vector<DbHouseNumberRange>& partRanges,
        std::vector<DbHouseNumberRange::Numbers>& partNumbers, const dbArray<DbHouseNumberRange>& edgeRanges,
        const DbHouseNumberRange::Numbers* numbers, bool keepTexts,
        std::vector<DbHouseNumberRange::Numbers>& edgeNumbers, std::vector<uint8_t>& taken);
    void ReadStreet();
    // The other edges at the edge's node A (atNodeA) or B, as GetNeighbourEdges gives them.
    void NeighboursOf(oid_t edge, bool atNodeA, std::vector<oid_t>& neighbours, oid_t& node) const;
    char OppositeEnd(oid_t edge, oid_t node) const;
    bool Carries(oid_t edge) const;
    void ResetEndFlags();
    // The walk of one part; without data (counting), only the edges it visits.
    void BuildPart(uint32_t start, bool withData = true);
    void CreateStreetData(const EdgeMap& borders, const EdgeMap& deadEnds, const EdgeMap& intersections,
        const std::vector<DbHouseNumberRange>& houseNumbers);
    // Fills name type, number, intersection edges and house numbers from the first border edge.
    void FillFromEdge(DbStreetData& entry, uint32_t edge, const EdgeMap& intersections,
        const std::vector<DbHouseNumberRange>& houseNumbers) const;
    // The edges a part reaches, for the checker.
    void WalkPart(const DbStreetData& part, EdgeMap& reached) const;

    std::unique_ptr<StreetGraph> m_ownGraph;
    StreetGraph* m_graph;
    dbReference<DbStreet> m_street;
    dbReference<DbString> m_streetName;
    uint32_t m_streetText = 0; // the graph's number of the name's text
    dbArray<dbReference<DbRoutingEdge>> m_streetEdges;
    dbArray<DbStreetData> m_parts;
    EdgeMap m_endFlags; // street edge -> bit 0 node A is a border, bit 1 node B is
    EdgeMap m_unvisited;
    // CarriesStreetName's answer by road name and country of the edge: the walks ask it for the
    // same road names at every node. By road name, for the first country it comes with (country
    // << 8 | answer), in slots without a node each; a road name met in another country as well
    // keeps that answer in the map by both.
    mutable FlatIdMap<uint16_t> m_carries = FlatIdMap<uint16_t>(false);
    mutable std::unordered_map<uint64_t, bool> m_carriesElsewhere;
    // Whether the country of m_routeNumbersCountry (-1: none yet) files streets under route numbers:
    // a street's edges lie in one country nearly always, and the settings' lookup costs more.
    mutable int32_t m_routeNumbersCountry = -1;
    mutable bool m_routeNumbers = false;
    // The edges with a code unknown to the country table: each is logged at its first reading by
    // this builder.
    mutable std::unordered_set<oid_t> m_unknownCodes;
    // The walks' lists of the edges at a node, kept for their room.
    mutable std::vector<oid_t> m_neighbours;
    mutable std::vector<oid_t> m_named;
    // The ranges of the part being walked and their numbers, kept for their room: a part's list is
    // copied into its street data, and grown push by push it was reallocated and copied many times.
    std::vector<DbHouseNumberRange> m_partRanges;
    std::vector<DbHouseNumberRange::Numbers> m_partNumbers;
    // The house number merges' room for an edge's ranges.
    std::vector<DbHouseNumberRange::Numbers> m_edgeNumbers;
    std::vector<uint8_t> m_taken; // bytes: a std::vector<bool> costs more to fill for two ranges
};
