#pragma once

#include "engine3d/core/GLStateManagement.h"

// Pushes and pops every GL attribute group (mask 0xfffff) around each drawable (or run of drawables
// of one state kind), so that a drawable may change GL state freely.
class OpenGLStateManagement : public GLStateManagement {
public:
    void pushState() override;
    void popState() override;
};
