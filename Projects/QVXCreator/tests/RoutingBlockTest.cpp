// The routing block, the supra routing cluster index and the traffic-pattern block through the export
// controller: two routing clusters of two layers, a supra layer and traffic patterns written into a
// QVX file, then every cluster found through its index leaves, decoded and read back against the
// cluster database.
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/RoutingGuidanceExportConfig.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/SupraRoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageHeaderWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceJunctionViewTableWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeRoutingLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeTrafficPatternLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeRoutingEntry.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSupraRoutingClusterIndex.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBTrafficPatternCluster.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace routing_block_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// A full week of one speed per hour (the NAVTEQ form: 60 minutes).
std::vector<TrafficPatternDayDef> Week(uint16_t weekend, uint16_t weekday)
{
    // The two day masks share no bit and together fill 0x7F, so each of the seven days gets
    // exactly one speed. 0x41 sets bits 0 and 6, the weekend, and 0x3E sets bits 1 to 5, the
    // weekdays. Each list holds 24 equal values, one per hour.
    return { { 0x41, std::vector<uint16_t>(24, weekend) }, { 0x3E, std::vector<uint16_t>(24, weekday) } };
}

// One guidance edge through the points.
std::vector<GuidanceEdgeDef> Line(const std::vector<std::pair<int32_t, int32_t>>& points)
{
    // The points are copied in the order given, so the first one is the start of the guidance edge
    // and the last one its end. The result is a list of one edge, because RoutingEdgeDef::guidance
    // takes a list.
    GuidanceEdgeDef def;
    for (const auto& p : points) {
        DbCoord c;
        c.m_x = p.first;
        c.m_y = p.second;
        def.coords.push_back(c);
    }
    return { def };
}

// References into the database that WriteRoutingDatabase fills. They are record ids, not pointers
// into the builder, so the tests go on using them after the builder is gone and the file has been
// opened again read-only.
struct Fixture {
    dbReference<DbRoutingCluster> first, second;
    dbReference<DbSupraRoutingCluster> supra, outsideSupra;
};

// Two routing clusters (layer 0 number 5, layer 1 number 9) in zone 1, a third (layer 0 number 12)
// in zone 2; a supra cluster over the first cluster's chain in zone 1 and one in zone 2; traffic
// patterns of NAVTEQ (0) and T-Systems (11) on edges of both layers.
Fixture WriteRoutingDatabase(
    const std::string& path, const std::function<void(ClusterFixtureBuilder&, Fixture&)>& more = {})
{
    Fixture f;
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    f.first = b.AddRoutingCluster(0, dbRectangle(1000, 1000, 9000, 9000), 49, 1, 5);
    f.second = b.AddRoutingCluster(1, dbRectangle(20000, 20000, 30000, 30000), 49, 1, 9);
    // This cluster is not put into the Fixture: an export of zone 1 has to leave it out, and the
    // checks notice it only through the cluster counts, 2 instead of 3.
    const auto third = b.AddRoutingCluster(0, dbRectangle(40000, 40000, 41000, 41000), 49, 2, 12);

    const auto n1 = b.AddRoutingNode(1000, 1000, f.first);
    const auto n2 = b.AddRoutingNode(5000, 5000, f.first);
    const auto n3 = b.AddRoutingNode(9000, 1000, f.first);
    RoutingEdgeDef e;
    e.cluster = f.first;
    e.nodeA = n1;
    e.nodeB = n2;
    e.length = 600;
    e.speedAtoB = 100;
    e.speedBtoA = 90;
    e.guidance = Line({ { 1000, 1000 }, { 3000, 2500 }, { 5000, 5000 } });
    const auto e1 = b.AddRoutingEdge(e);
    // The definition of the first edge is used again, so the second edge keeps the cluster and the
    // speeds 100 and 90. Only nodes, length and guidance are replaced, and the chain continues at
    // n2, where the first edge ended.
    e.nodeA = n2;
    e.nodeB = n3;
    e.length = 700;
    e.guidance = Line({ { 5000, 5000 }, { 9000, 1000 } });
    const auto e2 = b.AddRoutingEdge(e);

    const auto m1 = b.AddRoutingNode(20000, 20000, f.second);
    const auto m2 = b.AddRoutingNode(30000, 30000, f.second);
    RoutingEdgeDef g;
    g.cluster = f.second;
    g.layer = 1;
    g.nodeA = m1;
    g.nodeB = m2;
    g.length = 1500;
    g.speedAtoB = g.speedBtoA = 120;
    g.guidance = Line({ { 20000, 20000 }, { 30000, 30000 } });
    const auto g1 = b.AddRoutingEdge(g);

    const auto k1 = b.AddRoutingNode(40000, 40000, third);
    RoutingEdgeDef k;
    k.cluster = third;
    k.exportZone = 2;
    // A loop at a single node is enough here, as the cluster is present only to lie in another
    // zone. The zone is set on the edge as well as on its cluster.
    k.nodeA = k.nodeB = k1;
    k.guidance = Line({ { 40000, 40000 }, { 41000, 41000 } });
    const auto k1e = b.AddRoutingEdge(k);

    // The first edge's guidance: speed limits, lanes, a junction view, a traffic sign, through route,
    // straight on, grade category and attributes.
    {
        dbCursor<DbRoutingEdge> routingEdges;
        // Line gives each routing edge one guidance edge, so index 0 is the only one. The id is
        // fetched through the routing edge because AddRoutingEdge returns just the reference of
        // the latter.
        const dbReference<DbGuidanceEdge> guidance = routingEdges.at(e1)->m_guidanceEdges[0];
        DbLaneInfo lanes;
        lanes.m_laneMaskAB = 0x3;
        lanes.m_laneMaskBA = 0x1;
        // The two connections cover both forms: this one has a single successor and a valid target
        // lane, while the next one has two successors and a turn direction but no target lane.
        DbLaneConnection near;
        near.m_targetNode = n2;
        near.m_successors.append(e2);
        near.m_fromLane = 1;
        near.m_toLane = 1;
        near.m_toLaneValid = true;
        DbLaneConnection group;
        group.m_targetNode = n2;
        group.m_successors.append(e2);
        group.m_successors.append(e1);
        group.m_fromLane = 2;
        group.m_turnDirection = 3;
        lanes.m_connections.append(near);
        lanes.m_connections.append(group);
        DbJunctionView view;
        DbJunctionViewAttachment attachment;
        attachment.m_attachmentName = b.Keep(u"JV_0815_Ausfahrt");
        attachment.m_attachmentDescription = 3;
        view.m_mmAttachments.append(attachment);
        // The view applies to the way from e1 into e2. Its attachment is the only one in the
        // database, which is why the exported name table is later expected to hold one name.
        view.m_successors.append(e2);
        DbTrafficSignInfo sign;
        sign.m_signType = 5;
        sign.m_signCategory = 1;
        sign.m_signDuration = b.Keep(u"2h");
        sign.m_signPreWarning = b.Keep(u"");
        sign.m_signValidityTime = b.Keep(u"Mo-Fr");
        sign.m_signApplicableVehicles = 1;
        sign.m_signDistance = 120;
        sign.m_signDirectionAB = true;
        DbThroughRouteInfo through;
        through.m_successorsAB.append(e2);
        DbStraightOn straight;
        straight.m_successorsAB.append(e2);
        straight.m_successorsBA.append(e1);
        // The cursor must be opened for update, as the record is changed in place and written back
        // by update() after the last assignment. The lane info, view, sign and route records are
        // inserted on the way, and the guidance edge keeps only their references.
        dbCursor<DbGuidanceEdge> guidanceEdges(dbCursorForUpdate);
        DbGuidanceEdge* record = guidanceEdges.at(guidance);
        // Two limits are stored: a plain one that leaves everything but the value at its default,
        // and one with type, direction, weekday mask and a validity period, so that both a bare
        // and a fully filled entry pass through the converter.
        DbGuidanceSpeedLimit simple;
        simple.m_limit = 50;
        DbGuidanceSpeedLimit timed;
        timed.m_limit = 30;
        timed.m_type = 7;
        timed.m_direction = 1;
        timed.m_daymask = 0x3E;
        timed.m_validityPeriods.append(DbValidityPeriod(7, 0, 9, 30));
        record->m_speedLimits.append(simple);
        record->m_speedLimits.append(timed);
        record->m_laneInfo = insert(lanes);
        record->m_junctionViews.append(insert(view));
        record->m_trafficSignInfos.append(insert(sign));
        record->m_throughRouteInfo = insert(through);
        record->m_straightOn = insert(straight);
        record->m_gradeCategory = 2;
        record->m_controlledAccess = true;
        guidanceEdges.update();
    }

    const auto navteq = b.AddTrafficPattern(0, Week(100, 60));
    const auto slow = b.AddTrafficPattern(0, Week(40, 30));
    const auto tsystems = b.AddTrafficPattern(11, Week(70, 50));
    // From B to A the T-Systems pattern stands first on purpose: an exporter of NAVTEQ patterns
    // must skip it and take the second entry. The file then holds navteq as pattern 0 and slow as
    // pattern 1. The second edge of the cluster gets no pattern at all.
    b.SetTrafficPatterns(e1, { navteq }, { tsystems, slow });
    b.SetTrafficPatterns(g1, { slow }, {});
    b.SetTrafficPatterns(k1e, { navteq }, {});

    f.supra = b.AddSupraRoutingCluster(3, dbRectangle(1000, 1000, 9000, 9000), 1);
    const auto s1 = b.AddSupraRoutingNode(f.supra);
    const auto s2 = b.AddSupraRoutingNode(f.supra);
    SupraRoutingEdgeDef s;
    s.cluster = f.supra;
    s.nodeA = s1;
    s.nodeB = s2;
    s.length = 1300;
    // The supra edge runs along e1 and then e2, that is from n1 over n2 to n3, and its length of
    // 1300 is the sum of their 600 and 700.
    s.routingEdges = { DirectedRoutingEdge(e1, 1), DirectedRoutingEdge(e2, 1) };
    const auto se = b.AddSupraRoutingEdge(s);
    b.InitConnectionMatrix(s1);
    b.InitConnectionMatrix(s2);
    // Both directions name the same pattern, so the exported supra cluster must store it once and
    // point to it twice.
    b.SetTrafficPatterns(se, { navteq }, { navteq });

    f.outsideSupra = b.AddSupraRoutingCluster(4, dbRectangle(40000, 40000, 41000, 41000), 2);
    const auto t1 = b.AddSupraRoutingNode(f.outsideSupra);
    SupraRoutingEdgeDef t;
    t.cluster = f.outsideSupra;
    t.exportZone = 2;
    t.nodeA = t.nodeB = t1;
    t.routingEdges = { DirectedRoutingEdge(k1e, 1) };
    const auto te = b.AddSupraRoutingEdge(t);
    b.InitConnectionMatrix(t1);
    b.SetTrafficPatterns(te, { navteq }, {});
    // The callback runs after the standard content exists, so it can alter or extend it, but
    // before the two loops below. Nodes and edges it adds with the default 255 are therefore
    // completed like the others, while a value it sets itself, such as a manoeuvre of 200, stays
    // as it is.
    if (more)
        more(b, f);
    // As the import's post-processing leaves them: nodes without a manoeuvre hold 0.
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    // The selection may be empty, in which case get() is not called and the loop does not start.
    // The same pattern is used for the edges below.
    for (DbRoutingNode* node = nodes.select() > 0 ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
        if (node->m_manoeuvre == 255) {
            node->m_manoeuvre = 0;
            nodes.update();
        }
    }
    // Minimum map layers as the import sets them: the second edge of the first cluster is an
    // exception to its cluster's default.
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    for (DbRoutingEdge* edge = edges.select() > 0 ? edges.get() : nullptr; edge != nullptr; edge = edges.next()) {
        if (edge->m_minimumMapLayer == 255) {
            // The current id is compared with e2 to give that edge 6 and the others 2, so the
            // first cluster holds two different values and its conversion has an exception to
            // write.
            edge->m_minimumMapLayer = edges.currentId() == e2 ? 6 : 2;
            edges.update();
        }
    }
    // Finish comes after the last change to the records. The tests open the file only once this
    // function has returned and the builder has been destroyed.
    b.Finish();
    return f;
}

// A job that writes the routing block (with road names, whose sections the routing B*-tree holds)
// and NAVTEQ traffic patterns into the file at path, for the zones given (all when empty).
void RoutingOnly(AppConfig& job, const std::string& path, const std::vector<uint32_t>& zones)
{
    ExportConfig& config = job.m_exportConfig;
    config.m_exportTMC = config.m_exportMap = false;
    config.m_exportRoadNames = true;
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    // The routing switches are set after the loop that disables the sub-exports, so DisableAll
    // cannot undo them. Tests that want less, for instance no road names, change the job after
    // this call.
    RoutingGuidanceExportConfig& routing = *config.GetRoutingGuidanceExportConfig();
    routing.m_export = true;
    routing.SetExportTrafficPattern(true);
    // With an empty list the mode is a single file and the loop below adds nothing. With { 1 } the
    // mode is the zone list with one entry, and the clusters of zone 2 stay out of the file.
    config.m_exportMode = zones.empty() ? ExportConfig::ExportSingleFile : ExportConfig::ExportZoneList;
    for (uint32_t zone : zones)
        config.m_exportZones.Add(DbExportZoneEntry { zone, u"Z" });
    config.m_outputPath = ZtString::FromUtf8(path.c_str());
}

// Cuts one compressed cluster out of the file and unpacks it. A range beyond the end of the file
// is recorded as a failure and gives an empty image, so callers check for emptiness before they
// read from the result.
Bytes Decode(const QVXFileReader& file, uint32_t offset, uint32_t size)
{
    Bytes image;
    EXPECT_LE(static_cast<uint64_t>(offset) + size, file.bytes.size());
    // EXPECT_LE does not leave the function, so the range is tested again before the iterators are
    // formed. The sum is built in 64 bits because offset and size are 32-bit values taken from the
    // file, and their sum could wrap to a small number.
    if (static_cast<uint64_t>(offset) + size > file.bytes.size())
        return image;
    const Bytes block(file.bytes.begin() + offset, file.bytes.begin() + offset + size);
    EXPECT_TRUE(CompressionSupport::DecompressArray(block, image)) << "at " << offset;
    return image;
}

// The image padded as the exporter pads it before its read-back.
Bytes Padded(Bytes image)
{
    // The image is taken by value, so the caller's bytes keep their true length and can still be
    // compared. The padded size equals the capacity that the tests pass to Convert.
    image.resize(1048576, 0xFF);
    return image;
}

} // namespace

// Exports zone 1 through the controller and then walks the file as a reader would: from the index
// slots of the header to the tree leaves, from the leaf entries to the compressed sections, and
// from the decoded images to the database records. Later steps rely on the ids and offsets
// gathered from the R-trees.
TEST(RoutingBlock, TheExportControllerWritesEveryClusterAndIndexAsTheDatabaseHoldsThem)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const Fixture f = WriteRoutingDatabase(database);
    // The exporter and the read-back below work on this one shared database object, so it stays
    // open until the end of the test.
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));

    AppConfig job(true);
    job.m_clusterDbPath = ZtString("cluster.dbs");
    const std::string path = folder.file("zone1_TrafficPattern_Navteq.qvx");
    RoutingOnly(job, path, { 1 });
    DbClusterConfig record;
    record.m_numRoutingLayers = 2;
    AssertionRecorder assertions;
    LogCapture log;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    const int32_t result = controller.Run();
    // The captured log is joined into one text so that a failed run shows its messages along with
    // the result code.
    std::string lines;
    for (const std::string& line : log.Lines())
        lines += line + "\n";
    ASSERT_EQ(result, 0) << lines;
    EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine();

    const QVXFileReader file(path);
    ASSERT_TRUE(file.Valid());
    OnBFormatConfigSet set;
    // The element sizes come from the file's own metadata. The reads below use this set, so they
    // also test that the sizes written there match the data that was written.
    ASSERT_TRUE(file.ParseMetaData(set));
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    EXPECT_EQ(routing.m_routingRTreeNodeHeaderSize, 12) << "key 150";
    EXPECT_EQ(routing.m_routingRTreeEntrySize, 32) << "key 151";
    EXPECT_EQ(set.GetGuidanceConfig()->m_junctionViewTableHeaderSize, 4) << "key 154";
    EXPECT_EQ(set.GetTrafficPatternConfig()->m_trafficPatternBTreeEntrySize, 12) << "key 24";

    // The three converters share one id object, as they work on the same clusters. They are
    // created anew for the read-back and know nothing of what the controller's export did.
    RoutingTargetIds ids;
    RoutingClusterConverter routingConverter(&ids);
    routingConverter.SetFormatConfig(&set);
    GuidanceClusterConverter guidanceConverter(&ids);
    guidanceConverter.SetFormatConfig(&set);
    SupraRoutingClusterConverter supraConverter(&ids);
    supraConverter.SetFormatConfig(&set);
    dbCursor<DbRoutingCluster> clusters;
    dbCursor<DbSupraRoutingCluster> supras;

    // The R-tree of each layer: one leaf, the root, both links 0; its entry leads to clusters that
    // read back as the database holds them.
    struct Layer {
        uint32_t layer;
        dbReference<DbRoutingCluster> cluster;
        uint32_t id;
    };
    // A cluster id carries the layer above bit 20 and the number below it: layer 1 and number 9
    // give 2097152 + 9 = 2097161. The array is in ascending id order, which the B*-tree check
    // further down uses.
    const Layer layers[] = { { 0, f.first, 5 }, { 1, f.second, (1u << 21) | 9 } };
    std::vector<std::pair<uint32_t, uint32_t>> routingSections;
    for (const Layer& l : layers) {
        const std::string where = "layer " + std::to_string(l.layer);
        // Each layer has three slots of 4 bytes: height, root and first leaf. For layer 1 they lie
        // at 20, 24 and 28. With height 1 the root is itself the leaf, so the last two must be
        // equal.
        EXPECT_EQ(file.IndexSlot(8 + 12 * l.layer), 1u) << where;
        const uint32_t leaf = file.IndexSlot(16 + 12 * l.layer);
        EXPECT_EQ(file.IndexSlot(12 + 12 * l.layer), leaf) << where;
        ASSERT_GT(leaf, 0u) << where;
        const uint8_t* node = &file.bytes[leaf];
        ASSERT_EQ(OnBRTreeRoutingLeafNode::GetCount(node), 1u) << where;
        EXPECT_EQ(OnBRTreeRoutingLeafNode::GetNextLeaf(node), 0u) << where;
        EXPECT_EQ(OnBRTreeRoutingLeafNode::GetPreviousLeaf(node), 0u) << where;
        const uint8_t* entry = OnBRTreeRoutingLeafNode::GetEntry(node, set, 0);
        EXPECT_EQ(OnBRTreeRoutingEntry::GetClusterId(entry), l.id) << where;
        EXPECT_EQ(entry[19], 0x03) << where << ": both clusters compressed, no additional clusters";
        const DbRoutingCluster cluster = *clusters.at(l.cluster);
        const dbRectangle& r = cluster.m_rect;
        // The database rectangle is ordered minimum x, minimum y, maximum x, maximum y, whereas
        // BoundingRect takes left, top, right, bottom, with the larger y as top. For layer 1 the
        // comparison is with 20000, 30000, 30000, 20000.
        EXPECT_TRUE(OnBRTreeRoutingEntry::GetRect(entry)
            == BoundingRect(r.boundary[0], r.boundary[3], r.boundary[2], r.boundary[1]))
            << where;
        const Bytes image
            = Decode(file, OnBRTreeRoutingEntry::GetRoutingOffset(entry), OnBRTreeRoutingEntry::GetRoutingSize(entry));
        ASSERT_FALSE(image.empty()) << where;
        EXPECT_EQ(OnBRoutingCluster::GetEdgeCount(image.data()), cluster.m_routingEdges.size()) << where;
        EXPECT_TRUE(routingConverter.Verify(cluster, Padded(image).data())) << where;
        // The exporter converts from the cluster's records read once; a conversion that reads them
        // itself gives the same image.
        std::vector<uint8_t> routingScratch(1048576, 0);
        bool exceptions = false;
        // The scratch buffer is larger than the image, so only the routingSize bytes that Convert
        // reports are compared with the decoded section.
        const uint32_t routingSize = routingConverter.Convert(cluster, routingScratch.data(), 1048576, exceptions);
        EXPECT_TRUE(Bytes(routingScratch.begin(), routingScratch.begin() + routingSize) == image) << where;
        const Bytes guidance = Decode(
            file, OnBRTreeRoutingEntry::GetGuidanceOffset(entry), OnBRTreeRoutingEntry::GetGuidanceSize(entry));
        ASSERT_FALSE(guidance.empty()) << where;
        // The read-back takes the junction view name indexes of a conversion of the cluster.
        std::vector<uint8_t> scratch(1048576, 0);
        // Convert has to come before Verify on this same converter, and its output serves a second
        // purpose: size and bytes must equal the decoded section.
        const uint32_t guidanceSize = guidanceConverter.Convert(cluster, scratch.data(), 1048576);
        EXPECT_EQ(guidanceSize, guidance.size()) << where;
        EXPECT_TRUE(Bytes(scratch.begin(), scratch.begin() + guidanceSize) == guidance) << where;
        EXPECT_TRUE(guidanceConverter.Verify(cluster, Padded(guidance).data())) << where;
        // Each guidance edge of the fixture runs from its node A to its node B, both in its
        // cluster: its first sub-edge starts at node A and its last ends at node B (no stored
        // positions), which the read-back takes from the same end nodes and cannot tell.
        const OnBFormatConfigGuidance& guidanceConfig = *set.GetGuidanceConfig();
        const bool wide = OnBGuidanceCluster::IsWide(guidance.data());
        for (uint32_t i = 0; i < cluster.m_routingEdges.size(); i++) {
            // The edge table of the cluster gives the offset of the record of edge i, counted from
            // the start of the image. The order of the table is that of the cluster's routing
            // edges.
            const uint8_t* record
                = guidance.data() + OnBGuidanceCluster::ReadEdgeEntry(guidance.data(), guidanceConfig, i);
            const uint32_t count = OnBGuidanceEdge::GetSubEdgeCount(record);
            // Without this check an edge without sub-edges would leave subEdge null for the end
            // flag below.
            ASSERT_GT(count, 0u) << where << " edge " << i;
            const uint8_t* subEdge = nullptr;
            for (uint32_t s = 0; s < count; s++) {
                // Sub-edges are reached one from the other. The first call has no predecessor: it
                // passes a null pointer, and s - 1 wraps to the largest unsigned value. Later
                // calls pass the previous sub-edge and its index, so no step can be left out.
                subEdge = OnBGuidanceEdge::GetNextSubEdge(record, guidanceConfig, wide, subEdge, s - 1);
                if (s == 0) {
                    EXPECT_TRUE(OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::StartIsNodeA))
                        << where << " edge " << i;
                }
            }
            // After the loop subEdge points to the last sub-edge. If an edge has just one, the
            // start and the end flag are read from the same record.
            EXPECT_TRUE(OnBGuidanceSubEdge::GetFlag(subEdge, OnBGuidanceSubEdge::EndIsNodeB)) << where << " edge " << i;
        }
        // Kept in the order of the layers array, so that entry i of the B*-tree can be compared
        // with section i.
        routingSections.emplace_back(
            OnBRTreeRoutingEntry::GetRoutingOffset(entry), OnBRTreeRoutingEntry::GetRoutingSize(entry));
    }
    // Layers 2 to 7 hold no cluster of the zone, and their height slot, for example at 32 for
    // layer 2, must be 0.
    for (uint32_t layer = 2; layer < 8; layer++)
        EXPECT_EQ(file.IndexSlot(8 + 12 * layer), 0u) << "empty layer " << layer;

    // The junction view name table after the guidance clusters (header 359, 363).
    const uint32_t table = file.U32(359);
    // The table takes 23 bytes: 4 for its header as the metadata states, 2 for the entry of the
    // one name, and 17 for the 16 characters of the name with one closing byte.
    ASSERT_EQ(file.U32(363), 4u + 2 + 17);
    EXPECT_EQ(OnBGuidanceJunctionViewTableWriter::GetCount(&file.bytes[table]), 1u);
    EXPECT_EQ(OnBGuidanceJunctionViewTableWriter::GetName(&file.bytes[table], *set.GetGuidanceConfig(), 0),
        "JV_0815_Ausfahrt");

    // The B*-tree: one leaf with both clusters in key order, the same sections, and the road-name
    // cluster of each.
    EXPECT_EQ(file.IndexSlot(0), 1u);
    const uint8_t* bLeaf = &file.bytes[file.IndexSlot(4)];
    // The third cluster of the database belongs to zone 2, so a count of 3 would mean that the
    // zone list was not applied.
    ASSERT_EQ(OnBBTreeRoutingLeafNode::GetCount(bLeaf), 2u);
    for (uint32_t i = 0; i < 2; i++) {
        const uint8_t* entry = OnBBTreeRoutingLeafNode::GetEntry(bLeaf, routing, i);
        EXPECT_EQ(OnBBTreeRoutingEntry::GetKey(entry), layers[i].id);
        // Both trees must lead to the same place: a cluster is stored once, and the R-tree and the
        // B*-tree each hold its offset and size.
        EXPECT_EQ(OnBBTreeRoutingEntry::GetRoutingOffset(entry), routingSections[i].first);
        EXPECT_EQ(OnBBTreeRoutingEntry::GetRoutingSize(entry), routingSections[i].second);
        EXPECT_TRUE(
            OnBBTreeRoutingEntry::IsRoutingCompressed(entry) && OnBBTreeRoutingEntry::IsGuidanceCompressed(entry));
        EXPECT_TRUE(OnBBTreeRoutingEntry::IsRoadNameCompressed(entry));
        const Bytes roadNames = Decode(
            file, OnBBTreeRoutingEntry::GetRoadNameOffset(entry), OnBBTreeRoutingEntry::GetRoadNameSize(entry));
        EXPECT_FALSE(roadNames.empty()) << "road-name cluster " << i;
    }

    // The supra routing cluster index: the zone's one supra cluster.
    const uint32_t supraIndex = file.IndexSlot(332);
    // The index is a 4-byte count followed by one record of 28 bytes. A size of 60 would mean that
    // the supra cluster of zone 2 had been written as well.
    ASSERT_EQ(file.IndexSlot(336), 4u + 28u);
    ASSERT_EQ(OnBSupraRoutingClusterIndex::GetCount(&file.bytes[supraIndex]), 1u);
    BoundingRect supraRect;
    uint32_t supraId = 0, supraOffset = 0, supraSize = 0;
    OnBSupraRoutingClusterIndex::GetRecord(
        &file.bytes[supraIndex], routing, 0, supraRect, supraId, supraOffset, supraSize);
    // The id is the cluster number 3 with the bits 0xC00000 set. The traffic-pattern tree of the
    // supra clusters uses the same key.
    EXPECT_EQ(supraId, 0xC00003u);
    EXPECT_TRUE(supraRect == BoundingRect(1000, 9000, 9000, 1000));
    const Bytes supraImage = Decode(file, supraOffset, supraSize);
    ASSERT_FALSE(supraImage.empty());
    const DbSupraRoutingCluster supra = *supras.at(f.supra);
    // The supra read-back also takes the reference of the cluster, since the record that was
    // copied from the cursor does not carry its own id.
    EXPECT_TRUE(supraConverter.Verify(supra, f.supra, Padded(supraImage).data()));

    // The traffic-pattern trees: the routing clusters of the zone with NAVTEQ patterns, and the
    // zone's supra cluster; the zone-2 supra cluster is not indexed.
    EXPECT_EQ(file.IndexSlot(312), 5u);
    // These slots match the numbers 5 and 9 of the two clusters without their layer bits; the id
    // of the second cluster would be far larger. A database without clusters leaves 0xFFFFFFFF and
    // 0 here.
    EXPECT_EQ(file.IndexSlot(316), 9u);
    EXPECT_EQ(file.IndexSlot(340), 1u);
    EXPECT_EQ(file.IndexSlot(352), 1u);
    const OnBFormatConfigTrafficPattern& patterns = *set.GetTrafficPatternConfig();
    const uint8_t* routingPatterns = &file.bytes[file.IndexSlot(344)];
    // A 4-byte count and two entries of 12 bytes, the entry size that the metadata gave under key
    // 24.
    EXPECT_EQ(file.IndexSlot(348), 4u + 2 * 12u);
    ASSERT_EQ(OnBBTreeTrafficPatternLeafNode::GetCount(routingPatterns), 2u);
    const uint8_t* supraPatterns = &file.bytes[file.IndexSlot(356)];
    ASSERT_EQ(OnBBTreeTrafficPatternLeafNode::GetCount(supraPatterns), 1u);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetKey(OnBBTreeTrafficPatternLeafNode::GetEntry(supraPatterns, patterns, 0)),
        0xC00003u);

    const uint8_t* firstEntry = OnBBTreeTrafficPatternLeafNode::GetEntry(routingPatterns, patterns, 0);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetKey(firstEntry), 5u);
    const Bytes first = Decode(
        file, OnBBTreeTrafficPatternEntry::GetOffset(firstEntry), OnBBTreeTrafficPatternEntry::GetSize(firstEntry));
    // 254 bytes: a header of 8, 3 bytes for each of the two edges with their two pattern indexes,
    // and two patterns of five day profiles with 24 hourly values. A third pattern, had the
    // T-Systems one been taken, would add 120.
    ASSERT_EQ(first.size(), 8u + 3 * 2 + 2 * 5 * 24);
    using TP = OnBTrafficPatternCluster;
    EXPECT_EQ(TP::GetClusterType(first.data()), 0u);
    EXPECT_EQ(TP::GetCountryCode(first.data()), 49u);
    EXPECT_EQ(TP::GetPatternIndex(first.data(), 0, TP::AtoB), 0u);
    EXPECT_EQ(TP::GetPatternIndex(first.data(), 0, TP::BtoA), 1u) << "the T-Systems pattern is not of this file";
    // 2047 is the index that stands for no pattern. The second edge has none in either direction,
    // yet it keeps its 3 bytes, so the position of an edge in the table is its position in the
    // cluster.
    EXPECT_EQ(TP::GetPatternIndex(first.data(), 1, TP::AtoB), 2047u);
    EXPECT_EQ(TP::GetPatternIndex(first.data(), 1, TP::BtoA), 2047u);
    const uint8_t* navteq = TP::GetPattern(first.data(), 0, 5 * 24);
    // The stored values fit km/h divided by 1.2 and cut to a whole number: 100 gives 83 and 60
    // gives 50. The seven days are folded into five profiles of 24 bytes, so Saturday is profile 4
    // and starts at byte 96.
    EXPECT_EQ(navteq[0], 83) << "Sunday: 100 km/h";
    EXPECT_EQ(navteq[24], 50) << "Monday: 60 km/h";
    EXPECT_EQ(navteq[4 * 24], 83) << "Saturday";

    const uint8_t* secondEntry = OnBBTreeTrafficPatternLeafNode::GetEntry(routingPatterns, patterns, 1);
    EXPECT_EQ(OnBBTreeTrafficPatternEntry::GetKey(secondEntry), (1u << 21) | 9);
    const Bytes supraCluster = Decode(file,
        OnBBTreeTrafficPatternEntry::GetOffset(OnBBTreeTrafficPatternLeafNode::GetEntry(supraPatterns, patterns, 0)),
        OnBBTreeTrafficPatternEntry::GetSize(OnBBTreeTrafficPatternLeafNode::GetEntry(supraPatterns, patterns, 0)));
    // The smallest image that has an edge: 8 bytes of header and 3 for the indexes of that edge.
    // The index reads below need at least this much.
    ASSERT_GE(supraCluster.size(), 11u);
    EXPECT_EQ(TP::GetClusterType(supraCluster.data()), 1u);
    EXPECT_EQ(TP::GetCountryCode(supraCluster.data()), 0u) << "a supra cluster has no country";
    EXPECT_EQ(TP::GetPatternIndex(supraCluster.data(), 0, TP::AtoB), 0u);
    EXPECT_EQ(TP::GetPatternIndex(supraCluster.data(), 0, TP::BtoA), 0u) << "one pattern, stored once";

    EXPECT_TRUE(log.Has("Creating routing and guidance index pass 1"));
    EXPECT_TRUE(log.Has("Layer 0: RTree height=1, nodes=1"));
    EXPECT_TRUE(log.Has("Total cluster count = 2"));
    EXPECT_TRUE(log.Has("Total supra cluster count = 1"));
    EXPECT_TRUE(log.Has("Creating traffic pattern index pass 2"));
    ProDatabase::GetClusterDatabase().close();
}

// Each case stores a value or a shape that the guidance image cannot hold, so the conversion loses
// something and the read-back must notice. The export then has to fail as a whole, leave no file
// behind and name the cluster in the log.
TEST(RoutingBlock, ClustersThatDoNotReadBackFailTheFileUnderTheirLabel)
{
    typedef std::function<void(ClusterFixtureBuilder&, Fixture&)> Tamper;
    // One damaged database: the change to make, the label that the failed comparison logs, and the
    // part of the final message that names the cluster and its layer.
    struct Case {
        const char* name;
        Tamper tamper;
        std::string label;
        std::string message;
    };
    const Case cases[] = {
        { "a manoeuvre beyond its nibble",
            [](ClusterFixtureBuilder&, Fixture& f) {
                dbCursor<DbRoutingCluster> clusters;
                const dbReference<DbRoutingNode> node = clusters.at(f.first)->m_routingNodes[1];
                dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
                // 200 is 0xC8 and does not fit into 4 bits. As it is not 255 either, the loop in
                // WriteRoutingDatabase that completes the nodes leaves it alone.
                nodes.at(node)->m_manoeuvre = 200;
                nodes.update();
            },
            "ERROR: QVX Guidance Cluster verification failed at node: manouevre!",
            "guidance cluster of routing cluster 5 of layer 0 does not read back as the database holds it" },
        { "a source edge beyond its nibble",
            [](ClusterFixtureBuilder&, Fixture& f) {
                dbCursor<DbRoutingCluster> clusters;
                const dbReference<DbRoutingNode> node = clusters.at(f.second)->m_routingNodes[0];
                dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
                // 16 is the first value that needs a fifth bit; its lower four bits are 0, so the
                // image cannot give back what the database holds.
                nodes.at(node)->m_sourceEdgeIndex = 16;
                nodes.update();
            },
            "ERROR: QVX Guidance Cluster verification failed at node: source edge!",
            "guidance cluster of routing cluster 9 of layer 1 does not read back as the database holds it" },
        { "a guidance cluster beyond its 16-bit edge offsets",
            [](ClusterFixtureBuilder& b, Fixture& f) {
                // 20 edges of 250 scattered points, each step divided into dozens: far more than
                // 64 KiB of sub-edges, which the edge offset table cannot reach.
                uint32_t seed = 12345;
                // A small generator with a constant seed, so each run builds the same database. It
                // gives 0 to 7999, and with 1000 added the points lie from 1000 to 8999, inside
                // the rectangle of the first cluster. The unsigned multiplication wraps in a
                // defined way.
                auto next = [&seed]() {
                    seed = seed * 1103515245u + 12345u;
                    return static_cast<int32_t>((seed >> 8) % 8000);
                };
                std::vector<std::pair<int32_t, int32_t>> corners;
                std::vector<dbReference<DbRoutingNode>> nodes;
                for (int n = 0; n < 101; n++) {
                    corners.emplace_back(1000 + next(), 1000 + next());
                    nodes.push_back(b.AddRoutingNode(corners.back().first, corners.back().second, f.first));
                }
                for (int e = 0; e < 20; e++) {
                    // Edge e goes from node a to node a + 1. The remainder keeps a + 1 within the
                    // 101 nodes; with 20 edges it changes nothing, and nodes 0 to 20 are used.
                    const int a = e % 100;
                    // The line begins with the position of node A and ends with that of node B,
                    // with 248 scattered points between them, which makes 250.
                    std::vector<std::pair<int32_t, int32_t>> points { corners[a] };
                    for (int p = 0; p < 248; p++)
                        points.emplace_back(1000 + next(), 1000 + next());
                    points.push_back(corners[a + 1]);
                    RoutingEdgeDef def;
                    def.cluster = f.first;
                    def.nodeA = nodes[a];
                    def.nodeB = nodes[a + 1];
                    def.guidance = Line(points);
                    b.AddRoutingEdge(def);
                }
            },
            "ERROR: QVX Guidance Cluster verification failed at Edge: U-Turn!",
            "guidance cluster of routing cluster 5 of layer 0 does not read back as the database holds it" },
    };
    // Each case has a folder and a database of its own, so the damage of one cannot reach the
    // next. The database is closed at the end of the round because the next round opens another
    // file in the same object.
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string database = folder.file("cluster.dbs");
        WriteRoutingDatabase(database, c.tamper);
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
        AppConfig job(true);
        job.m_clusterDbPath = ZtString("cluster.dbs");
        const std::string path = folder.file("all_TrafficPattern_Navteq.qvx");
        RoutingOnly(job, path, {});
        DbClusterConfig record;
        AssertionRecorder assertions;
        LogCapture log;
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(&record);
        // The result must be the error code of the failed file, and neither the finished file nor
        // the .part file may remain. A cluster that does not read back therefore never leaves an
        // output that looks complete.
        EXPECT_EQ(controller.Run(), -9) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        EXPECT_TRUE(log.Has(c.label)) << c.name;
        bool named = false;
        // The whole sentence is looked for, with the path of the output and the cluster, because
        // the label alone says what differs but not where.
        for (const std::string& line : log.Lines())
            named = named || line.find("ERROR: QVX file " + path + " not written: " + c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.name;
        EXPECT_GE(assertions.Count(), 1u) << c.name;
        ProDatabase::GetClusterDatabase().close();
    }
}

// Drives the converter directly, without controller or file, on three clusters in turn with one
// converter and one buffer. The repeated use matters: a value left over from the cluster before,
// such as its country code, would show in the next image.
TEST(TrafficPatternClusterConverter, PatternsSpeedsAndMissingDays)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    dbReference<DbRoutingCluster> full, mixed;
    dbReference<DbSupraRoutingCluster> supra;
    {
        // The builder lives in a block of its own so that it is destroyed before the database is
        // opened for reading.
        ClusterFixtureBuilder b(database);
        // 255 edges sharing one pattern A to B.
        full = b.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 49, 1, 1);
        const auto shared = b.AddTrafficPattern(0, Week(100, 60));
        RoutingEdgeDef e;
        e.cluster = full;
        // With 255 edges the index table takes 765 bytes, so the header length no longer fits into
        // one byte. Since the edges share one pattern, the image must still hold it once.
        for (int i = 0; i < 255; i++)
            b.SetTrafficPatterns(b.AddRoutingEdge(e), { shared }, {});
        // A fast pattern, one without Saturday, and one of another source.
        mixed = b.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 40, 1, 2);
        const auto fast = b.AddTrafficPattern(0, { { 0x7F, std::vector<uint16_t>(24, 400) } });
        const auto noSaturday = b.AddTrafficPattern(0, { { 0x3F, std::vector<uint16_t>(24, 30) } });
        const auto other = b.AddTrafficPattern(12, Week(10, 10));
        e.cluster = mixed;
        // The average speeds stand in for days that a pattern does not cover. The two directions
        // differ so that the check can tell which one was taken for the missing Saturday: 60 from
        // B to A gives 50, whereas 120 would give 100.
        e.speedAtoB = 120;
        e.speedBtoA = 60;
        b.SetTrafficPatterns(b.AddRoutingEdge(e), { fast }, { noSaturday, other });
        supra = b.AddSupraRoutingCluster(7, dbRectangle(0, 0, 10, 10));
        SupraRoutingEdgeDef s;
        s.cluster = supra;
        const auto se = b.AddSupraRoutingEdge(s);
        b.SetTrafficPatterns(se, { fast }, {});
        // The empty reference makes the supra edge list two entries long. The converter must keep
        // a place for it, without a pattern, so that the edges after such a slot would keep their
        // positions.
        dbCursor<DbSupraRoutingCluster> clusters(dbCursorForUpdate);
        clusters.at(supra)->m_supraEdges.append(dbReference<DbSupraRoutingEdge>()); // an empty slot
        clusters.update();
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    using TP = OnBTrafficPatternCluster;
    // The argument selects the source whose patterns are taken, here 0. Patterns of source 12 on
    // the same edge must not appear.
    TrafficPatternClusterConverter converter(0);
    std::vector<uint8_t> buffer(TrafficPatternClusterConverter::kBufferSize, 0);
    dbCursor<DbRoutingCluster> clusters;
    dbCursor<DbSupraRoutingCluster> supras;

    AssertionRecorder assertions;
    const uint32_t size = converter.ConvertRoutingCluster(*clusters.at(full), buffer.data());
    // 8 bytes of header and 3 for each of the 255 edges: 8 + 765 = 773. The patterns start there,
    // and the one shared pattern adds 5 * 24 = 120.
    EXPECT_EQ(TP::GetHeaderLength(buffer.data()), 773u);
    EXPECT_EQ(size, 773u + 5 * 24) << "one shared pattern, stored once";
    EXPECT_EQ(TP::GetPatternIndex(buffer.data(), 254, TP::AtoB), 0u);
    EXPECT_EQ(TP::GetPatternIndex(buffer.data(), 254, TP::BtoA), 2047u);
    const uint8_t* pattern = TP::GetPattern(buffer.data(), 0, 5 * 24);
    EXPECT_EQ(pattern[0], 83) << "100 km/h";
    EXPECT_EQ(pattern[2 * 24], 50) << "Tuesday to Thursday share profile 2: 60 km/h";
    // Verify gets only the image and compares it with what the converter still holds of its last
    // conversion, so it has to be called before another cluster is converted.
    EXPECT_TRUE(converter.Verify(buffer.data()));
    EXPECT_EQ(assertions.Count(), 0u);

    // The buffer is cleared before it is used again, so bytes of the longer first image cannot
    // pass for output of the next conversion.
    std::fill(buffer.begin(), buffer.end(), 0);
    const uint32_t mixedSize = converter.ConvertRoutingCluster(*clusters.at(mixed), buffer.data());
    EXPECT_EQ(mixedSize, 8u + 3 + 2 * 5 * 24);
    EXPECT_EQ(TP::GetCountryCode(buffer.data()), 40u);
    EXPECT_EQ(TP::GetPatternIndex(buffer.data(), 0, TP::BtoA), 1u) << "the pattern of another source is skipped";
    // 400 divided by 1.2 is 333, and 333 - 256 = 77 is what a plain cut to one byte would leave.
    // The converter has to stop at 255 instead.
    EXPECT_EQ(TP::GetPattern(buffer.data(), 0, 120)[0], 255) << "400 km/h clamped, not wrapped to 77";
    const uint8_t* noSaturday = TP::GetPattern(buffer.data(), 1, 120);
    EXPECT_EQ(noSaturday[0], 25);
    EXPECT_EQ(noSaturday[4 * 24], 50) << "Saturday: the edge's average speed B to A, 60 km/h";
    // Byte 4 * 24 + 23 = 119 is the last of the 120 bytes of the pattern, so the replacement speed
    // has to reach the final hour of Saturday.
    EXPECT_EQ(noSaturday[4 * 24 + 23], 50);
    // The count goes on from the first conversion, which had left it at 0, so both reports belong
    // to this cluster.
    EXPECT_EQ(assertions.Count(), 2u) << "the clamped speed and the missing day are reported";
    EXPECT_TRUE(converter.Verify(buffer.data()));

    // A tampered image fails under the field's label.
    LogCapture log;
    // Byte 7 belongs to the country code, which was 40, and byte 8 is the first after the 8-byte
    // header, in the indexes of edge 0. Both labels are expected, so Verify must go on after the
    // first difference.
    buffer[7] = 41;
    buffer[8] ^= 0x02;
    EXPECT_FALSE(converter.Verify(buffer.data()));
    EXPECT_TRUE(log.Has("ERROR: QVX Traffic Pattern Cluster verification failed at Country code!"));
    EXPECT_TRUE(log.Has("ERROR: QVX Traffic Pattern Cluster verification failed at Traffic pattern index A to B!"));

    std::fill(buffer.begin(), buffer.end(), 0);
    const uint32_t supraSize = converter.ConvertSupraCluster(*supras.at(supra), buffer.data());
    // 134 bytes: the header, 3 bytes each for the real edge and the empty slot, and one pattern.
    EXPECT_EQ(supraSize, 8u + 6 + 5 * 24);
    EXPECT_EQ(TP::GetClusterType(buffer.data()), 1u);
    EXPECT_EQ(TP::GetCountryCode(buffer.data()), 0u) << "not the country of the cluster converted before";
    EXPECT_EQ(TP::GetPatternIndex(buffer.data(), 1, TP::AtoB), 2047u) << "the empty slot";
    EXPECT_EQ(TP::GetPatternIndex(buffer.data(), 1, TP::BtoA), 2047u);
    EXPECT_TRUE(converter.Verify(buffer.data()));

    // Keys of the traffic-pattern trees: bits 19 and 20 of the number are cleared.
    EXPECT_EQ(TrafficPatternExporter::SupraKey(0x380005), 0xE00005u);
    // 0x80001 has bit 19 set. Clearing it leaves the number 1, and layer 2 above it gives
    // 0x400001. Without the clearing, the key would be that of another cluster.
    EXPECT_EQ(TrafficPatternExporter::RoutingKey(2, 0x80001), (2u << 21) | 1);
    ProDatabase::GetClusterDatabase().close();
}

// With a configuration record and no cluster at all, the export must still succeed and write a
// file that can be opened. The checks tell apart the indexes that are written as empty leaves or
// empty tables from those whose slots simply stay 0.
TEST(RoutingBlock, TheSlotsOfAnEmptyDatabase)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    {
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    AppConfig job(true);
    job.m_clusterDbPath = ZtString("cluster.dbs");
    const std::string path = folder.file("empty_TrafficPattern_Navteq.qvx");
    RoutingOnly(job, path, {});
    job.m_exportConfig.m_exportRoadNames = false;
    DbClusterConfig record;
    AssertionRecorder assertions;
    LogCapture log;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    ASSERT_EQ(controller.Run(), 0);
    EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine();
    const QVXFileReader file(path);
    ASSERT_TRUE(file.Valid());
    OnBFormatConfigSet set;
    ASSERT_TRUE(file.ParseMetaData(set));

    // Every tree is one empty leaf: its root names a node a reader can walk.
    EXPECT_EQ(file.IndexSlot(0), 1u);
    const uint32_t bRoot = file.IndexSlot(4);
    ASSERT_GT(bRoot, 0u);
    EXPECT_EQ(OnBBTreeRoutingLeafNode::GetCount(&file.bytes[bRoot]), 0u);
    // The R-trees of the layers differ from the other trees: an empty layer has no leaf, and its
    // height, root and leaf slots are 0. A reader must look at the height before it follows the
    // offset.
    for (uint32_t layer = 0; layer < 8; layer++) {
        EXPECT_EQ(file.IndexSlot(8 + 12 * layer), 0u) << layer;
        EXPECT_EQ(file.IndexSlot(12 + 12 * layer), 0u) << layer;
        EXPECT_EQ(file.IndexSlot(16 + 12 * layer), 0u) << layer;
    }
    // Where a filled file has the numbers 5 and 9, these two slots keep the values a search for a
    // minimum and a maximum starts with.
    EXPECT_EQ(file.IndexSlot(312), 0xFFFFFFFFu);
    EXPECT_EQ(file.IndexSlot(316), 0u);
    EXPECT_EQ(file.IndexSlot(336), 4u) << "a supra index of no cluster";
    EXPECT_EQ(file.U32(file.IndexSlot(332)), 0u);
    // Each of the two traffic-pattern trees has three slots: height, offset of the root and size.
    // The empty leaf is just its 4-byte count, which is 0.
    for (uint32_t tree : { 340u, 352u }) {
        EXPECT_EQ(file.IndexSlot(tree), 1u) << tree;
        ASSERT_GT(file.IndexSlot(tree + 4), 0u) << tree;
        EXPECT_EQ(file.IndexSlot(tree + 8), 4u) << tree;
        EXPECT_EQ(file.U32(file.IndexSlot(tree + 4)), 0u) << tree;
    }
    EXPECT_TRUE(log.Has("Total cluster count = 0"));
    // With nothing measured, the minimum is logged as its starting value, 1048576 for the routing
    // clusters and -1 for the supra clusters, and the average is 0, not the result of a division
    // by zero clusters.
    EXPECT_TRUE(log.Has("Routing cluster size max = 0, min=1048576, avg=0"));
    EXPECT_TRUE(log.Has("Supra routing cluster size (uncompressed) max = 0, min=-1, avg=0"));
    EXPECT_FALSE(log.Has("Total: Guidance cluster size max = 0, min=1048576, avg=0"));
    EXPECT_EQ(file.U32(363), 0u) << "no junction view names, no table";
    ProDatabase::GetClusterDatabase().close();
}

// Compiles one database twice, with and without the compression worker, and compares the files
// byte for byte. The order in which compressed clusters are finished must not influence the
// offsets or the index entries.
TEST(RoutingBlock, OneThreadAndTwoWriteTheSameFile)
{
    // The road-name, routing, supra routing, guidance and traffic-pattern clusters go through the
    // compression pipeline: with its worker and without, the file must be the same. Twelve more
    // clusters of named chains make several wait at once.
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    WriteRoutingDatabase(database, [](ClusterFixtureBuilder& b, Fixture&) {
        const auto pattern = b.AddTrafficPattern(0, Week(80, 45));
        for (uint32_t c = 0; c < 12; c++) {
            // The clusters stand 2000 apart and are 1500 wide, so their rectangles do not touch
            // each other or those of the standard fixture. They carry the numbers 20 to 31.
            const int32_t x = 50000 + 2000 * static_cast<int32_t>(c);
            const auto cluster = b.AddRoutingCluster(0, dbRectangle(x, 1000, x + 1500, 2500), 49, 1, 20 + c);
            RoadNameDef name;
            // Each cluster has a street name of its own, from Lindenallee A to Lindenallee L, so
            // the road-name clusters differ and a mix-up of two of them would change the file.
            name.officialNames = { b.AddString(u"Lindenallee " + std::u16string(1, u'A' + c), u"", 3) };
            const auto roadName = b.AddRoadName(name);
            // Node i at (x + 250 i, 1000 + 200 (i mod 2)), edge e from node e to node e + 1.
            auto at = [x](int32_t i) { return std::make_pair(x + 250 * i, 1000 + 200 * (i % 2)); };
            dbReference<DbRoutingNode> previous = b.AddRoutingNode(at(0).first, at(0).second, cluster);
            // Six edges join seven nodes. The last node lies at x + 1500, the right side of the
            // cluster's rectangle. Lengths and speeds grow from edge to edge, so that no two edges
            // of the chain are equal.
            for (int32_t e = 0; e < 6; e++) {
                const auto next = b.AddRoutingNode(at(e + 1).first, at(e + 1).second, cluster);
                RoutingEdgeDef def;
                def.cluster = cluster;
                def.nodeA = previous;
                def.nodeB = next;
                def.length = 260 + 10 * static_cast<uint32_t>(e);
                def.speedAtoB = def.speedBtoA = static_cast<uint8_t>(50 + 10 * e);
                def.guidance = Line({ at(e), at(e + 1) });
                const auto edge = b.AddRoutingEdge(def);
                b.SetRoadName(edge, roadName);
                b.SetTrafficPatterns(edge, { pattern }, {});
                previous = next;
            }
        }
    });
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    const std::string path = folder.file("zone1_TrafficPattern_Navteq.qvx");
    auto compile = [&](bool worker) {
        // The worker setting is static and so holds for the whole process. It is set back to true
        // after the run, because later tests expect the default.
        CompressionSupport::Pipeline::SetWorkers(worker);
        AppConfig job(true);
        job.m_clusterDbPath = ZtString("cluster.dbs");
        RoutingOnly(job, path, { 1 });
        DbClusterConfig record;
        record.m_numRoutingLayers = 2;
        AssertionRecorder assertions;
        LogCapture log;
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(&record);
        EXPECT_EQ(controller.Run(), 0) << (worker ? "worker" : "no worker");
        EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine();
        // The two clusters of the standard fixture in zone 1 and the twelve added here.
        EXPECT_TRUE(log.Has("Total cluster count = 14")) << (worker ? "worker" : "no worker");
        CompressionSupport::Pipeline::SetWorkers(true);
        Bytes bytes = QVXFileReader(path).bytes;
        // The bytes are read before the file is removed, and the removal makes sure that the
        // second compile writes to the same path anew instead of meeting the result of the first.
        std::filesystem::remove(path);
        // Apart from the creation time: the two compiles may fall into different seconds.
        const size_t time = OnBStorageHeaderWriter::OffsetCreationTime;
        // The four bytes are cleared only if the file is long enough to have them; a shorter one
        // is returned as it is and fails the size check below.
        if (bytes.size() >= time + 4)
            std::fill(bytes.begin() + time, bytes.begin() + time + 4, 0);
        return bytes;
    };
    const Bytes oneThread = compile(false);
    const Bytes twoThreads = compile(true);
    // Two failed compiles would give two equal, empty results. The minimum size keeps the
    // comparison from passing on them.
    ASSERT_GT(oneThread.size(), 870u);
    EXPECT_TRUE(oneThread == twoThreads) << oneThread.size() << " and " << twoThreads.size() << " bytes";
    ProDatabase::GetClusterDatabase().close();
}

// The road-name block after the routing block takes its edges' road names and house numbers from
// the routing block's read of the edges, not from a read of its own: it must be the block written
// without the routing block.
TEST(RoutingBlock, TheRoadNameBlockAfterItIsTheOneWrittenWithoutIt)
{
    // Exports the same database once with road names alone and once with the routing block before
    // them, cuts the road-name block out of each file and compares the two.
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    WriteRoutingDatabase(database, [](ClusterFixtureBuilder& b, Fixture&) {
        const auto cluster = b.AddRoutingCluster(0, dbRectangle(50000, 1000, 51500, 2500), 49, 1, 20);
        RoadNameDef name;
        name.officialNames = { b.AddString(u"Lindenallee", u"", 3) };
        const auto roadName = b.AddRoadName(name);
        auto at = [](int32_t i) { return std::make_pair(50000 + 250 * i, 1000 + 200 * (i % 2)); };
        dbReference<DbRoutingNode> previous = b.AddRoutingNode(at(0).first, at(0).second, cluster);
        for (int32_t e = 0; e < 3; e++) {
            const auto next = b.AddRoutingNode(at(e + 1).first, at(e + 1).second, cluster);
            RoutingEdgeDef def;
            def.cluster = cluster;
            def.nodeA = previous;
            def.nodeB = next;
            def.length = 260;
            def.guidance = Line({ at(e), at(e + 1) });
            // The first house numbers are 2, 4 and 6 for the three edges, so data assigned to the
            // wrong edge would change the block.
            const std::u16string first = std::u16string(1, static_cast<char16_t>(u'2' + 2 * e));
            def.houseNumbers = { b.HouseNumber(HouseNumberDef { 1, e % 2 == 0, false, first, u"20", -1, {} }) };
            b.SetRoadName(b.AddRoutingEdge(def), roadName);
            previous = next;
        }
    });
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    const std::string path = folder.file("zone1_TrafficPattern_Navteq.qvx");
    auto roadNameBlock = [&](bool routing) {
        AppConfig job(true);
        job.m_clusterDbPath = ZtString("cluster.dbs");
        RoutingOnly(job, path, { 1 });
        // RoutingOnly has switched both on, so they are overwritten after it. The road names stay
        // enabled in either case.
        job.m_exportConfig.GetRoutingGuidanceExportConfig()->m_export = routing;
        job.m_exportConfig.GetRoutingGuidanceExportConfig()->SetExportTrafficPattern(routing);
        DbClusterConfig record;
        record.m_numRoutingLayers = 2;
        AssertionRecorder assertions;
        LogCapture log;
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(&record);
        EXPECT_EQ(controller.Run(), 0) << routing;
        EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine();
        const Bytes bytes = QVXFileReader(path).bytes;
        std::filesystem::remove(path);
        // From the block's start to the start of the block after it.
        const std::string starts = " block starts at offset 0x";
        // 0 means not found yet. The block's own offset differs from run to run, since the routing
        // data may lie before it, so both ends are taken from the log of the same run.
        size_t start = 0;
        size_t end = 0;
        for (const std::string& line : log.Lines()) {
            const size_t found = line.find(starts);
            if (found == std::string::npos)
                continue;
            // The offset is logged in hexadecimal after the searched text; stoul stops at the
            // first character that is not part of the number.
            const size_t offset = std::stoul(line.substr(found + starts.size()), nullptr, 16);
            // The end is looked for before the name is tested, so the line that sets the start
            // cannot also set the end. The first block line after it ends the search. If no block
            // followed, end would stay 0 and the check below would report it.
            if (start != 0) {
                end = offset;
                break;
            }
            if (line.find("Roadname") != std::string::npos)
                start = offset;
        }
        EXPECT_LT(start, end) << routing;
        EXPECT_LE(end, bytes.size()) << routing;
        // EXPECT does not stop the lambda, so the range is tested once more before the bytes are
        // cut out. An invalid range gives an empty result.
        return start < end && end <= bytes.size() ? Bytes(bytes.begin() + start, bytes.begin() + end) : Bytes();
    };
    const Bytes without = roadNameBlock(false);
    const Bytes after = roadNameBlock(true);
    // One empty block is enough to make the comparison worthless, so the test ends here if the run
    // without routing gave none.
    ASSERT_FALSE(without.empty());
    EXPECT_TRUE(without == after) << without.size() << " and " << after.size() << " bytes";
    ProDatabase::GetClusterDatabase().close();
}

} // namespace routing_block_test
