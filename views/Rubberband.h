#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"

struct PathEditState;

// While a path is being extended in the 2D view, the dashed lines from the neighbouring path points
// (by the add-point mode) to the mouse, in two alternating colours. Drawn only while active, shown
// (the mouse is in the view) and the user setting MAP2D_SHOWRUBBERBAND is on. Render queue 120.
class Rubberband : public DrawableObject {
public:
    // The anchors of a path edit: A and B with a mask (bit 1: A to the mouse, bit 0: B to the mouse).
    struct Anchors {
        P2D a;
        P2D b;
        int mask = 0;
    };

    // The anchors for the path and mode of the edit; mask 0 for kinds other than open (5) and closed
    // (6) paths or no path.
    static Anchors anchorsFor(const PathEditState& edit);

    void draw() override;

    bool shown = true;
    double mouseX = 0;
    double mouseY = 0;
    RGBAColor colour1 { 1, 1, 1, 1 };
    RGBAColor colour2 { 1, 1, 1, 1 };
    float lineWidth = 2;
};
