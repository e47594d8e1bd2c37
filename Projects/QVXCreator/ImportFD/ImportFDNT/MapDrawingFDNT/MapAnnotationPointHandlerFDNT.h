#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"

// Builds the annotation points of NAVTEQ-family data.
class MapAnnotationPointHandlerFDNT : public MapAnnotationPointHandlerFD {
public:
    MapAnnotationPointHandlerFDNT() = default;
};
