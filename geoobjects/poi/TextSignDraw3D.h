#pragma once

#include "geoobjects/poi/POIDraw3D.h"

// The text sign of the 3D landscape: a board with the sign's text above the ground.
class TextSignDraw3D : public POIDraw3D {
public:
    void draw(POIDrawable3D* drawable) override;
    void applyDefaults(POIDrawable3D* drawable) override;
};
