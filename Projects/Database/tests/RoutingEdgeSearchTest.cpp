// The position searches on routing edges against a search over every edge of the table, on a few
// thousand random edges: after the index is made, after edges were changed, moved, removed and added,
// and in the file opened again for reading.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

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
            const bool layer = static_cast<uint32_t>(q.layer) < 8 ? edge.m_layer == q.layer : !belowSix || edge.m_layer < 6;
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
    static int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX)); }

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

    // The searches of the database against those over every edge.
    void ExpectSameAsEveryEdge(const std::vector<Query>& queries, const char* phase)
    {
        const AllEdges all;
        for (const Query& q : queries) {
            Nearest found;
            found.guidanceEdge = 99;
            found.foot = DbCoord { 7, 7 };
            found.edge = DbRoutingEdge::FindNearest(q.x, q.y, q.radius, found.distance, found.guidanceEdge, found.foot, q.layer);
            EXPECT_EQ(found, all.FindNearest(q)) << phase << ": " << Describe(q);
            dbArray<dbReference<DbRoutingEdge>> inBox;
            DbRoutingEdge::FindInBox(inBox, q.x, q.y, q.radius, q.layer);
            EXPECT_EQ(std::vector<dbReference<DbRoutingEdge>>(inBox.begin(), inBox.end()), all.FindInBox(q))
                << phase << ": " << Describe(q);
        }
    }

    std::mt19937 rng { 20240611 };
    TemporaryFolder folder;
    std::unique_ptr<ClusterFixtureBuilder> builder;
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

    builder->Finish();
    dbDatabase::OpenParameters readOnly;
    readOnly.databaseName = folder.file("cluster.dbs");
    readOnly.accessType = dbDatabase::dbReadOnly;
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(readOnly));
    ExpectSameAsEveryEdge(queries, "opened again for reading");
}
