#pragma once

// A scene light of a display manager. The display manager reads and writes two of its values: the
// flag that attaches it to the camera (its position then follows the eye) and its position (x, y, z,
// w). Applying it to a GL light needs GL: the GL library supplies the lights.
class Light {
public:
    virtual ~Light() = default;

    // Sets the light's values on the GL light of that number and enables it.
    virtual void apply(int glLight) = 0;

    bool attachedToCamera = false;
    float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
};
