// The drawables the map views put into their render queues: screen images, the gradient background
// and the 3D feature drawable. Drawn into a window under an X server (xvfb-run).
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/FeatureDrawable3D.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "engine3d/tests/GLSceneSupport.h"
#include "engine3d/tests/GLTestWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace view_drawables_test {

namespace {

// The window is this many pixels on both sides, so column 32 is its centre and pixel rows run from
// 0 to 63.
constexpr int size = 64;

// Every byte gets the fill value, alpha included: with four channels and a fill of 0 the picture
// stays fully transparent until the caller sets its alpha bytes.
PicturePtr picture(int width, int height, int channels, unsigned char fill)
{
    auto p = std::make_unique<Picture>();
    EXPECT_TRUE(p->allocate(channels, width, height));
    std::memset(p->pixels, fill, p->byteCount());
    return p;
}

TEST(Simple2DTest, HalfExtentsFollowTheImagesAspect)
{
    struct Case {
        int width, height;
        float halfWidth, halfHeight;
    };
    // The longer side gets 0.5 and the other its share of that: 200 x 100 gives a half height of
    // 0.5 * 100 / 200 = 0.25.
    for (const Case& c :
        { Case { 200, 100, 0.5f, 0.25f }, Case { 100, 200, 0.25f, 0.5f }, Case { 64, 64, 0.5f, 0.5f } }) {
        Simple2D image;
        image.setImage(picture(c.width, c.height, 3, 0));
        EXPECT_FLOAT_EQ(image.halfWidth, c.halfWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(image.halfHeight, c.halfHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(image.hasPendingImage());
    }
    Simple2D unreadable;
    unreadable.setImage(picture(200, 100, 3, 0));
    EXPECT_FALSE(unreadable.setImageFile("/no/such/picture.png"));
    EXPECT_FALSE(unreadable.hasPendingImage()) << "the old pending image is gone";
    EXPECT_FLOAT_EQ(unreadable.halfHeight, 0.25f) << "the extents stay";
}

// Members are destroyed in reverse order, so the manager goes before the window it draws into.
// Keep the window declared first.
class ViewDrawables : public testing::Test {
protected:
    // A fatal failure here keeps googletest from running the test body, so no test uses a manager
    // that was never made.
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
        ASSERT_TRUE(window.ok());
        manager = std::make_unique<DispOpenGL>();
        manager->setCamera(sceneCamera(size, size));
        // No drawable in these tests uses blue, so a blue pixel shows that nothing was drawn
        // there.
        manager->clearColor = RGBAColor(0, 0, 1, 1);
        manager->depthTest = false;
    }
    // Draws first and then reads back the whole window. A picture shows only the frame it was
    // taken from, so tests call this again after each change.
    PicturePtr frame()
    {
        manager->redraw();
        return manager->getSubImage(0, 0, size, size);
    }

    GLTestWindow window { size, size };
    std::unique_ptr<DispOpenGL> manager;
};

// With the horizon at 0.5 the blend covers the upper 32 rows. Row 1 has its centre 1.5 rows below
// the top, so about 1.5 / 32 * 255 = 12 of red is left there, which is why its tolerance is wider
// than that of the flat rows.
TEST_F(ViewDrawables, TheBackgroundIsABandUpToTheHorizonAndABlendAboveAHorizonOutside01CountsAsZero)
{
    const RGBAColor red(1, 0, 0, 1), green(0, 1, 0, 1);
    BackgroundGouraud band(red, green, 0.5f);
    manager->addDrawableWithPriority(&band, 0);
    PicturePtr p = frame();
    // Rows from the top: the lower half is flat red, the upper half blends towards green at the top.
    EXPECT_TRUE(near(pixelAt(*p, 32, size - 2), Colour { 255, 0, 0 }, 6));
    EXPECT_TRUE(near(pixelAt(*p, 32, size * 3 / 4), Colour { 255, 0, 0 }, 6));
    EXPECT_TRUE(near(pixelAt(*p, 32, 1), Colour { 0, 255, 0 }, 12));
    // The manager was given the address of a local and outlives it, so the drawable has to be
    // taken out before the test returns. It would also still be part of the next frame.
    manager->removeDrawable(&band);

    // Counted as 0, the horizon lies at the bottom edge and the blend spans all 64 rows: the
    // middle row is half red and half green, about 128 each.
    BackgroundGouraud beyond(red, green, 1.5f);
    manager->addDrawableWithPriority(&beyond, 0);
    p = frame();
    const Colour middle = pixelAt(*p, 32, size / 2);
    EXPECT_TRUE(near(middle, Colour { 128, 128, 0 }, 12)) << middle[0] << "," << middle[1];
    EXPECT_TRUE(near(pixelAt(*p, 32, size - 1), Colour { 255, 0, 0 }, 12));
    manager->removeDrawable(&beyond);
}

TEST_F(ViewDrawables, ScreenImagesDrawTopRowUpAndAnInactiveDrawableLeavesTheFrameAlone)
{
    // 8 x 8 pixels, the top half white, the bottom half black, all opaque.
    auto pixels = picture(8, 8, 4, 0);
    // Pixels 0 to 31 are the first four rows of eight. Only their three colour bytes turn white;
    // alpha is set for all 64 pixels, since the picture was filled with 0.
    for (int i = 0; i < 64; ++i) {
        if (i < 32)
            std::memset(pixels->pixels + i * 4, 255, 3);
        pixels->pixels[i * 4 + 3] = 255;
    }
    // The list takes ownership in addImage, so the test never deletes the image itself and may use
    // the pointer until removeImage.
    auto* image = new Simple2D;
    image->setImage(std::move(pixels));
    image->x = size / 2;
    image->y = size / 2;
    // A square image has half extents of 0.5, so it reaches 20 pixels from the centre, over rows
    // 12 to 52. The probes at rows 17 and 47 fall inside it, the one at (2, 2) outside.
    image->scaleX = image->scaleY = 40;
    Simple2DDraw images;
    images.addImage(image);
    manager->addDrawableWithPriority(&images, 120);
    PicturePtr p = frame();
    EXPECT_NE(image->textureName(), 0u);
    EXPECT_GT(pixelAt(*p, size / 2, size / 2 - 15)[0], 200) << "top row at the top";
    EXPECT_LT(pixelAt(*p, size / 2, size / 2 + 15)[0], 60);
    EXPECT_TRUE(near(pixelAt(*p, 2, 2), Colour { 0, 0, 255 }));

    images.setVisible(false);
    p = frame();
    EXPECT_TRUE(near(pixelAt(*p, size / 2, size / 2 - 15), Colour { 0, 0, 255 }));
    // Starts as false, so that only a real answer from GL can satisfy the check. The depth test is
    // switched on by hand because the fixture's manager runs without it, and off again afterwards.
    GLboolean depthTest = GL_FALSE;
    glEnable(GL_DEPTH_TEST);
    images.draw();
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    EXPECT_EQ(depthTest, GL_TRUE) << "no GL state touched";
    glDisable(GL_DEPTH_TEST);
    manager->removeDrawable(&images);

    // An image taken out of the list is deleted with it; one the list does not hold is refused.
    EXPECT_FALSE(images.removeImage(nullptr));
    EXPECT_TRUE(images.removeImage(image));
    EXPECT_EQ(images.imageCount(), 0);
    EXPECT_FALSE(images.removeImage(image));
}

// A plain test without the window fixture, so draw() has to manage without a GL context. The
// instance is shared by the whole process: a test that left a display manager in it would break
// the last check.
TEST(FeatureDrawable3DTest, OneInstanceThatDrawsNothingWithoutADisplayManager)
{
    FeatureDrawable3D* drawable = FeatureDrawable3D::instance();
    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(FeatureDrawable3D::instance(), drawable);
    drawable->draw();
    EXPECT_EQ(drawable->displayManager(), nullptr);
}

} // namespace

} // namespace view_drawables_test
