#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// One edge of a cluster while the chains of its category are built: its end points, which of them
// are not yet joined to another edge, and whether it keeps (+1) or reverses (-1) its direction
// (0 while not decided).
struct EdgeChainLink {
    int32_t m_startX = 0;
    int32_t m_startY = 0;
    int32_t m_endX = 0;
    int32_t m_endY = 0;
    uint8_t m_startOpen = 1;
    uint8_t m_endOpen = 1;
    int32_t m_direction = 0;
    dbReference<DbMapEdge> m_edgeRef;

    // Turns the link round: start and end change places with their open flags.
    void Exchange();
};
