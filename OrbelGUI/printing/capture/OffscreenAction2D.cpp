#include "OrbelGUI/printing/capture/OffscreenAction2D.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/terrain/QuadTreeMediator.h"

#include <cmath>

void OffscreenAction2D::begin(DispManager* manager)
{
    TrAction::begin(manager);
    if (manager)
        savedCamera = manager->camera();
}

void OffscreenAction2D::selectStep(std::int32_t)
{
    if (!context)
        return;
    beginTileWindow();
    if (!display)
        return;
    display->referenceCamera = &savedCamera;
    auto* mediator = static_cast<QuadTreeMediator*>(renderTarget);
    if (columns <= 1 && rows <= 1) {
        if (mediator)
            mediator->updateCamera(savedCamera);
        return;
    }
    const int column = TileRenderer::get(context, TileRenderer::CurrentColumn);
    const int row = TileRenderer::get(context, TileRenderer::CurrentRow);
    const double toRadians = M_PI / 180.0;
    const P3D eye = savedCamera.eye;
    const V3D view = savedCamera.lookAt - savedCamera.eye;
    const double z = eye.z;
    // The camera's angles are half openings: eye height x tan(angle) is half the ground seen.
    const double hw = z * std::tan(savedCamera.fovX * toRadians);
    const double hh = z * std::tan(savedCamera.fovY * toRadians);
    const double tw = 2 * hw / columns;
    const double th = 2 * hh / rows;
    Camera tile = savedCamera;
    const P3D tileEye(eye.x - hw + tw * (column + 0.5), eye.y - hh + th * (row + 0.5), z);
    tile.setFovX(static_cast<float>(std::atan(tw / (2 * z)) / toRadians));
    tile.setFovY(static_cast<float>(std::atan(th / (2 * z)) / toRadians));
    tile.setPosition(tileEye);
    tile.setLookAt(tileEye + view);
    display->setCamera(tile);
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
