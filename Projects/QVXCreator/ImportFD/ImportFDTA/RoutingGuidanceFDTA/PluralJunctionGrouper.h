#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeFormation.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <memory>

// The plural-junction group step of TeleAtlas-family road import: collects the routing nodes of one
// complex intersection, reached from a plural-junction edge over edges with plural-junction or
// intersection-internal guidance, with their flags, the names of their multi-carriageway roads and
// their intersection features, and lets EdgeFormation mark the connecting roads.
//
// Records are read through cursors of their own; dbException for references the databases do not
// hold. An empty edge list is reported.
class PluralJunctionGrouper {
public:
    PluralJunctionGrouper();
    virtual ~PluralJunctionGrouper();
    PluralJunctionGrouper(const PluralJunctionGrouper&) = delete;
    PluralJunctionGrouper& operator=(const PluralJunctionGrouper&) = delete;

    // One group, from the first edge of edges; edges is replaced by the group's plural-junction and
    // intersection-internal edges.
    void Run(WkArrayExtL<uint32_t>& edges);

    const EdgeFormation* GetFormation() const { return m_formation.get(); }

private:
    // Collects node and, depth first over flagged edges other than arrivedBy, the nodes beyond it;
    // each node is appended to the formation after the nodes reached from it. Returns the node's
    // flags (0 for a node visited before).
    uint8_t Collect(uint32_t node, uint32_t arrivedBy);
    // The flags of one meeting edge; names and complex features of its form-of-way-2 line features
    // go to the node's lists.
    uint8_t ClassifyMeetingEdge(uint32_t edge, FormationNode& node);

    WkArrayExtL<uint32_t> m_visitedNodes;
    std::unique_ptr<EdgeFormation> m_formation;
    LineFeatureProxyFDTA m_lineFeature;
};
