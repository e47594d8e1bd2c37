#include "views/MapOverlay.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"

#include <cmath>

MapOverlay::MapOverlay(const QString& fontName) : fontSet(std::make_unique<OverlayFonts>(fontName)) {}

MapOverlay::~MapOverlay() = default;

const Camera* MapOverlay::currentCamera() const
{
    if (display && display->overrideCamera)
        return display->overrideCamera;
    return viewCamera;
}

void MapOverlay::screenToMap(int px, int py, double& x, double& y) const
{
    const Camera* c = currentCamera();
    if (!c || !display || display->viewportWidth <= 0 || display->viewportHeight <= 0)
        return;
    constexpr double degrees = 3.14159265358979 / 180;
    const int w = display->viewportWidth, h = display->viewportHeight;
    const double fx = std::tan(c->fovX * degrees) * c->eye.z / w;
    const double fy = std::tan(c->fovY * degrees) * c->eye.z / h;
    x = (px - w / 2) * 2 * fx + c->eye.x;
    y = c->eye.y - (py - h / 2) * 2 * fy;
}
