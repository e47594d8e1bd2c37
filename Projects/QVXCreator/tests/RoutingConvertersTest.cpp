// The cluster converters' own rules: the guidance step division into sub-edges, the routing edge
// length with its truncation, the routing cluster's node offset form and the guidance cluster's
// edge offset table.
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingEdge.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace routing_converters_test {

namespace {

// Order and duplicates are kept, because a point that repeats the one before it is itself a test
// input further down.
std::vector<DbCoord> Points(const std::vector<std::pair<int32_t, int32_t>>& points)
{
    std::vector<DbCoord> coords;
    for (const auto& p : points) {
        DbCoord c;
        c.m_x = p.first;
        c.m_y = p.second;
        coords.push_back(c);
    }
    return coords;
}

// The steps expected of one sub-edge. Each pair is the offset from the position reached by the
// step before, not an absolute point.
typedef std::vector<std::pair<int32_t, int32_t>> Steps;

// The routing parameters of the routing block's generator.
bool RoutingFormat(OnBFormatConfigSet& set)
{
    OnBStorageMetaDataController metaData;
    RoutingConfigGenerator::Write(metaData);
    std::vector<uint8_t> block;
    metaData.Serialize(block);
    OnBFormatConfigReceiver receiver(&set);
    return OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver)
        && RoutingConfigGenerator::Check(set);
}

// A routing cluster of eight nodes on a chain, the nodes given large: each meets 15 edges of a
// second cluster and has a connection matrix, about 110 bytes. Returns the first cluster.
dbReference<DbRoutingCluster> WriteNodeChain(const std::string& path, const std::set<uint32_t>& large)
{
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    const auto cluster = b.AddRoutingCluster(0, dbRectangle(0, 0, 10000, 10000), 49, 1, 1);
    // Its rectangle starts at x = 20000, clear of the first cluster's, which ends at 10000. The
    // far ends of the additional edges lie in here, so they do not add nodes to the cluster under
    // test.
    const auto other = b.AddRoutingCluster(0, dbRectangle(20000, 0, 30000, 10000), 49, 1, 2);
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int32_t i = 0; i < 8; i++)
        nodes.push_back(b.AddRoutingNode(1000 * i, 1000, cluster));
    RoutingEdgeDef e;
    e.cluster = cluster;
    e.minimumMapLayer = 2; // as the import sets it
    // Eight nodes give seven edges. Writing the bound as i + 1 < size avoids a subtraction on an
    // unsigned size.
    for (size_t i = 0; i + 1 < nodes.size(); i++) {
        e.nodeA = nodes[i];
        e.nodeB = nodes[i + 1];
        b.AddRoutingEdge(e);
    }
    RoutingEdgeDef away;
    away.cluster = other;
    away.minimumMapLayer = 2;
    for (uint32_t i : large) {
        // The far nodes run from x = 20000 to 21400 with y at most 7000, which keeps them inside
        // the second cluster's rectangle.
        for (int32_t k = 0; k < 15; k++) {
            away.nodeA = nodes[i];
            away.nodeB = b.AddRoutingNode(20000 + 100 * k, 1000 * static_cast<int32_t>(i), other);
            b.AddRoutingEdge(away);
        }
        // The matrix can be written only after the node's edges are in place, because its
        // dimensions come from the number of meeting edges. The record is changed through an
        // update cursor and stored by update() below.
        dbCursor<DbRoutingNode> records(dbCursorForUpdate);
        DbRoutingNode* node = records.at(nodes[i]);
        node->m_connectionMatrixType = 1;
        // Each row a bit per meeting edge: every turn allowed but the U-turn.
        const size_t meeting = node->m_meetingEdges.size();
        // Row r has the low bits set for all meeting edges, less bit r, the way back. With three
        // edges, row 1 is 7 & ~2 = 5, which allows edges 0 and 2. The shift is done on a 32-bit
        // value, so the number of meeting edges has to stay below 32; here it is the 15 added
        // above plus those of the chain.
        for (size_t r = 0; r < meeting; r++)
            node->m_simpleConnectionMatrix.append(((1u << meeting) - 1) & ~(1u << r));
        records.update();
    }
    b.Finish();
    return cluster;
}

// The routing and guidance parameters of the block's generators.
bool GuidanceFormat(OnBFormatConfigSet& set)
{
    OnBStorageMetaDataController metaData;
    RoutingConfigGenerator::Write(metaData);
    GuidanceConfigGenerator::Write(metaData);
    std::vector<uint8_t> block;
    metaData.Serialize(block);
    OnBFormatConfigReceiver receiver(&set);
    return OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver)
        && RoutingConfigGenerator::Check(set) && GuidanceConfigGenerator::Check(set);
}

// A routing cluster of twelve nodes on a chain whose eleven edges carry guidance edges of two
// points, the edges given long zigzags of 200 points (several hundred bytes each). Returns the
// cluster.
dbReference<DbRoutingCluster> WriteGuidanceChain(const std::string& path, const std::set<uint32_t>& zigzags)
{
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    const auto cluster = b.AddRoutingCluster(0, dbRectangle(0, 0, 100000, 100000), 49, 1, 1);
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int32_t i = 0; i < 12; i++)
        nodes.push_back(b.AddRoutingNode(8000 * i, 50000, cluster));
    // Edge i runs from x = 8000 * i to 8000 * (i + 1) at y = 50000, so its guidance points start
    // and end exactly on its two nodes. The last node is at 88000, inside the cluster's rectangle.
    for (uint32_t i = 0; i + 1 < nodes.size(); i++) {
        RoutingEdgeDef e;
        e.cluster = cluster;
        e.minimumMapLayer = 2; // as the import sets it
        e.nodeA = nodes[i];
        e.nodeB = nodes[i + 1];
        const int32_t x = 8000 * static_cast<int32_t>(i);
        std::vector<std::pair<int32_t, int32_t>> points = { { x, 50000 } };
        if (zigzags.count(i) > 0) {
            // k runs from 1 to 198, which with the two end points makes 200 points. x rises by 40
            // each time, to 7920 beyond the start, while y swings between 51000 for odd k and
            // 50000 for even k. The bends keep the points from forming one straight line.
            for (int32_t k = 1; k < 199; k++)
                points.emplace_back(x + 40 * k, k % 2 == 0 ? 50000 : 51000);
        }
        points.emplace_back(x + 8000, 50000);
        GuidanceEdgeDef guidance;
        guidance.coords = Points(points);
        e.guidance = { guidance };
        b.AddRoutingEdge(e);
    }
    // As the import's post-processing leaves them: nodes without a manoeuvre hold 0.
    dbCursor<DbRoutingNode> records(dbCursorForUpdate);
    // select() returning 0 leaves the pointer null, so the loop body is skipped when there are no
    // nodes. Each record is stored with update() before the cursor moves on to the next.
    for (DbRoutingNode* node = records.select() > 0 ? records.get() : nullptr; node != nullptr; node = records.next()) {
        node->m_manoeuvre = 0;
        records.update();
    }
    b.Finish();
    return cluster;
}

} // namespace

TEST(GuidanceClusterConverter, StepsAreDividedIntoSubEdgesOfAtMost253Points)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> points;
        // One list of steps for each expected sub-edge. The edge's first and last points do not
        // appear as steps, which is why an edge of two points still expects one sub-edge, with an
        // empty list.
        std::vector<Steps> subEdges;
        // The number of steps that came from dividing a longer one, summed over all sub-edges.
        uint32_t divided;
    };
    Steps longRow;
    std::vector<std::pair<int32_t, int32_t>> row;
    for (int32_t i = 0; i < 300; i++)
        row.emplace_back(i, 0);
    // A component of a step is at most 127 here, and a longer step is split into several. For
    // (300, 10) the parts are (127, 4), (127, 4) and (46, 2), which add up to 300 and 10 again, so
    // rounding y leaves no error at the end. (254, 0) is exactly twice 127 and must not produce an
    // empty third step. Those rows have a further point behind the long step because the last
    // point is not stored as a step.
    const Case cases[] = {
        { "a straight edge of two points", { { 0, 0 }, { 5, 3 } }, { {} }, 0 },
        { "(300, 10) in three divided steps", { { 0, 0 }, { 300, 10 }, { 301, 10 } },
            { { { 127, 4 }, { 127, 4 }, { 46, 2 } } }, 3 },
        { "(254, 0) in two steps, no remainder", { { 0, 0 }, { 254, 0 }, { 255, 0 } }, { { { 127, 0 }, { 127, 0 } } },
            2 },
        { "a point on the current position is dropped", { { 0, 0 }, { 0, 0 }, { 4, 4 }, { 5, 5 } }, { { { 4, 4 } } },
            0 },
    };
    for (const Case& c : cases) {
        std::vector<GuidanceClusterConverter::SubEdgePlan> plans;
        GuidanceClusterConverter::Encode(Points(c.points), 0, 0, 1, plans);
        // The size has to match before the loop below indexes both lists by the same s, so a
        // mismatch ends the test here.
        ASSERT_EQ(plans.size(), c.subEdges.size()) << c.name;
        uint32_t divided = 0;
        for (size_t s = 0; s < plans.size(); s++) {
            EXPECT_EQ(plans[s].m_steps, c.subEdges[s]) << c.name;
            divided += plans[s].m_dividedSteps;
        }
        EXPECT_EQ(divided, c.divided) << c.name;
    }
    // 300 points one step apart: 253 intermediate points up to P[254], then 44 up to P[299].
    std::vector<GuidanceClusterConverter::SubEdgePlan> plans;
    GuidanceClusterConverter::Encode(Points(row), 0, 0, 1, plans);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].m_steps.size(), 253u);
    // The first sub-edge covers P[0] to P[254]: its start, the intermediate points 1 to 253 and
    // its end. P[254] is then also the start of the second, so the two join without a gap, and the
    // points 255 to 298 are the 44 that remain.
    EXPECT_EQ(plans[0].m_end, 254u);
    EXPECT_EQ(plans[1].m_start, 254u);
    EXPECT_EQ(plans[1].m_steps.size(), 44u);
    EXPECT_EQ(plans[1].m_end, 299u);
}

TEST(GuidanceClusterConverter, PlansLeftFromTheEdgeBeforeAreNotCarriedOver)
{
    // The converter encodes every guidance edge into the same list: each edge must come out as it
    // does into an empty one, whatever the edge before left there (more sub-edges, longer steps).
    std::vector<std::pair<int32_t, int32_t>> row;
    for (int32_t i = 0; i < 300; i++)
        row.emplace_back(i, 0);
    // The order of the rows matters. The first leaves two plans with many steps, the following
    // ones need one plan with fewer steps or none, and the last has to grow the list again. Stale
    // entries, steps or counters would show in the rows after the first.
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> points;
    } edges[] = {
        { "300 points in two sub-edges", row },
        { "(300, 10) in three divided steps", { { 0, 0 }, { 300, 10 }, { 301, 10 } } },
        { "single steps", { { 0, 0 }, { 4, 4 }, { 9, 2 }, { 10, 2 } } },
        { "a straight edge of two points", { { 0, 0 }, { 5, 3 } } },
        { "300 points again", row },
    };
    // Declared outside the loop and not cleared between the edges, unlike fresh, which starts
    // empty in each round and supplies the expected result.
    std::vector<GuidanceClusterConverter::SubEdgePlan> reused;
    for (const auto& edge : edges) {
        std::vector<GuidanceClusterConverter::SubEdgePlan> fresh;
        GuidanceClusterConverter::Encode(Points(edge.points), 0, 0, 1, fresh);
        GuidanceClusterConverter::Encode(Points(edge.points), 0, 0, 1, reused);
        ASSERT_EQ(reused.size(), fresh.size()) << edge.name;
        // Every field is compared, not just the steps. A counter or truncation flag that is added
        // to or left set, instead of being reset, would otherwise go unnoticed while the geometry
        // was right.
        for (size_t s = 0; s < fresh.size(); s++) {
            EXPECT_EQ(reused[s].m_start, fresh[s].m_start) << edge.name;
            EXPECT_EQ(reused[s].m_end, fresh[s].m_end) << edge.name;
            EXPECT_EQ(reused[s].m_steps, fresh[s].m_steps) << edge.name;
            EXPECT_EQ(reused[s].m_singleSteps, fresh[s].m_singleSteps) << edge.name;
            EXPECT_EQ(reused[s].m_dividedSteps, fresh[s].m_dividedSteps) << edge.name;
            EXPECT_EQ(reused[s].m_truncatedX, fresh[s].m_truncatedX) << edge.name;
            EXPECT_EQ(reused[s].m_truncatedY, fresh[s].m_truncatedY) << edge.name;
        }
    }
}

TEST(RoutingClusterConverter, EdgeLengthsAndTheirTruncation)
{
    OnBStorageMetaDataController metaData;
    RoutingConfigGenerator::Write(metaData);
    std::vector<uint8_t> block;
    metaData.Serialize(block);
    OnBFormatConfigSet set;
    OnBFormatConfigReceiver receiver(&set);
    ASSERT_TRUE(OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver));
    EXPECT_TRUE(RoutingConfigGenerator::Check(set));

    struct Case {
        uint32_t length;
        // An inclusive range, because long edges are stored with less precision. Where both ends
        // are equal, the length has to come back exactly.
        uint32_t lowest, highest; // what the record reads back as
        bool truncated;
    };
    // The rows sit on both sides of two limits. Up to 0x1FFFF (131071) a length is exact, and from
    // 131072 on it may be off by up to 15 metres. 0x1FFFF0 (2097136) is the greatest length that
    // is stored without a message. One metre more, like 50000000, reads back as no more than that
    // maximum and must be reported.
    const Case cases[] = {
        { 0, 0, 0, false },
        { 0x1FFFF, 0x1FFFF, 0x1FFFF, false },
        { 0x20000, 0x20000 - 15, 0x20000 + 15, false },
        { 0x1FFFF0, 0x1FFFF0 - 15, 0x1FFFF0, false },
        { 0x1FFFF1, 0x1FFFF0 - 15, 0x1FFFF0, true },
        { 50000000, 0x1FFFF0 - 15, 0x1FFFF0, true },
    };
    RoutingTargetIds ids;
    RoutingClusterConverter converter(&ids);
    converter.SetFormatConfig(&set);
    for (const Case& c : cases) {
        // Both recorders are created anew for each row and before the edge is written, so a
        // message from one row cannot satisfy the next.
        LogCapture log;
        AssertionRecorder assertions;
        DbRoutingEdge edge;
        edge.m_length = c.length;
        // WriteEdge is given no buffer size, so the buffer itself has to be large enough for the
        // record.
        std::vector<uint8_t> record(64, 0);
        converter.WriteEdge(edge, record.data());
        const uint32_t stored = OnBRoutingEdge::GetLength(record.data());
        EXPECT_GE(stored, c.lowest) << c.length;
        EXPECT_LE(stored, c.highest) << c.length;
        // The comparison with c.truncated works both ways: the message has to appear for a
        // truncated length and must be absent for one that fits.
        EXPECT_EQ(log.Has("ERROR: Routing edge too long (" + std::to_string(c.length)
                      + " meter). Was truncated to 2097136 meter!"),
            c.truncated)
            << c.length;
        EXPECT_EQ(assertions.Count(), 0u) << c.length;
    }
    // The speeds of the routing block: 100 km/h is stored as 83.
    EXPECT_EQ(RoutingClusterConverter::StoredSpeed(100), 83u);
}

// A cluster takes grouped node offsets when every group of four nodes spans at most 255 bytes,
// else one 16-bit offset per node; either image is the one written in that form alone.
TEST(RoutingClusterConverter, GroupedNodeOffsetsWhereTheyFitAndSixteenBitOnesElse)
{
    OnBFormatConfigSet set;
    ASSERT_TRUE(RoutingFormat(set));
    struct Case {
        const char* name;
        std::set<uint32_t> large;
        uint32_t form;
    };
    // At about 110 bytes each, two large nodes take some 220 bytes and still leave the group
    // within 255, while three take about 330 and exceed it. One group that does not fit is enough
    // to put the entire cluster into form 0, hence a row for each of the two groups.
    const Case cases[] = {
        { "small nodes", {}, 1 },
        { "two large nodes in a group", { 4, 5 }, 1 },
        { "three large nodes in the first group", { 0, 1, 2 }, 0 },
        { "three large nodes in the second group", { 4, 5, 6 }, 0 },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const dbReference<DbRoutingCluster> reference = WriteNodeChain(folder.file("cluster.dbs"), c.large);
        // The cluster database is one shared object that each row opens on its own file. It has to
        // be closed at the end of the round before the next row can open another.
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(folder.file("cluster.dbs"), dbDatabase::dbReadOnly));
        {
            // The objects of this inner block are destroyed before the database is closed below.
            // The recorder comes first, so its count covers every conversion and the verification.
            AssertionRecorder assertions;
            RoutingTargetIds ids;
            RoutingClusterConverter converter(&ids);
            converter.SetFormatConfig(&set);
            const DbRoutingCluster cluster = *dbCursor<DbRoutingCluster>().at(reference);
            const uint32_t capacity = 65536;
            std::vector<uint8_t> image(capacity, 0);
            bool exceptions = false;
            // Here the converter picks the form by itself. A size of 0 counts as failure and ends
            // the test, since the checks below would have no image to look at.
            const uint32_t size = converter.Convert(cluster, image.data(), capacity, exceptions);
            ASSERT_GT(size, 0u) << c.name;
            EXPECT_EQ(OnBRoutingCluster::GetNodeOffsetForm(image.data()), c.form) << c.name;
            std::vector<uint8_t> alone(capacity, 0);
            EXPECT_EQ(converter.ConvertWithNodeOffsetForm(cluster, alone.data(), capacity, c.form, exceptions), size)
                << c.name;
            // Both buffers start out zeroed and are compared over their full capacity, so this
            // also shows a difference written behind the end of the image.
            EXPECT_TRUE(alone == image) << c.name;
            // The test on the image in form 0 decides as the conversion did.
            std::vector<uint8_t> simple(capacity, 0);
            converter.ConvertWithNodeOffsetForm(cluster, simple.data(), capacity, 0, exceptions);
            // The predicate needs an image in form 0 as its input, whatever form the converter
            // finally chose. It is therefore asked about the separate image written just above.
            EXPECT_EQ(OnBRoutingCluster::CanUseGroupedNodeOffsets(simple.data(), *set.GetRoutingConfig()), c.form == 1)
                << c.name;
            std::vector<uint8_t> readBack(image.begin(), image.begin() + size);
            // Only the bytes within the reported size are kept, and the rest becomes 0xFF. If
            // Verify relied on anything behind that size, it would no longer meet the zeros of the
            // conversion buffer.
            readBack.resize(capacity, 0xFF);
            EXPECT_TRUE(converter.Verify(cluster, readBack.data())) << c.name;
            EXPECT_EQ(assertions.Count(), 0u)
                << c.name << ": " << assertions.LastFileName() << " " << assertions.LastLine();
        }
        ProDatabase::GetClusterDatabase().close();
    }
}

// A guidance cluster takes the compact edge offset table when every group of eight edges spans at
// most 255 bytes, else the plain one; either image is the one written with that table alone.
TEST(GuidanceClusterConverter, CompactEdgeTableWhereItFitsAndThePlainOneElse)
{
    OnBFormatConfigSet set;
    ASSERT_TRUE(GuidanceFormat(set));
    struct Case {
        const char* name;
        std::set<uint32_t> zigzags;
        bool compact;
    };
    // Edge 7 is the last of its group, so its length only moves edge 8, which starts a new group.
    // At index 0 the zigzag pushes the seven edges behind it several hundred bytes away from the
    // group's start, past 255. At index 8 it does the same to edges 9 and 10, so a group that is
    // not full can also rule out the compact table.
    const Case cases[] = {
        { "short edges", {}, true },
        { "a zigzag last in its group", { 7 }, true },
        { "a zigzag first in the first group", { 0 }, false },
        { "a zigzag first in the second group", { 8 }, false },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const dbReference<DbRoutingCluster> reference = WriteGuidanceChain(folder.file("cluster.dbs"), c.zigzags);
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(folder.file("cluster.dbs"), dbDatabase::dbReadOnly));
        {
            AssertionRecorder assertions;
            RoutingTargetIds ids;
            GuidanceClusterConverter converter(&ids);
            converter.SetFormatConfig(&set);
            const DbRoutingCluster cluster = *dbCursor<DbRoutingCluster>().at(reference);
            const uint32_t capacity = 65536;
            std::vector<uint8_t> image(capacity, 0);
            // Convert decides on the table itself. The calls of WriteCluster below force one
            // instead, and the forced image has to agree with this one in size and in every byte.
            const uint32_t size = converter.Convert(cluster, image.data(), capacity);
            ASSERT_GT(size, 0u) << c.name;
            EXPECT_EQ(OnBGuidanceCluster::IsCompact(image.data()), c.compact) << c.name;
            std::vector<uint8_t> alone(capacity, 0);
            EXPECT_EQ(converter.WriteCluster(cluster, alone.data(), capacity, c.compact), size) << c.name;
            EXPECT_TRUE(alone == image) << c.name;
            // The test on the image with the plain table decides as the conversion did.
            std::vector<uint8_t> plain(capacity, 0);
            converter.WriteCluster(cluster, plain.data(), capacity, false);
            // The question is put to the image with the plain table, even in the rows where the
            // compact one was chosen.
            EXPECT_EQ(OnBGuidanceCluster::CanUseCompactEdgeTable(plain.data(), *set.GetGuidanceConfig()), c.compact)
                << c.name;
            std::vector<uint8_t> readBack(image.begin(), image.begin() + size);
            // As for the routing cluster, verification sees only the reported bytes, followed by
            // 0xFF in place of the zeros.
            readBack.resize(capacity, 0xFF);
            EXPECT_TRUE(converter.Verify(cluster, readBack.data())) << c.name;
            EXPECT_EQ(assertions.Count(), 0u)
                << c.name << ": " << assertions.LastFileName() << " " << assertions.LastLine();
        }
        ProDatabase::GetClusterDatabase().close();
    }
}

} // namespace routing_converters_test
