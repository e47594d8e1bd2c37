#include "GLDrawSupport.h"
#include "GeoTestSupport.h"
#include "ReferenceSignDrawing.h"

#include "engine3d/gl/OpenGLStateManagement.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignBatch2D.h"
#include "geoobjects/poi/SignDraw2D.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sign_runs_test {

namespace {

using gldraw::CountingState;

// A drawable of no state kind that changes GL state the signs rely on and leaves it so, with a line
// through the window.
class StateChanger : public DrawableObject {
public:
    StateChanger(double x0, double x1, double y)
        : x0(x0)
        , x1(x1)
        , y(y)
    {
    }
    void draw() override
    {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glLineWidth(3);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        glColor4f(0.2f, 0.3f, 0.9f, 0.5f);
        glBegin(GL_LINES);
        glVertex3d(x0, y, 1);
        glVertex3d(x1, y, 1);
        glEnd();
    }
    double x0, x1, y;
};

// A small linear congruential generator, the same numbers on every run.
class Numbers {
public:
    int below(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
    double between(double low, double high) { return low + (high - low) * below(10001) / 10000.0; }

private:
    std::uint32_t state = 85;
};

std::vector<std::uint8_t> picture()
{
    glFinish();
    std::vector<std::uint8_t> pixels(gldraw::size * gldraw::size * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gldraw::size, gldraw::size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3])
            ++n;
    return n;
}

int painted(const std::vector<std::uint8_t>& a)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (a[i] || a[i + 1] || a[i + 2])
            ++n;
    return n;
}

// Many signs in a display manager set up as the 2D view's (one prioritised queue, the views' state
// object), beside their old drawing in a second one with the same camera: a sign a few pixels wide,
// one map unit a pixel.
class SignRunsTest : public GeoFixture {
protected:
    static constexpr double cameraHeight = 80; // text signs 4 units wide

    void SetUp() override
    {
        GeoFixture::SetUp();
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
        manager->setDisplayOffsetsActive(false);
        for (TestDispManager* display : { &view2D, &reference }) {
            display->groups.setPrioritized(50, true);
            display->groups.defaultPriority = 50;
            display->camera().setPosition(P3D(originX, originY, cameraHeight));
        }
        auto counting = std::make_unique<CountingState>();
        state = counting.get();
        view2D.groups.setStateObject(std::move(counting));
        reference.groups.setStateObject(std::make_unique<OpenGLStateManagement>());
    }
    void TearDown() override
    {
        manager->setDisplayOffsetsActive(false);
        manager->clear();
        references.clear();
        changers.clear();
        GeoFixture::TearDown();
    }

    // Text signs and markers of every look, some moved aside, hidden or fading out; after every
    // hundredth a drawable that changes GL state, in both scenes.
    void makeScene(int count)
    {
        Numbers random;
        const RGBAColor colours[] = { RGBAColor(1, 1, 0), RGBAColor(0, 0, 0), RGBAColor(0.9f, 0.1f, 0.2f),
            RGBAColor(0.1f, 0.6f, 1), RGBAColor(1, 1, 1), RGBAColor(0.3f, 0.8f, 0.3f) };
        const float alphas[] = { 1.0f, 0.6f, 0.25f, 1.5f };
        for (int i = 0; i < count; ++i) {
            const int type = random.below(3) == 0 ? 2 : 1;
            auto* point = new POI(type, 2);
            manager->addObject(point);
            point->setMapPosition(at(random.between(-30, 30), random.between(-30, 30)));
            POIDrawable2D& sign = *point->poiDrawable2D();
            sign.setMarkerType(random.below(5));
            sign.setFrameColor(colours[random.below(6)]);
            sign.setTextColor(colours[random.below(6)]);
            sign.setBorderColor(colours[random.below(6)]);
            sign.setBorderType(random.below(2));
            sign.setBackAlpha(alphas[random.below(4)]);
            sign.setScaleFac(random.between(0.5, 1.5));
            sign.setSelected(random.below(8) == 0);
            if (random.below(10) == 0)
                sign.setFadeOut(true);
            if (random.below(40) == 0)
                sign.setVisible(false);
            if (random.below(12) == 0) {
                point->setDisplayOffset(V2D(random.between(-8, 8), random.between(-8, 8)));
                point->setDisplayOffsetFade(1);
                point->setDisplayOffsetShown(true);
            }
        }
        // The object list numbers the priorities so.
        addReferences();
        for (int p = 100; p < count; p += 100) {
            const P2D left = at(-40, random.between(-30, 30));
            for (TestDispManager* display : { &view2D, &reference }) {
                changers.push_back(std::make_unique<StateChanger>(left.x, left.x + 80, left.y));
                changers.back()->setPriority(p);
                display->addDrawableWithPriority(changers.back().get(), 50);
            }
        }
    }
    std::vector<std::uint8_t> frame(TestDispManager& display, const P2D& centre = at(0, 0), void (*ambient)() = nullptr)
    {
        gldraw::beginOrtho(centre.x - 32, centre.x + 32, centre.y - 32, centre.y + 32);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        if (ambient)
            ambient();
        display.groups.drawAll();
        glPopAttrib();
        return picture();
    }
    // Registers the old drawing of every sign with the reference display manager.
    void addReferences()
    {
        for (KtGeoObject* object : manager->allObjects()) {
            references.push_back(std::make_unique<ReferenceSign2D>(static_cast<POI*>(object)->poiDrawable2D()));
            reference.addDrawableWithPriority(references.back().get(), 50);
        }
    }

    TestDispManager reference;
    CountingState* state = nullptr;
    std::vector<std::unique_ptr<ReferenceSign2D>> references;
    std::vector<std::unique_ptr<StateChanger>> changers;
};

TEST_F(SignRunsTest, ManySignsDrawTheSamePictureAsWhenEachWasDrawnAlone)
{
    constexpr int count = 1500;
    makeScene(count);
    const int changed = count / 100 - (count % 100 == 0 ? 1 : 0);
    struct Case {
        const char* what;
        bool dimming;
    };
    const Case cases[] = { { "signs fading in", false }, { "others dimmed while signs are moved aside", true } };
    for (const Case& c : cases) {
        manager->setDisplayOffsetsActive(c.dimming);
        for (int f = 1; f <= 12; ++f) {
            state->pushes = 0;
            const std::vector<std::uint8_t> drawn = frame(view2D);
            EXPECT_EQ(differing(drawn, frame(reference)), 0) << c.what << ", frame " << f;
            EXPECT_GT(painted(drawn), gldraw::size * gldraw::size / 2) << c.what;
            // A run of signs between each two drawables that change the state, each of those alone.
            EXPECT_EQ(state->pushes, 2 * changed + 1) << c.what;
        }
    }
}

// GL states a frame may begin in under which a sign's opaque background keeps something of what
// lies under it: a run must then draw the signs it covers.
void alphaTestBelowOne()
{
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LESS, 1.0f);
}
void polygonStipple()
{
    static GLubyte pattern[128];
    for (int k = 0; k < 128; ++k)
        pattern[k] = k % 8 < 4 ? 0xF0 : 0x0F;
    glPolygonStipple(pattern);
    glEnable(GL_POLYGON_STIPPLE);
}
void outlinedPolygons()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}
void bigPointPolygons()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    glPointSize(7);
}
void exclusiveOr()
{
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
}

// Where the views below look: the centre of the signs of the test below.
const P2D keptRunsCentre(500, -300);

// A view turned on the map.
void turnedView()
{
    glMatrixMode(GL_MODELVIEW);
    glTranslated(keptRunsCentre.x, keptRunsCentre.y, 0);
    glRotated(30, 0, 0, 1);
    glTranslated(-keptRunsCentre.x, -keptRunsCentre.y, 0);
}

// A run keeps its signs and draws them when it ends, leaving out a sign wholly outside the view
// and a sign that later opaque signs cover whole, and drawing signs that meet none of each other's
// pixels side by side. The picture stays the old one to the byte, frame by frame, as the signs
// fade in. The signs stand at small map coordinates, where the float arithmetic of the GL pipeline
// is exact enough for the cover of a sign to count.
TEST_F(SignRunsTest, KeptRunsDrawTheSamePictureAndLeaveOutOnlyWhatCannotReachIt)
{
    enum class Left { offScreen, covered, nothing, any };
    struct Case {
        const char* what;
        double spread; // the signs stand within this distance of the view's centre (32 units a side)
        int spots; // 0: anywhere; else stacked around so many spots, within 10 units of each
        bool opaque; // every background opaque, none selected or moved aside, 3 times the size
        void (*ambient)();
        Left left;
        bool sideBySide; // fewer layers than signs drawn
        bool alone = false; // a drawable that changes the GL state after each sign
    };
    const Case cases[] = {
        { "signs of every kind off, partly on and on the screen", 70, 0, false, nullptr, Left::offScreen, false },
        { "opaque signs stacked on a few spots", 20, 6, true, nullptr, Left::covered, false },
        { "stacked signs, the alpha test dropping opaque backgrounds", 20, 6, true, &alphaTestBelowOne, Left::nothing,
            false },
        { "stacked signs under a polygon stipple", 20, 6, true, &polygonStipple, Left::nothing, false },
        { "stacked signs with outlined polygons", 20, 6, true, &outlinedPolygons, Left::nothing, false },
        { "stacked signs under a logic operation", 20, 6, true, &exclusiveOr, Left::nothing, false },
        { "signs of every kind, polygons drawn as points 7 pixels wide", 28, 0, false, &bigPointPolygons, Left::any,
            false },
        { "signs of every kind far apart", 28, 0, false, nullptr, Left::nothing, true },
        { "signs of every kind, the view turned", 40, 0, false, &turnedView, Left::any, false },
        { "signs of every kind, each alone in its run", 40, 0, false, nullptr, Left::any, false, true },
    };
    const P2D centre = keptRunsCentre;
    const RGBAColor colours[] = { RGBAColor(1, 1, 0), RGBAColor(0, 0, 0), RGBAColor(0.9f, 0.1f, 0.2f),
        RGBAColor(0.1f, 0.6f, 1), RGBAColor(1, 1, 1), RGBAColor(0.3f, 0.8f, 0.3f) };
    const float alphas[] = { 1.0f, 0.6f, 0.25f, 1.5f };
    for (const Case& c : cases) {
        manager->clear();
        references.clear();
        Numbers random;
        const int count = c.spots > 0 ? 600 : c.sideBySide ? 16 : 400;
        for (int i = 0; i < count; ++i) {
            const int type = i % 3 == 0 ? 2 : 1;
            auto* point = new POI(type, 2);
            manager->addObject(point);
            P2D position(
                centre.x + random.between(-c.spread, c.spread), centre.y + random.between(-c.spread, c.spread));
            if (c.spots > 0) {
                const int spot = random.below(c.spots);
                position = P2D(centre.x - c.spread + 2 * c.spread * spot / c.spots + random.between(-10, 10),
                    centre.y + (spot % 2 ? 8 : -8) + random.between(-10, 10));
            } else if (c.sideBySide) {
                position = P2D(centre.x - 24 + 16 * (i % 4), centre.y - 24 + 16 * (i / 4));
            }
            point->setMapPosition(position);
            POIDrawable2D& sign = *point->poiDrawable2D();
            sign.setMarkerType(c.opaque ? random.below(2) : random.below(5));
            sign.setFrameColor(colours[random.below(6)]);
            sign.setTextColor(colours[random.below(6)]);
            sign.setBorderColor(colours[random.below(6)]);
            sign.setBorderType(random.below(2));
            sign.setBackAlpha(c.opaque ? 1.0f : alphas[random.below(4)]);
            sign.setScaleFac(c.opaque ? 3.0 : random.between(0.5, 1.5));
            sign.setSelected(!c.opaque && random.below(8) == 0);
            if (!c.sideBySide && !c.opaque && random.below(12) == 0) {
                point->setDisplayOffset(V2D(random.between(-8, 8), random.between(-8, 8)));
                point->setDisplayOffsetFade(1);
                point->setDisplayOffsetShown(true);
            }
        }
        addReferences();
        for (int p = 1; c.alone && p < count; ++p) {
            const P2D left(centre.x - 40, centre.y - 30 + 60.0 * p / count);
            for (TestDispManager* display : { &view2D, &reference }) {
                changers.push_back(std::make_unique<StateChanger>(left.x, left.x + 80, left.y));
                changers.back()->setPriority(p);
                display->addDrawableWithPriority(changers.back().get(), 50);
            }
        }
        for (int f = 1; f <= 11; ++f) {
            const std::vector<std::uint8_t> drawn = frame(view2D, centre, c.ambient);
            const signdraw2d::SignRunCount run = signdraw2d::lastSignRun();
            EXPECT_EQ(differing(drawn, frame(reference, centre, c.ambient)), 0) << c.what << ", frame " << f;
            if (!c.ambient) {
                EXPECT_GT(painted(drawn), 0) << c.what;
            }
            if (c.alone) {
                EXPECT_LE(run.kept, 2u) << c.what;
            } else {
                ASSERT_EQ(run.kept, static_cast<std::size_t>(count)) << c.what;
            }
            // Once faded in, the backgrounds of alpha 1 are opaque.
            if (f < 11)
                continue;
            if (c.left == Left::nothing)
                EXPECT_EQ(run.drawn, run.kept) << c.what;
            else if (c.left == Left::any)
                EXPECT_LE(run.drawn, run.kept) << c.what;
            else if (c.left == Left::covered)
                EXPECT_LT(run.drawn, run.kept / 2) << c.what;
            else
                EXPECT_LT(run.drawn, run.kept * 3 / 4) << c.what;
            if (c.sideBySide)
                EXPECT_LT(run.layers, run.drawn / 4) << c.what;
            else
                EXPECT_LE(run.layers, run.drawn) << c.what;
        }
    }
}

// The GL state that the sign state consists of.
using SignState = std::array<float, 11>;

SignState signState()
{
    GLint src = 0;
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    SignState s {};
    int k = 0;
    for (GLenum cap :
        { GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_COLOR_MATERIAL, GL_LIGHTING, GL_CULL_FACE, GL_LINE_STIPPLE })
        s[k++] = glIsEnabled(cap) == GL_TRUE ? 1.0f : 0.0f;
    s[k++] = static_cast<float>(src);
    s[k++] = static_cast<float>(dst);
    s[k++] = width;
    return s;
}

// Within a run each sign finds the state the one before left: when that is the sign state, the
// next sign's setting of it changes nothing, and the GL driver goes on gathering the run's drawing.
TEST_F(SignRunsTest, TextSignsAndMarkersLeaveTheSignStateAsItWasSet)
{
    struct Case {
        const char* what;
        int type2D;
        int markerType;
        bool selected;
        bool bordered;
        bool moved;
    };
    const Case cases[] = {
        { "text sign", 1, 0, false, false, false },
        { "text sign, bordered and selected", 1, 0, true, true, false },
        { "text sign moved aside", 1, 0, false, false, true },
        { "square", 2, 0, false, true, false },
        { "plus", 2, 1, true, true, false },
        { "disc", 2, 2, false, true, true },
        { "triangle", 2, 3, true, true, false },
        { "no shape", 2, 7, true, false, false },
    };
    for (const Case& c : cases) {
        manager->clear();
        auto* point = new POI(c.type2D, 2);
        manager->addObject(point);
        point->setMapPosition(at(0, 0));
        POIDrawable2D& sign = *point->poiDrawable2D();
        EXPECT_EQ(sign.glStateKind(), &signdraw2d::plainSignState) << c.what;
        sign.setMarkerType(c.markerType);
        sign.setSelected(c.selected);
        sign.setBorderType(c.bordered ? 1 : 0);
        sign.setBackAlpha(0.5f);
        if (c.moved) {
            point->setDisplayOffset(V2D(5, 5));
            point->setDisplayOffsetFade(1);
            point->setDisplayOffsetShown(true);
        }
        gldraw::beginOrtho(originX - 32, originX + 32, originY - 32, originY + 32);
        // The test context is shared by the program's tests: what this one sets goes again.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glLineWidth(1.5f);
        signdraw2d::setSignState(false);
        const SignState set = signState();
        sign.draw();
        EXPECT_EQ(signState(), set) << c.what;
        glPopAttrib();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
    // Picture signs and annotations are drawn each alone.
    EXPECT_EQ(POIDrawable2D(nullptr, 0).glStateKind(), nullptr);
    EXPECT_EQ(POIDrawable2D(nullptr, 3).glStateKind(), nullptr);
    EXPECT_EQ(POIDrawable2D(nullptr, 4).glStateKind(), nullptr);
}

} // namespace

} // namespace sign_runs_test
