#pragma once

#include "engine3d/gl/OpenGLStateManagement.h"
#include "resources/tests/GLTestContext.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

// Drawing into the 64 x 64 test surface and reading its pixels back. Every frame starts from a
// plain GL state, since the drawables leave theirs behind.
namespace gldraw {

constexpr int size = 64;

using Pixel = std::array<int, 4>;

// Clears to transparent black and looks straight down on the window [x0, x1] x [y0, y1].
inline void beginOrtho(double x0, double x1, double y0, double y1)
{
    glViewport(0, 0, size, size);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLenum mode : { GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_CULL_FACE, GL_LINE_STIPPLE,
             GL_COLOR_MATERIAL, GL_NORMALIZE, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH })
        glDisable(mode);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x0, x1, y0, y1, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

inline Pixel pixel(int x, int y)
{
    glFinish();
    std::uint8_t rgba[4] = { 0, 0, 0, 0 };
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return { rgba[0], rgba[1], rgba[2], rgba[3] };
}

// The pixel under a position of the window given to beginOrtho.
inline Pixel pixelAt(double x, double y, double x0, double x1, double y0, double y1)
{
    const int px = static_cast<int>((x - x0) / (x1 - x0) * size);
    const int py = static_cast<int>((y - y0) / (y1 - y0) * size);
    return pixel(px, py);
}

// Pixels that are not transparent black.
inline int paintedCount()
{
    glFinish();
    static std::uint8_t buffer[size * size * 4];
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    int n = 0;
    for (int i = 0; i < size * size; ++i)
        if (buffer[4 * i] || buffer[4 * i + 1] || buffer[4 * i + 2] || buffer[4 * i + 3])
            ++n;
    return n;
}

inline bool near(const Pixel& p, int r, int g, int b, int tolerance = 3)
{
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The views' state object, counting its saves of the GL state.
class CountingState : public GLStateManagement {
public:
    void pushState() override
    {
        ++pushes;
        gl.pushState();
    }
    void popState() override { gl.popState(); }
    OpenGLStateManagement gl;
    int pushes = 0;
};

} // namespace gldraw
