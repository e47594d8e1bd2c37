#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// An annotation of the 2D map: the sign text as a label in map units, scaling with the map, its
// background, place, colours and text issued every frame; the text is measured again when the
// drawable changed. Throws SharedException when no font can be had (the drawable catches it).
class AnnotationDraw2D : public POIDraw2D {
public:
    void draw(POIDrawable2D* drawable) override;
    void applyDefaults(POIDrawable2D* drawable) override;
};
