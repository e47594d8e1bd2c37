/*
 * Runs off-screen render targets against a real X display: Initialize() makes the buffer,
 * BeginCapture() makes its context current, drawing and reading back happen there, and
 * EndCapture() closes the capture. The tests cover exact sizes and colours, initialising again,
 * calls made out of order, the messages of failed steps, and texture objects shared between two
 * targets.
 */
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/tests/GLSceneSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace render_texture_test {

namespace {

// Initialises, draws the clear colour and answers the picture read back, ended with EndCapture.
PicturePtr clearedFrame(RenderTexture& target, const RGBAColor& colour)
{
    // The target must have been initialised by the caller; one that cannot begin gives a null
    // picture.
    if (!target.BeginCapture())
        return nullptr;
    // Declared outside the block so that the picture survives it, while the manager is destroyed
    // before EndCapture(), with the context of the target still current.
    PicturePtr picture;
    {
        DispOpenGL manager;
        manager.setCamera(sceneCamera(target.width, target.height));
        manager.clearColor = colour;
        manager.redraw();
        picture = manager.getSubImage(0, 0, target.width, target.height);
    }
    target.EndCapture();
    return picture;
}

TEST(RenderTexture, SizesFromOnePixelUpAreExactAndCleared)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
    struct Case {
        int width;
        int height;
    };
    for (const Case c : { Case { 1, 1 }, Case { 800, 600 } }) {
        RenderTexture target(c.width, c.height);
        // The first flag asks for sharing with the current context, the next two for depth and
        // stencil, and the numbers are the bits of the four colour channels.
        ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8)) << c.width;
        EXPECT_TRUE(target.initialized);
        EXPECT_TRUE(target.hasDepth);
        EXPECT_TRUE(target.hasStencil);
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.height, c.height);
        for (int bits : target.colorBits)
            EXPECT_EQ(bits, 8);
        // A minimum only, as the server may choose a deeper buffer than asked for.
        EXPECT_GE(target.depthBits, 24);
        EXPECT_EQ(target.stencilBits, 8);
        PicturePtr picture = clearedFrame(target, RGBAColor(0.2f, 0.4f, 0.6f));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->width, c.width);
        // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(pixelAt(*picture, x, y), (Colour { 51, 102, 153 })) << x << "," << y;
    }
}

TEST(RenderTexture, SecondInitializeReleasesTheFirst)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    RenderTexture target(1, 1);
    ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(target.BeginCapture());
    // glGetString answers null without a current context, so it serves here and below as the test
    // for one.
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    // Initialising again while the first buffer's context is current: the first goes, and with it the
    // current context.
    target.width = 16;
    // Initialize() reads the size from these fields, so they are set before the call.
    target.height = 8;
    ASSERT_TRUE(target.Initialize(false, false, false, 8, 8, 8, 8));
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);
    EXPECT_FALSE(target.hasDepth);
    EXPECT_EQ(target.width, 16);
    PicturePtr picture = clearedFrame(target, RGBAColor(1, 0, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    // The last pixel of the new size, which lies outside the first 1 x 1 buffer.
    EXPECT_EQ(pixelAt(*picture, 15, 7), (Colour { 255, 0, 0 }));
}

TEST(RenderTexture, CaptureNeedsInitializeAndReleaseTellsWhetherThereWasABuffer)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    RenderTexture target(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(target.BeginCapture());
    EXPECT_FALSE(target.EndCapture());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "RenderTexture::BeginCapture(): Texture is not initialized!\n"
        "RenderTexture::EndCapture(): Texture is not initialized!\n");
    // Without a buffer, release() does nothing and answers false. The same holds for the second
    // call in a row below.
    EXPECT_FALSE(target.release());

    ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
    EXPECT_TRUE(target.release());
    EXPECT_FALSE(target.release());
    EXPECT_FALSE(target.initialized);
    // Releasing also resets the recorded formats, so no stale bit counts remain.
    EXPECT_EQ(target.depthBits, 0);
    EXPECT_EQ(target.colorBits[0], 0);
}

TEST(RenderTexture, FailuresAreReportedWithTheStepThatFailed)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    struct Case {
        int width;
        bool share;
        const char* message;
    };
    // Sharing needs a current context; a size no server gives fails at the buffer.
    const Case cases[] = {
        { 4, true, "RenderTexture::Initialize() creation error: wglShareLists() failed\n" },
        { 1 << 20, false, "RenderTexture::Initialize() pbuffer creation error: wglCreatePbufferARB() failed\n" },
    };
    for (const Case& c : cases) {
        RenderTexture target(c.width, c.width);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(target.Initialize(c.share, true, true, 8, 8, 8, 8));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_FALSE(target.initialized);
        // Called after the captured output was fetched, so its own message does not disturb the
        // comparison.
        EXPECT_FALSE(target.BeginCapture());
    }
    // Shared with the current context, texture objects are known on both sides.
    RenderTexture view(4, 4);
    ASSERT_TRUE(view.Initialize(false, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(view.BeginCapture());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name. The texture object exists from the first bind on, and
    // glIsTexture would answer false without it.
    glBindTexture(GL_TEXTURE_2D, texture);
    RenderTexture shared(4, 4);
    // The view is still capturing, so its context is the current one that the new target shares
    // with.
    ASSERT_TRUE(shared.Initialize(true, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(shared.BeginCapture());
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    // The captures end in the reverse order of their beginning.
    EXPECT_TRUE(shared.EndCapture());
    EXPECT_TRUE(view.EndCapture());
}

} // namespace

} // namespace render_texture_test
