#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A lane connection as the lane import collects it from the source: one lane of departure and the
// lanes it leads to, before it becomes a DbLaneConnection.
class LaneConnection {
public:
    LaneConnection() = default;

    void AddTargetLane(uint8_t lane) { m_targetLanes.Add(lane); }

    uint8_t m_sourceLane = 0; // the lane of departure
    WkArrayExtL<uint8_t> m_targetLanes; // the lanes it leads to, in the order added
};
