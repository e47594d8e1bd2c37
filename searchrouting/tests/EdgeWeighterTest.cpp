/*
 * Checks how edge weighters change the cost of a routing edge, singly and linked in a chain. The
 * caller sets the starting cost; a weighter changes it in place and returns whether the edge may
 * be used. The chain passes the same cost on in the order the weighters were added, so that order
 * decides the result wherever one adds and another multiplies.
 */
#include "searchrouting/engines/graph/EdgeWeighter.h"

#include <gtest/gtest.h>

namespace {

RoutingEdge edgeOf(double length, int up, int down, int type, std::map<std::string, std::int32_t> properties = {})
{
    RoutingEdge edge;
    edge.length = length;
    edge.heightUp = up;
    edge.heightDown = down;
    edge.type = type;
    edge.properties = std::move(properties);
    return edge;
}

// Counts its calls and answers as told.
struct ScriptedWeighter : EdgeWeighter {
    explicit ScriptedWeighter(bool accept)
        : accept(accept)
    {
    }
    // Adds 1 only when it accepts, so the final cost shows how many of these weighters let the
    // edge pass.
    bool edgeCost(const RoutingEdge&, double& cost, bool) const override
    {
        ++calls;
        if (accept)
            cost += 1;
        return accept;
    }
    bool accept;
    // Mutable because edgeCost is const.
    mutable int calls = 0;
};

} // namespace

TEST(EdgeWeighter, ChainAddsTheClimbThenMultipliesTheFactors)
{
    EdgeWeighterHolder chain;
    double cost = 2.0;
    EXPECT_TRUE(chain.apply(edgeOf(2.0, 50, 0, 4), cost, true));
    EXPECT_EQ(cost, 2.0) << "an empty chain accepts at the length";

    chain.add(std::make_unique<HeightEdgeWeighter>());
    // The edge's property map has no "Typ" entry; the value compared is the edge's own type, 4, so
    // the factor 9 stays out.
    auto types = std::make_unique<PropertyEdgeWeighter>("Typ");
    types->addFactorRule(4, 1.5);
    types->addFactorRule(5, 9.0);
    chain.add(std::move(types));
    auto surface = std::make_unique<PropertyEdgeWeighter>("Surface");
    surface->addFactorRule(3, 2.0);
    chain.add(std::move(surface));
    cost = 2.0;
    EXPECT_TRUE(chain.apply(edgeOf(2.0, 50, 0, 4, { { "Surface", 3 } }), cost, true));
    // The length 2 plus 50 * 0.1 for the climb is 7, times 1.5 is 10.5, times 2 is 21. With the
    // factors first it would be 2 * 1.5 * 2 + 5 = 11.
    EXPECT_DOUBLE_EQ(cost, 21.0);
}

TEST(EdgeWeighter, RulesCompareAndTheClimbFollowsTheDirection)
{
    // Forwards the 15 up count and add 1.5; backwards the 3 down become the climb and add 0.3.
    const RoutingEdge climbing = edgeOf(1.0, 15, 3, 1);
    double cost = 0;
    HeightEdgeWeighter height;
    height.edgeCost(climbing, cost, true);
    EXPECT_DOUBLE_EQ(cost, 1.5);
    cost = 0;
    height.edgeCost(climbing, cost, false);
    EXPECT_DOUBLE_EQ(cost, 0.3);

    // The edge's value is 5 throughout. Comparison 0 matches an equal value, 1 an edge value above
    // the rule's, 2 one below it and 3 a different one; the unknown 7 does not match even an equal
    // value.
    const struct {
        int comparison;
        int value;
        double expected;
    } rules[] = { { 0, 5, 2.0 }, { 0, 4, 1.0 }, { 1, 4, 2.0 }, { 1, 5, 1.0 }, { 2, 6, 2.0 }, { 2, 5, 1.0 },
        { 3, 4, 2.0 }, { 3, 5, 1.0 }, { 7, 5, 1.0 } };
    for (const auto& r : rules) {
        PropertyEdgeWeighter weighter("Surface");
        weighter.addFactorRule(r.value, 2.0, r.comparison);
        double c = 1.0;
        EXPECT_TRUE(weighter.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 5 } }), c, true));
        EXPECT_EQ(c, r.expected) << r.comparison << " " << r.value;
    }

    PropertyEdgeWeighter twice("Surface");
    twice.addFactorRule(5, 2.0);
    twice.addFactorRule(5, 3.0);
    twice.addExclusionRule(9);
    cost = 1.0;
    EXPECT_TRUE(twice.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 5 } }), cost, true));
    // Both rules for the value 5 apply, one after the other: 1 * 2 * 3.
    EXPECT_DOUBLE_EQ(cost, 6.0);
    cost = 1.0;
    EXPECT_TRUE(twice.edgeCost(edgeOf(1, 0, 0, 1, { { "Other", 5 } }), cost, true)) << "a column the edge lacks";
    EXPECT_EQ(cost, 1.0);
    EXPECT_FALSE(twice.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 9 } }), cost, true));
    EXPECT_EQ(cost, 1.0);

    BidirectionalPropertyEdgeWeighter both("Surface", "SurfaceBack");
    both.addFactorRule(5, 2.0);
    cost = 1.0;
    EXPECT_TRUE(both.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 5 }, { "SurfaceBack", 0 } }), cost, true));
    EXPECT_EQ(cost, 1.0) << "a backward value of 0 leaves the cost";
    EXPECT_TRUE(both.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 5 }, { "SurfaceBack", 1 } }), cost, true));
    EXPECT_EQ(cost, 2.0);
    // The cost is not reset here: the backward value 1 does not match the rule for 5, so the 2
    // from before stays.
    EXPECT_TRUE(both.edgeCost(edgeOf(1, 0, 0, 1, { { "Surface", 5 }, { "SurfaceBack", 1 } }), cost, false));
    EXPECT_EQ(cost, 2.0) << "backwards the second column counts";
}

TEST(EdgeWeighter, FirstRefusalStopsTheChain)
{
    EdgeWeighterHolder chain;
    auto first = std::make_unique<ScriptedWeighter>(true);
    auto second = std::make_unique<ScriptedWeighter>(false);
    auto third = std::make_unique<ScriptedWeighter>(true);
    // Taken before the chain receives the weighter, which leaves third null; the pointer stays
    // usable while the chain owns the object.
    ScriptedWeighter* last = third.get();
    chain.add(std::move(first));
    chain.add(std::move(second));
    chain.add(std::move(third));
    double cost = 1.0;
    EXPECT_FALSE(chain.apply(edgeOf(1, 0, 0, 1), cost, true));
    // The first weighter's 1 remains in the cost after the refusal, so the cost of a refused edge
    // is not the starting one.
    EXPECT_EQ(cost, 2.0);
    EXPECT_EQ(last->calls, 0);
}
