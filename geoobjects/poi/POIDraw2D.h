#pragma once

class POIDrawable2D;
struct GLStateKind;

// Base of the renderers that paint a point object's sign on the 2D map. A renderer is chosen by the
// drawable's draw type and reads the drawable's look when it draws; it also knows the configured
// defaults of its kind of sign, which the drawable takes when it first gets a renderer.
class POIDraw2D {
public:
    virtual ~POIDraw2D() = default;
    virtual void draw(POIDrawable2D* drawable) { }
    // Copies the user settings for new signs of this kind into the drawable.
    virtual void applyDefaults(POIDrawable2D* drawable) { }
    // The GL state kind of the signs this renderer draws (engine3d/core/GLStateManagement.h); null,
    // as here: each sign is drawn within a GL state saved for it alone.
    virtual const GLStateKind* glStateKind() const { return nullptr; }

    // The renderer of a 2D draw type: 0 picture sign, 1 text sign, 2 marker, 3 annotation; null for
    // any other value.
    static POIDraw2D* create(int drawType);
};
