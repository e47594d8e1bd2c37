#pragma once

#include <cstdint>

// One road at a junction in one of EdgeOrder's lists: its direction in the source geometry (the GDF
// list, radians clockwise from north) or as the navigation engine will compute it from the stored
// geometry (the QVX list, whole degrees), and the points that give it.
struct EdgeOrderEntry {
    uint32_t m_edge = 0; // DbRoutingEdge
    bool m_atNodeA = false; // the junction is the edge's m_nodeA
    double m_angle = 0.0;
    uint32_t m_length = 0; // QVX list: the length of the stored first step, in map units
    int32_t m_secondX = 0; // the shape point that gives the direction
    int32_t m_secondY = 0;
    int32_t m_nodeX = 0; // the junction end of the geometry (QVX list: on the grid)
    int32_t m_nodeY = 0;
};
