#pragma once

#include "engine3d/core/DrawableObject.h"

#include <vector>

class Gadget;

// Draws a list of gadgets (not owned) in list order: the overview map in the 2D view (queue 121),
// the navigation gadget and the overview map in the 3D view. Only gadgets that are visible draw.
class GadgetDrawable : public DrawableObject {
public:
    void addGadget(Gadget* gadget);
    const std::vector<Gadget*>& gadgets() const { return list; }
    void draw() override;

private:
    std::vector<Gadget*> list;
};
