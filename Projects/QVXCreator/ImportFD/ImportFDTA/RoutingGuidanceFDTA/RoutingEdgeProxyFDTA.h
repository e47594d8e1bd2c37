#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingEdgeProxyFD.h"

#include <cstdint>

class LineFeatureProxyFDTA;

// The routing edge proxy of TeleAtlas-family data: flags from the first line feature (U-turn, ferry
// or train, both for ferry type 3, toll, special charge, through traffic, restrictions, pedestrians,
// digitising, paving, tunnel, motorway) and the layer from the network class (five routing layers).
class RoutingEdgeProxyFDTA : public RoutingEdgeProxyFD {
public:
    RoutingEdgeProxyFDTA(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge = nullptr);
    ~RoutingEdgeProxyFDTA() override;

    // A new owned routing edge from the proxy's current line feature, entered at entryPoint (its
    // node A side).
    DbRoutingEdge* CreateRoutingEdge(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint);
    // Folds the proxy's current line feature into the edge, entered at entryPoint.
    void AddLineFeature(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint);

    // The routing layer of a road element of the network class: 0 to 3 as they are, 4 to 6 give 4;
    // a class above 6 is reported and gives 0.
    static uint8_t LayerOf(uint8_t net2Class);
};
