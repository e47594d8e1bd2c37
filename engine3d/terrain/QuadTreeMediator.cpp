#include "engine3d/terrain/QuadTreeMediator.h"

void QuadTreeMediator::updateCamera(Camera newCamera)
{
    currentCamera = newCamera;
    changed = true;
}
