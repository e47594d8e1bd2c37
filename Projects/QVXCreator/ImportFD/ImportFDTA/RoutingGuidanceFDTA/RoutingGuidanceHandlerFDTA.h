#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingGuidanceHandlerFD.h"

#include <cstdint>

// The TeleAtlas family's part of the routing and guidance stage: its road import (lines that fail the
// road attribute test are left out; chains end at prohibited manoeuvres 2101 and 2103), followed by
// the plural-junction groups and the complex intersection correction; lane info (9860), through
// routes (2104) and its connection matrix builder.
class RoutingGuidanceHandlerFDTA : public RoutingGuidanceHandlerFD {
public:
    // Makes the family's connection matrix builder.
    RoutingGuidanceHandlerFDTA();
    ~RoutingGuidanceHandlerFDTA() override;

    void ImportRoads() override;
    void CreateLaneInfo() override;
    void CreateThroughRouteInfo() override;

    uint32_t m_excludedLineFeatures = 0;
    uint32_t m_importedLineFeatures = 0;
    WkArrayExtL<uint32_t> m_pluralJunctionEdges; // sorted routing edge references
    WkArrayExtL<uint32_t> m_workList;
};
