#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// The text sign of the 2D map, shown as a square symbol at a constant size on the screen.
class TextSignDraw2D : public POIDraw2D {
public:
    void draw(POIDrawable2D* drawable) override;
    void applyDefaults(POIDrawable2D* drawable) override;
    // signdraw2d::plainSignState.
    const GLStateKind* glStateKind() const override;
};
