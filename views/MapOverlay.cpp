#include "views/MapOverlay.h"

#include "engine3d/core/DispManager.h"

MapOverlay::MapOverlay(const QString& fontName) : fontSet(std::make_unique<OverlayFonts>(fontName)) {}

MapOverlay::~MapOverlay() = default;

const Camera* MapOverlay::currentCamera() const
{
    if (display && display->overrideCamera)
        return display->overrideCamera;
    return viewCamera;
}
