/*
 * Relays camera, redraw and level-of-detail calls to two borrowed objects and skips whichever is
 * null; both must outlive the calls made here.
 */
#include "engine3d/gl/RedrawMediator.h"

#include "engine3d/core/DispManager.h"

RedrawMediator::RedrawMediator(DispManager* displayManager)
    : manager(displayManager)
{
}

void RedrawMediator::cameraChanged(Camera camera, const Camera* sourceCamera)
{
    if (manager)
        manager->setCamera(camera);
    if (!lodDriver)
        return;
    // This copy lives only until the function returns.
    const Camera copy(sourceCamera ? *sourceCamera : camera);
    lodDriver->updateCamera(copy);
}

void RedrawMediator::redraw()
{
    if (manager)
        manager->redraw();
}

void RedrawMediator::setLodEnabled(bool on)
{
    if (lodDriver)
        lodDriver->setLodEnabled(on);
}

void RedrawMediator::setDriverFlag(std::uint8_t flag)
{
    if (lodDriver)
        lodDriver->setDriverFlag(flag);
}
