// Street parts: the walks over a street's routing edges that give its parts (borders, dead ends,
// rings, separate pieces), the checker, and the street data that the street handler stores per unit.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/QVXCreator/Import/GeocodingFI/StreetHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"

namespace street_parts_test {

using namespace GeocodingTest;

namespace {

class StreetParts : public ::testing::Test {
protected:
    StreetParts()
        : m_graph(m_db.Builder())
    {
        const dbReference<DbAdministrative> country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        m_order8 = m_db->AddArea(AreaKind::Order8, u"München", country);
        m_unit = m_db->AddSmallestUnit(m_order8, u"80331");
        m_otherUnit = m_db->AddSmallestUnit(m_order8, u"80333");
    }

    dbArray<DbStreetData> Parts(dbReference<DbStreet> street)
    {
        StreetPartBuilder builder(street);
        builder.BuildParts();
        return builder.GetParts();
    }

    ClusterDb m_db;
    Graph m_graph;
    dbReference<DbAdministrative> m_order8;
    dbReference<DbSmallestUnit> m_unit;
    dbReference<DbSmallestUnit> m_otherUnit;
};

} // namespace

TEST_F(StreetParts, OneEdgeBetweenOtherRoadsIsADeadEndAtBothEnds)
{
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const auto edge = m_graph.Edge(a, b, { u"Hauptstraße" }, {}, { Range(true, "1", "9") });
    const auto crossA = m_graph.Edge(m_graph.Node(), a, { u"Ring" });
    const auto crossB = m_graph.Edge(b, m_graph.Node(), { u"Gasse" });
    const dbArray<DbStreetData> parts = Parts(m_graph.Street(m_unit, u"Hauptstraße", { edge }));

    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].m_borderEdges.size(), 1u);
    EXPECT_EQ(parts[0].m_borderEdges[0], edge);
    // The dead end recorded last is at A: the start edge's end A is walked last.
    EXPECT_TRUE(parts[0].m_firstEdgeABDirection);
    EXPECT_EQ(parts[0].m_intersetionEdges.size(), 2u);
    EXPECT_NE(dbArrayIndexOf(parts[0].m_intersetionEdges, crossA), -1);
    EXPECT_NE(dbArrayIndexOf(parts[0].m_intersetionEdges, crossB), -1);
    // The start edge is walked for both its ends; its house numbers count once.
    EXPECT_EQ(DescribeAll(parts[0].m_houseNumbers), std::vector<std::string>({ "L 1 1-9" }));
    EXPECT_EQ(parts[0].m_nameType, 0);
    EXPECT_EQ(parts[0].m_nameNumber, 0);
}

TEST_F(StreetParts, WalkCases)
{
    struct Case {
        const char* name;
        // Builds the street in unit and, for the checks, returns the number of parts and the border
        // edge counts of each part.
        std::function<dbReference<DbStreet>(Graph&, dbReference<DbSmallestUnit>, dbReference<DbSmallestUnit>)> build;
        std::vector<size_t> borderCounts;
    } cases[] = {
        { "both ends go on in another unit: the edge twice",
            [](Graph& g, dbReference<DbSmallestUnit> unit, dbReference<DbSmallestUnit> other) {
                const auto a = g.Node();
                const auto b = g.Node();
                const auto edge = g.Edge(a, b, { u"Allee" });
                g.Street(other, u"Allee", { g.Edge(g.Node(), a, { u"Allee" }), g.Edge(b, g.Node(), { u"Allee" }) });
                return g.Street(unit, u"Allee", { edge });
            },
            { 2 } },
        { "a ring without exit: one part from its first edge",
            [](Graph& g, dbReference<DbSmallestUnit> unit, dbReference<DbSmallestUnit>) {
                const auto a = g.Node();
                const auto b = g.Node();
                const auto c = g.Node();
                return g.Street(
                    unit, u"Ring", { g.Edge(a, b, { u"Ring" }), g.Edge(b, c, { u"Ring" }), g.Edge(c, a, { u"Ring" }) });
            },
            { 1 } },
        { "two separate pieces: two parts",
            [](Graph& g, dbReference<DbSmallestUnit> unit, dbReference<DbSmallestUnit>) {
                const auto a = g.Node();
                const auto b = g.Node();
                const auto c = g.Node();
                const auto d = g.Node();
                return g.Street(unit, u"Weg",
                    { g.Edge(a, b, { u"Weg" }), g.Edge(b, c, { u"Weg" }), g.Edge(d, g.Node(), { u"Weg" }) });
            },
            { 1, 1 } },
        { "a chain leaving the unit at one end: one border edge",
            [](Graph& g, dbReference<DbSmallestUnit> unit, dbReference<DbSmallestUnit> other) {
                const auto a = g.Node();
                const auto b = g.Node();
                const auto c = g.Node();
                const auto e1 = g.Edge(a, b, { u"Straße" });
                const auto e2 = g.Edge(b, c, { u"Straße" });
                g.Street(other, u"Straße", { g.Edge(c, g.Node(), { u"Straße" }) });
                return g.Street(unit, u"Straße", { e1, e2 });
            },
            { 1 } },
    };
    // Shared by the cases as a step shares it: it reads whole tables in the first case, and the
    // records of the later cases, inserted after that, one by one.
    StreetGraph shared(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dbReference<DbStreet> street = c.build(m_graph, m_unit, m_otherUnit);
        StreetPartBuilder builder(street);
        builder.BuildParts();
        std::vector<size_t> borderCounts;
        for (const DbStreetData& part : builder.GetParts())
            borderCounts.push_back(part.m_borderEdges.size());
        EXPECT_EQ(borderCounts, c.borderCounts);
        LogCapture log;
        builder.StreetChecker();
        EXPECT_FALSE(log.Mentions("StreetChecker")) << "every edge is reached";

        StreetPartBuilder sharing(street, shared);
        sharing.BuildParts();
        ASSERT_EQ(sharing.GetParts().size(), builder.GetParts().size());
        for (size_t i = 0; i < builder.GetParts().size(); i++) {
            const DbStreetData& own = builder.GetParts()[i];
            const DbStreetData& other = sharing.GetParts()[i];
            EXPECT_EQ(other.m_borderEdges, own.m_borderEdges);
            EXPECT_EQ(other.m_intersetionEdges, own.m_intersetionEdges);
            EXPECT_EQ(other.m_firstEdgeABDirection, own.m_firstEdgeABDirection);
            EXPECT_EQ(other.m_nameType, own.m_nameType);
            EXPECT_EQ(other.m_nameNumber, own.m_nameNumber);
        }
        // The unit split counts the parts by the walks alone.
        EXPECT_EQ(StreetPartBuilder(street, shared).CountParts(), static_cast<int32_t>(c.borderCounts.size()));
    }
}

TEST_F(StreetParts, EdgesCarryTheNameInOfficialOrAlternateNamesAndInRouteNumbersWhereTheCountryFilesStreetsSo)
{
    m_db->AddCountry(200, u"CA", u"CAN", u"Canada");
    enum List { Official, Alternate, RouteNumber, Elsewhere };
    const struct Case {
        const char* name;
        List list;
        const char16_t* country;
        bool carries;
    } cases[] = {
        { "an official name", Official, u"DEU", true },
        { "an alternate name", Alternate, u"DEU", true },
        { "a route number where streets are not filed under them", RouteNumber, u"DEU", false },
        { "a route number where they are", RouteNumber, u"CAN", true },
        { "another route number", Elsewhere, u"CAN", false },
    };
    // The street's name is a string of its own: texts are compared, not strings.
    const dbReference<DbStreet> street = m_graph.StreetOfParts(m_unit, u"B 12", 1);
    StreetGraph shared(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dbReference<DbString> text = m_db->AddString(c.list == Elsewhere ? u"B 13" : u"B 12");
        RoadNameDef names;
        names.officialNames = { c.list == Official ? text : m_db->AddString(u"Hauptstraße") };
        if (c.list == Alternate)
            names.alternateNames = { text };
        if (c.list == RouteNumber || c.list == Elsewhere) {
            names.routeNumbers = { text };
            names.routeNumberTypes = { 1 };
            names.compassDirections = { 4 };
        }
        RoutingEdgeDef def;
        def.nodeA = m_graph.Node();
        def.nodeB = m_graph.Node();
        def.isoCountryCode = c.country;
        def.roadName = m_db->AddRoadName(names);
        const dbReference<DbRoutingEdge> edge = m_db->AddRoutingEdge(def);
        EXPECT_EQ(StreetPartBuilder(street).CarriesStreetName(edge), c.carries);
        EXPECT_EQ(StreetPartBuilder(street, shared).CarriesStreetName(edge), c.carries) << "through a shared graph";
    }

    // One road name on edges of both countries: one builder answers each edge by its own country,
    // whichever it is asked for first.
    RoadNameDef names;
    names.officialNames = { m_db->AddString(u"Hauptstraße") };
    names.routeNumbers = { m_db->AddString(u"B 12") };
    names.routeNumberTypes = { 1 };
    names.compassDirections = { 4 };
    const dbReference<DbRoadName> roadName = m_db->AddRoadName(names);
    std::vector<std::pair<dbReference<DbRoutingEdge>, bool>> edges;
    for (const char16_t* country : { u"DEU", u"CAN", u"DEU", u"CAN" }) {
        RoutingEdgeDef def;
        def.nodeA = m_graph.Node();
        def.nodeB = m_graph.Node();
        def.isoCountryCode = country;
        def.roadName = roadName;
        edges.emplace_back(m_db->AddRoutingEdge(def), country[0] == u'C');
    }
    for (const bool reversed : { false, true }) {
        SCOPED_TRACE(reversed ? "Canada first" : "Germany first");
        StreetPartBuilder builder(street, shared);
        for (size_t i = 0; i < edges.size(); i++) {
            const auto& edge = edges[reversed ? edges.size() - 1 - i : i];
            EXPECT_EQ(builder.CarriesStreetName(edge.first), edge.second) << i;
        }
    }
}

TEST_F(StreetParts, RingPartStartsAtItsFirstEdgeAsADeadEndAtA)
{
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const auto first = m_graph.Edge(a, b, { u"Ring" });
    const auto second = m_graph.Edge(b, a, { u"Ring" });
    const dbArray<DbStreetData> parts = Parts(m_graph.Street(m_unit, u"Ring", { first, second }));
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].m_borderEdges.size(), 1u);
    EXPECT_TRUE(parts[0].m_firstEdgeABDirection);
    EXPECT_TRUE(parts[0].m_borderEdges[0] == first || parts[0].m_borderEdges[0] == second);
}

TEST_F(StreetParts, CheckerLogsAStreetWhosePartsMissAnEdge)
{
    const dbReference<DbStreet> street = m_graph.StreetOfParts(m_unit, u"Weg", 2);
    StreetPartBuilder builder(street);
    builder.BuildParts();
    ASSERT_EQ(builder.GetParts().size(), 2u);
    dbArray<DbStreetData> onlyFirst;
    onlyFirst.append(builder.GetParts()[0]);
    builder.SetParts(onlyFirst);
    LogCapture log;
    builder.StreetChecker();
    EXPECT_EQ(log.Lines(),
        std::vector<std::string>(
            { "StreetChecker: Not all edges reached: DBStreet(" + std::to_string(street.getOid()) + ")." }));
}

TEST_F(StreetParts, PartsMergeTheHouseNumbersOfTheirEdges)
{
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const auto c = m_graph.Node();
    // Each range marked by its offset and routing edge, which a joined range takes from the part's.
    const auto marked = [](DbHouseNumberRange range, int32_t mark) {
        range.m_offsetLengthFromPointA = mark;
        range.m_refRoutingEdge = dbReference<DbRoutingEdge>(static_cast<oid_t>(1000 + mark));
        return range;
    };
    const auto e1
        = m_graph.Edge(a, b, { u"Weg" }, {}, { marked(Range(true, "1", "9"), 1), marked(Range(false, "2", "10"), 2) });
    const auto e2 = m_graph.Edge(
        b, c, { u"Weg" }, {}, { marked(Range(true, "11", "19"), 3), marked(Range(false, "30", "40"), 4) });
    const dbReference<DbStreet> street = m_graph.Street(m_unit, u"Weg", { e1, e2 });
    const dbArray<DbStreetData> parts = Parts(street);
    ASSERT_EQ(parts.size(), 1u);
    // The order of the ranges follows the edge the walk starts from.
    std::vector<std::string> ranges = DescribeAll(parts[0].m_houseNumbers);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, std::vector<std::string>({ "L 1 1-19", "R 1 2-10", "R 1 30-40" }));

    // The same from the ranges that a graph keeps from its pass over the edges, in the same order.
    StreetGraph keeping(true, true);
    StreetPartBuilder builder(street, keeping);
    builder.BuildParts();
    ASSERT_EQ(builder.GetParts().size(), 1u);
    EXPECT_EQ(DescribeAll(builder.GetParts()[0].m_houseNumbers), DescribeAll(parts[0].m_houseNumbers));

    for (const dbArray<DbHouseNumberRange>* list :
        { &parts[0].m_houseNumbers, &builder.GetParts()[0].m_houseNumbers }) {
        ASSERT_EQ(list->size(), 3u);
        // The start edge's ranges come first: its left range is the one the other edge's joined.
        const bool fromE1 = Describe((*list)[1]) == "R 1 2-10";
        const int32_t mark = fromE1 ? 1 : 3;
        EXPECT_EQ(Describe((*list)[0]), "L 1 1-19");
        EXPECT_EQ((*list)[0].m_offsetLengthFromPointA, mark);
        EXPECT_EQ((*list)[0].m_refRoutingEdge.getOid(), static_cast<oid_t>(1000 + mark));
        EXPECT_EQ((*list)[1].m_offsetLengthFromPointA, fromE1 ? 2 : 4);
        EXPECT_EQ((*list)[2].m_offsetLengthFromPointA, fromE1 ? 4 : 2);
    }
}

TEST_F(StreetParts, EachPartHoldsTheHouseNumbersOfItsOwnEdgesOnly)
{
    const auto e1 = m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }, {}, { Range(true, "1", "9") });
    const auto e2 = m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }, {}, { Range(true, "21", "29") });
    const dbArray<DbStreetData> parts = Parts(m_graph.Street(m_unit, u"Weg", { e1, e2 }));
    ASSERT_EQ(parts.size(), 2u);
    for (const DbStreetData& part : parts) {
        ASSERT_EQ(part.m_borderEdges.size(), 1u);
        EXPECT_EQ(DescribeAll(part.m_houseNumbers),
            std::vector<std::string>({ part.m_borderEdges[0] == e1 ? "L 1 1-9" : "L 1 21-29" }));
    }
}

TEST_F(StreetParts, PartRangesJoinExactlyTheRangesOfAnotherEdgeThatMeetThemWithinAStep)
{
    // Two edges of one street, a range on the left of each: the part holds them joined or both.
    struct Case {
        DbHouseNumberRange first, second;
        std::vector<std::string> part; // sorted
    } cases[] = {
        { Range(true, "2", "10"), Range(true, "12", "20"), { "L 1 2-20" } },
        { Range(true, "12", "20"), Range(true, "2", "10"), { "L 1 2-20" } },
        { Range(true, "2", "10"), Range(true, "14", "20"), { "L 1 14-20", "L 1 2-10" } }, // a gap of two steps
        { Range(true, "1", "9", 1, true), Range(true, "10", "15", 1, true), { "Lm 1 1-15" } }, // a step of 1
        { Range(true, "10", "15", 1, true), Range(true, "1", "9", 1, true), { "Lm 1 1-15" } },
        { Range(true, "1", "9", 1, true), Range(true, "11", "15", 1, true), { "Lm 1 1-9", "Lm 1 11-15" } },
        { Range(true, "10", "2"), Range(true, "20", "12"), { "L 1 20-2" } }, // both descending
        { Range(true, "7", "7"), Range(true, "9", "1"), { "L 1 9-1" } },
        { Range(true, "2", "10"), Range(true, "20", "12"), { "L 1 2-10", "L 1 20-12" } }, // opposite ways
        { Range(true, "2", "10"), Range(true, "11", "21"), { "L 1 11-21", "L 1 2-10" } }, // even and odd
        { Range(true, "2", "10", 1, true), Range(true, "12", "20"), { "L 1 12-20", "Lm 1 2-10" } },
        { Range(true, "2", "10", 3), Range(true, "12", "20", 3), { "L 3 12-20", "L 3 2-10" } },
    };
    char16_t letter = u'A';
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.first) + " + " + Describe(c.second));
        // A street of its own for each case: a street of the unit's name again would take the edges.
        const std::u16string name = std::u16string(u"Weg ") + letter++;
        const auto a = m_graph.Node();
        const auto b = m_graph.Node();
        const auto first = m_graph.Edge(a, b, { name }, {}, { c.first });
        const auto second = m_graph.Edge(b, m_graph.Node(), { name }, {}, { c.second });
        const dbArray<DbStreetData> parts = Parts(m_graph.Street(m_unit, name, { first, second }));
        ASSERT_EQ(parts.size(), 1u);
        std::vector<std::string> ranges = DescribeAll(parts[0].m_houseNumbers);
        std::sort(ranges.begin(), ranges.end());
        EXPECT_EQ(ranges, c.part);
    }
}

TEST_F(StreetParts, PartRangesAreTheSameThroughAKeepingGraphAsThroughTheBuildersOwn)
{
    // Ranges that merge nowhere: one of plain numbers, one of numbers with letters, one without a
    // first number; each goes into the part as it is stored, null texts as empty ones.
    DbHouseNumberRange open;
    open.m_leftSide = true;
    open.m_type = 1;
    open.m_lastNumber = u"9";
    const auto edge = m_graph.Edge(
        m_graph.Node(), m_graph.Node(), { u"Weg" }, {}, { Range(false, "2", "10"), Range(true, "3a", "7c", 2), open });
    const dbReference<DbStreet> street = m_graph.Street(m_unit, u"Weg", { edge });
    const dbArray<DbStreetData> own = Parts(street);
    StreetGraph keeping(true, true);
    StreetPartBuilder builder(street, keeping);
    builder.BuildParts();
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(builder.GetParts().size(), 1u);
    const dbArray<DbHouseNumberRange>& kept = builder.GetParts()[0].m_houseNumbers;
    const dbArray<DbHouseNumberRange>& copied = own[0].m_houseNumbers;
    EXPECT_EQ(DescribeAll(kept), DescribeAll(copied));
    ASSERT_EQ(kept.size(), copied.size());
    for (size_t i = 0; i < kept.size(); i++) {
        EXPECT_EQ(kept[i].m_firstNumber == nullptr, copied[i].m_firstNumber == nullptr) << i;
        EXPECT_EQ(kept[i].m_lastNumber == nullptr, copied[i].m_lastNumber == nullptr) << i;
    }
}

TEST_F(StreetParts, UnitStreetDataHoldsSimplePartsFirstAndIsReplacedOnASecondRun)
{
    // 17 one-edge streets, each in a cluster of its own: the street handled last (the first one)
    // lies in the 17th referenced cluster and is complex although it bears the first official name.
    std::vector<dbReference<DbStreet>> streets;
    for (int i = 0; i < 17; i++) {
        const auto cluster = m_db->AddRoutingCluster(0, dbRectangle(), 49, 1);
        const std::u16string name = u"Straße " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        streets.push_back(
            m_graph.Street(m_unit, name, { m_graph.Edge(m_graph.Node(), m_graph.Node(), { name }, cluster) }));
    }
    // A street filed under the second name of its edges is complex too.
    const auto secondName = m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Erster", u"Zweiter" });
    const auto ofSecondName = m_graph.Street(m_otherUnit, u"Zweiter", { secondName });

    StreetHandlerFI handler;
    for (int run = 0; run < 2; run++) {
        LogCapture log;
        handler.Run();
        EXPECT_TRUE(log.Has("Start StreetHandler...") && log.Has("StreetHandler completed"));
        const DbSmallestUnit unit = Load(m_unit);
        ASSERT_EQ(unit.m_streetData.size(), 17u) << "run " << run;
        EXPECT_EQ(unit.m_referencedClusters.size(), 17u);
        for (size_t i = 0; i < 16; i++)
            EXPECT_FALSE(unit.m_streetData[i].m_isComplex);
        EXPECT_TRUE(unit.m_streetData[16].m_isComplex);
        EXPECT_EQ(unit.m_streetData[16].m_street, streets[0]);
        const DbSmallestUnit other = Load(m_otherUnit);
        ASSERT_EQ(other.m_streetData.size(), 1u);
        EXPECT_EQ(other.m_streetData[0].m_street, ofSecondName);
        EXPECT_EQ(other.m_streetData[0].m_nameNumber, 1);
        EXPECT_TRUE(other.m_streetData[0].m_isComplex);
    }
}

TEST_F(StreetParts, HandlerThroughAGraphTheUnitSplitHasWalkedStoresWhatItsOwnGraphGives)
{
    // A street of two separate parts with house numbers, and one that meets it.
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const auto c = m_graph.Node();
    const auto e1 = m_graph.Edge(a, b, { u"Weg" }, {}, { Range(true, "1", "9"), Range(false, "2", "10") });
    const auto e2 = m_graph.Edge(b, c, { u"Gasse" }, {}, { Range(true, "3", "7") });
    const auto e3 = m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }, {}, { Range(false, "30", "40") });
    const dbReference<DbStreet> weg = m_graph.Street(m_unit, u"Weg", { e1, e3 });
    const dbReference<DbStreet> gasse = m_graph.Street(m_unit, u"Gasse", { e2 });

    // The unit's street data, read while the cursor holds its texts.
    const auto stored = [this] {
        dbCursor<DbSmallestUnit> units;
        const DbSmallestUnit* unit = units.at(m_unit);
        std::vector<std::string> parts;
        for (const DbStreetData& part : unit->m_streetData) {
            std::string text = std::to_string(part.m_street.getOid()) + (part.m_isComplex ? " complex" : " simple");
            for (const dbReference<DbRoutingEdge>& edge : part.m_borderEdges)
                text += " b" + std::to_string(edge.getOid());
            for (const dbReference<DbRoutingEdge>& edge : part.m_intersetionEdges)
                text += " i" + std::to_string(edge.getOid());
            for (const std::string& range : DescribeAll(part.m_houseNumbers))
                text += " [" + range + "]";
            parts.push_back(text);
        }
        for (const dbReference<DbRoutingCluster>& cluster : unit->m_referencedClusters)
            parts.push_back("cluster " + std::to_string(cluster.getOid()));
        return parts;
    };

    StreetHandlerFI handler;
    handler.Run();
    const std::vector<std::string> own = stored();
    ASSERT_EQ(own.size(), 4u);

    // The split counts the parts of each street through the graph first, as the geocoding stage does.
    StreetGraph shared(true, true);
    EXPECT_EQ(StreetPartBuilder(weg, shared).CountParts(), 2);
    EXPECT_EQ(StreetPartBuilder(gasse, shared).CountParts(), 1);
    handler.Run(shared);
    EXPECT_EQ(stored(), own);
}

// The graph's id maps: rising ids with gaps within and across their blocks of 64 kept packed, ids
// that come out of order or far past the range kept beside them; every id finds its own value and
// no other id finds one.
TEST(RisingIdMap, EveryIdFindsItsValueWhateverOrderItCameIn)
{
    const std::vector<uint32_t> ids = { 1000, 1001, 1063, 1064, 1065, 1127, 1128, 1300, 5000, 5001,
        // out of order: below the base, inside the range, equal gaps again
        999, 1002, 1200, 4999,
        // far past the range, then rising again after it
        900000000, 900000001, 5002,
        // id 0
        0 };
    RisingIdMap<uint64_t> map;
    std::map<uint32_t, uint64_t> expected;
    for (size_t i = 0; i < ids.size(); i++) {
        const uint64_t value = 0x100000000ull * (i + 1) + ids[i];
        map.Add(ids[i], value);
        expected[ids[i]] = value;
        // Every id added so far, after each add: a later one must not move an earlier one's value.
        for (const auto& kept : expected) {
            const uint64_t* found = map.Find(kept.first);
            ASSERT_NE(found, nullptr) << kept.first << " after adding " << ids[i];
            EXPECT_EQ(*found, kept.second) << kept.first << " after adding " << ids[i];
        }
    }
    for (const uint32_t absent :
        { 1u, 998u, 1003u, 1062u, 1066u, 1129u, 1299u, 1301u, 4998u, 5003u, 899999999u, 900000002u, 0xFFFFFFFFu }) {
        EXPECT_EQ(map.Find(absent), nullptr) << absent;
        map.Prefetch(absent);
    }
}

} // namespace street_parts_test
