// The routing stage with what it keeps in memory (RoutingMemoryAids: the road import's junctions, the
// clusterer's edge facts and shapes, the routing graph facts) writes the same cluster database, row
// for row and byte for byte, as with every record read from the databases, for both families, on a
// network that meets each step: chains through junctions of two, several layers and clusters,
// one-way roads, a traffic light, a gate, simple and complex prohibited manoeuvres, a roundabout, ramp
// junctions, a node of too many edges whose roads leave it in close directions, junctions on the
// database border, a ferry and a road of more shape points than a cluster takes with others.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace routing_memory_aids_test {

using namespace RoutingTest;

namespace {

GdfLineDef Road(int8_t frc, bool oneWay = false)
{
    GdfLineDef def = GdfFixtureBuilder::RoadDef(frc);
    if (oneWay)
        def.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
    return def;
}

void BuildNetwork(GdfFixtureBuilder& gdf)
{
    // A grid of 16 x 16 crossings 400 units apart; every segment is two road elements through a
    // junction of two. Every eighth row is on the top layer, every fourth row and column a main
    // road, every fifth column one way.
    const int kSide = 16;
    const int32_t kStep = 400;
    std::vector<dbReference<DbPointFeature>> crossings;
    for (int j = 0; j < kSide; j++) {
        for (int i = 0; i < kSide; i++)
            crossings.push_back(gdf.AddJunction(i * kStep, j * kStep, 1, i == 0 && j == 0));
    }
    auto at = [&](int i, int j) { return crossings[static_cast<size_t>(j * kSide + i)]; };
    std::vector<dbReference<DbLineFeature>> firstHalves;
    std::vector<dbReference<DbPointFeature>> middles;
    auto segment = [&](dbReference<DbPointFeature> a, dbReference<DbPointFeature> b, int32_t mx, int32_t my,
                       const GdfLineDef& def, const std::vector<dbReference<DbSegmentedAttribute>>& attributes) {
        const bool border = mx == kStep / 2 && my == kStep * (kSide - 1);
        const dbReference<DbPointFeature> middle = gdf.AddJunction(mx, my, 1, border, 0, attributes);
        middles.push_back(middle);
        firstHalves.push_back(gdf.AddRoad(a, middle, def));
        gdf.AddRoad(middle, b, def);
        return middle;
    };
    const dbReference<DbSegmentedAttribute> light = gdf.AddAttributes({ { u"$L", 1, u"", {} } });
    for (int j = 0; j < kSide; j++) {
        for (int i = 0; i < kSide; i++) {
            if (i + 1 < kSide) {
                const bool lit = i == 3 && j == 5;
                const dbReference<DbPointFeature> middle = segment(at(i, j), at(i + 1, j), i * kStep + kStep / 2,
                    j * kStep, Road(j % 8 == 0 ? 0 : (j % 4 == 0 ? 1 : 4)),
                    lit ? std::vector<dbReference<DbSegmentedAttribute>> { light }
                        : std::vector<dbReference<DbSegmentedAttribute>> {});
                if (lit)
                    gdf.AddRelationship(9913, { GdfPart::Of(middle) });
            }
            if (j + 1 < kSide)
                segment(
                    at(i, j), at(i, j + 1), i * kStep, j * kStep + kStep / 2, Road(i % 4 == 0 ? 2 : 3, i % 5 == 2), {});
        }
    }
    // A gate through the middle of one segment, a prohibited turn at a crossing, a complex one.
    const size_t gate = 40;
    gdf.AddRelationship(9904, { GdfPart::Of(firstHalves[gate]), GdfPart::Of(middles[gate]) },
        { gdf.AddAttributes({ { u"#3", 3, u"", {} } }) });
    gdf.AddRoad(middles[7], gdf.AddJunction(7 * kStep / 2, -kStep), Road(4));
    const dbReference<DbLineFeature> west = gdf.AddRoad(gdf.AddJunction(-kStep, 5 * kStep), at(0, 5), Road(3));
    const dbReference<DbLineFeature> spur = gdf.AddRoad(at(0, 5), gdf.AddJunction(-kStep / 2, 6 * kStep), Road(3));
    gdf.AddRelationship(2103, { GdfPart::Of(west), GdfPart::Of(at(0, 5)), GdfPart::Of(spur) });
    const dbReference<DbPointFeature> n = gdf.AddJunction(-3 * kStep, 0);
    const dbReference<DbPointFeature> m = gdf.AddJunction(-2 * kStep, 0);
    const dbReference<DbLineFeature> s = gdf.AddRoad(gdf.AddJunction(-4 * kStep, 0), n, Road(4));
    gdf.AddRoad(n, gdf.AddJunction(-3 * kStep, -kStep), Road(4));
    const dbReference<DbLineFeature> e1 = gdf.AddRoad(n, m, Road(4));
    const dbReference<DbLineFeature> e = gdf.AddRoad(m, gdf.AddJunction(-2 * kStep, kStep), Road(4));
    gdf.AddRoad(m, at(0, 0), Road(4));
    gdf.AddRelationship(2103, { GdfPart::Of(s), GdfPart::Of(n), GdfPart::Of(e1), GdfPart::Of(e) });

    // A one-way roundabout of four edges east of the grid, each of its nodes with an entry road.
    const int32_t cx = kSide * kStep + 2000;
    const int32_t cy = 2000;
    const int32_t r = 300;
    const int32_t xs[4] = { r, 0, -r, 0 };
    const int32_t ys[4] = { 0, r, 0, -r };
    dbReference<DbPointFeature> ring[4];
    for (int i = 0; i < 4; i++) {
        ring[i] = gdf.AddJunction(cx + xs[i], cy + ys[i]);
        gdf.AddRoad(ring[i], gdf.AddJunction(cx + 4 * xs[i], cy + 4 * ys[i]), Road(3));
    }
    GdfLineDef roundabout = Road(3, true);
    roundabout.generalAttributes.m_formOfWay = 4;
    for (int i = 0; i < 4; i++)
        gdf.AddRoad(ring[i], ring[(i + 1) % 4], roundabout);
    gdf.AddRoad(ring[2], at(kSide - 1, 5), Road(3));

    // A one-way ramp merging into a one-way road, south of the grid.
    const dbReference<DbPointFeature> merge = gdf.AddJunction(3000, -2000);
    gdf.AddRoad(gdf.AddJunction(2000, -2000), merge, Road(1, true));
    gdf.AddRoad(merge, gdf.AddJunction(4000, -2000), Road(1, true));
    GdfLineDef ramp = Road(1, true);
    ramp.generalAttributes.m_ramp = true;
    gdf.AddRoad(gdf.AddJunction(2000, -2300), merge, ramp);
    // Three ramps meeting.
    const dbReference<DbPointFeature> ramps = gdf.AddJunction(6000, -2000);
    ramp.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 1;
    for (int i = 0; i < 3; i++)
        gdf.AddRoad(ramps, gdf.AddJunction(6000 + 500 * i, -2600), ramp);

    // A node of 17 roads, and a ferry of 6000 units from it.
    const dbReference<DbPointFeature> hub = gdf.AddJunction(-5000, 5000);
    for (int i = 0; i < 17; i++)
        gdf.AddRoad(hub, gdf.AddJunction(-5000 + 700 * (i % 5) - 1400, 5700 + 300 * (i / 5)), Road(4));
    gdf.AddRoad(hub, gdf.AddJunction(-11000, 5000), GdfFixtureBuilder::FerryDef());
    // 3 000 000 units at 3 units per step: 7 874 points.
    gdf.AddRoad(hub, gdf.AddJunction(-3005000, 5000), Road(4));
}

// One stage run in a folder of its own.
class StageRun : public RoutingStageTest {
public:
    void TestBody() override { }

    // Runs the stage on the network with the memory aids as given and closes the databases; the
    // path of the cluster database.
    std::string Run(GdfSupplierFamily family, bool aids)
    {
        Open(family, BuildNetwork);
        RoutingMemoryAids::SetEnabled(aids);
        const bool started = m_stage->Start();
        RoutingMemoryAids::SetEnabled(true);
        EXPECT_TRUE(started);
        EXPECT_GT(Count<DbRoutingCluster>(), 3) << "more than one cluster in a layer";
        EXPECT_GT(Count<DbRoutingEdge>("m_cloneOf<>0"), 0) << "the complex manoeuvre's clones";
        EXPECT_GT(Count<DbSupraRoutingEdge>(), 0);
        Close();
        return m_folder.file("gdf-cluster.dbs");
    }
};

// The rows of every table of both files, compared in object id order; the first difference, or an
// empty text.
std::string FirstDifference(const std::string& expectedPath, const std::string& actualPath)
{
    sqlite3* expected = nullptr;
    sqlite3* actual = nullptr;
    sqlite3_open_v2(expectedPath.c_str(), &expected, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(actualPath.c_str(), &actual, SQLITE_OPEN_READONLY, nullptr);
    auto rows = [](sqlite3* db, const std::string& sql) {
        std::vector<std::vector<std::string>> all;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return all;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < sqlite3_column_count(stmt); column++) {
                const int type = sqlite3_column_type(stmt, column);
                std::string value(1, static_cast<char>('0' + type));
                if (type == SQLITE_INTEGER) {
                    value += std::to_string(sqlite3_column_int64(stmt, column));
                } else if (type != SQLITE_NULL) {
                    const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
                    value.append(
                        bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
                }
                row.push_back(value);
            }
            all.push_back(row);
        }
        sqlite3_finalize(stmt);
        return all;
    };
    std::string difference;
    const char* const kTables = "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name";
    const auto tables = rows(expected, kTables);
    if (tables != rows(actual, kTables))
        difference = "the lists of tables";
    for (const std::vector<std::string>& table : tables) {
        if (!difference.empty())
            break;
        const std::string name = table[0].substr(1);
        const std::string select = "SELECT * FROM \"" + name + "\" ORDER BY rowid";
        const auto want = rows(expected, select);
        const auto got = rows(actual, select);
        if (want.size() != got.size()) {
            difference = name + ": " + std::to_string(got.size()) + " rows, not " + std::to_string(want.size());
            break;
        }
        for (size_t i = 0; i < want.size() && difference.empty(); i++) {
            if (want[i] != got[i])
                difference = name + ": row " + std::to_string(i) + " (id " + got[i][0].substr(1) + ")";
        }
    }
    sqlite3_close(expected);
    sqlite3_close(actual);
    return difference;
}

} // namespace

TEST(RoutingMemoryAids, TheStageWritesTheSameRowsAsWithEveryRecordReadFromTheDatabases)
{
    for (GdfSupplierFamily family : { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas }) {
        const char* name = family == GdfSupplierFamily::Navteq ? "navteq" : "teleatlas";
        StageRun reads;
        StageRun aids;
        const std::string expected = reads.Run(family, false);
        const std::string actual = aids.Run(family, true);
        EXPECT_EQ(FirstDifference(expected, actual), "") << name;
    }
}

// The junctions of the road import's select are found by the ids of their point features, spread
// among the ids of other records by gaps of up to more than one block of 64; other ids find none.
TEST(RoutingMemoryAids, JunctionsAreFoundByTheIdsOfTheirPointFeatures)
{
    TempFolder folder("junctions-by-id");
    GdfFixtureBuilder gdf(folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
    std::vector<dbReference<DbPointFeature>> points;
    for (int i = 0; i < 40; i++) {
        points.push_back(gdf.AddJunction(100 * i, 0));
        // Relationships of the point before the next: gaps of 0 to 76 ids.
        for (int gap = 0; gap < (i * 19) % 77; gap++)
            gdf.AddRelationship(9999, { GdfPart::Of(points.back()) });
    }
    RoadImportJunctions junctions;
    junctions.Load([](uint16_t) { return false; });
    std::vector<oid_t> held;
    for (const dbReference<DbPointFeature>& point : points) {
        dbCursor<DbPointFeature> cursor;
        const DbPointFeature* record = cursor.at(point);
        RoadImportJunctions::Junction found;
        ASSERT_NE(junctions.Find(point.getOid(), found), nullptr) << point.getOid();
        EXPECT_EQ(found.combinedId, record->m_combinedPointFeatureId) << point.getOid();
        EXPECT_EQ(found.hasRelationships, !record->m_usedInRelationship.empty()) << point.getOid();
        held.push_back(point.getOid());
    }
    for (oid_t oid = 0; oid < held.back() + 200; oid++) {
        if (std::find(held.begin(), held.end(), oid) != held.end())
            continue;
        RoadImportJunctions::Junction found;
        EXPECT_EQ(junctions.Find(oid, found), nullptr) << oid;
    }
    gdf.Finish();
}

// The point features by combined id, kept from the road import's select of the junctions, answer as
// a select of the key does: the count and the first point feature, for unique, shared and missing
// ids; a write of a point feature makes the select answer again.
TEST(RoutingMemoryAids, JunctionsByCombinedIdAnswerAsASelectOfTheKeyDoes)
{
    TempFolder folder("junctions-by-combined-id");
    GdfFixtureBuilder gdf(folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
    std::vector<dbReference<DbPointFeature>> points;
    for (int i = 0; i < 6; i++)
        points.push_back(gdf.AddJunction(100 * i, 0));
    auto change = [](dbReference<DbPointFeature> point, uint64_t id) {
        dbCursor<DbPointFeature> cursor(dbCursorForUpdate);
        cursor.at(point)->m_combinedPointFeatureId = id;
        cursor.update();
    };
    // Points 5, 1 and 3 (in the order written) share an id; point 2 holds the largest id.
    change(points[5], 7000);
    change(points[1], 7000);
    change(points[3], 7000);
    change(points[2], ~uint64_t(0));
    // Points 3 and 4 take part in a traffic light.
    gdf.AddRelationship(9913, { GdfPart::Of(points[3]), GdfPart::Of(points[4]) });
    std::vector<uint64_t> asked = { 0, 1, 6999, 7000, 7001, ~uint64_t(0) };
    for (const dbReference<DbPointFeature>& point : points) {
        dbCursor<DbPointFeature> cursor;
        asked.push_back(cursor.at(point)->m_combinedPointFeatureId);
    }

    RoadImportJunctions junctions;
    junctions.Load([](uint16_t) { return false; });
    // Without the entries kept (fromMemory false) the select reads every first point feature.
    auto expectAsTheSelect = [&asked](const char* when, bool fromMemory) {
        for (uint64_t id : asked) {
            SCOPED_TRACE(std::string(when) + " " + std::to_string(id));
            dbCursor<DbPointFeature> selected;
            const int count = selected.selectByKey("m_combinedPointFeatureId", static_cast<int64_t>(id));
            dbCursor<DbPointFeature> kept;
            EXPECT_EQ(JunctionsByCombinedId::Select(kept, id), count);
            EXPECT_EQ(kept.hasCurrent(), selected.hasCurrent());
            EXPECT_EQ(kept.currentOid(), selected.currentOid());
            if (kept.hasCurrent()) {
                EXPECT_EQ(kept->m_combinedPointFeatureId, id);
                EXPECT_EQ(kept->m_rect, selected->m_rect);
            }
            // Asked only for a point in relationships: one without any is not read.
            dbCursor<DbPointFeature> related;
            EXPECT_EQ(JunctionsByCombinedId::Select(related, id, true), count);
            const bool inRelationships = selected.hasCurrent() && !selected->m_usedInRelationship.empty();
            EXPECT_EQ(related.currentOid(), inRelationships || !fromMemory ? selected.currentOid() : 0u);
        }
    };
    expectAsTheSelect("kept", true);
    dbCursor<DbPointFeature> shared;
    ASSERT_EQ(JunctionsByCombinedId::Select(shared, 7000), 3);
    EXPECT_EQ(shared.currentOid(), points[1].getOid());

    change(points[1], 8000);
    asked.push_back(8000);
    expectAsTheSelect("after a write", false);
    ASSERT_EQ(JunctionsByCombinedId::Select(shared, 8000), 1);
    EXPECT_EQ(shared.currentOid(), points[1].getOid());

    junctions.Load([](uint16_t) { return false; });
    JunctionsByCombinedId::Drop();
    expectAsTheSelect("dropped", false);
    gdf.Finish();
}

// The routing graph facts follow a write of each field they are made of, written alone (a
// projection): a field left out of those they keep would leave them stale after such a write.
class RoutingGraphFactsWrites : public RoutingStageTest { };

TEST_F(RoutingGraphFactsWrites, FollowEachFieldWrittenAlone)
{
    using Facts = RoutingGraphFacts::Edge;
    struct Case {
        const char* fields;
        std::function<void(DbRoutingEdge&, DbGuidanceEdge&, const std::vector<dbReference<DbRoutingNode>>&,
            dbReference<DbRoutingEdge>)>
            write;
        std::function<bool(const RoutingGraphFacts&, const Facts&, oid_t)> holds; // oid_t: the third node
        bool guidance = false; // the field is the guidance edge's
    } const cases[] = {
        { "m_nodeA", [](DbRoutingEdge& e, DbGuidanceEdge&, auto& nodes, auto) { e.m_nodeA = nodes[2]; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t third) { return f.nodeA == third; } },
        { "m_nodeB", [](DbRoutingEdge& e, DbGuidanceEdge&, auto& nodes, auto) { e.m_nodeB = nodes[2]; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t third) { return f.nodeB == third; } },
        { "m_cluster",
            [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_cluster = dbReference<DbRoutingCluster>(9); },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.cluster == 9; } },
        { "m_octantA", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_octantA = 5; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.octantA == 5; } },
        { "m_octantB", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_octantB = 6; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.octantB == 6; } },
        { "m_avgSpeedAtoB", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_avgSpeedAtoB = 0; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.speedAtoB == 0; } },
        { "m_avgSpeedBtoA", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_avgSpeedBtoA = 0; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.speedBtoA == 0; } },
        { "m_layer", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_layer = 3; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.layer == 3; } },
        { "m_cloneOf", [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto other) { e.m_cloneOf = other; },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.clone; } },
        { "m_guidanceEdges",
            [](DbRoutingEdge& e, DbGuidanceEdge&, auto&, auto) { e.m_guidanceEdges.append(insert(DbGuidanceEdge())); },
            [](const RoutingGraphFacts&, const Facts& f, oid_t) { return f.guidanceCount == 2; } },
        { "m_ramp", [](DbRoutingEdge&, DbGuidanceEdge& g, auto&, auto) { g.m_ramp = true; },
            [](const RoutingGraphFacts& facts, const Facts& f, oid_t) {
                bool ramp = false;
                return facts.IsRamp(f, ramp) && ramp;
            },
            true },
        { "m_roundabout", [](DbRoutingEdge&, DbGuidanceEdge& g, auto&, auto) { g.m_roundabout = true; },
            [](const RoutingGraphFacts& facts, const Facts& f, oid_t) {
                bool roundabout = false;
                return facts.IsRoundabout(f, roundabout) && roundabout;
            },
            true },
    };
    for (const Case& c : cases) {
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
        std::vector<dbReference<DbRoutingNode>> nodes;
        for (int i = 0; i < 3; i++)
            nodes.push_back(insert(DbRoutingNode()));
        DbRoutingEdge def;
        def.m_avgSpeedAtoB = 50;
        def.m_avgSpeedBtoA = 50;
        const dbReference<DbRoutingEdge> other = AddEdgeBetween(nodes[1], nodes[2], DbGuidanceEdge(), def);
        const dbReference<DbRoutingEdge> edge = AddEdgeBetween(nodes[0], nodes[1], DbGuidanceEdge(), def);
        dbDatabase& database = ProDatabase::GetClusterDatabase();
        RoutingGraphFacts::Scope scope(database);
        const RoutingGraphFacts* facts = RoutingGraphFacts::Of(database);
        ASSERT_NE(facts, nullptr);
        ASSERT_NE(facts->FindEdge(edge.getOid()), nullptr);
        ASSERT_FALSE(c.holds(*facts, *facts->FindEdge(edge.getOid()), nodes[2].getOid())) << c.fields;
        DbRoutingEdge record = Edge(edge);
        dbCursor<DbGuidanceEdge> guidanceEdges;
        DbGuidanceEdge guidance = *guidanceEdges.at(record.m_guidanceEdges[0]);
        c.write(record, guidance, nodes, other);
        if (c.guidance) {
            dbTable& table = database.getTable(DbGuidanceEdge::dbTable());
            table.update(record.m_guidanceEdges[0].getOid(), &guidance, table.projection(c.fields));
        } else {
            dbTable& table = database.getTable(DbRoutingEdge::dbTable());
            table.update(edge.getOid(), &record, table.projection(c.fields));
        }
        EXPECT_TRUE(c.holds(*facts, *facts->FindEdge(edge.getOid()), nodes[2].getOid())) << c.fields;
    }
}

} // namespace routing_memory_aids_test
