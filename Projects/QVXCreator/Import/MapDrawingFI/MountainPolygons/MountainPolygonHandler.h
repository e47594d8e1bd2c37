#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class MapPolygon;
class MountainPolygonConfiguration;

// Hands out the mountain contour polygons of a mountain polygon compilation one height after the
// other. The contour assembly and the polygon sets come with the mountain polygons; until then the
// handler has no sets.
class MountainPolygonHandler {
public:
    typedef WkArrayExtL<MapPolygon*, MapPolygon*> PolygonList;

    MountainPolygonHandler() = default;
    MountainPolygonHandler(const MountainPolygonHandler&) = delete;
    MountainPolygonHandler& operator=(const MountainPolygonHandler&) = delete;
    virtual ~MountainPolygonHandler();

    bool Initialize(const MountainPolygonConfiguration& configuration);
    // The next set: its height in metres and its polygons (owned by the caller); an empty set after
    // the last one. False when a set cannot be read.
    bool GetNextPolygonSet(int32_t& height, PolygonList& polygons);
};
