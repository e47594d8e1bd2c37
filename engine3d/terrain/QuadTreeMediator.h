#pragma once

#include "engine3d/core/Camera.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/LevelOfDetailDriver.h"

#include <cstdint>

// The terrain and texture level-of-detail driver of a view: a drawable that the view registers with
// its display manager and that its redraw mediator hands every new camera. This form keeps the camera
// it was last given, the level-of-detail switch and the driver flag; the quadtree, its tiles and their
// drawing join it with the terrain.
class QuadTreeMediator : public DrawableObject, public LevelOfDetailDriver {
public:
    QuadTreeMediator() = default;

    // Keeps the camera and marks it changed, so that the next refinement uses it.
    void updateCamera(Camera newCamera) override;
    void setLodEnabled(bool on) override { lodEnabled = on; }
    void setDriverFlag(std::uint8_t flag) override { driverFlag = flag; }
    // No tiles yet: nothing to draw.
    void draw() override {}

    const Camera& camera() const { return currentCamera; }
    bool cameraChanged() const { return changed; }
    void clearCameraChanged() { changed = false; }

    bool lodEnabled = true;
    std::uint8_t driverFlag = 0;

private:
    Camera currentCamera;
    bool changed = false;
};
