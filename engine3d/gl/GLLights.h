#pragma once

#include "engine3d/core/Light.h"

// The lights of the 3D scene as OpenGL lights. apply sends attenuations, position (the direction,
// w = 0, for a directional light), colours and, for a spot light, its direction, exponent and
// cut-off, then enables the light. The marker is a line-style GLU sphere (10 slices, 10 stacks), so
// that no GLUT initialisation is needed. GL thread only, with the context current.
class GLOmniLight : public OmniLight {
public:
    void apply(unsigned int light) override;
    void drawMarker() override;
};

class GLSpotLight : public SpotLight {
public:
    void apply(unsigned int light) override;
    void drawMarker() override;
};

class GLDirectionalLight : public DirectionalLight {
public:
    void apply(unsigned int light) override;
    void drawMarker() override;
};
