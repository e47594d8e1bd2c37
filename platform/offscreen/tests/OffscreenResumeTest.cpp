// A drawer that lets events run between its draws takes its surface back with resume(): the draws
// land in its own buffer, and restorePrevious still returns to the context of makeCurrent's time,
// not to the one a window made current meanwhile.
#include "platform/offscreen/OffscreenSurface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace offscreen_resume_test {

using platform::OffscreenFormat;
using platform::OffscreenSurface;

// Clears the current surface to the colour.
void clearTo(float red, float green, float blue)
{
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

// The pixel (1, 1) of the surface, whose context is current.
void readPixel(const OffscreenSurface& surface, unsigned char (&pixel)[4])
{
    glReadBuffer(surface.isDoubleBuffered() ? GL_BACK : GL_FRONT);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

TEST(OffscreenResume, TakesTheSurfaceBackAndKeepsTheContextToRestore)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
    OffscreenSurface before, drawer, window;
    for (OffscreenSurface* s : { &before, &drawer, &window })
        ASSERT_EQ(s->create(4, 4, false, OffscreenFormat()), OffscreenSurface::Result::ok);
    EXPECT_FALSE(OffscreenSurface().resume()) << "no surface";
    ASSERT_TRUE(window.makeCurrent());
    clearTo(0, 1, 0);
    ASSERT_TRUE(before.makeCurrent());
    clearTo(0, 0, 1);

    ASSERT_TRUE(drawer.makeCurrent());
    // The window paints while the drawer lets events run.
    ASSERT_TRUE(window.makeCurrent());
    ASSERT_TRUE(drawer.resume());
    ASSERT_TRUE(drawer.resume()) << "already current";
    clearTo(1, 0, 0);
    unsigned char pixel[4] = {};
    readPixel(drawer, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);

    ASSERT_TRUE(drawer.restorePrevious());
    readPixel(before, pixel);
    EXPECT_EQ(pixel[2], 255) << "the context of makeCurrent's time, not the window's";
    EXPECT_EQ(pixel[1], 0);
}

} // namespace offscreen_resume_test
