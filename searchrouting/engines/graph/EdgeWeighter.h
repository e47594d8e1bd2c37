#pragma once

#include "searchrouting/engines/graph/RoutingGraph.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Prices one edge for the route search: updates the cost in place and answers false when the edge
// must not be used. forward: the edge is travelled from its start node to its end node.
class EdgeWeighter {
public:
    virtual ~EdgeWeighter() = default;
    virtual bool edgeCost(const RoutingEdge& edge, double& cost, bool forward) const = 0;
};

// Adds the climb in the direction of travel, a tenth of the stored height difference.
class HeightEdgeWeighter : public EdgeWeighter {
public:
    bool edgeCost(const RoutingEdge& edge, double& cost, bool forward) const override;
};

// Multiplies the cost by the factors whose rule matches the edge's value of one property (or its
// street type for "Typ"), and refuses edges that an exclusion rule matches. Comparisons: 0 equal,
// 1 greater, 2 less, 3 not equal, any other never.
class PropertyEdgeWeighter : public EdgeWeighter {
public:
    explicit PropertyEdgeWeighter(const std::string& propertyName)
        : property(propertyName)
    {
    }
    bool edgeCost(const RoutingEdge& edge, double& cost, bool forward) const override;
    void addFactorRule(std::int32_t value, double factor, std::int32_t comparison = 0)
    {
        factorRules.push_back({ value, factor, comparison });
    }
    void addExclusionRule(std::int32_t value, std::int32_t comparison = 0)
    {
        exclusionRules.push_back({ value, comparison });
    }

protected:
    static bool matches(std::int32_t v, std::int32_t w, std::int32_t comparison);
    // Exclusions, then factors, for the value v.
    bool applyRules(std::int32_t v, double& cost) const;

    struct FactorRule {
        std::int32_t value;
        double factor;
        std::int32_t comparison;
    };
    struct ExclusionRule {
        std::int32_t value;
        std::int32_t comparison;
    };
    std::vector<FactorRule> factorRules;
    std::vector<ExclusionRule> exclusionRules;
    std::string property; // the forward column
};

// A property stored per direction: the inherited column for forward travel, a second one backwards.
// An edge lacking either value (or holding 0 in either) keeps its cost.
class BidirectionalPropertyEdgeWeighter : public PropertyEdgeWeighter {
public:
    BidirectionalPropertyEdgeWeighter(const std::string& forwardName, const std::string& backwardName)
        : PropertyEdgeWeighter(forwardName)
        , backward(backwardName)
    {
    }
    bool edgeCost(const RoutingEdge& edge, double& cost, bool forward) const override;

private:
    std::string backward;
};

// The chain of one calculation, applied in order; it owns its weighters.
class EdgeWeighterHolder {
public:
    virtual ~EdgeWeighterHolder() = default;
    void add(std::unique_ptr<EdgeWeighter> weighter) { weighters.push_back(std::move(weighter)); }
    // Each weighter in order; false at the first refusal (the rest are not called). True for none.
    bool apply(const RoutingEdge& edge, double& cost, bool forward) const;
    int count() const { return static_cast<int>(weighters.size()); }

private:
    std::vector<std::unique_ptr<EdgeWeighter>> weighters;
};
