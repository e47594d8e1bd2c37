#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// An annotation of the 2D map: the sign text as a label in map units, scaling with the map. The
// background, place and colours are compiled into the drawable's display list and reused while
// nothing they depend on changed; the text is output every frame. Throws SharedException when no
// font can be had (the drawable catches it).
class AnnotationDraw2D : public POIDraw2D {
public:
    void draw(POIDrawable2D* drawable) override;
    void applyDefaults(POIDrawable2D* drawable) override;

private:
    // What the display list was compiled with.
    bool lastDimmed = false;
    bool lastFadeOut = false;
    double lastFade = -1.0;
};
