/*
 * Turns routing settings into edge costs: a holder passes one running cost through its weighters,
 * which add to it, scale it or refuse the edge. Order matters, since a factor also multiplies
 * whatever earlier weighters added. On a refusal the cost may already be partly changed, so the
 * caller has to discard it.
 */
#include "searchrouting/engines/graph/EdgeWeighter.h"

bool HeightEdgeWeighter::edgeCost(const RoutingEdge& edge, double& cost, bool forward) const
{
    cost += (forward ? edge.heightUp : edge.heightDown) / 10.0;
    return true;
}

// v is the edge's value and w the rule's, so comparison 1 with w = 3 matches an edge holding 4.
bool PropertyEdgeWeighter::matches(std::int32_t v, std::int32_t w, std::int32_t comparison)
{
    switch (comparison) {
    case 0:
        return v == w;
    case 1:
        return v > w;
    case 2:
        return v < w;
    case 3:
        return v != w;
    default:
        return false;
    }
}

bool PropertyEdgeWeighter::applyRules(std::int32_t v, double& cost) const
{
    for (const ExclusionRule& rule : exclusionRules)
        if (matches(v, rule.value, rule.comparison))
            return false;
    // Matching factors accumulate: cost 2 with factors 1.5 and 2 becomes 6.
    for (const FactorRule& rule : factorRules)
        if (matches(v, rule.value, rule.comparison))
            cost *= rule.factor;
    return true;
}

bool PropertyEdgeWeighter::edgeCost(const RoutingEdge& edge, double& cost, bool) const
{
    // The street type is a field of its own, not an entry in properties; only factor rules are
    // consulted for it.
    if (property == "Typ") {
        for (const FactorRule& rule : factorRules)
            if (matches(edge.type, rule.value, rule.comparison))
                cost *= rule.factor;
        return true;
    }
    const auto found = edge.properties.find(property);
    if (found == edge.properties.end())
        return true;
    return applyRules(found->second, cost);
}

bool BidirectionalPropertyEdgeWeighter::edgeCost(const RoutingEdge& edge, double& cost, bool forward) const
{
    const auto f = edge.properties.find(property);
    const auto b = edge.properties.find(backward);
    const std::int32_t forwardValue = f == edge.properties.end() ? 0 : f->second;
    const std::int32_t backwardValue = b == edge.properties.end() ? 0 : b->second;
    // One missing direction disables the rules for both.
    if (forwardValue == 0 || backwardValue == 0)
        return true;
    return applyRules(forward ? forwardValue : backwardValue, cost);
}

bool EdgeWeighterHolder::apply(const RoutingEdge& edge, double& cost, bool forward) const
{
    for (const auto& weighter : weighters)
        if (!weighter->edgeCost(edge, cost, forward))
            return false;
    return true;
}
