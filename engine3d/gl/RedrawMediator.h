#pragma once

#include "engine3d/gl/LevelOfDetailDriver.h"
#include "engine3d/gl/Mediator.h"

#include <cstdint>

class Camera;
class DispManager;

// Connects a view's display manager with its level-of-detail driver: when the view paints, it hands
// the camera to the mediator, which passes it to the display manager and to the driver, and then asks
// the display manager to redraw. Neither is owned. Without a driver a camera goes to the display
// manager only.
class RedrawMediator : public Mediator {
public:
    explicit RedrawMediator(DispManager* displayManager);

    // The camera goes to the display manager (DispManager::setCamera); the driver receives a copy of
    // the source camera when one is given, else of the camera.
    virtual void cameraChanged(Camera camera, const Camera* sourceCamera = nullptr);
    // The display manager's redraw.
    virtual void redraw();

    void setQuadTreeMediator(LevelOfDetailDriver* driver) { lodDriver = driver; }
    LevelOfDetailDriver* quadTreeMediator() const { return lodDriver; }
    DispManager* displayManager() const { return manager; }
    // Passed on to the driver when one is set.
    void setLodEnabled(bool on);
    void setDriverFlag(std::uint8_t flag);

private:
    DispManager* manager; // not owned
    LevelOfDetailDriver* lodDriver = nullptr; // not owned
};

// The mediator of the views' OpenGL display managers.
class RedrawDispOpenGLMediator : public RedrawMediator {
public:
    explicit RedrawDispOpenGLMediator(DispManager* displayManager)
        : RedrawMediator(displayManager)
    {
    }
};
