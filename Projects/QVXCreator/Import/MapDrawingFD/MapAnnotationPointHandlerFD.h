#pragma once

#include <cstdint>

// Builds the annotation points of the map drawing for one supplier family.
class MapAnnotationPointHandlerFD {
public:
    virtual ~MapAnnotationPointHandlerFD() { }
    virtual int32_t CreateAnnotationPoints() { return 0; }
};
