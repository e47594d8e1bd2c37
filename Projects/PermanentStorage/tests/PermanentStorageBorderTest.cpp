// Border points of the permanent store: created once, matched from both sides, numbered in the
// border clusters of their zones, listed per zone, and the supra elements of each.
#include "StoreTestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLExportZones.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <memory>
#include <set>
#include <sstream>

namespace permanent_storage_border_test {

using namespace StoreTest;

namespace {

// Zones take chunks of 1000 cluster numbers from this one region in the order they are first used,
// so the expected numbers depend on call order. If A and B meet first, A gets chunk 0 (clusters
// from 0) and B chunk 1 (from 1000); a zone C used next starts at 2000.
const int32_t kRegion = 1;
const uint32_t kZoneA = 10;
const uint32_t kZoneB = 20;
const uint32_t kZoneC = 30;
const uint32_t kZoneD = 40;

// The texts must be UTF-8 and end at their first zero byte, because each is passed as a plain C
// string.
ZtStringArray Names(std::initializer_list<const char*> texts)
{
    ZtStringArray names;
    for (const char* text : texts)
        names.Add(ZtString::FromUtf8(text));
    return names;
}

// Turns the names into UTF-8 std::strings, so that gtest can compare them and print both lists on
// a mismatch.
std::vector<std::string> Texts(const ZtStringArray& names)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < names.GetSize(); i++)
        texts.push_back(Utf8(names.GetAt(i)));
    return texts;
}

// "zone/cluster/number" of a node or an edge.
std::string Where(const PSTBorderNode& node)
{
    return std::to_string(node.m_exportZone) + "/" + std::to_string(node.m_clusterNumber) + "/"
        + std::to_string(node.m_nodeNumber);
}
std::string Where(const PSTBorderEdge& edge)
{
    return std::to_string(edge.m_exportZone) + "/" + std::to_string(edge.m_clusterNumber) + "/"
        + std::to_string(edge.m_edgeNumber);
}
std::string Positions(const PSTBorderPoint& point)
{
    std::string text;
    for (int32_t i = 0; i < point.m_positions.GetSize(); i++) {
        const PSTPosition& p = point.m_positions.GetAt(i);
        text += "(" + std::to_string(p.m_x) + "," + std::to_string(p.m_y) + "," + std::to_string(p.m_z) + ")";
    }
    return text;
}

// Gives each test an open store and its border agent. Expected values are read back through two
// ways: the agent itself, and m_raw, a separate connection that sees just what the store has
// committed and unlocked.
class PermanentStorageBorder : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before m_store is used. m_agent then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_store->Open();
        m_agent = m_store->GetBorderAgent();
    }
    void TearDown() override
    {
        // GetBorderPoints fills the array with raw pointers that the caller owns, so the results
        // of the last List call are freed here.
        for (int32_t i = 0; i < m_listed.GetSize(); i++)
            delete m_listed[i];
        StoreFixture::TearDown();
    }

    // One tolerance serves both x and y, while z has none. The source is the same in each call,
    // and created may be null when the test doesn't need to know whether the crossing was new. The
    // caller owns the returned point.
    std::unique_ptr<PSTBorderPoint> Create(int32_t x, int32_t y, int32_t z, uint32_t zone1, uint32_t zone2,
        const ZtStringArray& names1 = ZtStringArray(), const ZtStringArray& names2 = ZtStringArray(),
        bool* created = nullptr, int32_t tolerance = 5)
    {
        return std::unique_ptr<PSTBorderPoint>(m_agent->CreateBorderPoint(
            x, tolerance, y, tolerance, z, kRegion, zone1, zone2, names1, names2, ZtString("source.gdf"), created));
    }
    // Lists the zones; the points stay in m_listed (freed at the end).
    int32_t List(std::initializer_list<uint32_t> zones)
    {
        WkArrayExtL<uint32_t> zoneList;
        for (uint32_t zone : zones)
            zoneList.Add(zone);
        // Results of the previous call are freed first, so a pointer taken from m_listed must not
        // be used after the next List.
        for (int32_t i = 0; i < m_listed.GetSize(); i++)
            delete m_listed[i];
        m_listed.RemoveAll();
        // The agent returns the number of zones it was given, not the number of points found; for
        // an empty zone list that is 0.
        EXPECT_EQ(m_agent->GetBorderPoints(zoneList, m_listed), static_cast<uint32_t>(zoneList.GetSize()));
        return m_listed.GetSize();
    }
    // Puts a zone's normal-level counters just before a limit, so a test needn't create hundreds
    // of crossings. The row is read first to keep the supra counters unchanged, which means the
    // zone must already have been used by a Create.
    void SetZone(uint32_t zone, uint32_t cluster, uint8_t node, uint8_t edge)
    {
        MySQLExportZones::Counters counters;
        ASSERT_TRUE(Database().GetBorderTables()->ReadZone(zone, counters));
        counters.m_nextClusterNumber = cluster;
        counters.m_nextNodeNumber = node;
        counters.m_nextEdgeNumber = edge;
        Database().GetBorderTables()->WriteZone(zone, counters);
    }
    // Gives the row as text in column order: zone, next cluster, next supra cluster, next edge,
    // next supra edge, next node, next supra node. An unused zone gives an empty vector.
    std::vector<std::string> ZoneRow(uint32_t zone)
    {
        const auto rows
            = m_raw->Rows("SELECT * FROM `" + m_databaseName + "`.TExportZones WHERE zone=" + std::to_string(zone));
        return rows.empty() ? std::vector<std::string>() : rows[0];
    }

    // Borrowed from m_store and not deleted here.
    PSTBorderAgent* m_agent = nullptr;
    WkArrayExtL<PSTBorderPoint*> m_listed;
};

} // namespace

// Matching uses the position within the tolerance, the level and the pair of zones in either
// order. Names and source play no part in it, and a match writes nothing.
TEST_F(PermanentStorageBorder, ACrossingIsCreatedOnceAndMatchedFromEitherSide)
{
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the "e" would become part of \x9f.
    const ZtStringArray names1 = Names({ "Hauptstra\xc3\x9f"
                                         "e",
        "B 17" });
    // The quote and the backslash would break or change an SQL statement if they weren't escaped,
    // and the second name begins with a four-byte UTF-8 character, which needs a column and
    // connection that can carry it.
    const ZtStringArray names2 = Names({ "a\"b\\c", "\xf0\xa0\x80\x80 Road" });
    bool created = false;
    const auto first = Create(1000, 2000, 0, kZoneA, kZoneB, names1, names2, &created);
    EXPECT_TRUE(created);
    // The zones' first chunks are the region's chunks 0 and 1; their border clusters start there.
    EXPECT_EQ(Where(first->m_node1), "10/0/0");
    EXPECT_EQ(Where(first->m_node2), "20/1000/0");
    // The edge is numbered in the first zone given, so B's row below shows one node used but no
    // edge.
    EXPECT_EQ(Where(first->m_edge), "10/0/0");
    EXPECT_EQ(Positions(*first), "(1000,2000,0)");
    EXPECT_EQ(Texts(first->m_node1.m_names), Texts(names1));
    EXPECT_EQ(Texts(first->m_node2.m_names), Texts(names2));
    // The source is stored as a name row of type 'S', but CreateBorderPoint doesn't hand it back.
    EXPECT_TRUE(first->m_source.IsEmpty());
    // Each zone got its counters row, the supra border cluster 500 above the normal one.
    EXPECT_EQ(ZoneRow(kZoneA), (std::vector<std::string> { "10", "0", "500", "1", "0", "1", "0" }));
    EXPECT_EQ(ZoneRow(kZoneB), (std::vector<std::string> { "20", "1000", "1500", "0", "0", "1", "0" }));
    EXPECT_EQ(m_raw->Rows("SELECT bpId, nameType, nameString FROM `" + m_databaseName + "`.TNames WHERE nameType='S'"),
        (std::vector<std::vector<std::string>> { { "1", "S", "source.gdf" } }));

    // The other zone's run, from its side and a little off, gets the same numbers and names.
    const auto second = Create(1005, 1995, 0, kZoneB, kZoneA, Names({ "other" }), Names({}), &created);
    EXPECT_FALSE(created);
    // The point comes back in its stored order, not the caller's: though B is passed first here,
    // node 2 is still B's and carries the names given at creation.
    EXPECT_TRUE(*second == *first);
    EXPECT_EQ(Texts(second->m_node2.m_names), Texts(names2));
    // The offsets are exactly 5 in both axes, which shows that the edge of the tolerance box still
    // matches.
    EXPECT_EQ(Create(995, 2005, 0, kZoneA, kZoneB)->m_node1.m_nodeNumber, 0) << "no created flag needed";

    // Another level, or a place just outside the tolerance box, is another crossing.
    const auto upper = Create(1000, 2000, 1, kZoneA, kZoneB, names1, names2, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(Where(upper->m_node1), "10/0/1");
    EXPECT_EQ(Where(upper->m_edge), "10/0/1");
    EXPECT_EQ(Positions(*upper), "(1000,2000,1)");
    // The distance is 6 from the stored x of 1000 but just 1 from the 1005 matched above. That
    // this is a new crossing shows that a match doesn't add its own position to the stored ones.
    Create(1006, 2000, 0, kZoneB, kZoneA, names1, names2, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderPoints"), 3);
    // Each crossing has two names per side and one source row, making five. "other" from the
    // matching call was not stored.
    EXPECT_EQ(m_raw->Count(m_databaseName, "TNames"), 3 * 5);

    // Listing lists each border point once, also when it lies between two listed zones.
    EXPECT_EQ(List({ kZoneA, kZoneB }), 3);
    EXPECT_TRUE(*m_listed[0] == *first);
    EXPECT_EQ(List({ kZoneB }), 3);
    EXPECT_EQ(List({ kZoneC }), 0);
    EXPECT_EQ(List({}), 0);
}

// A cluster holds the numbers 0 to 254. Using 254 moves the zone to its next cluster and sets both
// the node and the edge counter back to 0, since they share one cluster number.
TEST_F(PermanentStorageBorder, NodeAndEdgeNumbersMoveToTheNextBorderClusterAfter254)
{
    Create(0, 0, 0, kZoneA, kZoneB);
    // Zone A took chunk 0, zone B chunk 1, zone C chunk 2.
    Create(0, 100, 0, kZoneC, kZoneB);
    struct Case {
        const char* what;
        uint32_t cluster;
        uint8_t node;
        uint8_t edge;
        const char* node1;
        const char* edge1;
        std::vector<std::string> zoneRow;
    };
    // The node is numbered before the edge. In the first case the node takes 7/254, the zone moves
    // to cluster 8, and the edge gets 8/0, leaving 1 as the next edge. In the third, 999 ends
    // chunk 0 and chunks 1 and 2 belong to B and C, so the zone goes on at 3000.
    const Case cases[] = {
        { "the node takes 254, the edge the next cluster", 7, 254, 3, "10/7/254", "10/8/0",
            { "10", "8", "500", "1", "0", "0", "0" } },
        { "the edge takes 254", 7, 10, 254, "10/7/10", "10/7/254", { "10", "8", "500", "0", "0", "0", "0" } },
        { "past the zone's last chunk a new one is taken", 999, 254, 0, "10/999/254", "10/3000/0",
            { "10", "3000", "500", "1", "0", "0", "0" } },
        { "within the new chunk", 3998, 254, 0, "10/3998/254", "10/3999/0",
            { "10", "3999", "500", "1", "0", "0", "0" } },
        { "and past it another one", 3999, 254, 0, "10/3999/254", "10/4000/0",
            { "10", "4000", "500", "1", "0", "0", "0" } },
    };
    int32_t x = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetZone(kZoneA, c.cluster, c.node, c.edge);
        // Each case moves x by 1000, far outside the tolerance, so that a new crossing is created
        // instead of an earlier one being matched.
        const auto point = Create(x += 1000, 0, 0, kZoneA, kZoneB);
        EXPECT_EQ(Where(point->m_node1), c.node1);
        EXPECT_EQ(Where(point->m_edge), c.edge1);
        EXPECT_EQ(ZoneRow(kZoneA), c.zoneRow);
    }
    uint32_t lastIndex = 0;
    // Zone A now holds the region's chunks 0, 3 and 4 as its own chunks 0, 1 and 2, so its last
    // cluster is 4 * 1000 + 999.
    EXPECT_EQ(m_store->GetClusterAgent()->GetLastClusterNumber(kRegion, kZoneA, lastIndex), 4999u);
    EXPECT_EQ(lastIndex, 2u);
    // Zone B's counters moved only by its own nodes.
    EXPECT_EQ(ZoneRow(kZoneB), (std::vector<std::string> { "20", "1000", "1500", "0", "0", "7", "0" }));
}

// A place stored for zones A and B is asked for again with C and D. This is normally an error, but
// within small boxes around three corners where three states meet, the stored point is returned
// and a log line names the states.
TEST_F(PermanentStorageBorder, AMatchInOtherZonesIsInconsistentExceptAtThreeStateCorners)
{
    struct Case {
        const char* what;
        int32_t x;
        int32_t y;
        int32_t z;
        const char* error; // null: the stored border point is returned
        const char* states;
    };
    // The order matters, since the messages contain ids: the n-th crossing has nodes 2n-1 and 2n,
    // so the fifth reports node 9 and the sixth node 11. The boxes include their low corner and
    // the point 20 units up in x and y; 21 in x is outside. The exception holds on level 0 but not
    // on level 1.
    const Case cases[] = {
        { "ordinary place", 5000, 5000, 0,
            "Error in MySQLDatabase::MySQLCreateBorderPoint: for borderPoint 1the found export zone 10 doesn't match "
            "given "
            "export zone1 30 or given export zone2 40 in border node 1",
            nullptr },
        { "low corner of the first box", -11346589, 4433167, 0, nullptr, "Oklahoma, Colorado and Kansas" },
        { "high corner of the second box", -10725124 + 20, 5382410 + 20, 0, nullptr,
            "South Dakota, Minnesota and Iowa" },
        { "inside the third box", -9430003 + 7, 5109829 + 13, 0, nullptr, "Indiana, Ohio and Michigan" },
        { "just outside the third box", -9430003 + 21, 5109829, 0,
            "Error in MySQLDatabase::MySQLCreateBorderPoint: for borderPoint 5the found export zone 10 doesn't match "
            "given "
            "export zone1 30 or given export zone2 40 in border node 9",
            nullptr },
        { "corner on another level", -11346589, 4433167, 1,
            "Error in MySQLDatabase::MySQLCreateBorderPoint: for borderPoint 6the found export zone 10 doesn't match "
            "given "
            "export zone1 30 or given export zone2 40 in border node 11",
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stored = Create(c.x, c.y, c.z, kZoneA, kZoneB, Names({ "one" }), Names({ "two" }), nullptr, 0);
        const auto before = BorderRows();
        // Opened after the first Create, so that it collects just the lines of the conflicting
        // call.
        StoreLog log;
        try {
            const auto found = Create(c.x, c.y, c.z, kZoneC, kZoneD, Names({}), Names({}), nullptr, 0);
            // Getting here without an exception is right only for the cases that have no expected
            // error text.
            EXPECT_EQ(c.error, nullptr) << "no error";
            EXPECT_TRUE(*found == *stored);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(c.states), std::string::npos) << log.Lines()[0];
        } catch (const PSTException& exception) {
            ASSERT_NE(c.error, nullptr) << exception.what();
            EXPECT_EQ(exception.GetType(), PSTException::DatabaseInconsistence);
            EXPECT_STREQ(exception.what(), c.error);
            EXPECT_TRUE(log.Lines().empty());
        }
        // Whether the conflicting call returns the stored point or throws, it must not write
        // anything, not even counters for zones C and D.
        EXPECT_EQ(BorderRows(), before);
    }
}

// A creation writes several tables under one lock set, so a failure in its last step has to undo
// the earlier rows and the number counters and also release the locks.
TEST_F(PermanentStorageBorder, AnErrorInTheMiddleOfACreationLeavesTheStoreAsItWas)
{
    Create(0, 0, 0, kZoneA, kZoneB, Names({ "before" }));
    const auto before = BorderRows();
    // The server refuses a name longer than a text column holds, after the nodes, the edge, the
    // point and its position have been written.
    const std::string huge(70000, 'x');
    bool created = false;
    try {
        Create(5000, 0, 0, kZoneC, kZoneA, Names({ "fine", huge.c_str() }), Names({}), &created);
        FAIL() << "the name does not fit";
    } catch (const PSTException& exception) {
        EXPECT_EQ(exception.GetType(), PSTException::QueryError);
    }
    // The flag is set before the names are written, so it is true even though the call threw. A
    // caller may rely on it only after a normal return.
    EXPECT_TRUE(created);
    EXPECT_EQ(Database().GetLockDepth(), 0u);
    // Another connection reads the tables at once: no lock is left, and nothing of the failed write.
    EXPECT_EQ(BorderRows(), before);
    // Reading alone would not prove that the tables are free, so the other connection also writes
    // a probe row.
    EXPECT_TRUE(m_raw->Execute("INSERT INTO `" + m_databaseName + "`.TNames VALUES (99, 'S', 'probe')"))
        << m_raw->Error();
    m_raw->Execute("DELETE FROM `" + m_databaseName + "`.TNames WHERE bpId=99");

    // Every later run of the zone works, with the numbers the failed one would have taken.
    EXPECT_EQ(List({ kZoneA, kZoneC }), 1);
    const auto point = Create(5000, 0, 0, kZoneC, kZoneA, Names({ "fine" }), Names({}), &created);
    EXPECT_TRUE(created);
    // Zone C still gets chunk 2 and zone A its node 1, as if the failed call had never run.
    EXPECT_EQ(Where(point->m_node1), "30/2000/0");
    EXPECT_EQ(Where(point->m_node2), "10/0/1");
    // The ids also have no gap: the failed crossing's id 2 is given to this one.
    EXPECT_EQ(m_raw->Value("SELECT MAX(bpId) FROM `" + m_databaseName + "`.TBorderPoints"), "2");
    EXPECT_EQ(List({ kZoneA, kZoneC }), 2);
}

// Plants broken rows directly in the tables and checks that the listing throws a message naming
// the part it misses, rather than leaving the point out.
TEST_F(PermanentStorageBorder, ListingABorderPointWithMissingPartsIsInconsistent)
{
    Create(0, 0, 0, kZoneA, kZoneB);
    const std::string db = "`" + m_databaseName + "`.";
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        const char* error;
    };
    // None of the planted points has a position, yet the last two cases report the missing node or
    // edge. So the positions are looked up last, and the first case needs complete nodes and an
    // edge to reach that check.
    const Case cases[] = {
        { "no positions",
            { "INSERT INTO " + db + "TBorderNodes VALUES (3, 10, 5, 0, 0), (4, 20, 5, 1000, 0)",
                "INSERT INTO " + db + "TBorderEdges VALUES (2, 10, 5, 0, 0)",
                "INSERT INTO " + db + "TBorderPoints VALUES (2, 3, 4, 2, 0)" },
            "Error in MySQLBorderPoints::FindBorderPoint: for borderPoint 2 no positions found in TPositions!" },
        { "no node on the other side",
            { "INSERT INTO " + db + "TBorderNodes VALUES (5, 10, 6, 0, 0)",
                "INSERT INTO " + db + "TBorderPoints VALUES (3, 5, 77, 1, 0)" },
            "Error in MySQLBorderPoints::FindBorderPoint: for borderPoint 3 and export zone 10 no borderNode2 77 "
            "exists!" },
        { "no edge",
            { "INSERT INTO " + db + "TBorderNodes VALUES (6, 10, 7, 0, 0)",
                "INSERT INTO " + db + "TBorderPoints VALUES (4, 6, 2, 88, 0)" },
            "Error in MySQLBorderPoints::FindBorderPoint: for borderPoint 4 and export zone 10 no edge 88 exists!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Point 1, nodes 1 and 2 and edge 1 belong to the good crossing and stay. Rows of earlier
        // cases must go, or their error could be reported in place of the one expected.
        m_raw->Execute("DELETE FROM " + db + "TBorderPoints WHERE bpId > 1");
        m_raw->Execute("DELETE FROM " + db + "TBorderNodes WHERE nodeId > 2");
        m_raw->Execute("DELETE FROM " + db + "TBorderEdges WHERE edgeId > 1");
        for (const std::string& statement : c.statements)
            ASSERT_TRUE(m_raw->Execute(statement)) << m_raw->Error();
        WkArrayExtL<uint32_t> zones;
        zones.Add(kZoneA);
        WkArrayExtL<PSTBorderPoint*> points;
        try {
            m_agent->GetBorderPoints(zones, points);
            ADD_FAILURE() << "no error";
        } catch (const PSTException& exception) {
            EXPECT_EQ(exception.GetType(), PSTException::DatabaseInconsistence);
            EXPECT_STREQ(exception.what(), c.error);
        }
        // The good point 1 also lies in zone A, but the caller doesn't get it either: on an error
        // the array stays empty, so there is nothing to free.
        EXPECT_EQ(points.GetSize(), 0) << "nothing half listed";
        EXPECT_EQ(Database().GetLockDepth(), 0u);
    }
    // The good border point alone lists again.
    m_raw->Execute("DELETE FROM " + db + "TBorderPoints WHERE bpId > 1");
    // Node 6 of the last case is still in its table. A node that no border point refers to doesn't
    // disturb the listing.
    EXPECT_EQ(List({ kZoneA, kZoneB }), 1);
}

// A supra element is a second pair of nodes and an edge for an existing crossing, numbered in
// clusters 500 above the zone's normal ones. The first call from either zone creates it; later
// calls find it and return it with the caller's own node first.
TEST_F(PermanentStorageBorder, SupraElementsAreCreatedOnceAndFoundFromEitherZone)
{
    AssertionRecorder recorder;
    const auto normal = Create(100, 100, 0, kZoneA, kZoneB, Names({ "side a" }), Names({ "side b", "B 2" }));
    ASSERT_EQ(Where(normal->m_node2), "20/1000/0");
    const auto rowsBefore = m_raw->Count(m_databaseName, "TBorderNodes");

    // From zone A: node values carry the node number in their low 8 bits.
    const std::unique_ptr<PSTBorderPoint> fromA(
        m_agent->CreateSupraBorder(kRegion, 0, 0 * 256 + 0, kZoneA, 1000, 1000 * 256));
    // The other node was passed as 1000 * 256, whose low 8 bits are 0, so it means node 0 of
    // cluster 1000. The bits above them are ignored, as the cluster comes in its own argument.
    EXPECT_EQ(Where(fromA->m_node1), "10/500/0");
    EXPECT_EQ(Where(fromA->m_node2), "20/1500/0");
    EXPECT_EQ(Where(fromA->m_edge), "10/500/0") << "in the zone that owns the normal edge";
    EXPECT_EQ(Texts(fromA->m_node1.m_names), (std::vector<std::string> { "side a" }));
    EXPECT_EQ(Texts(fromA->m_node2.m_names), (std::vector<std::string> { "side b", "B 2" }));
    EXPECT_EQ(Utf8(fromA->m_source), "source.gdf");
    EXPECT_EQ(Positions(*fromA), "(100,100,0)");
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderNodes"), rowsBefore + 2);
    // Compared with a plain creation, just the supra edge and supra node counters have moved; B
    // has no supra edge because it has no normal one.
    EXPECT_EQ(ZoneRow(kZoneA), (std::vector<std::string> { "10", "0", "500", "1", "1", "1", "1" }));
    EXPECT_EQ(ZoneRow(kZoneB), (std::vector<std::string> { "20", "1000", "1500", "0", "0", "1", "1" }));

    // From zone B: the same elements, its own node first, each side with its own names. The source
    // is found also when stored as 's'.
    ASSERT_TRUE(m_raw->Execute("UPDATE `" + m_databaseName + "`.TNames SET nameType='s' WHERE nameType='S'"));
    const std::unique_ptr<PSTBorderPoint> fromB(m_agent->CreateSupraBorder(kRegion, 1000, 0, kZoneB, 0, 0));
    EXPECT_EQ(Utf8(fromB->m_source), "source.gdf");
    EXPECT_EQ(Where(fromB->m_node1), "20/1500/0");
    EXPECT_EQ(Where(fromB->m_node2), "10/500/0");
    EXPECT_EQ(Where(fromB->m_edge), "10/500/0");
    EXPECT_EQ(Texts(fromB->m_node1.m_names), (std::vector<std::string> { "side b", "B 2" }));
    EXPECT_EQ(Texts(fromB->m_node2.m_names), (std::vector<std::string> { "side a" }));
    // The call from B found the two supra nodes made from A and added none.
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderNodes"), rowsBefore + 2);
    // The supra elements are a second row in TBorderPoints with the bpId of the crossing, so
    // counting rows there is not the same as counting crossings.
    EXPECT_EQ(m_raw->Value("SELECT COUNT(*) FROM `" + m_databaseName + "`.TBorderPoints WHERE bpId=1"), "2");
    // The crossing itself still matches its normal-level elements.
    bool created = true;
    // The position now leads to both rows of point 1, and the normal one has to be chosen.
    EXPECT_TRUE(*Create(100, 100, 0, kZoneB, kZoneA, Names({}), Names({}), &created) == *normal);
    EXPECT_FALSE(created);

    // A crossing whose normal edge zone C owns, first asked for from zone A.
    const auto other = Create(300, 300, 0, kZoneC, kZoneA, Names({ "side c" }), Names({ "side a" }));
    ASSERT_EQ(Where(other->m_node2), "10/0/1");
    const std::unique_ptr<PSTBorderPoint> fromA2(
        m_agent->CreateSupraBorder(kRegion, 0, 1, kZoneA, other->m_node1.m_clusterNumber, other->m_node1.m_nodeNumber));
    // Supra node 0 of zone A went to the first crossing, so this one gets 1. Zone C starts at
    // 2000, which puts its supra cluster at 2500.
    EXPECT_EQ(Where(fromA2->m_node1), "10/500/1");
    EXPECT_EQ(Where(fromA2->m_node2), "30/2500/0");
    EXPECT_EQ(Where(fromA2->m_edge), "30/2500/0") << "created in the other zone";
    EXPECT_EQ(Texts(fromA2->m_node1.m_names), (std::vector<std::string> { "side a" }));
    EXPECT_EQ(Texts(fromA2->m_node2.m_names), (std::vector<std::string> { "side c" }));
    const std::unique_ptr<PSTBorderPoint> fromC(m_agent->CreateSupraBorder(kRegion, 2000, 0, kZoneC, 0, 1));
    EXPECT_EQ(Where(fromC->m_node1), "30/2500/0");
    EXPECT_EQ(Where(fromC->m_node2), "10/500/1");
    EXPECT_EQ(Texts(fromC->m_node1.m_names), (std::vector<std::string> { "side c" }));
    EXPECT_EQ(recorder.Count(), 0u);
}

// The caller's own node is looked up by zone, cluster and number; then the node on the other side
// of its border point is compared with the cluster and number given.
TEST_F(PermanentStorageBorder, SupraCallsThatMatchNoBorderPointAreInconsistent)
{
    Create(100, 100, 0, kZoneA, kZoneB);
    const auto before = BorderRows();
    struct Case {
        uint32_t cluster;
        uint32_t node;
        uint32_t zone;
        uint32_t otherCluster;
        uint32_t otherNode;
        const char* error;
    };
    // The second case fails because cluster 0 belongs to zone A, not B. In the third, 0x105 has
    // the low 8 bits 5, so the message speaks of node 5, while the stored node has number 0.
    const Case cases[] = {
        { 0, 1, kZoneA, 1000, 0,
            "Error in MySQLDatabase::MySQLCreateSupraBorder: couldn't find normal node with nodeNumber 1 and cluster "
            "number 0 in TBorderNodes!" },
        { 0, 0, kZoneB, 1000, 0,
            "Error in MySQLDatabase::MySQLCreateSupraBorder: couldn't find normal node with nodeNumber 0 and cluster "
            "number 0 in TBorderNodes!" },
        { 0, 0, kZoneA, 1000, 0x105,
            "Error in MySQLDatabase::MySQLCreateSupraBorder: the found border node in TBOrderNodes with nodeId = 2 "
            "doesn't have nodeNumber = 5 and clusterNumber = 1000" },
        { 0, 0, kZoneA, 999, 0,
            "Error in MySQLDatabase::MySQLCreateSupraBorder: the found border node in TBOrderNodes with nodeId = 2 "
            "doesn't have nodeNumber = 0 and clusterNumber = 999" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            // Deleting the result keeps a call that wrongly succeeds from leaking its point.
            delete m_agent->CreateSupraBorder(kRegion, c.cluster, c.node, c.zone, c.otherCluster, c.otherNode);
            ADD_FAILURE() << "no error";
        } catch (const PSTException& exception) {
            EXPECT_EQ(exception.GetType(), PSTException::DatabaseInconsistence);
            EXPECT_STREQ(exception.what(), c.error);
        }
    }
    EXPECT_EQ(BorderRows(), before);
}

// Both runs race for the same crossings from opposite sides. Which of them creates a crossing is
// left open, so the test compares the two outputs with each other instead of with fixed numbers.
TEST_F(PermanentStorageBorder, TwoProcessesCreatingTheSameCrossingsAtOnceGetOneBorderPointEach)
{
    // The fixture's store is closed first; each child opens its own from the same configuration,
    // so the runs meet only in the database.
    m_store->Close();
    const int kCrossings = 25;
    const std::string config = WriteConfig(m_databaseName);
    const auto results = RunTogether(2, [&](int child) {
        PermanentStorageImpl store(ZtString::FromUtf8(config.c_str()));
        if (!store.Init())
            return std::string("no init");
        store.Open();
        std::ostringstream out;
        for (int i = 0; i < kCrossings; i++) {
            // The second run meets the crossings from the other side, a little off.
            bool created = false;
            // Child 1 is off by 1 in x and y, well within the tolerance of 5, while neighbouring
            // crossings are 10000 apart and can't be confused.
            std::unique_ptr<PSTBorderPoint> point(store.GetBorderAgent()->CreateBorderPoint(10000 * i + child, 5,
                7000 - child, 5, 0, kRegion, child == 0 ? kZoneA : kZoneB, child == 0 ? kZoneB : kZoneA,
                Names({ child == 0 ? "a" : "b" }), ZtStringArray(), ZtString("run"), &created));
            // One line per crossing, with fields separated by blanks. Where() contains none, so
            // the parent can read the fields back with >>.
            out << i << " " << created << " " << Where(point->m_node1) << " " << Where(point->m_node2) << " "
                << Where(point->m_edge) << "\n";
        }
        return out.str();
    });
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(results[0].m_status, 0) << results[0].m_output;
    ASSERT_EQ(results[1].m_status, 0) << results[1].m_output;

    std::istringstream first(results[0].m_output);
    std::istringstream second(results[1].m_output);
    std::set<std::string> nodesOfA;
    for (int i = 0; i < kCrossings; i++) {
        int index[2];
        int created[2];
        std::string where[2][3];
        first >> index[0] >> created[0] >> where[0][0] >> where[0][1] >> where[0][2];
        second >> index[1] >> created[1] >> where[1][0] >> where[1][1] >> where[1][2];
        SCOPED_TRACE(i);
        EXPECT_EQ(created[0] + created[1], 1) << "exactly one run creates it";
        // The order of the nodes must agree too, since the losing run gets the point as the winner
        // stored it.
        for (int part = 0; part < 3; part++)
            EXPECT_EQ(where[0][part], where[1][part]) << "both runs get the same numbers";
        // Zone A's node comes first if child 0 created the crossing and second if child 1 did, so
        // it is picked by its zone prefix.
        nodesOfA.insert(where[0][0].substr(0, 3) == "10/" ? where[0][0] : where[0][1]);
    }
    // A set drops duplicates, so a node number given to two crossings would make it smaller than
    // 25.
    EXPECT_EQ(nodesOfA.size(), static_cast<size_t>(kCrossings)) << "no number handed out twice";
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderPoints"), kCrossings);
    EXPECT_EQ(m_raw->Count(m_databaseName, "TPositions"), kCrossings);
    EXPECT_EQ(m_raw->Count(m_databaseName, "TBorderNodes"), 2 * kCrossings);
    EXPECT_EQ(m_raw->Value("SELECT COUNT(DISTINCT bpId) FROM `" + m_databaseName + "`.TBorderPoints"),
        std::to_string(kCrossings));
    // The first use of each zone is part of the race as well, and must not take a second chunk for
    // it.
    EXPECT_EQ(m_raw->Count(m_databaseName, "TRoutingCluster"), 2) << "one chunk per zone";
}

} // namespace permanent_storage_border_test
