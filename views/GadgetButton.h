#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

// A push button inside a gadget (the overview inset's minimise button): a white face with a black
// outline, a shadow and a small square glyph. Its offsets follow the gadget's sign rule against its
// parent rectangle (negative values count from the right and top edges).
class GadgetButton {
public:
    virtual ~GadgetButton() = default;
    // Draws the button in window pixels (GL context current).
    virtual void draw();
    virtual bool contains(const P2D& point) const { return rect.contains(point); }
    // rect from the offsets and size inside the parent rectangle.
    void place(const BBox2D& parent);

    BBox2D rect;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The box's corners counter-clockwise from the bottom left, as vertices of the primitive (a quad,
// a closed line strip, ...), with the corners of the texture box as their texture coordinates
// when one is given.
void boxPrimitive(const BBox2D& box, unsigned int mode, const BBox2D* texture = nullptr);
