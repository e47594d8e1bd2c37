#include "platform/offscreen/OffscreenSurface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::OffscreenFormat;
using platform::OffscreenSurface;

// The tests draw with a real GLX context: they run under an X server (xvfb-run in the test script).
void requireDisplay()
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
}

TEST(OffscreenSurface, SizesAreExactAndBitsAsAsked)
{
    requireDisplay();
    ASSERT_TRUE(OffscreenSurface::missingSupport().empty());
    struct Case {
        int width;
        int height;
    };
    for (const Case c : { Case { 1, 1 }, Case { 800, 600 }, Case { 37, 5 } }) {
        OffscreenSurface surface;
        ASSERT_EQ(surface.create(c.width, c.height, false, OffscreenFormat()), OffscreenSurface::Result::ok);
        EXPECT_EQ(surface.width(), c.width);
        EXPECT_EQ(surface.height(), c.height);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(surface.colorBits(channel), 8) << channel;
        EXPECT_GE(surface.depthBits(), 24);
        EXPECT_EQ(surface.stencilBits(), 8);
    }
}

TEST(OffscreenSurface, DrawsIntoItsOwnContextAndRestoresThePrevious)
{
    requireDisplay();
    OffscreenSurface outer;
    OffscreenSurface inner;
    ASSERT_EQ(outer.create(4, 4, false, OffscreenFormat()), OffscreenSurface::Result::ok);
    ASSERT_TRUE(outer.makeCurrent());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Created while the outer context is current, sharing its objects.
    ASSERT_EQ(inner.create(2, 2, true, OffscreenFormat()), OffscreenSurface::Result::ok);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(inner.makeCurrent());
    // The shared texture object is known in the inner context.
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char pixel[4] = {};
    glReadBuffer(inner.isDoubleBuffered() ? GL_BACK : GL_FRONT);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[2], 0);

    ASSERT_TRUE(inner.restorePrevious());
    glReadBuffer(outer.isDoubleBuffered() ? GL_BACK : GL_FRONT);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 255);
    ASSERT_TRUE(outer.restorePrevious());
}

TEST(OffscreenSurface, ShareWithoutCurrentContextFailsAndDestroyTellsWhetherThereWasOne)
{
    requireDisplay();
    OffscreenSurface surface;
    EXPECT_FALSE(surface.makeCurrent());
    EXPECT_EQ(surface.create(8, 8, true, OffscreenFormat()), OffscreenSurface::Result::shareFailed);
    EXPECT_TRUE(surface.destroy()); // the pixel buffer made before the context failed
    EXPECT_FALSE(surface.destroy());
    EXPECT_EQ(surface.width(), 0);
    // A size no server gives fails at the pixel buffer, not later.
    EXPECT_EQ(surface.create(1 << 20, 1 << 20, false, OffscreenFormat()), OffscreenSurface::Result::surfaceFailed);
}

} // namespace
