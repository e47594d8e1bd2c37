/*
 * Checks the camera list reader by writing small text files and comparing the cameras that come
 * back. The texts show the reader's model: header lines up to BEGIN_CAMERAS, then keywords that
 * change the values in force, and a CALCFRAME that turns those values into a camera. The remaining
 * tests cover the derived horizontal angle, inputs that yield no camera, and number parsing under
 * another locale.
 */
#include "engine3d/gl/CameraPathFile.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

namespace camera_path_file_test {

namespace {

class CameraPaths : public testing::Test {
protected:
    std::vector<std::unique_ptr<Camera>> read(const std::string& text)
    {
        const std::string path = folder.file("cams.txt");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return readCameraList(path.c_str());
    }
    TempFolder folder { "cameras" };
};

TEST_F(CameraPaths, CamerasInFileOrderWithTheValuesInForce)
{
    // Lower and mixed case keywords are deliberate input: poi, Up and calcframe have to count like
    // their capital forms.
    const auto cameras = read("# a camera path\n"
                              "   RESOLUTION 800 600\n"
                              "ignored in the header\n"
                              "begin_cameras\n"
                              "EYE 1 2 3\n"
                              "poi 1 12 3\n"
                              "Up 0 0 1\n"
                              "FOVY 30\n"
                              "FOVX 30\n"
                              "XRES 100\n"
                              "YRES 100\n"
                              "CLIP 5 5000\n"
                              "VELOCITY 2.5\n"
                              "TENSION 0.5\n"
                              "BIAS -0.25\n"
                              "ORIENTATION_INTERPOLATION_PROPERTY cubic or linear\n"
                              "CALCFRAME\n"
                              "#EYE 9 9 9\n"
                              "EYE 4 5\n"
                              "WINDOW -0.1 -0.1 0.1 0.1\n"
                              "calcframe\n");
    // Stops the test here on a wrong count, because the elements are dereferenced below.
    ASSERT_EQ(cameras.size(), 2u);
    const Camera& first = *cameras[0];
    EXPECT_EQ(first.eye, P3D(1, 2, 3));
    EXPECT_EQ(first.lookAt, P3D(1, 12, 3));
    // The header's resolution wins over XRES and YRES.
    EXPECT_EQ(first.width, 800);
    EXPECT_EQ(first.height, 600);
    EXPECT_FLOAT_EQ(first.fovY, 30);
    EXPECT_FLOAT_EQ(first.nearDistance, 5);
    EXPECT_FLOAT_EQ(first.farDistance, 5000);
    EXPECT_FLOAT_EQ(first.velocity, 2.5f);
    EXPECT_FLOAT_EQ(first.tension, 0.5f);
    EXPECT_FLOAT_EQ(first.bias, -0.25f);
    EXPECT_EQ(first.cubicOrientation, 0); // a line with both words means linear
    EXPECT_EQ(first.hasSubWindow, 0);

    const Camera& second = *cameras[1];
    // The comment and the incomplete EYE line left the eye as it was; tension, bias and the
    // interpolation went back to their defaults, the others stayed.
    EXPECT_EQ(second.eye, P3D(1, 2, 3));
    EXPECT_FLOAT_EQ(second.tension, 0);
    EXPECT_FLOAT_EQ(second.bias, 0);
    EXPECT_EQ(second.cubicOrientation, 1);
    EXPECT_FLOAT_EQ(second.velocity, 2.5f);
    EXPECT_FLOAT_EQ(second.farDistance, 5000);
    EXPECT_EQ(second.hasSubWindow, 1);
    // The expected value passes through float: 0.1f widened to double is about 0.1000000015, too
    // far from the double 0.1 for this comparison.
    EXPECT_DOUBLE_EQ(second.subWindowX1, static_cast<double>(0.1f));
}

TEST_F(CameraPaths, HorizontalAngleFollowsTheVerticalOne)
{
    const auto cameras = read("BEGIN_CAMERAS\nEYE 0 0 0\nPOI 0 0 -1\nUP 0 1 0\nFOVX 30\nFOVY 45\n"
                              "XRES 720\nYRES 576\nCALCFRAME\n");
    ASSERT_EQ(cameras.size(), 1u);
    // FOVX 30 is overruled. The angles are measured from the view axis, so the result is atan(720
    // / 576 x tan 45) = atan(1.25), about 51.34 degrees.
    EXPECT_NEAR(cameras[0]->fovX, 51.34019174590991, 1e-4);
    EXPECT_FLOAT_EQ(cameras[0]->nearDistance, -1);
}

TEST_F(CameraPaths, NothingWithoutCamerasOrFile)
{
    // Without BEGIN_CAMERAS the whole text counts as header; in the next case the values are set
    // but no CALCFRAME emits them.
    EXPECT_TRUE(read("EYE 1 2 3\nCALCFRAME\n").empty());
    EXPECT_TRUE(read("BEGIN_CAMERAS\nEYE 1 2 3\n").empty());
    // Capturing has to start before the call, and GetCapturedStderr below ends it.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(readCameraList(folder.file("missing.txt").c_str()).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't open camera file"), std::string::npos);
}

TEST_F(CameraPaths, NumbersInTheCLocaleWhateverTheProgramUses)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    const auto cameras = read("BEGIN_CAMERAS\nEYE 0.5 0 0\nPOI 0.5 0 -1\nUP 0 1 0\nFOVY 22.5\nCALCFRAME\n");
    // Restored before the assertions: a failing ASSERT leaves the function at once and would pass
    // the German decimal comma on to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_DOUBLE_EQ(cameras[0]->eye.x, 0.5);
    EXPECT_FLOAT_EQ(cameras[0]->fovY, 22.5f);
}

} // namespace

} // namespace camera_path_file_test
