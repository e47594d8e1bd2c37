#pragma once

#include "mapdata/shapes/SimpleStreetShape.h"

class StreetDesign;

// A street line drawn in the 2D map with the colour and width of its street design. Drawing runs
// with a GL context current; problems go to the error stream as German lines and draw nothing.
class StreetShape : public SimpleStreetShape {
public:
    StreetShape() = default;
    explicit StreetShape(const SimpleStreetShape& other)
        : SimpleStreetShape(other)
    {
    }

    // Sets the GL state for street lines of the design: no depth test, texturing, blending, lighting
    // or culling; colour material on; the design's back colour; its width at its current level (1
    // for 1.01 or less). Without a design: "Fehlendes Design für Shape!" and nothing changes.
    static void beginDraw(StreetDesign* design);
    // One line strip through the points at z = 0; a shape of fewer than 2 points writes
    // "Fehler im Blob: Da lag ein Shape mit <n> Punkten vor !" and draws nothing.
    void draw() const;
};
