#pragma once

#include <cstdint>

class Camera;

// What a view's redraw mediator asks of its level-of-detail driver, the terrain's quadtree mediator:
// the terrain library above this one implements it, so the mediator never links the terrain.
class LevelOfDetailDriver {
public:
    virtual ~LevelOfDetailDriver() = default;
    // Chooses the terrain and texture tiles for the camera.
    virtual void updateCamera(Camera camera) = 0;
    virtual void setLodEnabled(bool on) = 0;
    // A byte flag a view forwards through its mediator.
    virtual void setDriverFlag(std::uint8_t flag) = 0;
};
