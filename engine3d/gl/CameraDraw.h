#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/P3D.h"

class Camera;

// A camera shown as a 3D symbol in the scene (a ball at the eye and two tubes along the edges of
// its view, or a pyramid over what it sees). The 3D view keeps one but never adds it to its display
// manager; the symbol itself is drawn through the mesh drawables, which are not built yet: draw
// does nothing so far.
class CameraDraw : public DrawableObject {
public:
    CameraDraw() = default;

    void draw() override {}

    double scale = 1.0;
    P3D offset;
    int resolution = 10;
    const Camera* camera = nullptr;  // not owned; the display manager's at the first draw when null
    int pyramidMode = 0;
};
