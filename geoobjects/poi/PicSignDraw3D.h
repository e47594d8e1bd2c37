#pragma once

#include "geoobjects/poi/POIDraw3D.h"

// The picture sign of the 3D landscape: a board with the sign's picture above the ground.
class PicSignDraw3D : public POIDraw3D {
public:
    void draw(POIDrawable3D* drawable) override;
    void applyDefaults(POIDrawable3D* drawable) override;
};
