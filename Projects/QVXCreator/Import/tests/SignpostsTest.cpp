// The signpost handlers: the direction of a NAVTEQ sign from the search depths on both sides of its
// edge, the texts and attributes of the signs of both families, the TeleAtlas order of destination
// elements and exit numbers, and the routing edges of line features.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/SignPostHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/SignPostHandlerFDTA.h"

namespace signposts_test {

using namespace GeocodingTest;

namespace {

// CarrySign plants this ID and the searches look for it. The chain numbers its own lines from
// 1000, so an edge matches only where a test has planted the sign.
const uint64_t kSignLine = 777;

// The signs of a road name: per signpost "text(type/text type/direction)" entries and the from
// edges.
std::vector<std::string> Describe(const DbRoadName& roadName)
{
    // The whole result becomes plain text, so a single comparison checks texts, types, directions
    // and order. An exit number "12" of type 1 and text type 0, seen from B to A, reads
    // "12(1/0/BA) ".
    std::vector<std::string> lines;
    dbCursor<DbString> strings;
    for (const DbSignpostInfo& info : roadName.m_signpostInfos) {
        std::string line;
        // Strings and attributes are parallel lists: entry i of one describes entry i of the
        // other. The string count bounds the loop, so the attribute list must be at least as long.
        for (size_t i = 0; i < info.m_signpostStrings.size(); i++) {
            const DbSignpostAttribute& a = info.m_signpostAttributes[i];
            line += TextOf(info.m_signpostStrings[i]) + "(" + std::to_string(a.m_signpostType) + "/"
                + std::to_string(a.m_signTextType) + (a.m_directionAB ? "/AB" : "/BA") + ") ";
        }
        // The space after the last entry separates it from "from". A signpost with no strings
        // would read just "from" and its edge count.
        lines.push_back(line + "from " + std::to_string(info.m_fromEdges.size()));
    }
    return lines;
}

// A chain of edges along x in a cluster database; edge i joins node i and node i + 1.
class Chain {
public:
    // Node i lies at x = 100 * i and count edges need count + 1 nodes, hence the "<=" in the first
    // loop. Nodes are created before edges because each edge definition refers to both of its
    // ends.
    Chain(ClusterDb& db, int count)
    {
        for (int i = 0; i <= count; i++)
            m_nodes.push_back(db->AddRoutingNode(100 * i, 0));
        for (int i = 0; i < count; i++) {
            RoutingEdgeDef def;
            def.nodeA = m_nodes[i];
            def.nodeB = m_nodes[i + 1];
            GuidanceEdgeDef guidance;
            guidance.coords = { { 100 * i, 0 }, { 100 * i + 100, 0 } };
            // A distinct ID per edge, 1000 for edge 0 and 1029 for edge 29 of a chain of 30, none
            // of them equal to the sign line.
            guidance.lineFeature = 1000 + i;
            def.guidance = { guidance };
            m_edges.push_back(db->AddRoutingEdge(def));
        }
    }
    std::vector<dbReference<DbRoutingNode>> m_nodes;
    std::vector<dbReference<DbRoutingEdge>> m_edges;
};

// Turns an ordinary chain edge into one that belongs to the sign's line. It overwrites the ID of
// the first line feature of the first guidance edge, so the edge no longer answers to its own 1000
// + i, and it must have such an entry.
void CarrySign(dbReference<DbRoutingEdge> edge)
{
    const dbReference<DbGuidanceEdge> guidance = Load(edge).m_guidanceEdges[0];
    Change(guidance, [](DbGuidanceEdge& record) { record.m_lineFeatureList[0].m_combinedID = kSignLine; });
}

} // namespace

// Each case plants the sign somewhere along a chain and asks which side of edge 10 reaches it
// first. A last part checks the depth search by itself, including what it returns when nothing is
// found.
TEST(Signposts, TheNavteqDirectionComesFromTheNearerSideOfTheEdge)
{
    struct Case {
        const char* name;
        int signEdge; // the edge of the chain of 30 that carries the sign line; -1: a node lists it
        int nodeOfSign;
        bool oneWay; // the target edge 10 can be driven from A to B only
        bool decided;
        bool direction; // with orientation true
    } const cases[] = {
        { "depth 3 from A to B, not within 10 the other way", 14, -1, false, true, true },
        { "depth 3 from B to A", 6, -1, false, true, false },
        { "at a node inside a junction, depth 0 from A to B", -1, 11, false, true, true },
        { "as near both ways, within 10 and within 20", -1, -1, false, false, false },
        { "one-way: within 20 only, in the drivable direction", 23, -1, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, because planted signs and changed speeds would otherwise
        // carry over into the next search.
        ClusterDb db;
        Chain chain(db, 30);
        // Edge 10 joins nodes 10 and 11. Depth counts the edges in between: to edge 14 these are
        // 11, 12 and 13, so 3; to edge 6 they are 9, 8 and 7, also 3. Node 11 is the B end itself,
        // hence depth 0.
        const dbReference<DbRoutingEdge> target = chain.m_edges[10];
        if (c.signEdge >= 0)
            CarrySign(chain.m_edges[c.signEdge]);
        if (c.nodeOfSign >= 0)
            Change(chain.m_nodes[c.nodeOfSign],
                [](DbRoutingNode& node) { node.m_internalLineFeatureList.append(kSignLine); });
        // One sign on each side at the same distance: edges 9 to 6 lie before edge 5 and edges 11
        // to 14 before edge 15, four each way. Neither side is nearer, so no direction can be
        // chosen.
        if (!c.decided) {
            CarrySign(chain.m_edges[5]);
            CarrySign(chain.m_edges[15]);
        }
        // Speed 0 closes the way from B to A. The sign on edge 23 has twelve edges before it, 11
        // to 22, which is too far for a limit of 10 but within 20.
        if (c.oneWay)
            Change(target, [](DbRoutingEdge& edge) { edge.m_avgSpeedBtoA = 0; });
        LogCapture log;
        // Starts at the opposite of the expected value, so the later comparison passes only if
        // FindDirection really sets it.
        bool direction = !c.direction;
        // The 55 stands for the target's line and appears in the error text below; the chain has
        // no line with that ID. The true after the sign line is the orientation, which the result
        // repeats from A to B and negates from B to A.
        EXPECT_EQ(SignPostHandlerFDNT::FindDirection(target, Load(target), 55, kSignLine, true, direction), c.decided);
        if (c.decided) {
            EXPECT_EQ(direction, c.direction);
        }
        // Checks both ways: the error must appear in the undecided case and must be absent in the
        // decided ones.
        EXPECT_EQ(log.Has("ERROR: Direction of signpost not deterministic of target-linefeature[55] and "
                          "signpost-linefeature[777]"),
            !c.decided);
    }

    ClusterDb db;
    Chain chain(db, 8);
    CarrySign(chain.m_edges[7]);
    // From edge 0 towards B, edges 1 to 6 lie before the sign on edge 7, so the depth is 6.
    EXPECT_EQ(SignPostHandlerFDNT::SearchDepth(DirectedRoutingEdge(chain.m_edges[0], 1), kSignLine, 10), 6);
    // A search that finds nothing within its limit returns the limit itself, here 5, so a caller
    // must read a depth equal to the limit as not found.
    EXPECT_EQ(SignPostHandlerFDNT::SearchDepth(DirectedRoutingEdge(chain.m_edges[0], 1), kSignLine, 5), 5);
    // Towards A the chain ends at node 0 at once, and the result is again the limit, not a short
    // depth.
    EXPECT_EQ(SignPostHandlerFDNT::SearchDepth(DirectedRoutingEdge(chain.m_edges[0], 0), kSignLine, 10), 10);
}

// A GDF database of one supplier family and a cluster database with a target edge and the edge of
// the sign's line, both open.
class SignpostData : public ::testing::Test {
protected:
    explicit SignpostData(GdfSupplierFamily family)
        : m_gdf(m_gdfPath, family)
    {
    }

    // Call this after AddLines and after the last relationship: the builder is finished here and
    // the file is then opened read-only. The Navteq tests pass supplier 0, the TeleAtlas test 1.
    void Open(int32_t supplier)
    {
        m_gdf.Finish();
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(m_gdfPath, dbDatabase::dbReadOnly));
        m_db.reset(new ClusterDb(supplier));
        dbCursor<DbLineFeature> lines;
        const auto a = (*m_db)->AddRoutingNode(0, 0);
        const auto b = (*m_db)->AddRoutingNode(100, 0);
        const auto c = (*m_db)->AddRoutingNode(200, 0);
        // The edges take the combined IDs of the GDF lines, which ties the routing graph to the
        // relationships. The two edges share node b, so the sign's edge touches the A end of the
        // target.
        m_signEdge = Edge(a, b, lines.at(m_signLine)->m_combinedLineFeatureId);
        m_target = Edge(b, c, lines.at(m_targetLine)->m_combinedLineFeatureId);
        // The map is keyed by the object ID of the line, not by its combined ID. Only the sign's
        // line is entered, as the edge a sign comes from.
        DbRoutingEdgeMap::Insert(static_cast<int32_t>(m_signLine.getOid()), m_signEdge);
        // The target starts with an empty road name record, which Run reads back after the handler
        // has worked.
        Change(m_target, [](DbRoutingEdge& edge) { edge.m_roadName = insert(DbRoadName()); });
    }
    ~SignpostData() override
    {
        // Closes in the reverse order of Open, the cluster database before the GDF database.
        m_db.reset();
        ProDatabase::GetGDFDatabase().close();
    }

    dbReference<DbRoutingEdge> Edge(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, uint64_t line)
    {
        RoutingEdgeDef def;
        def.nodeA = a;
        def.nodeB = b;
        GuidanceEdgeDef guidance;
        // The same shape for every edge, wherever its nodes lie. A test that depends on the
        // geometry has to supply its own coordinates.
        guidance.coords = { { 0, 0 }, { 100, 0 } };
        guidance.lineFeature = line;
        def.guidance = { guidance };
        return (*m_db)->AddRoutingEdge(def);
    }

    // The line the sign stands on, from (0, 0) to (100, 0), and the target line on to (200, 0).
    void AddLines()
    {
        // Junction j1 is shared, so the two lines are connected in the GDF data just as their
        // edges are in the graph.
        const auto j0 = m_gdf.AddJunction(0, 0);
        const auto j1 = m_gdf.AddJunction(100, 0);
        const auto j2 = m_gdf.AddJunction(200, 0);
        m_signLine = m_gdf.AddRoad(j0, j1, GdfFixtureBuilder::RoadDef());
        m_targetLine = m_gdf.AddRoad(j1, j2, GdfFixtureBuilder::RoadDef());
    }

    // Runs the handler over the target edge and gives its road name.
    DbRoadName Run(SignPostHandlerFI& handler)
    {
        // The handler works on the record under an update cursor. Without update() its changes to
        // the edge would not be stored before the record is loaded again.
        dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
        edges.at(m_target);
        handler.ProcessRoutingEdge(edges);
        edges.update();
        return Load(Load(m_target).m_roadName);
    }

    // An attribute carries its content as a number, a text or a reference to a name; callers fill
    // the one they need and leave the others at their defaults.
    GdfAttributeField Field(
        const std::u16string& type, int32_t value = 0, const std::u16string& text = u"", dbReference<DbName> name = {})
    {
        return GdfAttributeField { type, value, text, name };
    }

    // The order of these members matters: the path is built from the folder and the builder from
    // the path, and members are initialised in the order of declaration.
    TempFolder m_folder { "signposts" };
    std::string m_gdfPath = m_folder.file("gdf.dbs");
    GdfFixtureBuilder m_gdf;
    dbReference<DbLineFeature> m_signLine;
    dbReference<DbLineFeature> m_targetLine;
    std::unique_ptr<ClusterDb> m_db;
    dbReference<DbRoutingEdge> m_signEdge;
    dbReference<DbRoutingEdge> m_target;
};

class NavteqSignposts : public SignpostData {
protected:
    NavteqSignposts()
        : SignpostData(GdfSupplierFamily::Navteq)
    {
    }
};

class TeleAtlasSignposts : public SignpostData {
protected:
    TeleAtlasSignposts()
        : SignpostData(GdfSupplierFamily::TeleAtlas)
    {
    }
};

// The second attribute list yields two entries, "A9 N" for the number with its direction and "N"
// for the direction alone. The unknown type ZZ in the last list yields none.
TEST_F(NavteqSignposts, DestinationRouteNumberWithDirectionAndExitNumber)
{
    AddLines();
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(m_targetLine) },
        { m_gdf.AddAttributes({ Field(u"ON", 0, u"", m_gdf.AddName(u"Nürnberg")), Field(u"@T", 0, u"T") }),
            m_gdf.AddAttributes(
                { Field(u"&R", 0, u"", m_gdf.AddName(u"A9", u"UND")), Field(u"@7", 1), Field(u"@F", 0, u"ENGN") }),
            m_gdf.AddAttributes({ Field(u"@X", 0, u"", m_gdf.AddName(u"12")) }),
            m_gdf.AddAttributes({ Field(u"ZZ", 1) }) });
    // A relationship of another code and one whose target is the sign's line add nothing.
    m_gdf.AddRelationship(2129, { GdfPart::Of(m_signLine), GdfPart::Of(m_targetLine) },
        { m_gdf.AddAttributes({ Field(u"@X", 0, u"", m_gdf.AddName(u"99")) }) });
    // The exit numbers 99 and 98 occur nowhere else, so a sign taken from a wrong relationship
    // would show up in the described text.
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_targetLine), GdfPart::Of(m_signLine) },
        { m_gdf.AddAttributes({ Field(u"@X", 0, u"", m_gdf.AddName(u"98")) }) });
    Open(0);
    NameWriterFDNT writer;
    SignPostHandlerFDNT handler;
    handler.SetNameWriter(&writer);
    // Created after Open, so it counts only assertions raised while the handler runs.
    AssertionRecorder assertions;

    const DbRoadName roadName = Run(handler);

    // The sign's line is reached from B to A at once: the direction is the negated orientation.
    EXPECT_EQ(
        Describe(roadName), std::vector<std::string> { "Nürnberg(2/1/BA) A9 N(0/0/BA) N(3/0/BA) 12(1/0/BA) from 1" });
    // Stops the test here if the count is wrong, since the checks below index the first signpost.
    ASSERT_EQ(roadName.m_signpostInfos.size(), 1u);
    EXPECT_EQ(roadName.m_signpostInfos[0].m_fromEdges[0], m_signEdge);
    dbCursor<DbString> strings;
    // Index 2 is the separate "N", after "Nürnberg" and "A9 N". Its language comes from the ENG at
    // the start of the @F text.
    EXPECT_EQ(strings.at(roadName.m_signpostInfos[0].m_signpostStrings[2])->m_languageCode, 1) << "ENG";
    EXPECT_EQ(assertions.Count(), 0u);
}

// The geocoding stage walks only the edges with a line that may hold signs.
TEST_F(NavteqSignposts, OnlyALineOfASignRelationshipMayHoldSigns)
{
    AddLines();
    const auto other
        = m_gdf.AddRoad(m_gdf.AddJunction(0, 100), m_gdf.AddJunction(100, 100), GdfFixtureBuilder::RoadDef());
    const auto plain
        = m_gdf.AddRoad(m_gdf.AddJunction(0, 200), m_gdf.AddJunction(100, 200), GdfFixtureBuilder::RoadDef());
    // No attributes are needed: the relationship code and the membership of the line decide the
    // answer.
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(m_targetLine) });
    m_gdf.AddRelationship(2129, { GdfPart::Of(other), GdfPart::Of(plain) });
    Open(0);
    SignPostHandlerFDNT navteq;
    SignPostHandlerFDTA teleAtlas(ZtString::FromUtf8(m_folder.file("").c_str()));
    dbCursor<DbLineFeature> lines;
    const struct {
        dbReference<DbLineFeature> line;
        bool navteq;
        const char* what;
    } cases[] = { { m_signLine, true, "the sign's line" }, { m_targetLine, true, "the target" },
        { other, false, "in a relationship of another code" }, { plain, false, "its last part" } };
    for (const auto& c : cases) {
        EXPECT_EQ(navteq.MayHoldSigns(*lines.at(c.line)), c.navteq) << c.what;
        EXPECT_TRUE(teleAtlas.MayHoldSigns(*lines.at(c.line))) << c.what << ": the other family asks every line";
    }
}

TEST_F(NavteqSignposts, UnusableSignsAreLoggedAndAddNothing)
{
    AddLines();
    // The empty list stands before a usable exit number 12. The test expects no sign at all, so
    // one empty list discards the whole relationship and not just itself.
    const auto empty = m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(m_targetLine) },
        { m_gdf.AddAttributes({}), m_gdf.AddAttributes({ Field(u"@X", 0, u"", m_gdf.AddName(u"12")) }) });
    Open(0);
    NameWriterFDNT writer;
    SignPostHandlerFDNT handler;
    handler.SetNameWriter(&writer);
    LogCapture log;
    EXPECT_TRUE(Run(handler).m_signpostInfos.empty());
    dbCursor<DbRelationship> relationships;
    // The two messages identify the relationship differently, one by object ID and one by combined
    // ID, so the record has to be read for the second.
    const DbRelationship relationship = *relationships.at(empty);
    EXPECT_TRUE(log.Has("WARNING: Signpost relationship without any attributes, relationship oid:["
        + std::to_string(empty.getOid()) + "]"));
    EXPECT_TRUE(
        log.Has("Empty signpost for relationship (" + std::to_string(relationship.m_combinedRelationshipId) + ")"));

    // Closed both ways: the warning, and no sign.
    Change(m_target, [](DbRoutingEdge& edge) { edge.m_avgSpeedAtoB = edge.m_avgSpeedBtoA = 0; });
    // Drops the messages of the first run, so that the speed warning can come only from the
    // second.
    log.Clear();
    Run(handler);
    EXPECT_TRUE(log.Has("WARNING: AvgSpeed 0 in both directions, but has signposts. Routing edge: id("
        + std::to_string(m_target.getOid()) + ")"));
}

// The elements arrive in the order (2,1), (1,2), (1,1) and must leave as (1,1), (1,2), (2,1): A9,
// then 12, then Nürnberg. 4J is therefore the leading part of the key and 4K decides between
// equals.
TEST_F(TeleAtlasSignposts, ElementsInKeyOrderAndTheFirstExitNumber)
{
    AddLines();
    GdfPointDef signPoint;
    signPoint.featureClassCode = 4410;
    const auto sign = m_gdf.AddPoint(signPoint);
    // Wraps the fields of one element between its two order numbers and its closing 6K field.
    auto element = [&](int32_t first, int32_t second, std::vector<GdfAttributeField> fields, int32_t connection) {
        std::vector<GdfAttributeField> all { Field(u"4J", first), Field(u"4K", second) };
        all.insert(all.end(), fields.begin(), fields.end());
        all.push_back(Field(u"6K", connection));
        return all;
    };
    // All elements are joined into one flat attribute list, so the handler has to find the element
    // borders itself.
    std::vector<GdfAttributeField> fields;
    for (const auto& part : { element(2, 1, { Field(u"4G", 0, u"", m_gdf.AddName(u"Nürnberg")) }, 1),
             element(1, 2, { Field(u"4E", 0, u"", m_gdf.AddName(u"12")) }, 3),
             element(
                 1, 1, { Field(u"6W", 1), Field(u"RN", 0, u"", m_gdf.AddName(u"A9", u"UND")), Field(u"7G", 1) }, 1) })
        fields.insert(fields.end(), part.begin(), part.end());
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(sign), GdfPart::Of(m_targetLine) },
        { m_gdf.AddAttributes(fields) });
    // A second complete sign with its own exit number. It becomes a separate signpost but must not
    // replace the 12 already held by the road name.
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(sign), GdfPart::Of(m_targetLine) },
        { m_gdf.AddAttributes(element(1, 1, { Field(u"4E", 0, u"", m_gdf.AddName(u"13")) }, 3)) });
    // Two parts: reported, and left.
    m_gdf.AddRelationship(2128, { GdfPart::Of(m_signLine), GdfPart::Of(m_targetLine) });
    Open(1);
    NameWriterFDTA writer;
    SignPostHandlerFDTA handler(ZtString::FromUtf8(m_folder.file("").c_str()));
    handler.SetNameWriter(&writer);
    AssertionRecorder assertions;
    LogCapture log;

    const DbRoadName roadName = Run(handler);

    // The target starts where the sign's line ends: the direction is the orientation.
    EXPECT_EQ(Describe(roadName),
        (std::vector<std::string> {
            "A9 N(0/0/AB) N(3/0/AB) 12(1/0/AB) Nürnberg(5/0/AB) from 1", "13(1/0/AB) from 1" }));
    EXPECT_EQ(TextOf(roadName.m_exitNumber), "12");
    EXPECT_TRUE(log.Has("WARNING: More than ONE ExitNumber on RoutingEdge. We use only the first one: id("
        + std::to_string(m_target.getOid()) + ")"));
    EXPECT_EQ(assertions.Count(), 1u) << "the relationship of two parts";
}

// The comparison takes pointers to items and returns 1, -1 or 0. As numbers the keys are 513, 258
// and 257, so the high byte outweighs the low one.
TEST(Signposts, TeleAtlasItemsSortByTheirKey)
{
    SignPostItemFDTA items[3];
    items[0].m_key = 0x0201;
    items[1].m_key = 0x0102;
    items[2].m_key = 0x0101;
    EXPECT_EQ(SignPostHandlerFDTA::CompareByKey16(&items[0], &items[1]), 1);
    EXPECT_EQ(SignPostHandlerFDTA::CompareByKey16(&items[2], &items[1]), -1);
    EXPECT_EQ(SignPostHandlerFDTA::CompareByKey16(&items[2], &items[2]), 0);
}

TEST(Signposts, TheRoutingEdgeOfALineFeature)
{
    ClusterDb db;
    Graph graph(db.Builder());
    const auto edge = graph.Edge(graph.Node(), graph.Node(), {});
    DbRoutingEdgeMap::Insert(5, edge);
    DbRoutingEdgeMap::Insert(6, edge);
    // The same edge entered twice for one line still counts as ambiguous: the lookup goes by the
    // number of entries, not by different edges.
    DbRoutingEdgeMap::Insert(6, edge);
    DbRoutingEdgeMap::Insert(7, dbReference<DbRoutingEdge>());
    LogCapture log;
    dbReference<DbRoutingEdge> found;
    EXPECT_TRUE(SignPostHandlerFI::GetRoutingEdge(5, found));
    EXPECT_EQ(found, edge);
    EXPECT_FALSE(SignPostHandlerFI::GetRoutingEdge(6, found));
    EXPECT_TRUE(log.Has("More routing edges found for line feature (OID=6)"));
    EXPECT_FALSE(SignPostHandlerFI::GetRoutingEdge(8, found));
    EXPECT_TRUE(log.Has("Routing edge not found for line feature (OID=8)"));
    EXPECT_FALSE(SignPostHandlerFI::GetRoutingEdge(7, found)) << "a line feature left out of the graph";
}

} // namespace signposts_test
