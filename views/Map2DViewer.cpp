/*
 * Turns stored mouse and wheel input into new camera positions. navigate, wheel and
 * setHeightLimitView work out an eye position and pass it to placeEye, which adds dragViewVector
 * to get the look-at point; that vector must therefore be captured before placeEye runs. update
 * computes its own view and applies no height limit. The camera can be null, and these methods
 * then leave without effect.
 */
#include "views/Map2DViewer.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265359;
// How far the eye may leave the product's map area while dragging.
constexpr double panMargin = 5000;

double tanDegrees(double degrees)
{
    return std::tan(degrees * pi / 180.0);
}

} // namespace

// A virtual call in a constructor runs this class's setExtent, even when a derived class overrides
// it.
Map2DViewer::Map2DViewer(const BBox3D& box)
{
    setExtent(box);
    shiftHeld = 0;
    ctrlHeld = 0;
    altHeld = 0;
}

// An extent of 100 x 50 x 10 gives a step of about 1.73.
void Map2DViewer::setExtent(const BBox3D& box)
{
    extent = box;
    const double largest = std::max({ box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z });
    step = static_cast<float>(std::sqrt(3.0) * largest / 100.0);
}

double Map2DViewer::clampHeight(double h) const
{
    if (h < minimumHeight)
        return minimumHeight;
    if (h > maximumHeight)
        return maximumHeight;
    return h;
}

// Eye and look-at point move together, so the view direction and distance stay the same.
void Map2DViewer::placeEye(double x, double y, double h)
{
    const P3D eye(x, y, h);
    camera->setView(eye, eye + dragViewVector, V3D(0, 1, 0));
}

// lastButtons is only read here: it has to be 0 on the first step of a drag and non-zero
// afterwards, or the start would be captured again. Offsets are applied to dragStartEye rather
// than the current eye, so repeated steps don't add up.
Camera* Map2DViewer::navigate()
{
    if (!camera)
        return nullptr;
    const int b = buttons;
    const int p = lastButtons;
    const bool left = (b & 1) != 0, middle = (b & 2) != 0, right = (b & 4) != 0;
    if (p == 0 && b != 0) {
        if (right || middle || (left && (shiftHeld || ctrlHeld))) {
            lastMouseX = mouseX;
            lastMouseY = mouseY;
            const int w = static_cast<int>(std::lround(camera->width));
            const int h = static_cast<int>(std::lround(camera->height));
            const double z = camera->eye.z;
            // max(w, 1) avoids a division by zero while the camera has no size. The missing factor
            // 2 comes in with mapDX: at 1.25 per pixel, 10 pixels move the map by 25 units.
            pixelSizeX = static_cast<float>(tanDegrees(camera->fovX) * z / std::max(w, 1));
            pixelSizeY = static_cast<float>(tanDegrees(camera->fovY) * z / std::max(h, 1));
        }
        dragStartEye = camera->eye;
        dragViewVector = camera->lookAt - camera->eye;
    }
    const int dx = mouseX - lastMouseX;
    const int dy = mouseY - lastMouseY;
    zoomDelta = 0;
    panDeltaX = 0;
    panDeltaY = 0;
    const float mapDX = 2.0f * static_cast<float>(dx) * pixelSizeX;
    const float mapDY = 2.0f * static_cast<float>(dy) * pixelSizeY;
    bool moved = false;
    if ((right || (left && altHeld)) && dy != 0) {
        // dy times its absolute value keeps the sign while squaring. At speed 1, dy = -10 lowers
        // the eye by 1 and dy = -20 by 4.
        zoomDelta = -static_cast<double>(dy) * std::abs(dy) * 0.01 * zoomSpeed();
        moved = true;
    }
    if ((middle || (left && shiftHeld)) && (dx != 0 || dy != 0)) {
        panDeltaX = mapDX;
        panDeltaY = mapDY;
        moved = true;
    }
    if (!moved)
        return camera;

    const double h = clampHeight(static_cast<float>(dragStartEye.z - zoomDelta));
    const VersionControl* product = VersionControl::instance();
    // The signs differ because the eye moves against the mouse in x, while screen y grows
    // downwards and map y upwards. The clamp applies to zoom drags too.
    const double x
        = std::clamp(dragStartEye.x - panDeltaX, product->mapMinX() - panMargin, product->mapMaxX() + panMargin);
    const double y
        = std::clamp(dragStartEye.y + panDeltaY, product->mapMinY() - panMargin, product->mapMaxY() + panMargin);
    placeEye(x, y, h);
    return camera;
}

void Map2DViewer::wheel(int x, int y, double delta)
{
    if (!camera)
        return;
    const P3D eye = camera->eye;
    dragStartEye = eye;
    dragViewVector = camera->lookAt - eye;
    // At speed 1, one notch of 120 at height 1000 lowers the eye by 0.6.
    zoomDelta = zoomSpeed() * delta * (eye.z / 200000.0);
    const double h = clampHeight(static_cast<float>(eye.z - zoomDelta));
    double newX = eye.x, newY = eye.y;
    // The height is a divisor below, so 0 is excluded.
    if (ConfigManager::instance()->mouseWheelFunc == 1 && eye.z != 0) {
        const int w = std::max(1, static_cast<int>(std::lround(camera->width)));
        const int hPixels = std::max(1, static_cast<int>(std::lround(camera->height)));
        const double mx = eye.x + 2 * tanDegrees(camera->fovX) * eye.z / w * (x - w / 2.0);
        const double my = eye.y - 2 * tanDegrees(camera->fovY) * eye.z / hPixels * (y - hPixels / 2.0);
        // Uses the limited height, so the eye doesn't drift sideways once a limit is reached. With
        // eye.x 0, mx 100 and the height going from 1000 to 900, u is 0.9 and newX is 10.
        const double u = h / eye.z;
        newX = mx + u * (eye.x - mx);
        newY = my + u * (eye.y - my);
    }
    placeEye(newX, newY, h);
}

void Map2DViewer::update()
{
    if (!camera)
        return;
    const P3D e(extent.max.x - extent.min.x, extent.max.y - extent.min.y, extent.max.z - extent.min.z);
    const P3D centre(extent.min.x + e.x / 2, extent.min.y + e.y / 2, extent.min.z + e.z / 2);
    const double d = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    const V3D view = camera->lookAt - camera->eye;
    const double lookDistance = view.length();
    const V3D u = view.getNormalized();
    // The larger distance makes the extent's diagonal fit both ways. With a diagonal of 100 and
    // both angles 45, fit is 50 and distance 75.
    const double fit = std::max(d / (2 * tanDegrees(camera->fovX)), d / (2 * tanDegrees(camera->fovY)));
    const double distance = fit + 0.25 * d;
    const P3D eye(centre.x - distance * u.x, centre.y - distance * u.y, centre.z - distance * u.z);
    // With distance 75 and a look distance of 10, the look-at point lies 65 before the centre; a
    // negative value puts it beyond.
    const double along = distance - lookDistance;
    const P3D lookAt(centre.x - along * u.x, centre.y - along * u.y, centre.z - along * u.z);
    camera->setView(eye, lookAt, camera->up);
}

void Map2DViewer::setHeightLimitView(bool toMaximum)
{
    if (!camera)
        return;
    dragStartEye = camera->eye;
    dragViewVector = camera->lookAt - camera->eye;
    placeEye(camera->eye.x, camera->eye.y, toMaximum ? maximumHeight : minimumHeight);
}

// The drag start and view vector keep their old values until the next press captures them.
void Map2DViewer::reset()
{
    Viewer::reset();
    zoomDelta = 0;
    panDeltaX = 0;
    panDeltaY = 0;
}
