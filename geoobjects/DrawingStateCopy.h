#pragma once

#include "engine3d/core/DrawableObject.h"

// Copies the drawing state of a drawable (positions, flags, render states, box) into a new copy of
// it, without the registration: the copy belongs to no display manager and stands in no render
// queue until its object enters the scene. (DrawableObject's own assignment takes the display
// manager along, which would leave a never-registered copy pointing at a manager that may go.)
inline void copyDrawingState(DrawableObject& to, const DrawableObject& from)
{
    to.DrawableObject::operator=(from);
    to.setDisplayManager(nullptr);
    to.setQueueIndex(-1);
}
