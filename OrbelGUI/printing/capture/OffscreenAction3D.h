#pragma once

#include "OrbelGUI/printing/capture/OffscreenAction2D.h"

// The off-screen drawing of the 3D view into a picture, registered like the 2D one. The three
// further values of its set-up (the 3D window passes 0, 0 and 0) place a tile of a larger picture;
// the first two are its origin.
class OffscreenAction3D : public OffscreenAction2D {
public:
    void setup(DispManager* manager, QPainter* painter, int width, int height, int tileX, int tileY, int unused);
};
