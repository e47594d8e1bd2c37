#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"

// TeleAtlas-family data has no annotation points of its own: the handler only says so.
class MapAnnotationPointHandlerFDTA : public MapAnnotationPointHandlerFD {
public:
    MapAnnotationPointHandlerFDTA() = default;
    int32_t CreateAnnotationPoints(int32_t level, MapShapeList& elements) override;
};
