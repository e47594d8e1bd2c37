#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// A marker of the 2D map: a square, plus, disc or triangle at a constant size on the screen.
class MarkerDraw2D : public POIDraw2D {
public:
    void draw(POIDrawable2D* drawable) override;
    void applyDefaults(POIDrawable2D* drawable) override;
    // signdraw2d::plainSignState.
    const GLStateKind* glStateKind() const override;
};
