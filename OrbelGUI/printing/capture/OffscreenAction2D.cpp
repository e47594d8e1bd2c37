#include "OrbelGUI/printing/capture/OffscreenAction2D.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"

#include <cmath>

void OffscreenAction2D::begin(DispManager* manager)
{
    TrAction::begin(manager);
    if (!manager)
        return;
    savedCamera = manager->camera();
    // The tiles are projected with the vertical angle at the image's proportions; at the image's
    // size the camera's square pixels give it the horizontal angle of the image, not the display's.
    imageCamera = savedCamera;
    imageCamera.setResolution(imageWidth, imageHeight);
}

void OffscreenAction2D::selectStep(std::int32_t)
{
    if (!context)
        return;
    beginTileWindow();
    if (!display)
        return;
    display->referenceCamera = &imageCamera;
    auto* mediator = static_cast<QuadTreeMediator*>(renderTarget);
    // Only the camera is taken: the viewport stays the display's for the overlays.
    if (columns <= 1 && rows <= 1) {
        display->camera() = imageCamera;
        if (mediator)
            mediator->updateCamera(imageCamera);
        return;
    }
    const double toRadians = M_PI / 180.0;
    const P3D eye = imageCamera.eye;
    const V3D view = imageCamera.lookAt - imageCamera.eye;
    const double z = eye.z;
    // The camera's angles are half openings: eye height x tan(angle) is half the ground seen. The
    // tile window places the tile's pixels in the image, counted from its bottom left.
    const double hw = z * std::tan(imageCamera.fovX * toRadians);
    const double hh = z * std::tan(imageCamera.fovY * toRadians);
    const double px = 2 * hw / imageWidth;
    const double py = 2 * hh / imageHeight;
    const std::int32_t* window = display->tileWindow;
    const int w = window[1] - window[0];
    const int h = window[3] - window[2];
    if (w <= 0 || h <= 0)
        return;
    Camera tile = imageCamera;
    const P3D tileEye(eye.x - hw + px * (window[0] + window[1]) / 2, eye.y - hh + py * (window[2] + window[3]) / 2, z);
    tile.setResolution(w, h);
    tile.setFovX(static_cast<float>(std::atan(px * w / (2 * z)) / toRadians));
    tile.setFovY(static_cast<float>(std::atan(py * h / (2 * z)) / toRadians));
    tile.setPosition(tileEye);
    tile.setLookAt(tileEye + view);
    display->camera() = tile;
    if (mediator)
        mediator->updateCamera(tile);
}

void OffscreenAction2D::end()
{
    if (!display)
        return;
    display->setCamera(savedCamera);
    display->referenceCamera = nullptr;
}
