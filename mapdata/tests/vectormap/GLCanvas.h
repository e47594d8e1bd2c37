#pragma once

// One off-screen GL surface of 256 x 256 pixels for the drawing tests, made current on first use
// and kept to the end of the program (the texture manager's textures belong to its context). The
// tests run under an X server (xvfb-run in the test script).

#include "geometry/base/BBox2D.h"
#include "mapdata/labels/LabelFont.h"
#include "platform/offscreen/OffscreenSurface.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vectormap {

constexpr int canvasSize = 256;

inline bool useCanvas()
{
    static platform::OffscreenSurface* surface = [] {
        auto* made = new platform::OffscreenSurface();
        if (!std::getenv("DISPLAY")
            || made->create(canvasSize, canvasSize, false, platform::OffscreenFormat())
                != platform::OffscreenSurface::Result::ok
            || !made->makeCurrent()) {
            delete made;
            return static_cast<platform::OffscreenSurface*>(nullptr);
        }
        return made;
    }();
    return surface != nullptr;
}

// Clears to grey and shows the map box on the whole canvas.
inline void beginMap(const BBox2D& box)
{
    glViewport(0, 0, canvasSize, canvasSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(box.min.x, box.max.x, box.min.y, box.max.y, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

using Rgb = std::array<int, 3>;

inline Rgb pixel(int x, int y)
{
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return { p[0], p[1], p[2] };
}

// The pixel under a map point of the box shown by beginMap.
inline Rgb mapPixel(const BBox2D& box, double x, double y)
{
    const int px = static_cast<int>((x - box.min.x) / box.getWidth() * canvasSize);
    const int py = static_cast<int>((y - box.min.y) / box.getHeight() * canvasSize);
    return pixel(px, py);
}

// The number of pixels of a colour (within a tolerance) in a pixel rectangle.
inline int countColour(int x0, int y0, int x1, int y1, const Rgb& colour, int tolerance = 40)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = pixel(x, y);
            if (std::abs(p[0] - colour[0]) <= tolerance && std::abs(p[1] - colour[1]) <= tolerance
                && std::abs(p[2] - colour[2]) <= tolerance)
                ++n;
        }
    return n;
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 12)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// A font of fixed metrics: every character 60 units wide, the font 100 high; it draws each text as
// one filled block 70 high and records what it wrote.
class FixedLabelFont : public LabelFont {
public:
    explicit FixedLabelFont(std::vector<std::string>* written)
        : written(written)
    {
    }
    double advance(const char* text) override { return 60.0 * std::strlen(text); }
    double height() override { return 100.0; }
    void render(const char* text) override
    {
        if (written)
            written->push_back(text);
        glRectd(0, 0, advance(text), 70);
    }

private:
    std::vector<std::string>* written;
};

} // namespace vectormap
