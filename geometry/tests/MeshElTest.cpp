/*
 * Checks how mesh elements keep their neighbour records in step. For each edge an element records
 * the neighbour, the neighbour's own edge number and a constrained flag. setNeighbour() writes the
 * link on both sides, and invert() has to keep both sides right while it renumbers the edges.
 * Inversion is tried on triangles, quadrilaterals and an element of free size.
 */
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshEl4.h"
#include "geometry/meshes/MeshElN.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mesh_el_test {

namespace {

std::vector<int> verticesOf(const MeshEl& e)
{
    std::vector<int> v;
    for (int i = 0; i < e.getNumVertices(); ++i)
        v.push_back(e.getVertex(i));
    return v;
}

} // namespace

TEST(MeshElTest, SetNeighbourLinksBothSidesAndConstrainedFlagsFollow)
{
    MeshEl3 t(0, 1, 2);
    MeshEl3 e(5, 2, 1);
    t.setNeighbour(1, NeighbourInfo { &e, 2, 0 });
    EXPECT_EQ(t.getNeighbour(1), &e);
    EXPECT_EQ(e.getNeighbour(2), &t);
    EXPECT_EQ(e.getNeighbourEdge(2), 1);

    // setConstrained() changes the flag on both sides of the edge, setConstrainedFlag() only the
    // element's own, so after the second call the two records differ.
    t.setConstrained(1, 1);
    NeighbourInfo a, b;
    t.getNeighbourInfo(a, 1);
    e.getNeighbourInfo(b, 2);
    EXPECT_EQ(a.constrained, 1);
    EXPECT_EQ(b.constrained, 1);
    t.setConstrainedFlag(1, 0);
    t.getNeighbourInfo(a, 1);
    e.getNeighbourInfo(b, 2);
    EXPECT_EQ(a.constrained, 0);
    EXPECT_EQ(b.constrained, 1);
}

TEST(MeshElTest, OutOfRangeIndicesAreRefused)
{
    MeshElN empty;
    // An element without vertices answers 0 here, which is also an ordinary vertex index, so a 0
    // does not prove that a vertex exists.
    for (int i : { -1, 0, 3 })
        EXPECT_EQ(empty.getVertex(i), 0);
    EXPECT_EQ(empty.findVertex(7), -1);

    MeshEl3 t(4, 5, 6);
    MeshEl3 other;
    // Edge numbers outside 0 to 2 are ignored, so no edge of t gains a neighbour.
    t.initNeighbourInfo(3, 0, &other, 0);
    t.initNeighbourInfo(-1, 0, &other, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(t.hasNeighbour(i));
    EXPECT_EQ(t.getNeighbourEdge(0), -1);
    EXPECT_EQ(t.getNeighbourInfoPtr(3), nullptr);
    t.setVertex(3, 9);
    EXPECT_EQ(verticesOf(t), (std::vector<int> { 4, 5, 6 }));
    EXPECT_EQ(t.findVertex(6), 2);

    // Records of a default MeshElN are made by the first neighbour setter.
    MeshElN n(3);
    MeshElN bare;
    EXPECT_EQ(bare.getNeighbourInfoPtr(0), nullptr);
    n.setNeighbour(0, NeighbourInfo { &other, 1, 0 });
    EXPECT_EQ(other.getNeighbour(1), &n);
}

TEST(MeshElTest, InvertKeepsEveryEdgeNeighbourAndBackLinks)
{
    struct Case {
        int n;
        std::vector<int> inverted;
    };
    for (const Case& c : { Case { 3, { 2, 1, 0 } }, Case { 4, { 3, 2, 1, 0 } }, Case { 5, { 4, 3, 2, 1, 0 } } }) {
        std::unique_ptr<MeshEl> e;
        if (c.n == 3)
            e.reset(new MeshEl3(0, 1, 2));
        else if (c.n == 4)
            e.reset(new MeshEl4(0, 1, 2, 3));
        else {
            e.reset(new MeshElN(c.n));
            for (int i = 0; i < c.n; ++i)
                e->setVertex(i, i);
        }
        e->orientation = 2;
        // Neighbour k across edge (k, k+1), linked at its edge 0.
        std::vector<std::unique_ptr<MeshEl3>> around;
        // Each triangle is held by its own pointer, so growing the vector does not move those that
        // e already links to. Only edge 0 is constrained.
        for (int k = 0; k < c.n; ++k) {
            around.emplace_back(new MeshEl3((k + 1) % c.n, k, 100 + k));
            e->setNeighbour(k, NeighbourInfo { around.back().get(), 0, static_cast<short>(k == 0) });
        }
        e->invert();
        EXPECT_EQ(verticesOf(*e), c.inverted) << c.n;
        EXPECT_EQ(e->orientation, 1);
        for (int j = 0; j < c.n; ++j) {
            // New edge j runs from vertex j to j+1; its neighbour is the one whose edge joins them.
            const int a = e->getVertex(j), b = e->getVertex((j + 1) % c.n);
            MeshEl* nb = e->getNeighbour(j);
            ASSERT_NE(nb, nullptr);
            const int lo = std::min(a, b), hi = std::max(a, b);
            // Two consecutive indices name their edge by the lower one; the closing edge joins 0
            // and n-1 and is named by n-1. For n = 4 the new order 3, 2, 1, 0 gives the old edges
            // 2, 1, 0, 3.
            const int k = (hi - lo == 1) ? lo : hi; // edge (k, k+1 mod n)
            EXPECT_EQ(nb, around[static_cast<size_t>(k)].get()) << c.n << " edge " << j;
            // The neighbour has to learn the new edge number too, or a walk back across the edge
            // would arrive at the wrong one.
            EXPECT_EQ(nb->getNeighbourEdge(0), j);
        }
        NeighbourInfo info;
        e->getNeighbourInfo(info, e->findVertex(1)); // edge (1, 0) after inversion
        EXPECT_EQ(info.constrained, 1);

        e->invert();
        std::vector<int> original;
        for (int i = 0; i < c.n; ++i)
            original.push_back(i);
        EXPECT_EQ(verticesOf(*e), original);
        EXPECT_EQ(e->orientation, 2);
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(e->getNeighbour(k), around[static_cast<size_t>(k)].get());
            EXPECT_EQ(around[static_cast<size_t>(k)]->getNeighbourEdge(0), k);
        }
    }
}

TEST(MeshElTest, CloneCopiesVerticesAndRecordsButNotTheNeighbours)
{
    MeshElN n(4);
    MeshEl3 t(9, 8, 7);
    for (int i = 0; i < 4; ++i)
        n.setVertex(i, 10 + i);
    n.setNeighbour(2, NeighbourInfo { &t, 1, 1 });
    n.userValue = 42;
    std::unique_ptr<MeshEl> c(n.clone());
    EXPECT_EQ(verticesOf(*c), (std::vector<int> { 10, 11, 12, 13 }));
    EXPECT_EQ(c->getNeighbour(2), &t);
    EXPECT_EQ(c->userValue, 42);
    // The clone's record points at t while t still points back at n, so the clone is linked one
    // way only.
    EXPECT_EQ(t.getNeighbour(1), &n);
    EXPECT_EQ(c->getTypeId().getName(), C_Str("MeshElN"));
    std::unique_ptr<MeshEl> fresh(t.newInstance());
    EXPECT_EQ(fresh->getTypeId().getName(), C_Str("MeshEl3"));
}

} // namespace mesh_el_test
