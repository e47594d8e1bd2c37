#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// An annotation of the 2D map: the sign text as a label in map units, scaling with the map.
class AnnotationDraw2D : public POIDraw2D {
public:
    void applyDefaults(POIDrawable2D* drawable) override;
};
