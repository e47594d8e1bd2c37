#include "engine3d/core/DrawableObject.h"

#include "engine3d/core/DispManager.h"

DrawableObject::DrawableObject() = default;

DrawableObject::DrawableObject(const DrawableObject& other)
{
    *this = other;
}

DrawableObject::~DrawableObject()
{
    if (dispManager)
        dispManager->removeDrawable(this);
}

DrawableObject& DrawableObject::operator=(const DrawableObject& other)
{
    if (this == &other)
        return *this;
    drawPriority = other.drawPriority;
    visible = other.visible;
    pickable = other.pickable;
    depthSorted = other.depthSorted;
    materialHandle = other.materialHandle;
    mode = other.mode;
    reference = other.reference;
    return *this;
}

double DrawableObject::viewDepth() const
{
    return 0.0;
}

void DrawableObject::setDisplayManager(DispManager* manager)
{
    dispManager = manager;
}

void DrawableObject::setDrawMode(int value)
{
    mode = value;
}

void DrawableObject::setReferencePoint(const P3D& point)
{
    reference = point;
}

void DrawableObject::setMaterial(unsigned int handle)
{
    materialHandle = handle;
}
