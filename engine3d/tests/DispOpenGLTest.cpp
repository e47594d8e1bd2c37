/*
 * Checks what the OpenGL display manager really puts on screen: each test fills a small scene, has
 * the manager redraw it, reads the pixels back and compares them with colours worked out by hand.
 * The fixture opens a window with a context, builds a manager with a fixed camera and keeps the
 * quads of the scene alive. Redrawing has to come before reading, since the read takes what the
 * last redraw left. Other tests record matrices, log the calls of repeated passes, load texture
 * files, or read light values straight from OpenGL. One scene is drawn again into an off-screen
 * target with its own context.
 */
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/OGCTexData.h"
#include "engine3d/gl/RenderTexture.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/tests/GLSceneSupport.h"
#include "engine3d/tests/GLTestWindow.h"

#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace disp_open_gl_test {

namespace {

// With the camera of these tests the plane z = 0 spans -1 to 1 over the 64 pixels, so pixel p has
// its centre at (p + 0.5) / 32 - 1. Pixel 44, for example, lies at 44.5 / 32 - 1 = 0.39.
constexpr int size = 64;

// The scene tests draw into a mapped window with a double-buffered context and read the back buffer.
class DispOpenGLScene : public testing::Test {
protected:
    // Also called by hand in the tests that loop over cases: assigning the new manager drops the
    // one before, so each case starts from default settings. A failed ASSERT leaves this method
    // alone; in such a loop the test itself goes on.
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the GL tests under xvfb-run";
        ASSERT_TRUE(window.ok());
        manager = std::make_unique<DispOpenGL>();
        manager->setCamera(sceneCamera(size, size));
    }
    // The drawables go first because a drawable takes itself out of its manager when it is
    // destroyed, which needs the manager alive. A second call finds an empty list and a null
    // pointer and does nothing, so a loop may call this before the test framework does.
    void TearDown() override
    {
        drawables.clear();
        manager.reset();
    }

    // The fixture owns the quad; the manager and the caller get a plain pointer. The list holds
    // unique pointers, so these addresses stay valid when it grows. Priority 100 is the manager's
    // own default group.
    QuadDrawable* quad(double x0, double y0, double x1, double y1, double z, Colour colour, int priority = 100)
    {
        drawables.push_back(std::make_unique<QuadDrawable>(x0, y0, x1, y1, z, colour));
        manager->addDrawableWithPriority(drawables.back().get(), priority);
        return drawables.back().get();
    }
    // Fills the view exactly: x and y from -1 to 1 at z = 0, one unit in front of the eye.
    QuadDrawable* screen(Colour colour, int priority = 100) { return quad(-1, -1, 1, 1, 0, colour, priority); }

    // Each call draws the scene anew, so a setting changed between two calls shows in the second
    // picture. The result can be null when the read fails.
    PicturePtr frame()
    {
        manager->redraw();
        return manager->getSubImage(0, 0, size, size);
    }
    // Redraws too. Without a picture it gives -1 in each channel, which no byte read back can
    // equal, so the comparison fails instead of dereferencing null.
    Colour centre()
    {
        PicturePtr picture = frame();
        return picture ? pixelAt(*picture, size / 2, size / 2) : Colour { -1, -1, -1 };
    }

    // Writes the pixels, given row by row from the top, into the temporary folder and returns the
    // full path. The check is an EXPECT because an ASSERT needs a function returning void.
    std::string tiff(
        const std::string& name, int width, int height, const imagefixtures::Bytes& pixels, int channels = 3)
    {
        const std::string path = folder.file(name);
        EXPECT_TRUE(imagefixtures::writeTiff(path, width, height, channels, pixels));
        return path;
    }

    // Declared first, so the context exists before a manager is made and outlasts it: members are
    // destroyed in reverse order.
    GLTestWindow window { size, size };
    std::unique_ptr<DispOpenGL> manager;
    std::vector<std::unique_ptr<QuadDrawable>> drawables;
    TempFolder folder { "dispgl" };
};

TEST_F(DispOpenGLScene, ClearsToTheClearColour)
{
    // The parts are chosen to give whole bytes: 0.2 x 255 = 51, 0.4 x 255 = 102 and 0.6 x 255 =
    // 153, so the comparison can be exact.
    manager->clearColor = RGBAColor(0.2f, 0.4f, 0.6f);
    PicturePtr picture = frame();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, size);
    ASSERT_EQ(picture->height, size);
    EXPECT_EQ(picture->channels, 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(pixelAt(*picture, x, y), (Colour { 51, 102, 153 })) << x << "," << y;
    EXPECT_EQ(manager->viewportWidth, size);
    EXPECT_EQ(manager->currentViewport[1], size);
}

TEST_F(DispOpenGLScene, TexturedQuadShowsTheImageUpright)
{
    // Top row red, green; bottom row blue, white.
    const std::string path = tiff("quadrants.tif", 2, 2, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255 });
    // Nearest filtering keeps each of the four texels a flat block of 32 x 32 pixels; linear
    // filtering would blend them and no exact colour could be expected near the middle.
    manager->magFilter = GL_NEAREST;
    manager->minFilter = GL_NEAREST;
    OGTexData* texture = manager->setupTextureFile(path.c_str(), 0, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(manager->texturingOn);
    // White leaves the texel colours unchanged where they are multiplied with the quad's colour.
    screen({ 255, 255, 255 })->texture = texture;
    PicturePtr picture = frame();
    ASSERT_NE(picture, nullptr);
    // Row 0 of the picture is the top one. Pixels 31 and 32 lie on both sides of the texel border:
    // 31.5 / 64 is below one half and takes the first texel, 32.5 / 64 is above it and takes the
    // second.
    struct Place {
        int x;
        int y;
        Colour colour;
    };
    for (const Place& p :
        { Place { 8, 8, { 255, 0, 0 } }, Place { 56, 8, { 0, 255, 0 } }, Place { 8, 56, { 0, 0, 255 } },
            Place { 56, 56, { 255, 255, 255 } }, Place { 31, 31, { 255, 0, 0 } }, Place { 32, 32, { 255, 255, 255 } } })
        EXPECT_EQ(pixelAt(*picture, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(DispOpenGLScene, LightingColoursAsComputed)
{
    // Lit: emission 0 + model ambient 0.2 x material ambient 0.5 + N.L x light diffuse x material diffuse.
    struct Case {
        const char* name;
        // Two different things: this one switches on the manager's separate headlight, while
        // attached sets the flag of the scene light itself, which places that light at the eye.
        bool headlight;
        bool attached;
        std::int32_t preset;
        Colour expected;
    };
    const Case cases[] = {
        { "one light", false, false, 10, { 153, 89, 57 } }, // 0.1 + 0.5 x (1, 0.5, 0.25)
        // Positional at the eye (0, 0, 1): lit per vertex, the corners (+-1, +-1, 0) see N.L = 1 / sqrt(3),
        // so 0.1 + 0.5 / sqrt(3) x (1, 0.5, 0.25) everywhere.
        { "light at the camera", false, true, 10, { 99, 62, 44 } },
        { "headlight and light", true, false, 10, { 255, 153, 89 } }, // 0.1 + 1.0 x (1, 0.5, 0.25), clamped
        { "lighting mode 0", false, false, 100, { 200, 100, 50 } }, // unlit: the vertex colour
    };
    for (const Case& c : cases) {
        SetUp();
        manager->sceneRenderState = RenderState(c.preset);
        // The light is moved into the manager's list below, so the plain pointer kept for the
        // checks holds until TearDown drops the manager.
        auto light = std::make_unique<TestLight>(0.5f, 0.5f, 0.5f);
        light->headlight = c.attached;
        TestLight* lightPtr = light.get();
        manager->lights.push_back(std::move(light));
        // The manager gets just the address. This object lives to the end of the loop body, past
        // the TearDown that ends the manager.
        TestLight headlight(0.5f, 0.5f, 0.5f);
        if (c.headlight) {
            manager->headlight = &headlight;
            manager->headlightOn = true;
        }
        // The vertex colour differs from each lit result, so it shows up in the unlit case and
        // would betray a material that was not used in the lit ones.
        QuadDrawable* lit = screen({ 200, 100, 50 });
        lit->withMaterial = true;
        lit->diffuse[0] = 1.0f;
        lit->diffuse[1] = 0.5f;
        lit->diffuse[2] = 0.25f;
        lit->ambient[0] = lit->ambient[1] = lit->ambient[2] = 0.5f;
        // The message redraws up to three more times, but it is evaluated only on failure. The
        // extra frames add to the light's record, of which the next check reads just the last
        // entry.
        EXPECT_TRUE(near(centre(), c.expected))
            << c.name << ": " << centre()[0] << " " << centre()[1] << " " << centre()[2];
        // With the headlight on, the scene light moves up one slot to GL_LIGHT1; without it, it
        // takes GL_LIGHT0. In the unlit case this is not looked at.
        if (c.preset == 10) {
            ASSERT_FALSE(lightPtr->appliedAs.empty()) << c.name;
            EXPECT_EQ(lightPtr->appliedAs.back(), c.headlight ? GL_LIGHT1 : GL_LIGHT0) << c.name;
        }
        // The eye is at z = 1, and a fourth component of 1 makes the light positional rather than
        // directional.
        if (c.attached) {
            EXPECT_FLOAT_EQ(lightPtr->position[2], 1.0f);
            EXPECT_FLOAT_EQ(lightPtr->position[3], 1.0f);
        }
        EXPECT_EQ(manager->lightingOn, c.preset == 10) << c.name;
        TearDown();
    }
}

TEST_F(DispOpenGLScene, FogMixesTheFogColourByDistance)
{
    struct Case {
        GLenum mode;
        float density;
        Colour expected;
    };
    // The quad lies 1 away from the eye: linear fog from 0 to 2 keeps half; exponential fog with
    // density ln 2 keeps exp(-ln 2) = half as well; without fog it stays blue.
    const Case cases[] = { { GL_LINEAR, 1.0f, { 128, 0, 128 } }, { GL_EXP, 0.6931472f, { 128, 0, 128 } } };
    for (const Case& c : cases) {
        SetUp();
        manager->fogOn = true;
        manager->fogMode = c.mode;
        manager->fogDensity = c.density;
        manager->fogStart = 0;
        manager->fogEnd = 2;
        // Red fog over a blue quad at equal parts gives 0.5 x 255 = 127.5 in both channels, hence
        // 128, 0, 128 with a tolerance of 3 for rounding. Linear: (2 - 1) / (2 - 0) = 0.5.
        manager->fogColor[0] = 1;
        screen({ 0, 0, 255 });
        EXPECT_TRUE(near(centre(), c.expected, 3)) << c.mode;
        // Drawn again by the same manager in the same context: fog has to be switched off in
        // OpenGL as well, not just left unset, for the pure blue to return.
        manager->fogOn = false;
        EXPECT_EQ(centre(), (Colour { 0, 0, 255 }));
        TearDown();
    }
}

TEST_F(DispOpenGLScene, DrawOrderWhereDrawablesOverlap)
{
    const Colour red { 255, 0, 0 };
    const Colour green { 0, 255, 0 };
    const Colour blue { 0, 0, 255 };
    struct Case {
        const char* name;
        // Called after SetUp, so the lambda reaches the manager of its own case through the
        // fixture, not the one that existed when the table was made.
        std::function<void()> build;
        Colour visible;
    };
    const Case cases[] = {
        { "opaque drawables in list order",
            [&] {
                screen(red);
                screen(green);
            },
            green },
        { "depth-sorted drawables far to near, after the opaque ones",
            [&] {
                // Both quads are drawn at z = 0 and differ in the depth given to their boxes, so
                // the visible colour tells the sorting order and nothing else. Red, the nearer, is
                // drawn last.
                QuadDrawable* nearer = screen(red);
                nearer->setDepthSorted(true);
                nearer->setBoxDepth(0.5);
                QuadDrawable* farther = screen(green);
                farther->setDepthSorted(true);
                farther->setBoxDepth(-3);
                screen(blue); // opaque, added last, drawn first
            },
            red },
        { "prioritised group: the highest priority last",
            [&] {
                // Red and blue share priority 2. Of equal priorities the one added later is drawn
                // first, so the order is green, blue, red and red stays on top.
                manager->groups.setPrioritized(50, true);
                screen(red, 50)->setPriority(2);
                screen(green, 50)->setPriority(1);
                screen(blue, 50)->setPriority(2);
            },
            red },
        { "groups in ascending priority",
            [&] {
                screen(red, 200);
                screen(green, 100);
            },
            red },
        { "depth test keeps the nearer quad",
            [&] {
                manager->depthTest = true;
                // The nearer quad is drawn first here. List order alone would leave green on top,
                // so blue can be seen only if the depth test rejects the later, farther quad.
                quad(-1, -1, 1, 1, 0.2, blue);
                quad(-1, -1, 1, 1, 0, green);
            },
            blue },
    };
    for (const Case& c : cases) {
        SetUp();
        // Off by default for these cases: with overlapping quads in one plane, the drawing order
        // alone then decides the colour. The last case turns it on again in its build step.
        manager->depthTest = false;
        c.build();
        EXPECT_EQ(centre(), c.visible) << c.name;
        TearDown();
    }
}

TEST_F(DispOpenGLScene, PickNamesTheNearestDrawableUnderThePixel)
{
    QuadDrawable* left = quad(-1, -1, 0, 0.5, 0, { 255, 0, 0 });
    QuadDrawable* right = quad(0, -1, 1, 0.5, 0, { 0, 255, 0 });
    // A quad at z = 0.3 is 0.7 from the eye, so its edge at x = -0.5 appears at -0.5 / 0.7 =
    // -0.71. Pixel 8 lies at 8.5 / 32 - 1 = -0.73, just inside it.
    QuadDrawable* cover = quad(-1, -1, -0.5, 0.5, 0.3, { 0, 0, 255 });
    QuadDrawable* hidden = quad(0.5, -1, 1, 0.5, 0.3, { 9, 9, 9 });
    // At z = 0.5 this quad appears twice as large, from -1 to 0 in x and y, and so covers pixel
    // (24, 40). It is left out of the loop that makes quads pickable.
    QuadDrawable* notPickable = quad(-0.5, -0.5, 0, 0, 0.5, { 7, 7, 7 });
    for (QuadDrawable* q : { left, right, cover, hidden })
        q->setPickable(true);
    // It keeps its pickable flag, so the case at pixel 60 shows that being invisible is enough to
    // rule a drawable out.
    hidden->setVisible(false);
    struct Case {
        double x;
        double y;
        QuadDrawable* picked;
    };
    const Case cases[] = {
        { 24, 40, left }, // (-0.23, -0.27): left only (the non-pickable quad above it does not count)
        { 44, 40, right }, // (0.39, -0.27)
        { 8, 40, cover }, // under the nearer cover quad
        { 60, 40, right }, // the invisible quad in front is not pickable
        { 32, 4, nullptr }, // above every quad
    };
    (void)notPickable;
    for (const Case& c : cases) {
        // The camera's pointer and the arguments of the pick name the same pixel, so the point
        // handed to the drawable belongs to the pixel that was tested.
        manager->camera().pointerX = static_cast<std::int32_t>(c.x);
        manager->camera().pointerY = static_cast<std::int32_t>(c.y);
        EXPECT_EQ(manager->pick(c.x, c.y), c.picked) << c.x << "," << c.y;
        // The request lasts for one pick, also when nothing was hit.
        EXPECT_FALSE(manager->pickRequested);
    }
    // The picked drawable got the scene point under the pointer.
    manager->camera().pointerX = 44;
    manager->camera().pointerY = 40;
    ASSERT_EQ(manager->pick(44, 40), right);
    ASSERT_TRUE(right->hasReferencePoint());
    // The pixel centre turned back into scene units: x = 44.5 / 32 - 1 and y = 1 - 40.5 / 32, the
    // latter reversed because pixel rows count downwards.
    EXPECT_NEAR(right->referencePoint().x, -1 + 44.5 / 32, 0.02);
    EXPECT_NEAR(right->referencePoint().y, 1 - 40.5 / 32, 0.02);
    EXPECT_NEAR(right->referencePoint().z, 0.0, 0.01);
}

TEST_F(DispOpenGLScene, ReadBackOfOddWidthsAndItsFailure)
{
    // One flat colour with three different channel values: if a row started a byte late, the
    // channels would no longer line up and the comparison would show it.
    screen({ 10, 20, 30 });
    manager->redraw();
    // A row of 5 RGB pixels is 15 bytes; the reader must not pad it to the pack alignment of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    PicturePtr picture = manager->getSubImage(3, 2, 5, 3);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixelAt(*picture, x, y), (Colour { 10, 20, 30 })) << x << "," << y;
    // The alignment is state of the context, shared with other code, so the reader must leave the
    // caller's value in place.
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    // A width of 0 gives null, not an empty picture.
    EXPECT_EQ(manager->getSubImage(0, 0, 0, 10), nullptr);
    // The camera sets no smaller window, so the region is the full view.
    PicturePtr region = manager->grabRegion();
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->width, size);
}

TEST_F(DispOpenGLScene, ViewSetUpMovesTheClipDistancesOutByTheLookAtDistance)
{
    // Stores the projection and model-view matrices at each draw. It belongs to the test, so it is
    // taken out again before the manager goes.
    auto recorder = std::make_unique<MatrixRecorder>();
    manager->addDrawable(recorder.get());
    Camera camera = sceneCamera(size, size);
    camera.setClipPlanes(10, 5);
    manager->setCamera(camera);
    manager->redraw();
    ASSERT_EQ(recorder->projections.size(), 1u);
    // A perspective matrix holds -(f + n) / (f - n) and -2 f n / (f - n).
    const auto& m = recorder->projections.back();
    // OpenGL stores matrices column by column, so elements 10 and 14 are the third row's entries
    // in the third and fourth columns.
    const double a = m[10];
    const double b = m[14];
    // Solving the two terms for n and f: a - 1 = -2 f / (f - n) and a + 1 = -2 n / (f - n). For
    // 10.1 and 20.1, a is -3.02 and b is -40.602, so b / -4.02 = 10.1 and b / -2.02 = 20.1.
    const double nearPlane = b / (a - 1);
    const double farPlane = b / (a + 1);
    EXPECT_NEAR(nearPlane, 10.1, 1e-3);
    EXPECT_NEAR(farPlane, 20.1, 1e-3);

    // A camera of no pixels draws into a viewport of 500 x 500.
    manager->camera().width = 0;
    manager->camera().height = 0;
    manager->redraw();
    EXPECT_EQ(manager->viewportWidth, 500);
    EXPECT_EQ(manager->viewportHeight, 500);
    // Asks OpenGL itself, to show that the fallback size reached the context and not just the
    // manager's fields.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 500);
    manager->removeDrawable(recorder.get());
}

TEST_F(DispOpenGLScene, StereoDrawsTwoPassesFromTheTwoEyes)
{
    auto recorder = std::make_unique<MatrixRecorder>();
    manager->addDrawable(recorder.get());
    manager->stereo = true;
    manager->redraw();
    ASSERT_EQ(recorder->modelViews.size(), 2u);
    // The eye of a look-at matrix: -R^T t.
    auto eyeX = [](const std::array<double, 16>& m) { return -(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]); };
    // The first pass is drawn from the left eye, the second from the right. Each is shifted by
    // half of the distance of 0.08 between them.
    EXPECT_NEAR(eyeX(recorder->modelViews[0]), -0.04, 1e-5);
    EXPECT_NEAR(eyeX(recorder->modelViews[1]), 0.04, 1e-5);
    manager->removeDrawable(recorder.get());
}

// Logs the calls of a repeated scene in order and can ask the manager to stop after a given step.
// The log doubles as the step counter, so it has to be empty when a run begins for the stop to
// fall on the right step.
class CountingAction : public Action {
public:
    CountingAction(int steps, int stopAt)
        : steps(steps)
        , stopAt(stopAt)
    {
    }
    // Keeps the manager, which finishStep needs for the stop; it must therefore run before the
    // first step.
    void begin(DispManager* manager) override
    {
        owner = manager;
        log.push_back("begin");
    }
    std::int32_t stepCount() const override { return steps; }
    void selectStep(std::int32_t step) override { log.push_back("step" + std::to_string(step)); }
    void finishStep() override
    {
        log.push_back("finish");
        // After step number k the log holds "begin" and k pairs, so 2k + 1 entries, and the
        // integer division gives k. At the second finish it is 5 / 2 = 2. A stopAt of 99 is out of
        // reach for the short runs here.
        if (static_cast<int>(log.size()) / 2 == stopAt)
            owner->setStopPasses(true);
    }
    void end() override { log.push_back("end"); }

    int steps;
    int stopAt;
    DispManager* owner = nullptr;
    std::vector<std::string> log;
};

TEST_F(DispOpenGLScene, ActionsRepeatTheSceneUntilStopped)
{
    QuadDrawable* counted = screen({ 1, 2, 3 });
    // A drawable enters the compile list when it is added, and only if it needs compiling at that
    // moment. The quad was added before the flag was set, so it is removed and added again.
    counted->setNeedsCompile(true);
    manager->removeDrawable(counted);
    manager->addDrawable(counted);
    auto action = std::make_unique<CountingAction>(4, 2);
    CountingAction* actionPtr = action.get();
    manager->actions.push_back(std::move(action));
    manager->redraw();
    // Steps 0 and 1 ran; the second finish stopped the rest.
    EXPECT_EQ(actionPtr->log, (std::vector<std::string> { "begin", "step0", "finish", "step1", "finish", "end" }));
    EXPECT_EQ(counted->draws, 2);
    // Two passes, one compilation: compiling belongs to the frame, not to the pass.
    EXPECT_EQ(counted->compiles, 1);
    manager->redraw();
    // The drawable stays on the compile list after a frame, so the next redraw compiles it again.
    EXPECT_EQ(counted->compiles, 2);
}

// An action registered as an extra render context runs after the own ones, until it is removed;
// it stays its caller's.
TEST_F(DispOpenGLScene, RegisteredActionsRunAfterTheOwnOnesUntilRemoved)
{
    QuadDrawable* counted = screen({ 1, 2, 3 });
    auto own = std::make_unique<CountingAction>(1, 99);
    CountingAction* ownPtr = own.get();
    manager->actions.push_back(std::move(own));
    // Lives in the test, and the manager stores just its address as a number. It must be removed
    // before it goes out of scope, since the manager lives on until TearDown.
    CountingAction registered(2, 99);
    manager->addContext(reinterpret_cast<std::intptr_t>(&registered));
    manager->addContext(reinterpret_cast<std::intptr_t>(&registered));
    manager->redraw();
    EXPECT_EQ(ownPtr->log, (std::vector<std::string> { "begin", "step0", "finish", "end" }));
    EXPECT_EQ(registered.log, (std::vector<std::string> { "begin", "step0", "finish", "step1", "finish", "end" }))
        << "registered twice, run once";
    // One pass of the own action and two of the registered one. After the removal the own action
    // adds a single pass, which makes four.
    EXPECT_EQ(counted->draws, 3);
    EXPECT_TRUE(manager->removeContext(reinterpret_cast<std::intptr_t>(&registered)));
    registered.log.clear();
    manager->redraw();
    EXPECT_TRUE(registered.log.empty());
    EXPECT_EQ(counted->draws, 4);
}

TEST_F(DispOpenGLScene, TextureFilesByName)
{
    // A one-channel picture: a greyscale JPEG (flat areas decode exactly).
    Picture greyPicture;
    // One channel of 8 x 8 pixels: the 64 bytes filled below.
    ASSERT_TRUE(greyPicture.allocate(1, 8, 8));
    std::fill(greyPicture.pixels, greyPicture.pixels + 64, static_cast<unsigned char>(90));
    const std::string grey = folder.file("grey.jpg");
    ASSERT_TRUE(imagefixtures::writeBytes(grey, encodeJpegToNewBuffer(greyPicture, 90)));
    const std::string rgb = tiff("rgb.tif", 4, 4, imagefixtures::flat(4, 4, { 10, 20, 30 }));

    // No name and a file that does not exist both give null, and the missing name leaves texturing
    // off.
    EXPECT_EQ(manager->setupTextureFile(nullptr, 0, nullptr), nullptr);
    EXPECT_FALSE(manager->texturingOn);
    EXPECT_EQ(manager->setupTextureFile(folder.file("none.tif").c_str(), 0, nullptr), nullptr);

    OGTexData* luminance = manager->setupTextureFile(grey.c_str(), 0, nullptr);
    ASSERT_NE(luminance, nullptr);
    EXPECT_EQ(luminance->components, 1);
    EXPECT_EQ(luminance->format, static_cast<GLenum>(GL_LUMINANCE));
    EXPECT_EQ(luminance->texel(0, 3, 3).r, 90.0f);
    // Loaded again under the same name: the same texture with one more reference.
    EXPECT_EQ(manager->setupTextureFile(grey.c_str(), 0, nullptr), luminance);
    // The count starts at 0 with the first load, so it holds the further users: 1 after the
    // second.
    EXPECT_EQ(luminance->getRefCount(), 1);

    // A fade makes RGBA and ramps the alpha of the outer rings: ring 0 at 0, ring 1 at half.
    const RGBAColor border(0.5f, 0.5f, 0.5f, 1.0f);
    // The fade width of 2 covers the two outer rings, which in a picture of 4 x 4 is the whole of
    // it: texel (1, 1) is in ring 1.
    OGTexData* faded = manager->setupTextureFile(rgb.c_str(), 2, &border);
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(faded->components, 4);
    EXPECT_EQ(faded->texel(0, 0, 0).a, 0.0f);
    // Half of 255 is 127.5, stored as 127. The colour stays as it was in the file; the fade works
    // on alpha alone.
    EXPECT_EQ(faded->texel(0, 1, 1).a, 127.0f);
    EXPECT_EQ(faded->texel(0, 1, 1).r, 10.0f);
    EXPECT_FLOAT_EQ(faded->borderColor.r, 0.5f);

    // These switches reach textures that are already loaded, not just those loaded later.
    manager->setMipmapping(true);
    EXPECT_EQ(luminance->minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_NEAREST));
    manager->setTrilinear(true);
    EXPECT_EQ(faded->minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_LINEAR));
    // Trilinear is still on here, yet without mipmaps the filter falls back to plain linear.
    manager->setMipmapping(false);
    EXPECT_EQ(faded->minFilter, static_cast<GLenum>(GL_LINEAR));
    EXPECT_GE(DispOpenGL::glVersion(), 1.3);
}

TEST_F(DispOpenGLScene, PyramidGetsItsOverviewPicture)
{
    // A pyramid of one missing part (a white stand-in) whose overview is the ".lr.tiff" beside it.
    std::ofstream(folder.file("set.mpf")) << "[BASENAME]\nset\n[RESOLUTION]\n64 64\n[PARTS]\n1 1\n[MAXLEVEL]\n0\n"
                                             "[NO BBOXES]\n";
    // The overview is found by the base name given in the pyramid file, so both files must lie in
    // the same folder and share "set".
    tiff("set.lr.tiff", 2, 2, imagefixtures::flat(2, 2, { 1, 2, 3 }));
    // Ends in a slash because the file name is joined to it; the names below are then relative to
    // this folder.
    manager->setTextureDirectory((folder.path().string() + "/").c_str());
    OGTexData* texture = manager->setupTextureFile("set.mpf", -1, nullptr);
    ASSERT_NE(texture, nullptr);
    // The cast is unchecked: it relies on a name ending in ".mpf" giving the pyramid type.
    auto* pyramid = static_cast<OGCTexData*>(texture);
    ASSERT_NE(pyramid->lowResPicture(), nullptr);
    EXPECT_EQ(pyramid->lowResPicture()->name, "set.lr.tiff");
    // The overview is a texture of its own, so it is listed beside the pyramid.
    EXPECT_EQ(manager->loadedTextures().size(), 2u);
    EXPECT_EQ(manager->setupTextureFile("missing.mpf", -1, nullptr), nullptr);
}

// The same scene drawn off-screen.
TEST(RenderTextureScene, DrawsAndReadsBackOffScreen)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    TempFolder folder("offscreen");
    const std::string path = folder.file("quadrants.tif");
    ASSERT_TRUE(imagefixtures::writeTiff(path, 2, 2, 3, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255 }));
    // Brings its own context, so this test needs no window and does not use the fixture.
    RenderTexture target(800, 600);
    ASSERT_TRUE(target.Initialize(false, true, true, 8, 8, 8, 8));
    ASSERT_TRUE(target.BeginCapture());
    {
        // The inner block ends the manager while the capture is still active, so what it does on
        // its way out meets the same context it worked in.
        DispOpenGL manager;
        manager.setCamera(sceneCamera(800, 600));
        manager.clearColor = RGBAColor(0, 0, 0);
        manager.magFilter = GL_NEAREST;
        manager.minFilter = GL_NEAREST;
        QuadDrawable quad(-1, -1, 1, 1, 0, { 255, 255, 255 });
        quad.texture = manager.setupTextureFile(path.c_str(), 0, nullptr);
        ASSERT_NE(quad.texture, nullptr);
        manager.addDrawable(&quad);
        manager.redraw();
        PicturePtr picture = manager.getSubImage(0, 0, 800, 600);
        ASSERT_NE(picture, nullptr);
        // x from -4/3 to 4/3 across 800 pixels: the quad covers pixels 100 to 699.
        struct Place {
            int x;
            int y;
            Colour colour;
        };
        // The quad is 600 pixels wide and high, so its texels meet at x = 400 and y = 300. The
        // first two places lie beside it and show the black background.
        for (const Place& p : { Place { 50, 300, { 0, 0, 0 } }, Place { 750, 10, { 0, 0, 0 } },
                 Place { 200, 150, { 255, 0, 0 } }, Place { 600, 150, { 0, 255, 0 } },
                 Place { 200, 450, { 0, 0, 255 } }, Place { 600, 450, { 255, 255, 255 } } })
            EXPECT_EQ(pixelAt(*picture, p.x, p.y), p.colour) << p.x << "," << p.y;
        manager.removeDrawable(&quad);
    }
    EXPECT_TRUE(target.EndCapture());
}

} // namespace

namespace {

// The values each kind of light sends, read back from OpenGL (identity model-view matrix, so the
// position reads back unchanged).
TEST_F(DispOpenGLScene, LightsSendTheirValues)
{
    // OpenGL multiplies a light position by the current model-view matrix when it is set, so this
    // has to be done before a light is applied.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto read = [](GLenum light, GLenum what) {
        // Queries of a single value write just the first element; the -7 in the others marks what
        // OpenGL did not fill.
        std::array<GLfloat, 4> v { -7, -7, -7, -7 };
        glGetLightfv(light, what, v.data());
        return v;
    };
    GLDirectionalLight directional;
    directional.setDirection(1, 0, 0);
    directional.position[0] = 5; // not sent
    directional.apply(GL_LIGHT2);
    // The direction goes out as the position with a fourth component of 0, which is how OpenGL
    // marks a directional light; the 5 set above must not appear.
    EXPECT_EQ(read(GL_LIGHT2, GL_POSITION), (std::array<GLfloat, 4> { 1, 0, 0, 0 }));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));

    GLOmniLight omni;
    omni.position[0] = 1;
    omni.position[1] = 2;
    omni.position[2] = 3;
    // Values such as 0.5, 0.25 and 0.125 have exact binary forms, so they can be compared without
    // a tolerance.
    omni.setDiffuse(RGBAColor(0.5f, 0.25f, 1, 1));
    omni.linearAttenuation = 0.125f;
    omni.apply(GL_LIGHT3);
    EXPECT_EQ(read(GL_LIGHT3, GL_POSITION), (std::array<GLfloat, 4> { 1, 2, 3, 1 }));
    EXPECT_EQ(read(GL_LIGHT3, GL_DIFFUSE), (std::array<GLfloat, 4> { 0.5f, 0.25f, 1, 1 }));
    EXPECT_EQ(read(GL_LIGHT3, GL_LINEAR_ATTENUATION)[0], 0.125f);
    EXPECT_EQ(read(GL_LIGHT3, GL_CONSTANT_ATTENUATION)[0], 1.0f);

    GLSpotLight spot;
    spot.apply(GL_LIGHT4);
    // In OpenGL a cut-off of 180 degrees means light in every direction, so a fresh spot light has
    // no cone yet.
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_CUTOFF)[0], 180.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_EXPONENT)[0], 0.0f);
    spot.setCutOff(30);
    spot.setExponent(2);
    spot.setSpotDirection(0, 1, 0);
    spot.apply(GL_LIGHT4);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_CUTOFF)[0], 30.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_EXPONENT)[0], 2.0f);
    EXPECT_EQ(read(GL_LIGHT4, GL_SPOT_DIRECTION)[1], 1.0f);
    // The enabled lights are state of the context and would stay on for whatever is drawn in it
    // next.
    for (GLenum light : { GL_LIGHT2, GL_LIGHT3, GL_LIGHT4 })
        glDisable(light);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A light whose marker is shown draws a wire sphere of its marker colour around its position before
// it is sent: with a white light-model ambient the lit lines show the marker colour (red) on the
// black background.
TEST_F(DispOpenGLScene, LightMarkerIsAWireSphere)
{
    // Applies the light from inside a draw, so that the sphere is drawn with the camera matrices
    // the manager has set up for the frame.
    class MarkerDrawable : public DrawableObject {
    public:
        void draw() override
        {
            glEnable(GL_LIGHTING);
            const GLfloat white[4] = { 1, 1, 1, 1 };
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
            // The eye is at z = 1, so the centre of the sphere is 3 units in front of it.
            light.position[2] = -2;
            light.markerSize = 1;
            light.showMarker = true;
            light.apply(GL_LIGHT5);
            glDisable(GL_LIGHT5);
        }
        GLOmniLight light;
    } marker;
    manager->clearColor = RGBAColor(0, 0, 0, 1);
    manager->addDrawableWithPriority(&marker, 100);
    PicturePtr picture = frame();
    ASSERT_TRUE(picture);
    int red = 0, other = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Colour c = pixelAt(*picture, x, y);
            // Lines may come out darker than full red, so the test takes a range. Whatever is
            // neither in that range nor exactly black counts as another colour.
            if (c[0] > 100 && c[1] < 60 && c[2] < 60)
                ++red;
            else if (c != Colour { 0, 0, 0 })
                ++other;
        }
    // Well below what a drawn sphere covers, but enough to tell it from a few stray pixels.
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
    // The drawable is a local object and goes before TearDown runs, so it leaves the manager here.
    manager->removeDrawable(&marker);
}

} // namespace

} // namespace disp_open_gl_test
