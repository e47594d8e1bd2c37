#include "engine3d/gl/Viewer.h"

#include "engine3d/core/Camera.h"
#include "geometry/base/BBox3D.h"

#include <algorithm>
#include <limits>

void Viewer::moveMouseBy(int dx, int dy)
{
    lastMouseX = mouseX - dx;
    lastMouseY = mouseY - dy;
    if (camera) {
        camera->pointerX = mouseX;
        camera->pointerY = mouseY;
    }
}

void Viewer::reset()
{
    shiftHeld = 0;
    ctrlHeld = 0;
    altHeld = 0;
    lastMouseX = -1;
    lastMouseY = -1;
    lastButtons = -1;
    forwardFactor = 1;
    panFactor = 1;
    turnFactor = 1;
}

void Viewer::fitClipPlanes(const BBox3D& box, double nearMargin, double farMargin, bool originMode)
{
    if (!camera)
        return;
    P3D low = box.min;
    P3D high = box.max;
    // Origin mode takes a box in map units to the scene, whose origin lies in the plane: x and y
    // move, the heights stay (the terrain keeps its own heights in the scene). Moving z too put the
    // near plane below the mountains of a view from above, which then showed the sky.
    if (originMode) {
        high = P3D(high.x - low.x, high.y - low.y, high.z);
        low = P3D(0, 0, low.z);
    }
    const V3D view = (camera->lookAt - camera->eye).getNormalized();
    double n = std::numeric_limits<double>::infinity();
    double f = -std::numeric_limits<double>::infinity();
    const BBox3D moved(low, high);
    for (int k = 0; k < 8; ++k) {
        const double depth = dot(moved.getCorner(k) - camera->eye, view);
        n = std::min(n, depth);
        f = std::max(f, depth);
    }
    if (f < n || n <= 0)
        n = 0;
    double nearDistance = n - (f - n) * nearMargin;
    double farDistance = f + (f - n) * farMargin;
    if (farDistance < nearDistance || nearDistance <= 10)
        nearDistance = 10;
    if (originMode) {
        const double height = std::max(high.z - low.z, 100.0);
        if (nearDistance < 11)
            nearDistance = camera->eye.z * 30 / height;
        nearDistance = std::max(nearDistance, 5.0);
    } else {
        if (nearDistance < farDistance - 10000)
            nearDistance = 50;
        if (nearDistance < farDistance - 100000)
            nearDistance = 100;
        if (nearDistance < farDistance - 800000)
            nearDistance = 300;
    }
    if (farDistance - nearDistance < 1000) {
        nearDistance = std::max(nearDistance - 500, 10.0);
        farDistance += 500;
    }
    camera->setClipPlanes(static_cast<float>(nearDistance), static_cast<float>(farDistance));
}
