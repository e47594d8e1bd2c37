#pragma once

#include "platform/offscreen/OffscreenSurface.h"

#include <cstdlib>

// One OpenGL context for the whole test program, made current on first use and kept to the end: the
// texture manager is process-wide, and its texture objects belong to the context that was current
// when they were uploaded. The tests run under an X server (xvfb-run in the test script). False when
// no context can be had.
inline bool useTestGLContext()
{
    static platform::OffscreenSurface* surface = [] {
        auto* made = new platform::OffscreenSurface();
        if (!std::getenv("DISPLAY")
            || made->create(64, 64, false, platform::OffscreenFormat()) != platform::OffscreenSurface::Result::ok
            || !made->makeCurrent()) {
            delete made;
            return static_cast<platform::OffscreenSurface*>(nullptr);
        }
        return made;
    }();
    return surface != nullptr;
}
