/*
 * Draws single signs through OpenGL into a small test surface and compares pixels, sign boxes and
 * change flags with values worked out by hand. A test adds a point to the manager, sets up its
 * drawable, aims camera and projection with look2D or look3D, draws, and reads the result back.
 * Aiming comes first, because 2D signs take their size from the camera height and mapPixel
 * converts with the window set last. The 3D fixture builds on the 2D one, so both share the set-up
 * and the manager's display offset flag.
 */
#include "GLDrawSupport.h"
#include "GeoTestSupport.h"

#include "geometry/base/SharedException.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QImage>

#include <GL/glu.h>

namespace {

// Signs drawn into the test surface. The 2D view's camera stands 400 units over the map (a text sign
// is then 20 units wide) and the window is 64 units wide around the point: one unit a pixel.
class SignDrawingTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
        // context; TearDown still runs.
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
        manager->setDisplayOffsetsActive(false);
    }
    void TearDown() override
    {
        // Some tests end with this flag on, and while it is on a sign without a shown offset is
        // drawn dimmed.
        manager->setDisplayOffsetsActive(false);
        GeoFixture::TearDown();
    }
    // The 2D types used below are 0 for a picture, 1 for a text sign, 2 for a marker and 3 for an
    // annotation; the boards use 3D type 1. The point lies dx units from the scene origin along x.
    POI* addPoint(int type2D, int type3D, double dx = 0)
    {
        auto* point = new POI(type2D, type3D);
        manager->addObject(point);
        point->setMapPosition(at(dx, 0));
        return point;
    }
    // Height and halfWidth act separately: the height sets how large a sign comes out, halfWidth
    // how much of the map the surface shows. A height of 200 therefore halves a sign without
    // zooming the picture, while a halfWidth of 64 puts two map units on each pixel.
    void look2D(double height = 400, double halfWidth = 32)
    {
        window = halfWidth;
        view2D.camera().setPosition(P3D(originX, originY, height));
        gldraw::beginOrtho(originX - halfWidth, originX + halfWidth, originY - halfWidth, originY + halfWidth);
    }
    // Takes map offsets from the scene origin, not from the sign's point, and is valid for the
    // window of the latest look2D.
    gldraw::Pixel mapPixel(double dx, double dy) const
    {
        return gldraw::pixelAt(dx, dy, -window, window, -window, window);
    }
    // Draws the sign often enough that it has faded in.
    static void drawFadedIn(POIDrawable2D& sign)
    {
        // Ten draws are enough: the 166 expected below for a third frame fits a fade of 0.3, so
        // each draw adds a tenth.
        for (int i = 0; i < 10; ++i)
            sign.draw();
    }
    static double width(const BBox2D& box) { return box.max.x - box.min.x; }
    double window = 32;
};

TEST_F(SignDrawingTest, TextSignsAndMarkersKeepTheirSizeOnTheScreen)
{
    struct Case {
        int type2D;
        int markerType;
        double boxWidth;
        double insideX, insideY; // a place filled with the background colour
        double outsideX, outsideY;
    };
    // The half size is 400 / 40 = 10 at scale 1. The places follow from it: (5, 0) misses the text
    // sign's diagonals; the plus has arms 15 long and 3 to each side, so (0, 12) is in an arm and
    // (8, 8) between two; (9, 9) is 12.7 from the disc's centre; at y = 8 the triangle is only 1
    // wide to each side, so (-8, 8) is outside.
    const Case cases[] = {
        { 1, 0, 25, 5, 0, 0, 12 }, // text sign: square of half size 10 with its two diagonals
        { 2, 0, 32, 5, 2, 0, 12 }, // square
        { 2, 1, 32, 0, 12, 8, 8 }, // plus
        { 2, 2, 32, 5, 5, 9, 9 }, // disc
        { 2, 3, 32, 0, -5, -8, 8 }, // triangle
    };
    for (const Case& c : cases) {
        manager->clear();
        POI* point = addPoint(c.type2D, 2);
        POIDrawable2D& sign = *point->poiDrawable2D();
        sign.setMarkerType(c.markerType);
        sign.setFrameColor(RGBAColor(1, 1, 0));
        sign.setScaleFac(1);
        look2D();
        drawFadedIn(sign);
        EXPECT_DOUBLE_EQ(width(sign.signBox()), c.boxWidth) << c.type2D << "/" << c.markerType;
        // Asked after drawing, because the draw is what sets the sign box.
        EXPECT_TRUE(sign.intersects(P3D(at(0, 0).x, at(0, 0).y, 0)));
        EXPECT_TRUE(gldraw::near(mapPixel(c.insideX, c.insideY), 255, 255, 0)) << c.type2D << "/" << c.markerType;
        EXPECT_TRUE(gldraw::near(mapPixel(c.outsideX, c.outsideY), 0, 0, 0)) << c.type2D << "/" << c.markerType;
    }
    // Half the camera height, half the size.
    look2D(200);
    // Each case began with clear(), so the only object left is the triangle of the last one. Its
    // box shrinks with the camera height, 32 * 200 / 400 = 16, and one draw will do because fading
    // does not change the box.
    POIDrawable2D& sign = *static_cast<POI*>(manager->topLevelAt(0))->poiDrawable2D();
    sign.draw();
    EXPECT_DOUBLE_EQ(width(sign.signBox()), 16);
}

TEST_F(SignDrawingTest, SelectedSignsGetAnOrangeOutline)
{
    struct Case {
        int type2D;
        int markerType;
        double outlineX;
    };
    // The outline stands at 1.25 times the half size, 12.5, but at 1.85 times for the plus, 18.5,
    // to clear its arms of 15 and their border at 16.
    const Case cases[] = { { 1, 0, 12.5 }, { 2, 0, 12.5 }, { 2, 1, 18.5 }, { 2, 2, 12.5 } };
    for (const Case& c : cases) {
        manager->clear();
        POI* point = addPoint(c.type2D, 2);
        POIDrawable2D& sign = *point->poiDrawable2D();
        sign.setMarkerType(c.markerType);
        sign.setScaleFac(1);
        sign.setSelected(true);
        look2D();
        drawFadedIn(sign);
        bool orange = false;
        // The line is about a pixel wide and may be rasterised on either side of its computed
        // place, so the neighbouring pixels count too. Orange is (1, 0.6, 0), hence 0.6 * 255 =
        // 153.
        for (int dx = -1; dx <= 1; ++dx)
            orange = orange || gldraw::near(mapPixel(c.outlineX + dx, 3), 255, 153, 0, 4);
        EXPECT_TRUE(orange) << c.type2D << "/" << c.markerType;
    }
}

TEST_F(SignDrawingTest, BackgroundAlphaFollowsDimmingAndFading)
{
    struct Case {
        const char* what;
        double backAlpha;
        bool dimming;
        int frames;
        int red;
    };
    // Red is 255 times the background's alpha over black. Dimming multiplies the alpha by 0.7,
    // giving 178; fading multiplies it by 0.5 + 0.5 * fade, so a fade of 0.3 gives 0.65 and 166.
    const Case cases[] = {
        { "opaque", 1.0, false, 10, 255 },
        { "an alpha above 1 counts as 1", 1.5, false, 10, 255 },
        { "dimmed while signs are moved apart", 1.0, true, 10, 178 },
        { "third frame of fading in", 1.0, false, 3, 166 },
        { "half alpha", 0.5, false, 10, 128 },
    };
    for (const Case& c : cases) {
        manager->clear();
        POI* point = addPoint(1, 2);
        POIDrawable2D& sign = *point->poiDrawable2D();
        sign.setFrameColor(RGBAColor(1, 1, 0));
        sign.setBackAlpha(c.backAlpha);
        sign.setScaleFac(1);
        manager->setDisplayOffsetsActive(c.dimming);
        for (int i = 0; i < c.frames; ++i) {
            // Every frame is set up anew, unlike in drawFadedIn: translucent backgrounds laid over
            // each other would add up, two layers of alpha 0.5 already giving 0.75 instead of the
            // 0.5 expected here.
            look2D();
            sign.draw();
        }
        EXPECT_NEAR(mapPixel(5, 0)[0], c.red, 3) << c.what;
    }
}

TEST_F(SignDrawingTest, AMovedAsideSignIsDrawnUndimmedAtItsNewPlace)
{
    POI* moved = addPoint(1, 2);
    POI* other = addPoint(1, 2, -20);
    for (POI* p : { moved, other }) {
        p->poiDrawable2D()->setFrameColor(RGBAColor(1, 1, 0));
        p->poiDrawable2D()->setScaleFac(1);
    }
    // The sign is drawn at the offset times its fade, so with fade 1 it stands the full 20 units
    // aside; 0.5 would leave it at 10.
    moved->setDisplayOffset(V2D(20, 0));
    moved->setDisplayOffsetFade(1);
    moved->setDisplayOffsetShown(true);
    manager->setDisplayOffsetsActive(true);
    for (int i = 0; i < 10; ++i) {
        look2D();
        moved->poiDrawable2D()->draw();
        other->poiDrawable2D()->draw();
    }
    EXPECT_DOUBLE_EQ(moved->poiDrawable2D()->signBox().min.x, at(20 - 12.5, 0).x);
    // Both samples lie 5 units right of their sign's centre, 20 + 5 and -20 + 5, clear of the
    // diagonals. The first is also beyond the end of the connector, which runs from the point to
    // the moved centre.
    EXPECT_NEAR(mapPixel(25, 0)[0], 255, 3) << "the moved sign is not dimmed";
    EXPECT_NEAR(mapPixel(-15, 0)[0], 178, 3) << "the others are";
}

TEST_F(SignDrawingTest, PictureSignsKeepThePicturesAspect)
{
    TempFolder folder("signdrawing");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    struct Case {
        int width, height;
        double halfX, halfY;
    };
    // The longer side gets the half size 150 / 15 = 10 and the shorter one follows the picture, 10
    // * 100 / 200 = 5.
    const Case cases[] = { { 200, 100, 10, 5 }, { 100, 200, 5, 10 } };
    for (const Case& c : cases) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString file = QString::fromStdString(folder.file("bild" + std::to_string(c.width) + ".png"));
        ASSERT_TRUE(image.save(file, "PNG"));
        manager->clear();
        POI* point = addPoint(0, 2);
        POIDrawable2D& sign = *point->poiDrawable2D();
        sign.setPicFileName(file);
        sign.setScaleFac(1);
        sign.setBorderType(0);
        look2D(150); // the longer side measures 2 x 150 / 15
        drawFadedIn(sign);
        // The box is 15 percent larger than the picture: 23 by 11.5 units for the wide one.
        EXPECT_DOUBLE_EQ(width(sign.signBox()), 2 * 1.15 * c.halfX) << c.width;
        EXPECT_DOUBLE_EQ(sign.signBox().max.y - sign.signBox().min.y, 2 * 1.15 * c.halfY);
        EXPECT_TRUE(gldraw::near(mapPixel(c.halfX - 2, c.halfY - 2), 255, 0, 0)) << "the picture";
        EXPECT_TRUE(gldraw::near(mapPixel(c.halfX + 2, c.halfY + 2), 0, 0, 0));
    }
    QDir::setCurrent(previous);
}

TEST_F(SignDrawingTest, AnnotationsScaleWithTheMap)
{
    POI* point = addPoint(3, 2);
    POIDrawable2D& sign = *point->poiDrawable2D();
    sign.setText("Beschriftung");
    sign.setFrameColor(RGBAColor(0, 1, 1));
    // Map units per text unit. The expected box contains no camera height: the margin is 30 text
    // units on each side, 3 on the map, so a text 200 wide would end at (200 + 30) * 0.1 = 23.
    sign.setScaleFac(0.1);
    look2D(400, 64);
    drawFadedIn(sign);
    const double w = sign.textWidth();
    const double h = sign.textHeight();
    ASSERT_GT(w, 0);
    const BBox2D box = sign.signBox();
    EXPECT_NEAR(box.min.x, at(-3, 0).x, 1e-6);
    EXPECT_NEAR(box.min.y, at(0, -3).y, 1e-6);
    EXPECT_NEAR(box.max.x, at((w + 30) * 0.1, 0).x, 1e-3);
    EXPECT_NEAR(box.max.y, at(0, (h + 30) * 0.1).y, 1e-3);
    EXPECT_TRUE(gldraw::near(mapPixel(-1, -4), 0, 255, 255)) << "the background below the baseline";
    EXPECT_FALSE(sign.isChanged());
    look2D(400, 64);
    sign.draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-1, -4), 0, 255, 255)) << "nothing changed: the same label";
    sign.setText("Eine viel längere Beschriftung");
    look2D(400, 64);
    // A single draw must both measure the new text and widen the box; w still holds the old width
    // for comparison.
    sign.draw();
    EXPECT_GT(sign.textWidth(), w) << "measured again";
    EXPECT_NEAR(sign.signBox().max.x, at((sign.textWidth() + 30) * 0.1, 0).x, 1e-3);
}

// A 3D text sign over the point at the scene origin, seen from 600 units south and 300 up.
class Sign3DTest : public SignDrawingTest {
protected:
    POI* addBoard()
    {
        POI* point = addPoint(4, 1);
        POIDrawable3D& board = *point->poiDrawable3D();
        board.setFrameColor(RGBAColor(1, 1, 0));
        board.setScaleFac(0.3f);
        board.setDistance(50);
        board.setArrowType(2);
        return point;
    }
    void look3D()
    {
        // The view's camera and the GL matrices get the same eye and target, so what the sign
        // reads from the camera agrees with what is rendered.
        const P3D eye(0, -600, 300);
        const P3D lookAt(0, 0, 50);
        view3D.camera().setView(eye, lookAt, V3D(0, 0, 1));
        gldraw::beginOrtho(-1, 1, -1, 1);
        glMatrixMode(GL_PROJECTION);
        // gluPerspective and gluLookAt multiply onto the current matrix, so each needs the
        // identity first. The mode stays on the modelview matrix, where the sign's own
        // transformations belong.
        glLoadIdentity();
        gluPerspective(45, 1, 1, 5000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, lookAt.x, lookAt.y, lookAt.z, 0, 0, 1);
    }
    // Pixels of the board's yellow background.
    static int yellowCount()
    {
        int n = 0;
        // Scans the whole surface, so the count does not depend on where the board lands. With a
        // tolerance of 40, orange is not taken for yellow: their green values, 153 and 255, differ
        // by 102.
        for (int y = 0; y < gldraw::size; ++y)
            for (int x = 0; x < gldraw::size; ++x)
                n += gldraw::near(gldraw::pixel(x, y), 255, 255, 0, 40) ? 1 : 0;
        return n;
    }
};

TEST_F(Sign3DTest, BoardsAreDrawnUnlessHiddenByOpacityOrTheProductArea)
{
    POI* point = addBoard();
    POIDrawable3D& board = *point->poiDrawable3D();
    struct Case {
        const char* what;
        double opacity;
        bool outside;
        int orientation;
        int arrowType;
        bool drawn;
    };
    // Fixed on the screen, the board stands 100 units in front of the camera: on the ground (arrow
    // type 3) it reaches into the view from its middle.
    const Case cases[] = {
        { "facing the viewer", 1, false, 1, 2, true },
        { "transparent", 0, false, 1, 2, false },
        { "outside the product's area", 1, true, 1, 2, false },
        { "fixed on the screen, also outside", 1, true, 2, 3, true },
        { "fixed", 1, false, 0, 1, true },
    };
    for (const Case& c : cases) {
        // One board serves all the cases, so each sets all four properties and inherits nothing
        // from the case before.
        board.setOpacity(c.opacity);
        board.setOutside(c.outside);
        board.setOrientation(c.orientation);
        board.setArrowType(c.arrowType);
        look3D();
        board.draw();
        EXPECT_EQ(yellowCount() > 0, c.drawn) << c.what;
        if (!c.drawn) {
            // A hidden board must leave no arrow or text behind either, so any painted pixel
            // counts here, not just yellow ones.
            EXPECT_EQ(gldraw::paintedCount(), 0) << c.what;
        }
        // Also read for the hidden cases, since a draw that gives up early must leave the stack
        // balanced as well. A depth of 1 is the stack's initial state.
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << c.what << ": the matrix pushed by the sign is popped";
    }
    // The last case is a drawn one, so these flags are read after a draw that went through.
    EXPECT_FALSE(board.isChanged());
    EXPECT_FALSE(board.isGeometryChanged());
}

TEST_F(Sign3DTest, ASelectedBoardHasAnOrangeFrame)
{
    POI* point = addBoard();
    POIDrawable3D& board = *point->poiDrawable3D();
    auto orange = [] {
        int n = 0;
        for (int y = 0; y < gldraw::size; ++y)
            for (int x = 0; x < gldraw::size; ++x)
                n += gldraw::near(gldraw::pixel(x, y), 255, 153, 0, 40) ? 1 : 0;
        return n;
    };
    look3D();
    board.draw();
    EXPECT_EQ(orange(), 0);
    board.setSelected(true);
    board.setChanged(true);
    look3D();
    board.draw();
    EXPECT_GT(orange(), 0);
    // No setChanged this time: the frame must disappear on the strength of the deselection alone.
    board.setSelected(false);
    look3D();
    board.draw();
    EXPECT_EQ(orange(), 0);
}

TEST_F(Sign3DTest, ASignWhoseFontIsMissingFallsBackToTheDefaultFontAndNeverThrows)
{
    POI* point = addBoard();
    POIDrawable3D& board = *point->poiDrawable3D();
    board.setUseSharedFont(false);
    EXPECT_THROW(board.setFontFile("/nirgends/schrift.ttf"), SharedException);
    look3D();
    // The drawable has to stay usable after the failed load: its next draw finds a font by itself,
    // and the rejected path must not be reported as the current one.
    EXPECT_NO_THROW(board.draw());
    EXPECT_GT(yellowCount(), 0);
    ASSERT_NE(board.currentFont(), nullptr);
    EXPECT_NE(board.currentFontFile(), "/nirgends/schrift.ttf");

    POI* label = addPoint(3, 2, 10);
    POIDrawable2D& annotation = *label->poiDrawable2D();
    annotation.setUseSharedFont(false);
    EXPECT_THROW(annotation.setFontFile("/nirgends/schrift.ttf"), SharedException);
    look2D();
    EXPECT_NO_THROW(annotation.draw());
    EXPECT_NE(annotation.currentFont(), nullptr);
}

TEST_F(Sign3DTest, AChangedBoardIsMeasuredAndDrawnAgainAtItsNextFrame)
{
    POI* point = addBoard();
    POIDrawable3D& board = *point->poiDrawable3D();
    board.setText("A");
    look3D();
    board.draw();
    const float narrow = board.textWidth();
    const int small = yellowCount();
    ASSERT_GT(small, 0);
    look3D();
    board.draw();
    EXPECT_EQ(yellowCount(), small) << "nothing changed: the same board";
    board.setText("Ein viel längerer Text");
    look3D();
    board.draw();
    EXPECT_GT(board.textWidth(), narrow);
    EXPECT_GT(yellowCount(), small);
    board.setFrameColor(RGBAColor(0, 0, 1));
    look3D();
    board.draw();
    // A new colour must show at the next draw without a call to setChanged; leftover yellow would
    // mean the old board was drawn again.
    EXPECT_EQ(yellowCount(), 0) << "the new background";
    board.loadDefaultFont();
    // No draw follows the font change, so the flag is still pending.
    EXPECT_TRUE(board.isChanged()) << "a new font is measured at the next draw";
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

} // namespace
