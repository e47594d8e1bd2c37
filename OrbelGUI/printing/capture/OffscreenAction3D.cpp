/*
 * Adds a camera copy to the base set-up; end gives it back once a display is stored.
 */
#include "OrbelGUI/printing/capture/OffscreenAction3D.h"

#include "engine3d/core/DispManager.h"

void OffscreenAction3D::begin(DispManager* manager)
{
    TrAction::begin(manager);
    if (manager)
        savedCamera = manager->camera();
}

void OffscreenAction3D::end()
{
    if (display)
        display->setCamera(savedCamera);
}
