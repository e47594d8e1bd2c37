#pragma once

#include "geoobjects/poi/POIDraw2D.h"

// The picture sign of the 2D map: the picture of the sign's file at a constant size on the screen.
class PicSignDraw2D : public POIDraw2D {
public:
    void draw(POIDrawable2D* drawable) override;
    void applyDefaults(POIDrawable2D* drawable) override;
};
