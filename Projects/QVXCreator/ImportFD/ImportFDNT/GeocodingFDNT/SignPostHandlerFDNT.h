#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

#include <cstdint>

// The signpost handler of the NAVTEQ family. A sign relationship (2128) has two line features: the
// one the sign stands on and the target, on which it is declared. The sign's texts come from the
// relationship's segmented attributes: destinations ("ON", text kind from "@T"), route numbers ("&R",
// a compass direction from "@F" or "@D" as a text of its own) and exit numbers ("@X"). The direction
// flag of the texts tells from which end of the target edge the sign is met: the end from which the
// sign's line feature is reached in fewer routing edges.
class SignPostHandlerFDNT : public SignPostHandlerFI {
public:
    SignPostHandlerFDNT() = default;
    ~SignPostHandlerFDNT() override;

    void ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge) override;
    // Only a line in a sign relationship.
    bool MayHoldSigns(const DbLineFeature& line) const override;

    // The number of routing edges to pass from the directed edge before one that follows carries the
    // line feature (or has a node that lists it as internal), at most limit: the depth of a search
    // over the successors (turns allowed, no U-turn onto the edge itself, no clones).
    static int32_t SearchDepth(const DirectedRoutingEdge& start, uint64_t lineFeatureId, int32_t limit);
    // The direction flag of a sign found from the target edge: the orientation when the sign line is
    // nearer from A to B (within 10, then 20 routing edges), its negation when nearer from B to A.
    // False when both are as near (logged).
    static bool FindDirection(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge, uint64_t targetId,
        uint64_t signId, bool orientation, bool& direction);

protected:
    bool IsInnerLineFeature(size_t i, size_t n, size_t j, size_t m) const override;
    void HandleLineFeature(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
        dbReference<DbLineFeature> line, bool orientation, bool inner, Collected& collected) override;
};
