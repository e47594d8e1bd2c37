#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/meshes/RGBAColor.h"

#include <GL/gl.h>

// The colour's red, green and blue with alpha 1.
RGBAColor opaque(const RGBAColor& colour);

// The background of both views: fills the whole viewport behind the scene with a flat band of the
// lower colours from the bottom up to the horizon (a share of the height, 0..1; outside it counts
// as 0) and a vertical blend from there to the upper colours at the top edge. The drawing is one
// display list, compiled once; a change of colours or size needs invalidate.
class BackgroundGouraud : public DrawableObject {
public:
    BackgroundGouraud(const RGBAColor& lowerLeft, const RGBAColor& lowerRight, const RGBAColor& upperRight,
        const RGBAColor& upperLeft, float horizon);
    // Both lower corners in the first colour, both upper ones in the second.
    BackgroundGouraud(const RGBAColor& lowerColour, const RGBAColor& upperColour, float horizon);

    // Builds the display list when there is none (GL context current).
    void compile() override;
    // Deletes the list and asks to be compiled again.
    void invalidate() override;
    // Calls the list with both matrices kept.
    void draw() override;

    GLuint displayList() const { return list; }

    RGBAColor lowerLeft { 1, 1, 1, 1 };
    RGBAColor lowerRight { 1, 1, 1, 1 };
    RGBAColor upperLeft { 1, 1, 1, 1 };
    RGBAColor upperRight { 1, 1, 1, 1 };
    float horizon = 0;

private:
    GLuint list = 0;
};
