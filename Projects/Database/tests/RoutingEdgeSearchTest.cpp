// The position searches on routing edges against a search over every edge of the table, on a few
// thousand random edges: after the index is made, after edges were changed, moved, removed and added,
// after their guidance edges were changed (the search keeps them in memory from its first use on),
// and in the file opened again for reading.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace routing_edge_search_test {

namespace {

struct Query {
    int32_t x, y, radius, layer;
};

// What FindNearest answers.
struct Nearest {
    dbReference<DbRoutingEdge> edge;
    uint32_t distance = 0;
    int32_t guidanceEdge = 0;
    DbCoord foot;

    bool operator==(const Nearest& o) const
    {
        return edge == o.edge && distance == o.distance && guidanceEdge == o.guidanceEdge && foot.m_x == o.foot.m_x
            && foot.m_y == o.foot.m_y;
    }
};

std::ostream& operator<<(std::ostream& out, const Nearest& n)
{
    return out << "edge " << n.edge.getOid() << " at " << n.distance << " m, guidance edge " << n.guidanceEdge
               << ", foot " << n.foot.m_x << "," << n.foot.m_y;
}

std::string Describe(const Query& q)
{
    return "point " + std::to_string(q.x) + "," + std::to_string(q.y) + " radius " + std::to_string(q.radius)
        + " layer " + std::to_string(q.layer);
}

// Every routing edge, in object id order: the order of a selection.
class AllEdges {
public:
    AllEdges()
    {
        dbCursor<DbRoutingEdge> cursor;
        cursor.select();
        for (DbRoutingEdge* edge = cursor.get(); edge; edge = cursor.next()) {
            m_edges.push_back(*edge);
            m_edges.back().m_isoCountryCode = nullptr; // points into the cursor's texts
            m_refs.push_back(cursor.currentId());
        }
    }

    // The edges whose m_rect overlaps the square around the point, on the layer (0 to 7; other
    // values, taken unsigned: every layer, or below 6 when belowSix is set).
    std::vector<size_t> InBox(const Query& q, bool belowSix) const
    {
        const dbRectangle box(Clamp(int64_t(q.x) - q.radius), Clamp(int64_t(q.y) - q.radius),
            Clamp(int64_t(q.x) + q.radius), Clamp(int64_t(q.y) + q.radius));
        std::vector<size_t> found;
        for (size_t i = 0; i < m_edges.size(); ++i) {
            const DbRoutingEdge& edge = m_edges[i];
            const bool layer
                = static_cast<uint32_t>(q.layer) < 8 ? edge.m_layer == q.layer : !belowSix || edge.m_layer < 6;
            if (layer && edge.m_rect.overlaps(box))
                found.push_back(i);
        }
        return found;
    }

    // The first of the nearest edges in selection order.
    Nearest FindNearest(const Query& q) const
    {
        Nearest best;
        best.distance = 0x7FFFFFFF;
        for (size_t i : InBox(q, true)) {
            int32_t index = -1;
            DbCoord foot;
            const uint32_t d = m_edges[i].DistanceToPoint(q.x, q.y, index, foot);
            if (d < best.distance) {
                best.edge = m_refs[i];
                best.distance = d;
                best.guidanceEdge = index;
                best.foot = foot;
            }
        }
        if (best.edge.isNull()) {
            best.distance = 0xFFFFFFFF;
            best.guidanceEdge = -1;
            best.foot = DbCoord();
        }
        return best;
    }

    std::vector<dbReference<DbRoutingEdge>> FindInBox(const Query& q) const
    {
        std::vector<dbReference<DbRoutingEdge>> refs;
        for (size_t i : InBox(q, false))
            refs.push_back(m_refs[i]);
        return refs;
    }

private:
    static int32_t Clamp(int64_t v)
    {
        return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
    }

    std::vector<DbRoutingEdge> m_edges;
    std::vector<dbReference<DbRoutingEdge>> m_refs;
};

class RoutingEdgeSearchTest : public ::testing::Test {
protected:
    void SetUp() override { builder.reset(new ClusterFixtureBuilder(folder.file("cluster.dbs"))); }
    void TearDown() override
    {
        builder.reset();
        ProDatabase::GetClusterDatabase().close();
    }

    // An edge of one to three guidance edges of two to four points, starting near (x, y) and
    // reaching up to spread units away in the direction of the signs.
    dbReference<DbRoutingEdge> RandomEdge(int32_t x, int32_t y, int32_t spread, int signX, int signY)
    {
        std::uniform_int_distribution<int32_t> step(0, spread / 3);
        RoutingEdgeDef def;
        def.layer = static_cast<uint8_t>(rng() % 8);
        DbCoord at { x, y };
        const int guidanceEdges = 1 + static_cast<int>(rng() % 3);
        for (int g = 0; g < guidanceEdges; ++g) {
            GuidanceEdgeDef guidance;
            guidance.coords.push_back(at);
            const int points = 1 + static_cast<int>(rng() % 3);
            for (int p = 0; p < points; ++p) {
                at.m_x += signX * step(rng);
                at.m_y += signY * step(rng);
                guidance.coords.push_back(at);
            }
            def.guidance.push_back(guidance);
        }
        return builder->AddRoutingEdge(def);
    }

    // A routing edge of one guidance edge with these points, on the layer.
    dbReference<DbRoutingEdge> EdgeThrough(const std::vector<DbCoord>& points, uint8_t layer)
    {
        RoutingEdgeDef def;
        def.layer = layer;
        GuidanceEdgeDef guidance;
        guidance.coords = points;
        def.guidance.push_back(guidance);
        return builder->AddRoutingEdge(def);
    }

    // The searches of the database against those over every edge.
    void ExpectSameAsEveryEdge(const std::vector<Query>& queries, const char* phase)
    {
        const AllEdges all;
        for (const Query& q : queries) {
            Nearest found;
            found.guidanceEdge = 99;
            found.foot = DbCoord { 7, 7 };
            found.edge = DbRoutingEdge::FindNearest(
                q.x, q.y, q.radius, found.distance, found.guidanceEdge, found.foot, q.layer);
            EXPECT_EQ(found, all.FindNearest(q)) << phase << ": " << Describe(q);
            dbArray<dbReference<DbRoutingEdge>> inBox;
            DbRoutingEdge::FindInBox(inBox, q.x, q.y, q.radius, q.layer);
            EXPECT_EQ(std::vector<dbReference<DbRoutingEdge>>(inBox.begin(), inBox.end()), all.FindInBox(q))
                << phase << ": " << Describe(q);
            // The distance of each edge in the box as the stored edge measures it from memory.
            dbCursor<DbRoutingEdge> edges;
            for (const dbReference<DbRoutingEdge>& edge : inBox) {
                Nearest stored;
                Nearest record;
                stored.distance = DbRoutingEdge::DistanceOfStoredEdge(edge, q.x, q.y, stored.guidanceEdge, stored.foot);
                record.distance = edges.at(edge)->DistanceToPoint(q.x, q.y, record.guidanceEdge, record.foot);
                EXPECT_EQ(stored, record) << phase << ": " << Describe(q) << " edge " << edge.getOid();
            }
            // The edges of the box on every layer with their boxes, whose bound no distance undercuts.
            std::vector<DbRoutingEdge::BoxedEdge> boxed;
            DbRoutingEdge::FindInBox(boxed, q.x, q.y, q.radius);
            std::vector<dbReference<DbRoutingEdge>> boxedEdges;
            for (const DbRoutingEdge::BoxedEdge& edge : boxed) {
                boxedEdges.push_back(edge.edge);
                int32_t index = -1;
                DbCoord foot;
                const uint32_t bound = DbRoutingEdge::LowerBoundOfStoredEdge(edge, q.x, q.y);
                EXPECT_LE(bound, DbRoutingEdge::DistanceOfStoredEdge(edge.edge, q.x, q.y, index, foot))
                    << phase << ": " << Describe(q) << " edge " << edge.edge.getOid();
                bounded += bound > 0;
            }
            EXPECT_EQ(boxedEdges, all.FindInBox(Query { q.x, q.y, q.radius, -1 })) << phase << ": " << Describe(q);
        }
    }

    // The same in the file closed and opened again for reading.
    void ExpectSameAfterOpeningForReading(const std::vector<Query>& queries)
    {
        builder->Finish();
        dbDatabase::OpenParameters readOnly;
        readOnly.databaseName = folder.file("cluster.dbs");
        readOnly.accessType = dbDatabase::dbReadOnly;
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(readOnly));
        ExpectSameAsEveryEdge(queries, "opened again for reading");
    }

    std::mt19937 rng { 20240611 };
    TemporaryFolder folder;
    std::unique_ptr<ClusterFixtureBuilder> builder;
    size_t bounded = 0; // lower bounds above 0 that ExpectSameAsEveryEdge met
};

const int32_t kArea = 20000;

} // namespace

TEST_F(RoutingEdgeSearchTest, NearestEdgeAndEdgesInABoxAreThoseOfASearchOverEveryEdge)
{
    std::uniform_int_distribution<int32_t> position(0, kArea);
    std::uniform_int_distribution<int32_t> corner(0, 6000);
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (int i = 0; i < 2600; ++i)
        edges.push_back(RandomEdge(position(rng), position(rng), 450, rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1));
    // Twins of earlier edges: equally near, the first selected wins.
    for (int i = 0; i < 150; ++i) {
        dbCursor<DbRoutingEdge> original;
        DbRoutingEdge twin = *original.at(edges[rng() % edges.size()]);
        twin.m_layer = static_cast<uint8_t>(rng() % 8);
        edges.push_back(insert(twin));
    }
    // Edges at the corners of the 32-bit plane, and some without guidance edges (whose box is the
    // zero rectangle and who have no distance).
    for (int i = 0; i < 100; ++i) {
        edges.push_back(RandomEdge(INT32_MAX - corner(rng), INT32_MAX - corner(rng), 3000, -1, -1));
        edges.push_back(RandomEdge(INT32_MIN + corner(rng), INT32_MIN + corner(rng), 3000, 1, 1));
        edges.push_back(RandomEdge(INT32_MAX - corner(rng), INT32_MIN + corner(rng), 3000, -1, 1));
    }
    for (int i = 0; i < 5; ++i) {
        RoutingEdgeDef bare;
        bare.layer = static_cast<uint8_t>(i);
        edges.push_back(builder->AddRoutingEdge(bare));
    }
    ASSERT_TRUE(DbRoutingEdge::CreateIndexes());

    std::vector<Query> queries;
    const int32_t radii[] = { 0, 60, 200, 700 };
    const int32_t layers[] = { -1, 9, 8, 0, 1, 2, 3, 4, 5, 6, 7 };
    std::uniform_int_distribution<int32_t> around(-500, kArea + 500);
    for (int i = 0; i < 350; ++i)
        queries.push_back(Query { around(rng), around(rng), radii[i % 4], layers[i % 11] });
    for (int32_t layer : { -1, 0, 3, 6 }) {
        // Empty boxes: far from every edge.
        queries.push_back(Query { 100000000, -100000000, 500, layer });
        // Boxes across the edge of the 32-bit plane, which the search keeps inside it.
        queries.push_back(Query { INT32_MAX, INT32_MAX, 4000, layer });
        queries.push_back(Query { INT32_MAX - 2000, INT32_MAX - 100, 2500, layer });
        queries.push_back(Query { INT32_MIN, INT32_MIN, 4000, layer });
        queries.push_back(Query { INT32_MIN + 300, INT32_MIN + 2000, 2500, layer });
        queries.push_back(Query { INT32_MAX - 1000, INT32_MIN + 1000, 5000, layer });
        // A box over the whole plane, and one round the origin, where the edges without guidance
        // edges lie.
        queries.push_back(Query { 0, 0, INT32_MAX, layer });
        queries.push_back(Query { 0, 0, 50, layer });
        // A negative radius gives the square with its corners swapped.
        queries.push_back(Query { kArea / 2, kArea / 2, -300, layer });
    }
    ExpectSameAsEveryEdge(queries, "new index");
    EXPECT_GT(bounded, 0u) << "boxes that bound the distance";

    // Changes after the index was made: other layers, moved boxes, removed edges, new edges.
    {
        dbCursor<DbRoutingEdge> cursor(dbCursorForUpdate);
        for (size_t i = 0; i < 400; ++i) {
            cursor.at(edges[(i * 7) % edges.size()]);
            if (i % 4 == 0) {
                cursor->m_rect = dbRectangle(position(rng), position(rng), position(rng), position(rng));
            } else if (i % 4 == 1) {
                // The same box with its corners swapped changes nothing the searches see.
                const dbRectangle r = cursor->m_rect;
                cursor->m_rect = dbRectangle(r.boundary[2], r.boundary[3], r.boundary[0], r.boundary[1]);
            } else {
                cursor->m_layer = static_cast<uint8_t>(rng() % 8);
            }
            cursor.update();
        }
        for (size_t i = 0; i < 300; ++i) {
            if (cursor.select(dbQuery("m_layer = 4 limit 1")))
                cursor.remove();
        }
    }
    for (int i = 0; i < 300; ++i)
        RandomEdge(position(rng), position(rng), 450, 1, -1);
    ExpectSameAsEveryEdge(queries, "after changes");

    ExpectSameAfterOpeningForReading(queries);
}

TEST_F(RoutingEdgeSearchTest, GuidanceOutsideTheBoxChangesAfterTheFirstSearchAndTiesGiveTheAnswersOfEveryEdge)
{
    std::uniform_int_distribution<int32_t> position(0, kArea);
    std::uniform_int_distribution<int32_t> shift(-300, 300);
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (int i = 0; i < 1500; ++i)
        edges.push_back(RandomEdge(position(rng), position(rng), 450, rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1));
    std::vector<Query> queries;
    // Edges whose box holds only a corner of their geometry, as the routing import leaves them when
    // it moves or adds guidance points: each is searched for from its last point, with a square
    // that just reaches its box.
    {
        dbCursor<DbRoutingEdge> cursor(dbCursorForUpdate);
        dbCursor<DbGuidanceEdge> guidance;
        for (int i = 0; i < 300; ++i) {
            const dbReference<DbRoutingEdge> edge = RandomEdge(position(rng), position(rng), 900, 1, 1);
            edges.push_back(edge);
            cursor.at(edge);
            const DbCoord first = guidance.at(cursor->m_guidanceEdges[0])->m_coordList[0];
            const dbArray<DbCoord>& last
                = guidance.at(cursor->m_guidanceEdges[cursor->m_guidanceEdges.length() - 1])->m_coordList;
            const DbCoord end = last[last.length() - 1];
            cursor->m_rect = dbRectangle(first.m_x, first.m_y, first.m_x + 5, first.m_y + 5);
            cursor.update();
            const int32_t reach = std::max(end.m_x - first.m_x - 5, end.m_y - first.m_y - 5);
            queries.push_back(
                Query { end.m_x, end.m_y, std::max(reach, 0) + 1, i % 2 ? -1 : int32_t(cursor->m_layer) });
        }
    }
    // Ties: edges of the same points, and parallel edges at the same distance on either side of a
    // point, in either order of insertion; the first selected wins.
    for (int i = 0; i < 150; ++i) {
        const int32_t x = position(rng), y = position(rng);
        const std::vector<DbCoord> points = { { x, y }, { x + 40, y + 70 }, { x + 90, y + 60 } };
        edges.push_back(EdgeThrough(points, static_cast<uint8_t>(rng() % 6)));
        edges.push_back(EdgeThrough(points, static_cast<uint8_t>(rng() % 6)));
        queries.push_back(Query { x + 30, y + 80, 100, -1 });
        const int32_t gap = 10 + static_cast<int32_t>(rng() % 50);
        const int first = static_cast<int>(rng() % 2);
        for (int side : { first, 1 - first }) {
            const int32_t at = y + (side ? gap : -gap);
            edges.push_back(EdgeThrough({ { x - 100, at }, { x + 100, at } }, static_cast<uint8_t>(rng() % 6)));
        }
        queries.push_back(Query { x, y, gap + 20, -1 });
    }
    ASSERT_TRUE(DbRoutingEdge::CreateIndexes());
    std::uniform_int_distribution<int32_t> around(-500, kArea + 500);
    const int32_t radii[] = { 0, 60, 200, 700 };
    const int32_t layers[] = { -1, 9, 0, 1, 2, 3, 4, 5, 6, 7 };
    for (int i = 0; i < 300; ++i)
        queries.push_back(Query { around(rng), around(rng), radii[i % 4], layers[i % 10] });
    ExpectSameAsEveryEdge(queries, "first search");

    // The guidance edges change after the first search: moved away from their edge's box, longer,
    // shorter, down to one point or none, two equal points; guidance edges are added to edges,
    // dropped from them and removed, shared with new edges; edges are added and removed.
    {
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
        for (size_t i = 0; i < 600; ++i) {
            routing.at(edges[(i * 13) % edges.size()]);
            if (routing->m_guidanceEdges.empty())
                continue;
            guidance.at(routing->m_guidanceEdges[i % routing->m_guidanceEdges.length()]);
            dbArray<DbCoord>& points = guidance->m_coordList;
            switch (i % 6) {
            case 0:
                for (DbCoord& point : points) {
                    point.m_x += shift(rng);
                    point.m_y += shift(rng);
                }
                break;
            case 1:
                points.append(DbCoord { position(rng), position(rng) });
                points.append(DbCoord { position(rng), position(rng) });
                break;
            case 2:
                points.resize(1);
                break;
            case 3:
                points.clear();
                break;
            case 4:
                points.resize(2);
                points[1] = points[0];
                break;
            default:
                if (points.length() > 2)
                    points.remove(1);
                points[0].m_x += shift(rng);
                break;
            }
            guidance.update();
        }
        std::map<oid_t, int> references;
        for (size_t i = 0; i < 200; ++i) {
            routing.at(edges[(i * 17 + 5) % edges.size()]);
            if (i % 4 == 0) {
                DbGuidanceEdge added;
                added.m_coordList.append(DbCoord { position(rng), position(rng) });
                added.m_coordList.append(DbCoord { position(rng), position(rng) });
                routing->m_guidanceEdges.append(insert(added));
            } else if (i % 4 == 1 && !routing->m_guidanceEdges.empty()) {
                routing->m_guidanceEdges.remove(0);
            } else if (i % 4 == 2) {
                DbRoutingEdge sharing = *routing;
                sharing.m_layer = static_cast<uint8_t>(rng() % 8);
                sharing.m_isoCountryCode = nullptr;
                edges.push_back(insert(sharing));
                continue;
            } else {
                routing->m_layer = static_cast<uint8_t>(rng() % 8);
            }
            routing.update();
        }
        // Guidance edges that no routing edge holds any more go.
        routing.select();
        for (DbRoutingEdge* edge = routing.get(); edge; edge = routing.next()) {
            for (const dbReference<DbGuidanceEdge>& held : edge->m_guidanceEdges)
                ++references[held.getOid()];
        }
        guidance.select();
        while (guidance.hasCurrent()) {
            if (references.count(guidance.currentOid()) == 0)
                guidance.remove();
            else if (!guidance.next())
                break;
        }
        for (size_t i = 0; i < 100; ++i) {
            if (routing.select(dbQuery("m_layer = 7 limit 1")))
                routing.remove();
        }
    }
    for (int i = 0; i < 200; ++i)
        RandomEdge(position(rng), position(rng), 450, -1, 1);
    ExpectSameAsEveryEdge(queries, "after guidance edits");

    ExpectSameAfterOpeningForReading(queries);
}

// A candidate whose guidance edge is gone, removed before or after the first search kept the edges
// in memory: the search raises dbException, as reading the edge does, and finds the nearest edge
// where that candidate is not one.
TEST_F(RoutingEdgeSearchTest, ACandidateWithoutItsGuidanceEdgeRaises)
{
    const dbReference<DbRoutingEdge> kept = EdgeThrough({ { 0, 0 }, { 100, 0 } }, 0);
    const dbReference<DbRoutingEdge> goneBefore = EdgeThrough({ { 0, 5000 }, { 100, 5000 } }, 0);
    const dbReference<DbRoutingEdge> goneAfter = EdgeThrough({ { 0, 9000 }, { 100, 9000 } }, 0);
    ASSERT_TRUE(DbRoutingEdge::CreateIndexes());
    auto removeGuidance = [](dbReference<DbRoutingEdge> edge) {
        dbCursor<DbRoutingEdge> routing;
        dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
        guidance.at(routing.at(edge)->m_guidanceEdges[0]);
        guidance.remove();
    };
    auto nearestTo = [](int32_t y) {
        uint32_t distance = 0;
        int32_t guidanceEdge = 0;
        DbCoord foot;
        return DbRoutingEdge::FindNearest(50, y, 100, distance, guidanceEdge, foot);
    };
    removeGuidance(goneBefore);
    EXPECT_EQ(nearestTo(10), kept);
    EXPECT_THROW(nearestTo(5010), dbException);
    removeGuidance(goneAfter);
    EXPECT_THROW(nearestTo(9010), dbException);
    EXPECT_EQ(nearestTo(10), kept);
}

// The search passes over candidates whose box lies beyond the nearest edge found, by how far guidance
// points lie outside their edge's box at most; edges far outside their box are always tested
// instead, so that they do not widen it for all. Boxes a little or far off, guidance points moved a
// little after the first search, boxes made stale and made right again after it, and the file opened
// again for reading.
TEST_F(RoutingEdgeSearchTest, BoxesOffTheirGeometryAndSmallMovesGiveTheAnswersOfEveryEdge)
{
    std::uniform_int_distribution<int32_t> position(0, kArea);
    std::uniform_int_distribution<int32_t> shift(-12, 12);
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (int i = 0; i < 2000; ++i)
        edges.push_back(RandomEdge(position(rng), position(rng), 450, rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1));
    std::vector<Query> queries;
    // The box of the first point alone, or the right box moved by 20 units.
    auto setBox = [&](dbReference<DbRoutingEdge> edge, bool firstPoint, bool query) {
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        dbCursor<DbGuidanceEdge> guidance;
        routing.at(edge);
        const DbCoord first = guidance.at(routing->m_guidanceEdges[0])->m_coordList[0];
        const dbArray<DbCoord>& last
            = guidance.at(routing->m_guidanceEdges[routing->m_guidanceEdges.length() - 1])->m_coordList;
        const DbCoord end = last[last.length() - 1];
        const dbRectangle r = routing->m_rect.normalized();
        routing->m_rect = firstPoint
            ? dbRectangle(first.m_x, first.m_y, first.m_x + 5, first.m_y + 5)
            : dbRectangle(r.boundary[0] + 20, r.boundary[1], r.boundary[2] + 20, r.boundary[3]);
        routing.update();
        if (query)
            queries.push_back(Query { end.m_x, end.m_y, 1000, -1 });
    };
    auto setRightBox = [](dbReference<DbRoutingEdge> edge) {
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        dbCursor<DbGuidanceEdge> guidance;
        routing.at(edge);
        bool first = true;
        for (const dbReference<DbGuidanceEdge>& held : routing->m_guidanceEdges) {
            const dbRectangle box = guidance.at(held)->GetBoundingBox();
            routing->m_rect = first ? box
                                    : dbRectangle(std::min(routing->m_rect.boundary[0], box.boundary[0]),
                                        std::min(routing->m_rect.boundary[1], box.boundary[1]),
                                        std::max(routing->m_rect.boundary[2], box.boundary[2]),
                                        std::max(routing->m_rect.boundary[3], box.boundary[3]));
            first = false;
        }
        routing.update();
    };
    // Traps, apart from the random edges, for a search that passes over an edge by its box alone:
    // edge A's geometry lies 20 units from the point, edge B's 30, A's box farther than B and than
    // the boxes of four more edges 40 units away, which the search tests together with B. A's box
    // is moved off its geometry by boxShift, or its geometry by -move after the first search.
    std::vector<std::pair<dbReference<DbGuidanceEdge>, int32_t>> moves;
    auto trap = [&](int32_t boxShift, int32_t move) {
        const int32_t x = kArea + 5000 + static_cast<int32_t>(queries.size()) * 1000, y = kArea / 2;
        const dbReference<DbRoutingEdge> a = EdgeThrough({ { x + 20 + move, y }, { x + 120 + move, y } }, 0);
        EdgeThrough({ { x - 30, y - 50 }, { x - 30, y + 50 } }, 0);
        for (int32_t d = 40; d < 44; ++d)
            EdgeThrough({ { x - d, y - 5 }, { x - d, y + 5 } }, 0);
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        routing.at(a);
        routing->m_rect = dbRectangle(x + 20 + move + boxShift, y, x + 120 + move + boxShift, y);
        routing.update();
        if (move)
            moves.emplace_back(routing->m_guidanceEdges[0], move);
        queries.push_back(Query { x, y, 30 + boxShift + move, -1 });
    };
    trap(28, 0);
    trap(200, 0);
    trap(0, 45);
    std::vector<dbReference<DbRoutingEdge>> farOff;
    for (int i = 0; i < 60; ++i) {
        farOff.push_back(RandomEdge(position(rng), position(rng), 900, 1, 1));
        setBox(farOff.back(), true, true);
        setBox(RandomEdge(position(rng), position(rng), 450, 1, -1), false, i % 3 == 0);
    }
    ASSERT_TRUE(DbRoutingEdge::CreateIndexes());
    std::uniform_int_distribution<int32_t> around(-500, kArea + 500);
    const int32_t radii[] = { 60, 200, 700 };
    const int32_t layers[] = { -1, 9, 0, 1, 2, 3, 4, 5, 6, 7 };
    for (int i = 0; i < 400; ++i)
        queries.push_back(Query { around(rng), around(rng), radii[i % 3], layers[i % 10] });
    ExpectSameAsEveryEdge(queries, "first search");
    double overhang = 0;
    ASSERT_TRUE(RoutingEdgeShapes::Of(ProDatabase::GetClusterDatabase())->GetOverhang(overhang));
    EXPECT_LE(overhang, RoutingEdgeShapes::kOutlierOverhang);

    {
        dbCursor<DbRoutingEdge> routing;
        dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
        for (size_t i = 0; i < 300; ++i) {
            guidance.at(routing.at(edges[(i * 11) % edges.size()])->m_guidanceEdges[0]);
            const int32_t dx = shift(rng), dy = shift(rng);
            for (DbCoord& point : guidance->m_coordList) {
                point.m_x += dx;
                point.m_y += dy;
            }
            guidance.update();
        }
        for (const auto& move : moves) {
            guidance.at(move.first);
            for (DbCoord& point : guidance->m_coordList)
                point.m_x -= move.second;
            guidance.update();
        }
    }
    ExpectSameAsEveryEdge(queries, "after small moves");

    for (size_t i = 0; i < 100; ++i)
        setBox(edges[(i * 17 + 3) % edges.size()], true, i % 4 == 0);
    for (size_t i = 0; i < farOff.size(); i += 2)
        setRightBox(farOff[i]);
    ExpectSameAsEveryEdge(queries, "after boxes changed");
    ExpectSameAfterOpeningForReading(queries);
}

// What the shapes hold of every record of both tables, and of ids that neither holds.
std::vector<std::string> ShapesOf(const RoutingEdgeShapes& shapes)
{
    std::vector<std::string> held;
    std::vector<oid_t> edgeIds = { 0 };
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("");
    for (const DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge; edge = edges.next())
        edgeIds.push_back(edges.currentOid());
    std::vector<oid_t> guidanceIds = { 0 };
    dbCursor<DbGuidanceEdge> guidance;
    guidance.setFields("");
    for (const DbGuidanceEdge* edge = guidance.select() ? guidance.get() : nullptr; edge; edge = guidance.next())
        guidanceIds.push_back(guidance.currentOid());
    edgeIds.push_back(guidanceIds.back());
    guidanceIds.push_back(edgeIds[edgeIds.size() - 2]);
    std::vector<RoutingEdgeShapes::Edge> foundEdges(edgeIds.size());
    shapes.FindEdges(edgeIds.data(), edgeIds.size(), foundEdges.data());
    for (size_t i = 0; i < edgeIds.size(); ++i) {
        const RoutingEdgeShapes::Edge& e = foundEdges[i];
        std::string text = "edge " + std::to_string(edgeIds[i]) + (e.held ? " layer " + std::to_string(e.layer) : "");
        for (size_t g = 0; e.held && g < e.count; ++g)
            text += " " + std::to_string(e.guidanceEdges[g]);
        if (e.held && shapes.IsUnbounded(edgeIds[i]))
            text += " unbounded";
        held.push_back(text);
    }
    std::vector<RoutingEdgeShapes::Points> foundPoints(guidanceIds.size());
    shapes.FindPoints(guidanceIds.data(), guidanceIds.size(), foundPoints.data());
    for (size_t i = 0; i < guidanceIds.size(); ++i) {
        const RoutingEdgeShapes::Points& p = foundPoints[i];
        std::string text = "guidance " + std::to_string(guidanceIds[i]) + (p.held ? " points" : "");
        for (size_t k = 0; p.held && k < p.count; ++k)
            text += " " + std::to_string(p.points[k].m_x) + "," + std::to_string(p.points[k].m_y);
        held.push_back(text);
    }
    double overhang = -1;
    const bool known = shapes.GetOverhang(overhang);
    held.push_back("overhang " + (known ? std::to_string(overhang) : std::string("unknown")));
    return held;
}

TEST_F(RoutingEdgeSearchTest, ShapesGatheredFromTheSelectsOfAStepHoldWhatTheirOwnReadHoldsAndFollowLaterWrites)
{
    std::uniform_int_distribution<int32_t> position(0, kArea);
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (int i = 0; i < 300; ++i)
        edges.push_back(RandomEdge(position(rng), position(rng), 450, rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1));
    {
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        dbCursor<DbGuidanceEdge> guidance;
        for (size_t i = 0; i < 40; ++i) {
            routing.at(edges[i * 7]);
            if (i % 2 == 0) {
                // Boxes off their geometry: within the overhang that the search allows, or beyond it.
                const dbRectangle r = routing->m_rect.normalized();
                const int32_t shift = i % 4 == 0 ? 20 : 500;
                routing->m_rect
                    = dbRectangle(r.boundary[0] + shift, r.boundary[1], r.boundary[2] + shift, r.boundary[3]);
            } else {
                // A guidance edge of a larger id than the routing edge's, which a read in the order
                // of the ids meets after it.
                const dbReference<DbRoutingEdge> later = EdgeThrough({ { 5, 5 }, { 50, 60 } }, 1);
                const dbReference<DbGuidanceEdge> held = dbCursor<DbRoutingEdge>().at(later)->m_guidanceEdges[0];
                routing.at(edges[i * 7]);
                routing->m_guidanceEdges.append(held);
            }
            routing.update();
        }
    }
    dbDatabase& database = ProDatabase::GetClusterDatabase();
    std::unique_ptr<RoutingEdgeShapes> gathered = RoutingEdgeShapes::Gather(database);
    ASSERT_NE(gathered, nullptr);
    {
        dbCursor<DbRoutingEdge> routing;
        routing.setFields(RoutingEdgeShapes::kRoutingEdgeFields);
        dbCursor<DbGuidanceEdge> guidance;
        guidance.setFields(RoutingEdgeShapes::kGuidanceEdgeFields);
        const DbRoutingEdge* edge = routing.select() ? routing.get() : nullptr;
        const DbGuidanceEdge* points = guidance.select() ? guidance.get() : nullptr;
        while (edge || points) {
            if (points && (!edge || guidance.currentOid() < routing.currentOid())) {
                gathered->GatherGuidance(guidance.currentOid(), *points);
                points = guidance.next();
            } else {
                gathered->GatherEdge(routing.currentOid(), *edge);
                edge = routing.next();
            }
        }
    }
    RoutingEdgeShapes* kept = RoutingEdgeShapes::Keep(database, std::move(gathered));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(RoutingEdgeShapes::Of(database), kept);
    EXPECT_EQ(RoutingEdgeShapes::Gather(database), nullptr) << "the database keeps shapes already";
    const std::vector<std::string> fromGather = ShapesOf(*kept);
    {
        // Writes after the shapes were kept reach them; the records are then written back as
        // they were.
        dbCursor<DbRoutingEdge> routing(dbCursorForUpdate);
        DbRoutingEdge* edge = routing.at(edges[1]);
        const uint8_t layer = edge->m_layer;
        edge->m_layer = static_cast<uint8_t>((layer + 1) % 8);
        routing.update();
        dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
        const oid_t moved = edge->m_guidanceEdges[0].getOid();
        DbCoord& first = guidance.at(edge->m_guidanceEdges[0])->m_coordList[0];
        const DbCoord was = first;
        first.m_x += 3;
        guidance.update();
        const oid_t oid = edges[1].getOid();
        RoutingEdgeShapes::Edge found;
        kept->FindEdges(&oid, 1, &found);
        EXPECT_TRUE(found.held);
        EXPECT_EQ(found.layer, (layer + 1) % 8);
        RoutingEdgeShapes::Points points;
        kept->FindPoints(&moved, 1, &points);
        ASSERT_TRUE(points.held);
        EXPECT_EQ(points.points[0].m_x, was.m_x + 3);
        routing.at(edges[1])->m_layer = layer;
        routing.update();
        guidance.at(dbReference<DbGuidanceEdge>(moved))->m_coordList[0] = was;
        guidance.update();
    }
    builder->Finish();
    dbDatabase::OpenParameters readOnly;
    readOnly.databaseName = folder.file("cluster.dbs");
    readOnly.accessType = dbDatabase::dbReadOnly;
    ASSERT_TRUE(database.open(readOnly));
    const RoutingEdgeShapes* loaded = RoutingEdgeShapes::Of(database);
    ASSERT_NE(loaded, nullptr);
    const std::vector<std::string> fromRead = ShapesOf(*loaded);
    ASSERT_EQ(fromGather.size(), fromRead.size());
    for (size_t i = 0; i < fromRead.size(); ++i)
        EXPECT_EQ(fromGather[i], fromRead[i]);
}

} // namespace routing_edge_search_test
