#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

// The working maps of the face-to-polygon construction (MapPolygonFactoryFD): which faces of a set
// use each edge, and where on the outline chains of boundary edges start.

// The faces of the set that use one DbEdge: use count 1 makes it a boundary edge, 2 an inner edge.
struct EdgeUse {
    uint32_t m_face[2] = { 0, 0 }; // DbFace object ids
    int32_t m_position[2] = { 0, 0 }; // the edge's position in each face's m_edgeList
    uint8_t m_useCount = 0;
    bool m_chained = false; // put into a use case already
};
typedef WkMapExtL<uint32_t, uint32_t, EdgeUse, const EdgeUse&> EdgeUseMap;

// One chain of consecutive boundary edges of one face, starting at the point it is filed under.
struct UseCase {
    WkArrayExtL<int32_t, int32_t> m_edges; // positions in the face's m_edgeList, in face order
    uint32_t m_face = 0;
    bool m_used = false; // turned into outline already
};
typedef WkArrayExtL<UseCase, const UseCase&> UseCaseList;

// A node position as the point map's key (coordinates without flag bits).
struct ConnectionPoint {
    int32_t m_x = 0;
    int32_t m_y = 0;

    bool operator==(const ConnectionPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
};

// Spreads neighbouring points: y in the high half, x halved in the low half.
inline uint32_t HashKey(const ConnectionPoint& point)
{
    const uint32_t y = static_cast<uint32_t>(point.m_y);
    return (y << 15) ^ ((y & 1u) << 15) ^ (static_cast<uint32_t>(point.m_x >> 1) & 0xFFFFu);
}

typedef WkMapExtL<ConnectionPoint, const ConnectionPoint&, UseCaseList, const UseCaseList&> ConnectionPointMap;
