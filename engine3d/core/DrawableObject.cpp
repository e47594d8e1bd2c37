/*
 * Gives drawables their default behaviour: plain setters, copying, the depth key for sorting and
 * the flat hit test. Registration itself is done by the display manager; only the destructor here
 * calls back into it.
 */
#include "engine3d/core/DrawableObject.h"

#include "engine3d/core/DispManager.h"

DrawableObject::DrawableObject(const DrawableObject& other)
{
    *this = other;
}

DrawableObject& DrawableObject::operator=(const DrawableObject& other)
{
    if (this == &other)
        return *this;
    referenceSet = other.referenceSet;
    reference = other.reference;
    box = other.box;
    dispManager = other.dispManager;
    state = other.state;
    mode = other.mode;
    queuePosition = other.queuePosition;
    depthSorted = other.depthSorted;
    pickable = other.pickable;
    visible = other.visible;
    materialHandle = other.materialHandle;
    drawPriority = other.drawPriority;
    savedState = other.savedState;
    compileWanted = other.compileWanted;
    return *this;
}

DrawableObject::~DrawableObject()
{
    // The subclass part is already gone here, so a virtual call on this drawable from
    // removeDrawable would reach the base versions only.
    if (dispManager)
        dispManager->removeDrawable(this);
}

double DrawableObject::viewDepth() const
{
    if (!dispManager)
        return 0.0;
    const Camera& camera = dispManager->camera();
    // With the eye at (0, 0, 10) looking at the origin, a box minimum of (1, 1, 2) gives depth 8;
    // larger values lie farther away.
    const V3D d = (camera.lookAt - camera.eye).getNormalized();
    return dot(box.min - camera.eye, d);
}

void DrawableObject::setDisplayManager(DispManager* manager)
{
    dispManager = manager;
}

void DrawableObject::setDrawMode(bool value)
{
    mode = value;
}

void DrawableObject::setReferencePoint(const P3D& point)
{
    reference = point;
    referenceSet = true;
}

void DrawableObject::setRenderState(const RenderState& value)
{
    state = value;
}

bool DrawableObject::intersects(const P3D& p) const
{
    // The point is tested in the plane z = 0, so a box spanning z 1 to 2 is not hit.
    const double eps = 1e-6;
    const double z = 0.0;
    return box.min.x - eps <= p.x && p.x <= box.max.x + eps && box.min.y - eps <= p.y && p.y <= box.max.y + eps
        && box.min.z - eps <= z && z <= box.max.z + eps;
}

void DrawableObject::setMaterial(std::uint32_t handle)
{
    materialHandle = handle;
}
