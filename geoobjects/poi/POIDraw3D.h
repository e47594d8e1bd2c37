#pragma once

class POIDrawable3D;

// Base of the renderers that draw a point object's sign in the 3D landscape; as in 2D, chosen by the
// drawable's draw type, and the source of the configured defaults of its kind of sign.
class POIDraw3D {
public:
    virtual ~POIDraw3D() = default;
    virtual void draw(POIDrawable3D* drawable) { }
    // Copies the user settings for new signs of this kind into the drawable and raises its change
    // and geometry flags.
    virtual void applyDefaults(POIDrawable3D* drawable) { }

    // The renderer of a 3D draw type: 0 picture sign, 1 text sign; null for any other value.
    static POIDraw3D* create(int drawType);
};
