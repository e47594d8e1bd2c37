#pragma once

#include "engine3d/core/DrawableObject.h"

#include <vector>

class Gadget;

// Draws its gadgets (not owned) in the order they were added, in window pixels: the projection
// becomes an orthographic one over the display manager's viewport (depth -1000 to 1000), lighting
// is off, and each gadget gets the viewport size and its layout before it draws. The 2D view puts
// its drawable in render queue 121, the 3D view in 120. Nothing is drawn while it is disabled.
class GadgetDrawable : public DrawableObject {
public:
    // Appends the gadget and makes this its drawable.
    void addGadget(Gadget* gadget);
    const std::vector<Gadget*>& gadgets() const { return list; }
    void draw() override;

    bool enabled = true;

private:
    std::vector<Gadget*> list;
};

// The state a gadget draws in: blending (source alpha), texturing on, no depth test; the three
// switches as they were come back when it goes out of scope, the texture binding cleared.
class GadgetDrawState {
public:
    GadgetDrawState();
    ~GadgetDrawState();
    GadgetDrawState(const GadgetDrawState&) = delete;
    GadgetDrawState& operator=(const GadgetDrawState&) = delete;

private:
    bool blending;
    bool texturing;
    bool depth;
};
