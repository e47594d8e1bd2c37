// The common steps of the administrative post-processing on small cluster databases: rectangles and
// export zones, major and minor street ids with scope edge counts, area name ids, missing city
// centres, the inherited centres of long-haul maps, and the helpers the country rules share.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"

namespace administrative_post_processing_test {

using namespace GeocodingTest;

namespace {

// A store that counts the street name ids asked for.
class CountingStore : public FakePermanentStorage {
public:
    // Counts a call and passes it on, so the ids are still those of the fake agent while a test
    // can see how often the store was asked.
    class Agent : public StoreTest::FakeCountryAgent {
    public:
        uint32_t GetStreetNameId(uint32_t country, const ZtString& name, uint32_t language) override
        {
            m_streetCalls++;
            return FakeCountryAgent::GetStreetNameId(country, name, language);
        }
        int m_streetCalls = 0;
    };
    // Hands out the counting agent in place of the base's own. Its ids are therefore kept apart
    // from those of any other store in the test.
    PSTCountryAgent* GetCountryAgent() override { return &m_counting; }
    Agent m_counting;
};

// The common steps with the store of a test.
class Steps : public AdministrativePostProcessorFI {
public:
    // Keeps the store and runs no step; the tests call the steps one by one. It has to come before
    // the steps that ask the store for ids.
    void Process(AdministrativeHierarchyMap&, PermanentStorage* store) override { m_permanentStore = store; }
    // SetMinorIds on every country of the world within the country loop.
    void MinorIdsInTheCountryLoop(bool order8Level)
    {
        ForEachCountry("test", 1, 2, 3,
            [&](dbReference<DbAdministrative> country, const DbCountryCode&) { SetMinorIds(country, order8Level); });
    }
};

// Low corner first, then high corner, as in "0,5,20,30". As text, one expectation covers all four
// values and a failure shows the whole rectangle.
std::string RectText(const dbRectangle& rect)
{
    return std::to_string(rect.boundary[0]) + "," + std::to_string(rect.boundary[1]) + ","
        + std::to_string(rect.boundary[2]) + "," + std::to_string(rect.boundary[3]);
}

// The smallest world the steps can work on: a country, one order-8 area and two units in it. The
// members are public because the case tables hold functions that reach them through a reference to
// this class, which protected members would not allow.
class PostProcessingSteps : public ::testing::Test {
public:
    PostProcessingSteps()
        : m_graph(m_db.Builder())
    {
        m_country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        m_order8 = m_db->AddArea(AreaKind::Order8, u"München", m_country);
        m_unitA = m_db->AddSmallestUnit(m_order8, u"80331");
        m_unitB = m_db->AddSmallestUnit(m_order8, u"80333");
        // An empty map is enough, and it may end with the constructor: Process above does not look
        // at it or keep it.
        AdministrativeHierarchyMap map;
        m_steps.Process(map, &m_store);
    }

    // A street of the name in the unit over the edges, listed in the road names of its edges as the
    // edge pass lists it.
    dbReference<DbStreet> Street(dbReference<DbSmallestUnit> unit, const std::u16string& name,
        const std::vector<dbReference<DbRoutingEdge>>& edges)
    {
        // The street has to exist before its reference can be entered in the road names. The edges
        // must have been made with a name, since the loop changes the road name record each of
        // them points to.
        const dbReference<DbStreet> street = m_graph.Street(unit, name, edges);
        for (const dbReference<DbRoutingEdge>& edge : edges) {
            Change(Load(edge).m_roadName, [&](DbRoadName& roadName) { roadName.m_streets.append(street); });
        }
        return street;
    }

    void SetUnitRect(dbReference<DbSmallestUnit> unit, const dbRectangle& rect)
    {
        Change(unit, [&](DbSmallestUnit& record) { record.m_boundingRect = rect; });
    }

    // An edge on the layer with one guidance edge along the points.
    dbReference<DbRoutingEdge> EdgeAt(std::vector<DbCoord> points, uint8_t layer)
    {
        RoutingEdgeDef def;
        // The points must not be empty. Both end nodes are new for each edge, so two edges made
        // here do not share a node even where their end points are equal.
        def.nodeA = m_db->AddRoutingNode(points.front().m_x, points.front().m_y);
        def.nodeB = m_db->AddRoutingNode(points.back().m_x, points.back().m_y);
        def.layer = layer;
        GuidanceEdgeDef guidance;
        guidance.coords = points;
        def.guidance = { guidance };
        return m_db->AddRoutingEdge(def);
    }

    // The order of these members matters: the graph is built from the builder of the database, so
    // the database must be declared, and thereby constructed, before it.
    ClusterDb m_db;
    Graph m_graph;
    FakePermanentStorage m_store;
    Steps m_steps;
    dbReference<DbAdministrative> m_country;
    dbReference<DbAdministrative> m_order8;
    dbReference<DbSmallestUnit> m_unitA;
    dbReference<DbSmallestUnit> m_unitB;
};

} // namespace

TEST_F(PostProcessingSteps, RectanglesAndExportZonesOfTheAreas)
{
    // The two clusters differ only in their export zone, 3 and 4. The units get their zone through
    // the clusters they refer to.
    const auto zone3 = m_db->AddRoutingCluster(0, dbRectangle(), 49, 3);
    const auto zone4 = m_db->AddRoutingCluster(0, dbRectangle(), 49, 4);
    Change(m_unitA, [&](DbSmallestUnit& unit) { unit.m_referencedClusters.append(zone3); });
    Change(m_unitB, [&](DbSmallestUnit& unit) { unit.m_referencedClusters.append(zone4); });
    const auto district = m_db->AddArea(AreaKind::Plain, u"Schwabing", m_order8);
    const auto unitC = m_db->AddSmallestUnit(district, u"80801", { zone4 });
    const auto empty = m_db->AddArea(AreaKind::Plain, u"Leer", m_order8);
    // The first unit's rectangle is all zero: the next one's replaces it.
    SetUnitRect(m_unitB, dbRectangle(10, 10, 20, 20));
    // United with the rectangle of the second unit this gives the lower of the low corners, (0,
    // 5), and the higher of the high corners, (20, 30), which is what the order-8 area must show.
    // The all-zero rectangle must not pull the result to (0, 0).
    SetUnitRect(unitC, dbRectangle(0, 5, 15, 30));
    const auto alternative = m_db->AddArea(AreaKind::Alternative, u"Großraum", m_country, 9);
    // The alternative area lists two units itself and not the one of the district. One unit in
    // zone 3 and one in zone 4 make the tie checked below, and only the second unit has a
    // rectangle to give.
    Change(alternative, [&](DbAdministrative& area) {
        area.m_smallestUnits.append(m_unitA);
        area.m_smallestUnits.append(m_unitB);
    });
    AssertionRecorder assertions;

    m_steps.SetOrder8Rectangles(m_country);
    m_steps.SetAlternativeRectangles(m_country);

    EXPECT_EQ(RectText(Load(m_order8).m_rect), "0,5,20,30");
    // The district has a single unit, so it takes over that unit's rectangle unchanged, while the
    // area above it also includes the units of its own.
    EXPECT_EQ(RectText(Load(district).m_rect), "0,5,15,30");
    EXPECT_EQ(RectText(Load(empty).m_rect), "0,0,0,0") << "an area without units";
    EXPECT_EQ(Load(Load(m_order8).m_order8).m_exportZone, 4u) << "two of the three units lie in zone 4";
    EXPECT_EQ(RectText(Load(alternative).m_rect), "10,10,20,20") << "its own units only";
    EXPECT_EQ(Load(Load(alternative).m_alternativeAdministrative).m_exportZone, 3u)
        << "a tie: the zone the count's map yields first";
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(PostProcessingSteps, MajorIdsComeFromTheStoreByNameAndStayInASecondRun)
{
    // The same name in two different units: both streets must end up with one major id, and the
    // street of another name with a different one.
    const auto a
        = Street(m_unitA, u"Hauptstraße", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Hauptstraße" }) });
    const auto b
        = Street(m_unitB, u"Hauptstraße", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Hauptstraße" }) });
    const auto ring = Street(m_unitB, u"Ring", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Ring" }) });
    LogCapture log;

    m_steps.SetMajorIds(m_country);
    const int32_t first = Load(a).m_major_id;
    EXPECT_EQ(Load(b).m_major_id, first);
    EXPECT_NE(Load(ring).m_major_id, first);
    EXPECT_TRUE(log.Has(" Setting Major IDs 100.0%, FINISHED"));

    // Sets the two streets of one name apart again. If the next run did not write the ids anew,
    // they would still differ and the equality below would fail.
    Change(a, [](DbStreet& street) { street.m_major_id = -5; });
    CountingStore counting;
    Steps again;
    AdministrativeHierarchyMap map;
    again.Process(map, &counting);
    again.SetMajorIds(m_country);
    EXPECT_EQ(Load(b).m_major_id, Load(a).m_major_id);
    // Three streets but two names, "Hauptstraße" and "Ring", so two calls: the id of a name is
    // reused for the second street that has it.
    EXPECT_EQ(counting.m_counting.m_streetCalls, 2) << "each name once in the country";

    // The same store, a new post-processor: the store keeps the ids.
    Steps third;
    // In between, the street took its id from the counting store. Getting the first id back shows
    // that it comes from this store and not from what the record held before.
    third.Process(map, &m_store);
    third.SetMajorIds(m_country);
    EXPECT_EQ(Load(a).m_major_id, first);
}

// Each id step writes its own fields: the street's name, unit, edges and the other step's ids stay.
TEST_F(PostProcessingSteps, IdStepsKeepTheOtherFieldsOfTheStreets)
{
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    // Both edges meet at the middle node and carry the name, so the street is one component with
    // two edges: the minor id 0 and the scope edge count 2 expected below.
    const auto first = m_graph.Edge(a, b, { u"Allee" });
    const auto second = m_graph.Edge(b, m_graph.Node(), { u"Allee" });
    const auto street = Street(m_unitA, u"Allee", { first, second });
    // Values that differ from what the steps will write, so that a field overwritten by the wrong
    // step shows up.
    Change(street, [](DbStreet& record) {
        record.m_firstEdge = 3;
        record.m_secondEdge = 4;
        record.m_major_id = 77;
        record.m_minor_id = 5;
        record.m_scopeEdgeCount = 9;
    });
    const DbStreet before = Load(street);
    struct Case {
        const char* step;
        std::function<void(PostProcessingSteps&)> run;
        bool majorIdSet;
    } const cases[] = {
        { "major ids", [](PostProcessingSteps& t) { t.m_steps.SetMajorIds(t.m_country); }, true },
        { "minor ids", [](PostProcessingSteps& t) { t.m_steps.SetMinorIds(t.m_country, true); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Puts the ids back to their starting values, so that the second step is not measured
        // against what the first one left behind.
        Change(street, [&](DbStreet& record) {
            record.m_major_id = before.m_major_id;
            record.m_minor_id = before.m_minor_id;
            record.m_scopeEdgeCount = before.m_scopeEdgeCount;
        });
        c.run(*this);
        const DbStreet after = Load(street);
        EXPECT_EQ(after.m_name, before.m_name);
        EXPECT_EQ(after.m_smallestUnit, m_unitA);
        ASSERT_EQ(after.m_edges.size(), 2u);
        EXPECT_EQ(after.m_edges[0], first);
        EXPECT_EQ(after.m_edges[1], second);
        EXPECT_EQ(after.m_firstEdge, 3);
        EXPECT_EQ(after.m_secondEdge, 4);
        // The major step may change the major id alone. The minor step writes the minor id and the
        // scope edge count and leaves the major id at 77.
        if (c.majorIdSet) {
            EXPECT_NE(after.m_major_id, before.m_major_id);
            EXPECT_EQ(after.m_minor_id, before.m_minor_id);
            EXPECT_EQ(after.m_scopeEdgeCount, before.m_scopeEdgeCount);
        } else {
            EXPECT_EQ(after.m_major_id, before.m_major_id);
            EXPECT_EQ(after.m_minor_id, 0);
            EXPECT_EQ(after.m_scopeEdgeCount, 2);
        }
    }
}

// The common steps write both ids of a street at once: each street gets the ids the two steps give it
// one after the other, also the streets that no minor-id group reaches (those of the order-8 area's
// own units below order-8 groups) and a street that two units list.
TEST_F(PostProcessingSteps, CommonStepsGiveTheIdsOfTheIdStepsRunOneByOne)
{
    const auto district = m_db->AddArea(AreaKind::Plain, u"Schwabing", m_order8);
    const auto unit = m_db->AddSmallestUnit(district, u"80801");
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const std::vector<dbReference<DbStreet>> streets {
        Street(m_unitA, u"Allee", { m_graph.Edge(a, b, { u"Allee" }) }),
        Street(m_unitB, u"Allee", { m_graph.Edge(b, m_graph.Node(), { u"Allee" }) }),
        Street(m_unitB, u"Ring", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Ring" }) }),
        Street(unit, u"Allee", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Allee" }) }),
        Street(unit, u"Weg", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }) }),
    };
    // The last street belongs to the district's unit but is now listed by a unit of the order-8
    // area as well, so a pass over the units comes across it twice.
    Change(m_unitA, [&](DbSmallestUnit& record) { record.m_streets.append(streets[4]); });
    struct Ids {
        int32_t major;
        int32_t minor;
        int32_t scope;
    };
    auto idsOfStreets = [&]() {
        std::vector<Ids> ids;
        for (const auto& street : streets) {
            const DbStreet record = Load(street);
            ids.push_back({ record.m_major_id, record.m_minor_id, record.m_scopeEdgeCount });
        }
        return ids;
    };
    // Run before each of the two ways, so that ids left by the first cannot pass for results of
    // the second.
    auto resetStreets = [&]() {
        for (const auto& street : streets) {
            Change(street, [](DbStreet& record) {
                record.m_major_id = -5;
                record.m_minor_id = -5;
                record.m_scopeEdgeCount = -5;
            });
        }
    };
    // With true the groups are the order-8 areas themselves; with false they are the areas below,
    // and the streets in the order-8 area's own units fall outside of them.
    for (const bool order8Level : { true, false }) {
        SCOPED_TRACE(order8Level ? "groups of order-8 areas" : "groups below the order-8 areas");
        resetStreets();
        m_steps.SetMajorIds(m_country);
        m_steps.SetMinorIds(m_country, order8Level);
        const std::vector<Ids> oneByOne = idsOfStreets();
        resetStreets();
        // Starts from the same reset records and uses the same level as the two single steps
        // before, so any difference comes from writing both ids at once.
        m_steps.RunCommonSteps(m_country, order8Level);
        const std::vector<Ids> common = idsOfStreets();
        for (size_t i = 0; i < streets.size(); i++) {
            SCOPED_TRACE(i);
            // Equal ids alone would also hold if neither way had written anything; this makes sure
            // that the major id was really set.
            EXPECT_NE(common[i].major, -5);
            EXPECT_EQ(common[i].major, oneByOne[i].major);
            EXPECT_EQ(common[i].minor, oneByOne[i].minor);
            EXPECT_EQ(common[i].scope, oneByOne[i].scope);
        }
    }
}

TEST_F(PostProcessingSteps, MinorIdsByConnectedStreetsOfOneName)
{
    struct Case {
        const char* name;
        // Builds the streets of the name "Allee" and returns them with their expected minor ids.
        std::function<std::vector<std::pair<dbReference<DbStreet>, int32_t>>(PostProcessingSteps&)> build;
        // The edges of the name in the whole group, not in one component: two separate streets of
        // one edge each both get 2. A negative value skips the check, for the case whose streets
        // lie in different groups and so have different counts.
        int32_t scopeEdgeCount;
    } const cases[] = {
        { "two streets that do not meet: numbered by component, the last listed first",
            [](PostProcessingSteps& t) {
                // Four separate nodes, so nothing joins the two streets. The numbers run from the
                // street listed last, which gets 0, back to the first, which gets 1.
                const auto first = t.Street(
                    t.m_unitA, u"Allee", { t.m_graph.Edge(t.m_graph.Node(), t.m_graph.Node(), { u"Allee" }) });
                const auto second = t.Street(
                    t.m_unitB, u"Allee", { t.m_graph.Edge(t.m_graph.Node(), t.m_graph.Node(), { u"Allee" }) });
                return std::vector<std::pair<dbReference<DbStreet>, int32_t>> { { first, 1 }, { second, 0 } };
            },
            2 },
        { "two streets that meet at a node: one id",
            [](PostProcessingSteps& t) {
                const auto a = t.m_graph.Node();
                const auto b = t.m_graph.Node();
                const auto first = t.Street(t.m_unitA, u"Allee", { t.m_graph.Edge(a, b, { u"Allee" }) });
                // The second edge of this street touches nothing else, yet the street keeps one id
                // for all its edges. With the edge of the first street the name has 3 edges here.
                const auto second = t.Street(t.m_unitB, u"Allee",
                    { t.m_graph.Edge(b, t.m_graph.Node(), { u"Allee" }),
                        t.m_graph.Edge(t.m_graph.Node(), t.m_graph.Node(), { u"Allee" }) });
                return std::vector<std::pair<dbReference<DbStreet>, int32_t>> { { first, 0 }, { second, 0 } };
            },
            3 },
        { "a street of the name in another order-8 area stops the walk and counts there",
            [](PostProcessingSteps& t) {
                const auto other = t.m_db->AddArea(AreaKind::Order8, u"Freising", t.m_country);
                const auto otherUnit = t.m_db->AddSmallestUnit(other, u"85354");
                const auto a = t.m_graph.Node();
                const auto b = t.m_graph.Node();
                const auto c = t.m_graph.Node();
                const auto first = t.Street(t.m_unitA, u"Allee", { t.m_graph.Edge(a, b, { u"Allee" }) });
                // This street lies between the other two, from b to c. If the walk went on through
                // it, the two streets in the first area would be joined and share an id. Alone in
                // its own group, it gets 0 itself.
                const auto far = t.Street(otherUnit, u"Allee", { t.m_graph.Edge(b, c, { u"Allee" }) });
                const auto second
                    = t.Street(t.m_unitB, u"Allee", { t.m_graph.Edge(c, t.m_graph.Node(), { u"Allee" }) });
                return std::vector<std::pair<dbReference<DbStreet>, int32_t>> { { first, 1 }, { second, 0 },
                    { far, 0 } };
            },
            -1 },
        // A walk that called itself per edge would go 30000 calls deep here.
        { "edges without road name carry the walk on, however many",
            [](PostProcessingSteps& t) {
                auto node = t.m_graph.Node();
                const auto first
                    = t.Street(t.m_unitA, u"Allee", { t.m_graph.Edge(t.m_graph.Node(), node, { u"Allee" }) });
                // A chain without names from the end of the first street to the start of the
                // second. It joins them into one component, but its edges do not count: the scope
                // edge count stays 2.
                for (int i = 0; i < 30000; i++) {
                    const auto next = t.m_graph.Node();
                    t.m_graph.Edge(node, next, {});
                    node = next;
                }
                const auto second
                    = t.Street(t.m_unitB, u"Allee", { t.m_graph.Edge(node, t.m_graph.Node(), { u"Allee" }) });
                return std::vector<std::pair<dbReference<DbStreet>, int32_t>> { { first, 0 }, { second, 0 } };
            },
            2 },
    };
    // The network read by the step itself, or through the clustering's street graph, which keeps the
    // road names' streets in the compile.
    const struct {
        const char* name;
        bool graph;
        bool graphStreets;
    } readings[] = {
        { "network read by the step", false, false },
        { "through a street graph with the road names' streets", true, true },
        { "through a street graph without them", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostProcessingSteps& t = *this;
        const auto expected = c.build(t);
        for (const auto& reading : readings) {
            SCOPED_TRACE(reading.name);
            for (const auto& street : expected) {
                // The same streets are used for all three readings. The marker value makes sure
                // that each reading writes the ids itself and does not profit from the one before.
                Change(street.first, [](DbStreet& record) {
                    record.m_minor_id = -5;
                    record.m_scopeEdgeCount = -5;
                });
            }
            // Built within the loop, after the streets of the case exist. It is handed to the step
            // only for the readings that ask for it; otherwise the null pointer makes the step
            // read the network.
            StreetGraph graph(true, true, reading.graphStreets);
            m_steps.SetStreetGraph(reading.graph ? &graph : nullptr);
            AssertionRecorder assertions;
            LogCapture log;
            m_steps.SetMinorIds(m_country, true);
            // The graph ends with this round of the loop, so the step must let go of its pointer
            // before that.
            m_steps.SetStreetGraph(nullptr);
            for (const auto& street : expected) {
                EXPECT_EQ(Load(street.first).m_minor_id, street.second);
                if (c.scopeEdgeCount >= 0) {
                    EXPECT_EQ(Load(street.first).m_scopeEdgeCount, c.scopeEdgeCount);
                }
            }
            EXPECT_EQ(assertions.Count(), 0u);
            // The log line names the highest minor id of the country, so it is taken over all
            // expected streets: 1 where two components were numbered, otherwise 0.
            int32_t biggest = 0;
            for (const auto& street : expected)
                biggest = std::max(biggest, street.second);
            EXPECT_TRUE(log.Has("Biggest Minor ID In Country <Deutschland>: " + std::to_string(biggest)));
            // The getter stays at 0 after a direct call of the step, even in the cases where the
            // log line reports 1.
            EXPECT_EQ(m_steps.GetBiggestMinorId(), 0);
        }
        // The next case starts in units without streets.
        for (const auto& unit : { m_unitA, m_unitB })
            Change(unit, [](DbSmallestUnit& record) { record.m_streets.clear(); });
    }
}

// The country loop reads the routing network once for all countries: each country gets the ids that
// a call of its own, which reads the network anew, gives it.
TEST_F(PostProcessingSteps, MinorIdsOfTheCountryLoopAreThoseOfACallPerCountry)
{
    // The second country needs its own code entry, 43, which the area below refers to.
    m_db->AddCountry(43, u"AT", u"AUT", u"Österreich");
    const auto austria = m_db->AddArea(AreaKind::Country, u"Österreich", {}, 1, 43);
    const auto vienna = m_db->AddArea(AreaKind::Order8, u"Wien", austria);
    const auto inner = m_db->AddSmallestUnit(vienna, u"1010");
    const auto outer = m_db->AddSmallestUnit(vienna, u"1020");
    // The records of both countries are made in turns, and the Austrian streets start at a German
    // node: each country's walks cross the other's records.
    const auto a = m_graph.Node();
    const auto b = m_graph.Node();
    const auto c = m_graph.Node();
    const auto d = m_graph.Node();
    const auto e = m_graph.Node();
    const auto alleeA = Street(m_unitA, u"Allee", { m_graph.Edge(a, b, { u"Allee" }) });
    const auto ringInner = Street(inner, u"Ring", { m_graph.Edge(c, d, { u"Ring" }) });
    // Meets the other German street at b and ends at c, where the Austrian ring begins. The walk
    // for one country thus runs into named edges of the other.
    const auto alleeB = Street(m_unitB, u"Allee", { m_graph.Edge(b, c, { u"Allee" }) });
    m_graph.Edge(d, e, {}); // no road name: carries the walk on
    const auto ringOuter = Street(outer, u"Ring", { m_graph.Edge(e, m_graph.Node(), { u"Ring" }) });
    const auto wegA = Street(m_unitA, u"Weg", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }) });
    // Shares both its name and the node a with a German street, but lies in the other country, so
    // the two belong to different groups.
    const auto alleeInner = Street(inner, u"Allee", { m_graph.Edge(m_graph.Node(), a, { u"Allee" }) });
    // Same name and same area as the street made two lines before, but with no common node, so the
    // two must get different ids.
    const auto wegB = Street(m_unitB, u"Weg", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Weg" }) });
    const std::vector<dbReference<DbStreet>> streets { alleeA, ringInner, alleeB, ringOuter, wegA, alleeInner, wegB };

    AssertionRecorder assertions;
    std::vector<std::pair<int32_t, int32_t>> inLoop;
    m_steps.MinorIdsInTheCountryLoop(true);
    // The results are copied out now, because the records are reset and written again for the
    // comparison.
    for (const auto& street : streets)
        inLoop.emplace_back(Load(street).m_minor_id, Load(street).m_scopeEdgeCount);
    // These three checks hold for the loop's result by itself. Comparing the two ways alone would
    // not notice if both were wrong in the same manner.
    EXPECT_EQ(Load(alleeA).m_minor_id, Load(alleeB).m_minor_id) << "they meet at a node";
    EXPECT_EQ(Load(ringInner).m_minor_id, Load(ringOuter).m_minor_id) << "joined by an edge without name";
    EXPECT_NE(Load(wegA).m_minor_id, Load(wegB).m_minor_id) << "they do not meet";

    for (const auto& street : streets) {
        Change(street, [](DbStreet& record) {
            record.m_minor_id = -5;
            record.m_scopeEdgeCount = -5;
        });
    }
    // The same countries with the same level, but called outside the loop, where nothing read for
    // one country is at hand for the next.
    for (const auto& country : { m_country, austria })
        m_steps.SetMinorIds(country, true);
    for (size_t i = 0; i < streets.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Load(streets[i]).m_minor_id, inLoop[i].first);
        EXPECT_EQ(Load(streets[i]).m_scopeEdgeCount, inLoop[i].second);
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(PostProcessingSteps, MinorIdsBelowTheOrder8AreasAndInACountryWithoutThem)
{
    const auto district = m_db->AddArea(AreaKind::Plain, u"Schwabing", m_order8);
    const auto unit = m_db->AddSmallestUnit(district, u"80801");
    const auto inDistrict = Street(unit, u"Allee", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Allee" }) });
    const auto inOrder8 = Street(m_unitA, u"Allee", { m_graph.Edge(m_graph.Node(), m_graph.Node(), { u"Allee" }) });
    // With false, the groups are the areas below the order-8 area. The district is one and numbers
    // its street from 0, while the other street is given -1.
    m_steps.SetMinorIds(m_country, false);
    EXPECT_EQ(Load(inDistrict).m_minor_id, 0);
    EXPECT_EQ(Load(inOrder8).m_minor_id, -1) << "units of the order-8 area itself belong to no group";

    // A country without order-8 areas has no groups to number, but the step must still finish and
    // report 0.
    const auto empty = m_db->AddArea(AreaKind::Country, u"Leerland", {}, 1, 44);
    LogCapture log;
    m_steps.SetMinorIds(empty, true);
    EXPECT_TRUE(log.Has("Biggest Minor ID In Country <Leerland>: 0"));
}

TEST_F(PostProcessingSteps, NameIdsOfTheAreas)
{
    // Another kind of area on another level, but with the name of the order-8 area above it: the
    // id depends on the name and not on the area.
    const auto district = m_db->AddArea(AreaKind::Plain, u"München", m_order8);
    const auto alternative = m_db->AddArea(AreaKind::Alternative, u"Großraum München", m_country);
    m_steps.SetNameIds(m_country);
    const int32_t munich = Load(m_order8).m_names[0].m_nameId;
    EXPECT_EQ(Load(district).m_names[0].m_nameId, munich) << "equal names, one id";
    EXPECT_NE(Load(alternative).m_names[0].m_nameId, munich);
    // Asking the store again for the same country, text and language must give the id in the
    // record, so the ids are the store's city name ids and not numbers made by the step.
    EXPECT_EQ(m_store.m_country.GetCityNameId(49, ZtString::FromUtf8("Großraum München"), 255),
        static_cast<uint32_t>(Load(alternative).m_names[0].m_nameId));
}

TEST_F(PostProcessingSteps, MissingCityCentresSnapToEdgesOfAnyLayerWithinTheWholeDiagonal)
{
    // 200000 units square: a diagonal of 282842, which a 32-bit square would wrap to 51870.
    Change(m_order8, [](DbAdministrative& area) { area.m_rect = dbRectangle(0, 0, 200000, 200000); });
    // The middle of the square is (100000, 100000), and the nearest point of this edge is its
    // upper end (100000, 10), 99990 away. That lies within the true diagonal but outside the
    // wrapped one, so a 32-bit square would miss the edge.
    const auto onLayer6 = EdgeAt({ { 100000, 0 }, { 100000, 10 } }, 6);
    const auto alternative = m_db->AddArea(AreaKind::Alternative, u"Fern", m_country);
    // The diagonal is only about 10.8, far from the edge, so this area falls back to the middle of
    // its rectangle.
    Change(alternative, [](DbAdministrative& area) { area.m_rect = dbRectangle(-10, -10, -4, -1); });
    const auto valid = m_db->AddArea(AreaKind::Order8, u"Gültig", m_country);
    // The centre is at (0, 0), which would count as missing without the flag. If it were filled
    // in, it would move to the middle, (5, 5).
    Change(valid, [](DbAdministrative& area) {
        area.m_rect = dbRectangle(0, 0, 10, 10);
        area.m_cityCenterValid = true;
    });
    const auto placed = m_db->AddArea(AreaKind::Order8, u"Gesetzt", m_country);
    // The opposite case: not marked valid, but with a centre other than (0, 0), which is enough to
    // keep it.
    Change(placed, [](DbAdministrative& area) {
        area.m_rect = dbRectangle(0, 0, 10, 10);
        area.m_cityCenter = DbCoord { 3, 3 };
    });
    ASSERT_FALSE(onLayer6.isNull());

    m_steps.SetMissingCityCentres(m_country);

    EXPECT_EQ(Load(m_order8).m_cityCenter.m_x, 100000);
    EXPECT_EQ(Load(m_order8).m_cityCenter.m_y, 10);
    // A centre found by the search is stored without being marked as valid.
    EXPECT_FALSE(Load(m_order8).m_cityCenterValid);
    // Halves rounded toward zero, from the low corner; no edge within the diagonal.
    EXPECT_EQ(Load(alternative).m_cityCenter.m_x, -7);
    // The height is 9, half of it is 4, and -10 + 4 = -6. Halving the sum of the two sides, -11,
    // would give -5 instead.
    EXPECT_EQ(Load(alternative).m_cityCenter.m_y, -6);
    EXPECT_EQ(Load(valid).m_cityCenter.m_x, 0) << "a valid centre is left";
    EXPECT_EQ(Load(placed).m_cityCenter.m_x, 3) << "a centre away from (0, 0) is left";
}

TEST_F(PostProcessingSteps, AMissingCityCentreIsTheNearestPointToTheMiddleHoweverManyEdgesComeNearer)
{
    // From the middle (500, 500) the edges are 300, 350 and 400 away, and each of the later two
    // is nearer to the foot on the one before it than that foot is to the middle: measured from the
    // foot of the best so far, the search would end on the last. Without the edges' indexes, then
    // with them (edges skipped by their boxes).
    Change(m_order8, [](DbAdministrative& area) { area.m_rect = dbRectangle(0, 0, 1000, 1000); });
    EdgeAt({ { 800, 0 }, { 800, 1000 } }, 0);
    EdgeAt({ { 850, 400 }, { 850, 600 } }, 7);
    EdgeAt({ { 900, 400 }, { 900, 600 } }, 0);
    // Without indexes has to come first, since the indexes stay in the database once they are
    // created.
    for (const bool indexed : { false, true }) {
        SCOPED_TRACE(indexed ? "indexed" : "not indexed");
        if (indexed) {
            ASSERT_TRUE(DbRoutingEdge::CreateIndexes());
        }
        // Back to (0, 0), which counts as missing. Otherwise the second round would leave the
        // centre of the first alone and check nothing new.
        Change(m_order8, [](DbAdministrative& area) { area.m_cityCenter = DbCoord { 0, 0 }; });

        m_steps.SetMissingCityCentres(m_country);

        // The foot on the edge at x = 800, straight across from the middle: 300 away, against 350
        // and 400 for the other two.
        EXPECT_EQ(Load(m_order8).m_cityCenter.m_x, 800);
        EXPECT_EQ(Load(m_order8).m_cityCenter.m_y, 500);
    }
}

TEST_F(PostProcessingSteps, LongHaulMapsLetTheAreasBelowInheritTheOrder8Centre)
{
    const auto district = m_db->AddArea(AreaKind::Plain, u"Schwabing", m_order8);
    // Two levels below the order-8 area, to show that the centre is passed on to the whole subtree
    // and not just to direct children.
    const auto street = m_db->AddArea(AreaKind::Plain, u"Viertel", district);
    Change(m_order8, [](DbAdministrative& area) {
        area.m_cityCenter = DbCoord { 50, 60 };
        area.m_cityCenterValid = true;
    });
    // The map without long haul comes first: a centre inherited once would stay in the records and
    // hide whether the step had left them alone.
    for (const bool longHaul : { false, true }) {
        SCOPED_TRACE(longHaul);
        dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
        configs.select();
        // The flag is stored in the configuration of the cluster, so it has to be written to the
        // database before the step runs.
        configs->m_longHaul = longHaul;
        configs.update();
        m_steps.InheritOrder8CityCentres(m_country);
        for (const auto& area : { district, street }) {
            EXPECT_EQ(Load(area).m_cityCenter.m_x, longHaul ? 50 : 0);
            // Only the coordinates are inherited. The order-8 area's centre is marked as valid,
            // but the areas below do not take over the flag.
            EXPECT_FALSE(Load(area).m_cityCenterValid);
        }
    }
}

TEST(PostProcessingHelpers, HierarchyPartsMarkedCodesAndAddedUnits)
{
    const struct {
        const char* text;
        // Blanks around a part are cut off, and a part that is empty or only blank is dropped: "
        // 276 ; ;9;" leaves "276" and "9".
        std::vector<std::string> parts;
    } splits[] = { { "276;9;91", { "276", "9", "91" } }, { " 276 ; ;9;", { "276", "9" } }, { "", {} } };
    for (const auto& split : splits) {
        ZtStringArray parts;
        // An entry that is there beforehand shows that the split appends to the array and does not
        // clear it. The comparison therefore starts at index 1.
        parts.Add(ZtString("kept"));
        AdministrativePostProcessorFI::SplitOfficialCodeHierarchy(ZtString(split.text), parts);
        std::vector<std::string> texts;
        for (int32_t i = 1; i < parts.GetSize(); i++)
            texts.push_back(Utf8(parts[i]));
        EXPECT_EQ(texts, split.parts) << split.text;
    }
    // The mark is the top bit of the 32-bit number, which makes it negative: -2147483648 + 12345 =
    // -2147471303. A code of 0 leaves the bit alone.
    EXPECT_EQ(Utf8(AdministrativePostProcessorFI::MarkedCode(12345)), "-2147471303");
    EXPECT_EQ(Utf8(AdministrativePostProcessorFI::MarkedCode(0)), "-2147483648");

    ClusterDb db;
    const auto country = db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto order8 = db->AddArea(AreaKind::Order8, u"München", country);
    const auto unitA = db->AddSmallestUnit(order8, u"1");
    const auto unitB = db->AddSmallestUnit(order8, u"2");
    const auto alternative = db->AddArea(AreaKind::Alternative, u"Großraum", country);
    // The unit is entered in the area only, without the link back from the unit. That way it can
    // be seen below whether adding it again touches the unit.
    Change(alternative, [&](DbAdministrative& area) { area.m_smallestUnits.append(unitA); });
    dbArray<dbReference<DbSmallestUnit>> units;
    for (const auto& unit : { unitA, unitB, unitB })
        units.append(unit);
    // The area's record is open for change here and is passed along with its reference: the units
    // go into the record, and the reference is what each new unit stores as its link back.
    Change(alternative,
        [&](DbAdministrative& area) { AdministrativePostProcessorFI::AddSmallestUnits(area, alternative, units); });
    EXPECT_EQ(Load(alternative).m_smallestUnits.size(), 2u) << "a unit held already, and a repeat, are added once";
    // Still without a link: a unit the area already holds is skipped altogether. The new unit gets
    // exactly one, although it was listed twice.
    EXPECT_EQ(Load(unitA).m_altAdmins.size(), 0u);
    ASSERT_EQ(Load(unitB).m_altAdmins.size(), 1u);
    EXPECT_EQ(Load(unitB).m_altAdmins[0], alternative);
}

} // namespace administrative_post_processing_test
