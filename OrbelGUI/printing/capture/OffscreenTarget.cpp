/*
 * Supplies the drawing target of a capture, either a RenderTexture behind the OffscreenTarget
 * interface or what the installed factory returns, and ties an action to a display manager's
 * redraws.
 */
#include "OrbelGUI/printing/capture/OffscreenTarget.h"

#include "engine3d/core/Action.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/RenderTexture.h"

#include <cstdint>

namespace {

class RenderTextureTarget : public OffscreenTarget {
public:
    RenderTextureTarget(int width, int height)
        : texture(width, height)
    {
    }
    bool initialize() override { return texture.Initialize(true, true, true, 8, 8, 8, 8); }
    bool beginCapture() override { return texture.BeginCapture(); }
    bool endCapture() override { return texture.EndCapture(); }

private:
    RenderTexture texture;
};

OffscreenTargetFactory& installedFactory()
{
    // A function-local static is built at first use, so no initialisation order between source
    // files matters.
    static OffscreenTargetFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<OffscreenTarget> makeOffscreenTarget(int width, int height)
{
    if (installedFactory())
        return installedFactory()(width, height);
    return std::make_unique<RenderTextureTarget>(width, height);
}

void setOffscreenTargetFactory(OffscreenTargetFactory factory)
{
    installedFactory() = std::move(factory);
}

void registerCapture(DispManager* manager, Action* action)
{
    // The action's address serves as its key, so unregisterCapture must get the same pointer.
    manager->addContext(reinterpret_cast<std::intptr_t>(action));
}

void unregisterCapture(DispManager* manager, Action* action)
{
    manager->removeContext(reinterpret_cast<std::intptr_t>(action));
}
