/*
 * Chooses the pixels and camera an overlay works with and turns those pixels into map positions.
 * pixelFrame answers the whole picture during tiled output and the view otherwise. screenToMap
 * takes its size and camera from that frame, so layout and conversion agree.
 */
#include "views/MapOverlay.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"

#include <cmath>

MapOverlay::MapOverlay(const QString& fontName)
    : fontSet(std::make_unique<OverlayFonts>(fontName))
{
}

MapOverlay::~MapOverlay() = default;

const Camera* MapOverlay::currentCamera() const
{
    if (display && display->overrideCamera)
        return display->overrideCamera;
    return viewCamera;
}

MapOverlay::Frame MapOverlay::pixelFrame() const
{
    Frame f;
    if (!display)
        return f;
    const std::int32_t* window = display->tileWindow;
    if (display->rendersImageInTiles()) {
        f.width = window[4];
        f.height = window[5];
        f.camera = display->referenceCamera;
        f.left = window[0];
        f.right = window[1];
        f.bottom = window[2];
        f.top = window[3];
        return f;
    }
    f.width = display->viewportWidth;
    f.height = display->viewportHeight;
    f.camera = currentCamera();
    f.right = f.width;
    f.top = f.height;
    return f;
}

void MapOverlay::screenToMap(int px, int py, double& x, double& y) const
{
    const Frame f = pixelFrame();
    const Camera* c = f.camera;
    if (!c || f.width <= 0 || f.height <= 0)
        return;
    constexpr double degrees = 3.14159265358979 / 180;
    const int w = f.width, h = f.height;
    const double fx = std::tan(c->fovX * degrees) * c->eye.z / w;
    const double fy = std::tan(c->fovY * degrees) * c->eye.z / h;
    // The field of view angles act as half angles: with w = 800, px = 400 gives eye.x and px = 0
    // gives eye.x - tan(fovX) * eye.z. Rows count downwards and map y upwards, hence the
    // subtraction for y.
    x = (px - w / 2) * 2 * fx + c->eye.x;
    y = c->eye.y - (py - h / 2) * 2 * fy;
}
