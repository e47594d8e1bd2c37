#include "OrbelGUI/printing/capture/SceneCapture.h"

#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "engine3d/core/DispManager.h"

bool captureScene(DispManager* display, Action& action, int width, int height, const std::function<void()>& beforeDraw)
{
    std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(width, height);
    if (!target->initialize())
        return false;
    if (beforeDraw)
        beforeDraw();
    target->beginCapture();
    registerCapture(display, &action);
    display->redraw();
    unregisterCapture(display, &action);
    target->endCapture();
    return true;
}
