#pragma once

#include <functional>
#include <memory>

class Action;
class DispManager;

// An off-screen GL drawing target of the size of a view (a pixel buffer with 8 bits for each of
// red, green, blue and alpha, depth and stencil, sharing textures and display lists with the GL
// context current when it is initialised). Captures make it current between beginCapture and
// endCapture.
class OffscreenTarget {
public:
    virtual ~OffscreenTarget() = default;
    // False when no target of that size and format can be made.
    virtual bool initialize() = 0;
    virtual bool beginCapture() = 0;
    virtual bool endCapture() = 0;
};

// Makes the target of a capture: a RenderTexture unless a factory is installed (tests install one
// that fails, as a driver without enough graphics memory does).
std::unique_ptr<OffscreenTarget> makeOffscreenTarget(int width, int height);
using OffscreenTargetFactory = std::function<std::unique_ptr<OffscreenTarget>(int width, int height)>;
// Installs a factory; an empty one brings the RenderTexture back.
void setOffscreenTargetFactory(OffscreenTargetFactory factory);

// The action draws into its target at the display manager's following redraws, until unregistered.
// Registering twice keeps one registration. The action stays the caller's.
void registerCapture(DispManager* manager, Action* action);
void unregisterCapture(DispManager* manager, Action* action);
