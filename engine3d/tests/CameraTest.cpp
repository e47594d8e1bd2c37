/*
 * Pins down the numbers a camera derives from its position, angle and resolution, and how they
 * behave under setters, copying and assignment. The projective tests then feed known matrices to a
 * camera and compare boxes and points with pixel positions worked out by hand. Most cases start
 * from the default camera, at the origin looking at (0, 0, -1) with 720 x 576 pixels, so the
 * expected values follow from a focal distance of 1.
 */
#include "engine3d/core/Camera.h"
#include "engine3d/core/ProjectiveCamera.h"
#include "geometry/base/BBox3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace camera_test {

namespace {

// Global because the listener is a plain function without access to a test's locals; a test sets
// it to 0 before it counts.
int listenerCalls = 0;
void countCall()
{
    ++listenerCalls;
}

TEST(Camera, DefaultCameraLooksDownTheNegativeZAxis)
{
    const Camera camera;
    EXPECT_FLOAT_EQ(camera.focalDistance, 1.0f);
    // tan(45 degrees) with the design's pi of 3.14159265359.
    EXPECT_NEAR(camera.pixelSizeY, 2.0 / 576, 1e-12);
    EXPECT_DOUBLE_EQ(camera.pixelSizeX, camera.pixelSizeY);
    EXPECT_FLOAT_EQ(camera.fovX, 51.34019174590991f);
    EXPECT_FLOAT_EQ(camera.fovY, 45.0f);
    EXPECT_NEAR(camera.halfWidthVector.x, 1.25, 1e-6);
    EXPECT_NEAR(camera.halfWidthVector.y, 0.0, 1e-12);
    EXPECT_NEAR(camera.halfHeightVector.y, 1.0, 1e-9);
    EXPECT_NEAR(camera.halfHeightVector.x, 0.0, 1e-12);
    EXPECT_EQ(camera.width, 720);
    EXPECT_EQ(camera.height, 576);
    EXPECT_EQ(camera.nearDistance, -1.0f);
    EXPECT_EQ(camera.changed, 1);
}

TEST(Camera, SettersAndTheirLimits)
{
    Camera camera;
    // A width of 0 leaves the width as it was, while the height is taken and the pixel size
    // recomputed.
    camera.setResolution(0, 300);
    EXPECT_EQ(camera.width, 720);
    EXPECT_EQ(camera.height, 300);
    EXPECT_NEAR(camera.pixelSizeY, 2.0 / 300, 1e-12);

    // The sub-window must lie below the half axes on each side; there is no lower bound.
    const double half = camera.halfWidthVector.length();
    // The limit is strict: a right edge exactly at the half width is refused. Reading the half
    // width from the camera hits that boundary without rounding.
    camera.setSubWindow(0, 0, half, 0.5);
    EXPECT_EQ(camera.hasSubWindow, 0);
    camera.setSubWindow(-1e6, -1e6, half * 0.9, 0.5);
    EXPECT_EQ(camera.hasSubWindow, 1);
    EXPECT_EQ(camera.subWindowX0, -1e6);

    // Without autoUpdate the setters leave the derived values alone.
    camera.autoUpdate = 0;
    camera.setPosition(P3D(0, 0, 9));
    EXPECT_FLOAT_EQ(camera.focalDistance, 1.0f);
    camera.update();
    // From z = 9 to the point looked at, z = -1, makes 10; until update ran, the old distance of 1
    // stayed.
    EXPECT_FLOAT_EQ(camera.focalDistance, 10.0f);
    camera.setClipPlanes(2, 50);
    EXPECT_EQ(camera.nearDistance, 2.0f);
    EXPECT_EQ(camera.farDistance, 50.0f);
    EXPECT_EQ(camera.getPosition(), P3D(0, 0, 9));
}

TEST(Camera, CopiesNeitherListenersNorPointer)
{
    Camera a;
    Camera b;
    a.addListener(&countCall);
    b.addListener(&countCall);
    a.pointerX = 17;
    listenerCalls = 0;
    a.setPosition(P3D(0, 0, 1));
    EXPECT_EQ(listenerCalls, 1);

    b = a;
    EXPECT_EQ(b.listenerCount(), 0u);
    EXPECT_EQ(b.pointerX, 0);
    EXPECT_EQ(b.eye, P3D(0, 0, 1));
    // Both cameras had countCall registered, so an unchanged count shows that the assignment
    // notified neither listener.
    EXPECT_EQ(listenerCalls, 1);

    // A copy always recomputes, even from a camera that was not updated.
    a.autoUpdate = 0;
    a.setPosition(P3D(0, 0, 4));
    const Camera copy(a);
    EXPECT_EQ(copy.listenerCount(), 0u);
    // The source still holds the distance 2 from its position at z = 1; the copy works out 4 + 1 =
    // 5 for itself.
    EXPECT_FLOAT_EQ(copy.focalDistance, 5.0f);
    EXPECT_EQ(copy.changed, 1);

    // Assignment takes the sub-window only from a source that has one.
    Camera withWindow;
    withWindow.setSubWindow(-0.5, -0.5, 0.5, 0.5);
    Camera target;
    target = withWindow;
    EXPECT_EQ(target.hasSubWindow, 1);
    target = Camera();
    EXPECT_EQ(target.hasSubWindow, 0);
}

// gluPerspective(90, 1, 1, 100) in column order; the model-view matrix is the identity.
void perspective(float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0;
    m[0] = 1;
    m[5] = 1;
    // Near n = 1 and far f = 100 give (f + n) / (n - f) here and 2fn / (n - f) in element 14. The
    // -1 in element 11 makes the clip w equal to -z, the distance in front of the eye.
    m[10] = -101.0f / 99.0f;
    m[11] = -1;
    m[14] = -200.0f / 99.0f;
}

TEST(ProjectiveCamera, BoxesProjectToPixelRectangles)
{
    ProjectiveCamera camera(Camera(P3D(0, 0, 0), P3D(0, 0, -1), V3D(0, 1, 0), 45, 45, 200, 200), 7);
    float projection[16];
    float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    perspective(projection);
    camera.prepareScreenProjection(projection, identity);
    EXPECT_EQ(camera.glCamera.halfViewportWidth, 100);

    struct Case {
        BBox3D box;
        bool visible;
    };
    // In order: in front, behind the eye, across the eye plane, far to the right, and behind to
    // the left. In the last, x and w are both negative, so a plain division would put it on the
    // right.
    const Case cases[] = {
        { BBox3D(P3D(-1, -1, -5), P3D(1, 1, -3)), true },
        { BBox3D(P3D(-1, -1, 3), P3D(1, 1, 5)), false },
        { BBox3D(P3D(-1, -1, -5), P3D(1, 1, 5)), true },
        { BBox3D(P3D(50, -1, -10), P3D(60, 1, -9)), false },
        { BBox3D(P3D(-200, -1, 5), P3D(-150, 1, 7)), false },
    };
    for (const Case& c : cases) {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EXPECT_EQ(camera.projectBox(c.box, x0, y0, x1, y1), c.visible) << c.box.min.x << " " << c.box.min.z;
    }

    // The box wholly in front: its near face spans +-1/3 of the half viewport.
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(camera.projectBox(cases[0].box, x0, y0, x1, y1));
    EXPECT_EQ(x0, -33);
    EXPECT_EQ(x1, 33);
    EXPECT_EQ(y0, -33);
    EXPECT_EQ(y1, 33);

    // Points are measured from the viewport's corner, so the axis lands at 100, whereas the box
    // above is measured from the centre.
    const COGLCamera::ScreenPoint centre = camera.glCamera.projectPoint(P3D(0, 0, -10));
    EXPECT_FLOAT_EQ(centre.x, 100);
    EXPECT_FLOAT_EQ(centre.y, 100);
    const COGLCamera::ScreenPoint onEyePlane = camera.glCamera.projectPoint(P3D(1, 1, 0));
    // At z = 0 the clip w is 0, and a factor of 2^31 is expected in place of 1 / w, which keeps
    // the result finite.
    EXPECT_FLOAT_EQ(onEyePlane.x, static_cast<float>(100 + 100 * 2147483648.0));
    EXPECT_FLOAT_EQ(onEyePlane.z, static_cast<float>(2147483648.0));
}

TEST(ProjectiveCamera, ImagePlaneFollowsTheCamera)
{
    ProjectiveCamera camera(3);
    // With a tag alone there is no image plane yet; copyFrom supplies it, 2 x 1.25 wide and 2 x 1
    // high.
    EXPECT_EQ(camera.imageWidth, 0);
    camera.copyFrom(Camera());
    EXPECT_NEAR(camera.imageWidth, 2.5, 1e-6);
    EXPECT_NEAR(camera.imageHeight, 2.0, 1e-9);
    EXPECT_EQ(camera.imageOrigin, P3D(0, 0, -1));
    EXPECT_EQ(camera.imageAxisU, V3D(-1, 0, 0));
    EXPECT_NEAR(camera.imageRect.max.x, 1.25, 1e-6);
    EXPECT_NEAR(camera.imageRadius, std::sqrt(2.0), 1e-9);

    ProjectiveCamera other(Camera(), 9);
    camera.copyFromWithTag(other);
    // The camera was made with tag 3, so a 9 has to come from the source.
    EXPECT_EQ(camera.tag, 9);
}

} // namespace

} // namespace camera_test
