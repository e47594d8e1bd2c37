#include "OrbelGUI/printing/capture/OffscreenTarget.h"

#include "engine3d/core/Action.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/RenderTexture.h"

#include <algorithm>

namespace {

class RenderTextureTarget : public OffscreenTarget {
public:
    RenderTextureTarget(int width, int height) : texture(width, height) {}
    bool initialize() override { return texture.Initialize(true, true, true, 8, 8, 8, 8); }
    bool beginCapture() override { return texture.BeginCapture(); }
    bool endCapture() override { return texture.EndCapture(); }

private:
    RenderTexture texture;
};

OffscreenTargetFactory& installedFactory()
{
    static OffscreenTargetFactory factory;
    return factory;
}

// A registered action among the display manager's own actions, which it does not own.
class RegisteredAction : public Action {
public:
    explicit RegisteredAction(Action* registered) : action(registered) {}
    void begin(DispManager* manager) override { action->begin(manager); }
    std::int32_t stepCount() const override { return action->stepCount(); }
    void selectStep(std::int32_t step) override { action->selectStep(step); }
    void finishStep() override { action->finishStep(); }
    void end() override { action->end(); }

    Action* const action;
};

}  // namespace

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
    const auto known = std::find_if(manager->actions.begin(), manager->actions.end(), [&](const auto& entry) {
        const auto* registered = dynamic_cast<const RegisteredAction*>(entry.get());
        return registered && registered->action == action;
    });
    if (known == manager->actions.end())
        manager->actions.push_back(std::make_unique<RegisteredAction>(action));
}

void unregisterCapture(DispManager* manager, Action* action)
{
    auto& list = manager->actions;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& entry) {
                                  const auto* registered = dynamic_cast<const RegisteredAction*>(entry.get());
                                  return registered && registered->action == action;
                              }),
               list.end());
}
