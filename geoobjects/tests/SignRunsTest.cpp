#include "GLDrawSupport.h"
#include "GeoTestSupport.h"
#include "ReferenceSignDrawing.h"

#include "engine3d/gl/OpenGLStateManagement.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignDraw2D.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sign_runs_test {

namespace {

// The views' state object, counting its pushes.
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

// A drawable of no state kind that changes GL state the signs rely on and leaves it so, with a line
// through the window.
class StateChanger : public DrawableObject {
public:
    StateChanger(double x0, double x1, double y) : x0(x0), x1(x1), y(y) {}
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
    static constexpr double cameraHeight = 80;  // text signs 4 units wide

    void SetUp() override
    {
        GeoFixture::SetUp();
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
        manager->setDisplayOffsetsActive(false);
        for (TestDispManager* display : {&view2D, &reference}) {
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
        const RGBAColor colours[] = {RGBAColor(1, 1, 0), RGBAColor(0, 0, 0), RGBAColor(0.9f, 0.1f, 0.2f),
                                     RGBAColor(0.1f, 0.6f, 1), RGBAColor(1, 1, 1), RGBAColor(0.3f, 0.8f, 0.3f)};
        const float alphas[] = {1.0f, 0.6f, 0.25f, 1.5f};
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
        for (KtGeoObject* object : manager->allObjects()) {
            references.push_back(std::make_unique<ReferenceSign2D>(static_cast<POI*>(object)->poiDrawable2D()));
            reference.addDrawableWithPriority(references.back().get(), 50);
        }
        for (int p = 100; p < count; p += 100) {
            const P2D left = at(-40, random.between(-30, 30));
            for (TestDispManager* display : {&view2D, &reference}) {
                changers.push_back(std::make_unique<StateChanger>(left.x, left.x + 80, left.y));
                changers.back()->setPriority(p);
                display->addDrawableWithPriority(changers.back().get(), 50);
            }
        }
    }
    std::vector<std::uint8_t> frame(TestDispManager& display)
    {
        gldraw::beginOrtho(originX - 32, originX + 32, originY - 32, originY + 32);
        display.groups.drawAll();
        return picture();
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
    const Case cases[] = {{"signs fading in", false}, {"others dimmed while signs are moved aside", true}};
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
    SignState s{};
    int k = 0;
    for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_COLOR_MATERIAL, GL_LIGHTING, GL_CULL_FACE,
                       GL_LINE_STIPPLE})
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
        {"text sign", 1, 0, false, false, false},     {"text sign, bordered and selected", 1, 0, true, true, false},
        {"text sign moved aside", 1, 0, false, false, true}, {"square", 2, 0, false, true, false},
        {"plus", 2, 1, true, true, false},            {"disc", 2, 2, false, true, true},
        {"triangle", 2, 3, true, true, false},        {"no shape", 2, 7, true, false, false},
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

}  // namespace

}  // namespace sign_runs_test
