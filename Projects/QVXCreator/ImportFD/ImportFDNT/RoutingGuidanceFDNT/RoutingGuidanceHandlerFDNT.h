#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"

#include <cstdint>

// The NAVTEQ family's part of the routing and guidance stage: its road import (chains end at
// prohibited manoeuvres 2103, gates 9904 and traffic lights), lane info (2110), junction views,
// through routes (2105), signs and straight-on info (9908), and its connection matrix builder.
class RoutingGuidanceHandlerFDNT : public RoutingGuidanceHandlerFD {
public:
    // Makes the family's connection matrix builder.
    RoutingGuidanceHandlerFDNT();
    ~RoutingGuidanceHandlerFDNT() override;

    void ImportRoads() override;
    void CreateLaneInfo() override;
    void CreateJunctionViews() override;
    void CreateThroughRouteInfo() override;
    void CreateSignInfo() override;
    void CreateStraightOnInfo() override;

    uint32_t m_importedLineFeatures = 0;
};
