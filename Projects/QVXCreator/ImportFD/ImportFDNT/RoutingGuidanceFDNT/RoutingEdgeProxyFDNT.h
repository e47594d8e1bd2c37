#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingEdgeProxyFD.h"

#include <cstdint>

class LineFeatureProxyFDNT;

// The routing edge proxy of NAVTEQ-family data: flags from the first line feature (U-turn, ferry or
// train, toll, special charge, through traffic, restrictions, pedestrians, digitising, paving,
// tunnel, motorway), the layer from the functional road class and the number of routing layers, and
// toll relations (9903) from every line feature. With Nav2 data (supplier 4) an edge of 50 m or less
// allows no U-turn.
class RoutingEdgeProxyFDNT : public RoutingEdgeProxyFD {
public:
    // Reads the supplier of the open GDF database.
    RoutingEdgeProxyFDNT(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge = nullptr);
    ~RoutingEdgeProxyFDNT() override;

    void Finish() override;

    // A new owned routing edge from the proxy's current line feature, entered at entryPoint (its
    // node A side).
    DbRoutingEdge* CreateRoutingEdge(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint);
    // Folds the proxy's current line feature into the edge, entered at entryPoint.
    void AddLineFeature(LineFeatureProxyFDNT& lineFeature, dbReference<DbPointFeature> entryPoint);

    // The routing layer of a road element of the functional road class in the country, for the
    // number of routing layers (3 to 6; others are reported and give 0). The country is the stored
    // text of the line (null: none), read only for FRC 1 with five or six layers.
    static uint8_t LayerOf(uint8_t functionalRoadClass, const char16_t* isoCountryCode, int32_t routingLayers);

    int32_t m_gdfSupplier = 255;
};
