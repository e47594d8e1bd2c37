#include "PhotoLayerTestSupport.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/tests/GLDrawSupport.h"
#include "photos/Photo.h"
#include "photos/PhotoAtlas.h"
#include "photos/PhotoAtlasTexture.h"
#include "photos/PhotoDrawable.h"
#include "photos/PhotoLayer.h"
#include "testsupport/TestDispManager.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

class MaxSizeTexture : public PhotoAtlasTexture {
public:
    explicit MaxSizeTexture(int size)
        : maximum(size)
    {
    }
    unsigned create(int, int) override { return 1; }
    void bind(unsigned) override { }
    void replace(unsigned, int, int, int, int, const unsigned char*) override { }
    void destroy(unsigned) override { }
    int maxSize() override { return maximum; }
    int maximum;
};

// Records the photos the image viewer was opened on.
class RecordingViewer : public PhotoViewerWindow {
public:
    explicit RecordingViewer(std::vector<std::string>* shown)
        : shown(shown)
    {
    }
    void showPhoto(PhotoLayer* layer, const std::shared_ptr<Photo>& photo) override
    {
        if (layer && photo)
            shown->push_back(photo->getId());
    }
    std::vector<std::string>* shown;
};

TEST(PhotoDrawableTest, AtlasSizeIsBoundByTheTextureMaximum)
{
    struct Case {
        int maximum, slotCount;
    };
    for (const Case& c : { Case { 4096, 100 }, Case { 512, 25 }, Case { 0, 100 } }) {
        FakePhotoPortal portal;
        MaxSizeTexture texture(c.maximum);
        PhotoDrawable drawable(&portal, &texture);
        drawable.createAtlas(1024, 100);
        ASSERT_NE(drawable.getAtlas(), nullptr);
        EXPECT_EQ(drawable.getAtlas()->slotCount(), c.slotCount) << c.maximum;
        drawable.createAtlas(100, 100); // made once
        EXPECT_EQ(drawable.getAtlas()->slotCount(), c.slotCount);
    }
}

TEST(PhotoDrawableTest, MouseEventsSetTheClickStateAndCloseTheSpread)
{
    FakePhotoPortal portal;
    MaxSizeTexture texture(0);
    PhotoDrawable drawable(&portal, &texture);
    drawable.setQuadSize(64, 32);
    EXPECT_DOUBLE_EQ(drawable.getHalfWidth(), 32);
    EXPECT_DOUBLE_EQ(drawable.getHalfHeight(), 16);
    EXPECT_EQ(drawable.getClickState(), -1);
    drawable.mouseEvent(5, 5, 0);
    EXPECT_EQ(drawable.getClickState(), 3);
    drawable.mouseEvent(5, 5, 2);
    EXPECT_EQ(drawable.getClickState(), 3);
    drawable.mouseEvent(5, 5, 3);
    EXPECT_EQ(drawable.getClickState(), -1);
}

// Each tick hands the visible area to the layer while the camera is low enough, and asks for a
// repaint of the 2D view once new photos arrived.
// A drawable of a portal of two photos without a GL texture, loaded up to 100 m, on a map seen from
// the height given.
struct TwoPhotoLayer {
    explicit TwoPhotoLayer(double height)
    {
        portal.pageRecords = [](int start) { return start == 0 ? 2 : 0; };
        drawable.setDisplayManager(&display);
        display.camera().eye.z = height;
        drawable.setLoadDistance(100);
    }
    FakePhotoPortal portal;
    MaxSizeTexture texture { 0 };
    TestDispManager display;
    PhotoDrawable drawable { &portal, &texture };
    const BBox2D area { P2D(8, 48), P2D(9, 49) };
};

TEST(PhotoDrawableTest, TicksRequestTheAreaAndAskForRepaints)
{
    TwoPhotoLayer layer(500);
    FakePhotoPortal& portal = layer.portal;
    TestDispManager& display = layer.display;
    PhotoDrawable& drawable = layer.drawable;
    const BBox2D& area = layer.area;
    for (int i = 0; i < 10; ++i) {
        drawable.requestArea(area);
        drawable.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(portal.queries().empty()); // too high up
    EXPECT_TRUE(drawable.getLayer()->requestedArea().getWidth() < 0);

    display.camera().eye.z = 50;
    GeoObjectManager::instance()->setRedraw2D(false);
    bool repaint = false;
    for (int i = 0; i < 250 && !repaint; ++i) {
        drawable.requestArea(area);
        drawable.update();
        repaint = GeoObjectManager::instance()->needsRedraw2D();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(repaint);
    EXPECT_EQ(portal.queries().size(), 1u);
    std::lock_guard<std::mutex> guard(drawable.getLayer()->photosMutex());
    EXPECT_EQ(drawable.getLayer()->photoList().size(), 2u);
    GeoObjectManager::instance()->setRedraw2D(false);
}

// Switched off, the drawable stops the layer's worker and frees the layer's photos at the first tick
// after the worker has ended; switched on again it loads them anew.
TEST(PhotoDrawableTest, SwitchedOffItFreesThePhotosOnceTheWorkerHasEnded)
{
    TwoPhotoLayer layer(50);
    PhotoDrawable& drawable = layer.drawable;
    const BBox2D& area = layer.area;
    drawable.setEnabled(true);
    const auto photos = [&] {
        std::lock_guard<std::mutex> guard(drawable.getLayer()->photosMutex());
        return drawable.getLayer()->photoList().size();
    };
    const auto ticksUntil = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 250 && !condition(); ++i) {
            drawable.requestArea(area);
            drawable.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return condition();
    };
    ASSERT_TRUE(ticksUntil([&] { return photos() == 2; }));

    drawable.setEnabled(false);
    ASSERT_TRUE(ticksUntil([&] { return !drawable.getLayer()->isRunning(); }));
    drawable.update();
    EXPECT_EQ(photos(), 0u);

    drawable.setEnabled(true);
    drawable.getLayer()->start(); // as drawing it does
    EXPECT_TRUE(ticksUntil([&] { return photos() == 2; })) << "switched on again, the photos come back";
    EXPECT_EQ(layer.portal.queries().size(), 2u);
}

// Draws the drawable into the 64 x 64 test surface, looking at the map square of side `extent`
// around the centre, from the camera height h (field of view 45 degrees, so a photo at rest is h
// wide on the map).
class PhotoDrawableGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Full allocation stacks (the sanitizer run's leak check of this program asks for them)
        // make the software GL driver, which allocates a lot, take minutes a case.
        const char* leakOptions = std::getenv("LSAN_OPTIONS");
        if (leakOptions && std::strstr(leakOptions, "fast_unwind_on_malloc=0"))
            GTEST_SKIP() << "allocations tracked with full stacks";
        if (!useTestGLContext())
            GTEST_SKIP() << "no X server for an OpenGL context";
        camera.setFovY(45);
        camera.setFovX(45);
        display = std::make_unique<TestDispManager>(camera);
        display->setViewportSize(gldraw::size, gldraw::size);
    }
    void TearDown() override { PhotoDrawable::setViewerMaker(nullptr); }

    void makeDrawable(double h, double loadDistance, double iconDistance)
    {
        drawable = std::make_unique<PhotoDrawable>(&portal);
        drawable->setQuadSize(64, 64);
        std::vector<unsigned char> blue(64 * 64 * 3);
        for (std::size_t i = 0; i < blue.size(); i += 3)
            blue[i + 2] = 255;
        drawable->setIconImage(blue.data(), 64, 64);
        drawable->createAtlas(1024, 100);
        drawable->setLoadDistance(loadDistance);
        drawable->setIconDistance(iconDistance);
        drawable->setDisplayManager(display.get());
        display->camera().eye.z = h;
        drawable->setEnabled(true);
    }

    // Draws until the condition holds (the worker loads in the background), at most 5 s.
    template<class Condition>
    // Draws frames until the condition holds; the layer's worker fetches the thumbnails, which on a
    // loaded machine (a whole test run in parallel on the software driver) took more than 5 s.
    bool drawUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            drawFrame();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void drawFrame()
    {
        gldraw::beginOrtho(centre.x - extent / 2, centre.x + extent / 2, centre.y - extent / 2, centre.y + extent / 2);
        drawable->requestArea(area);
        drawable->update();
        drawable->draw();
    }

    gldraw::Pixel pixelAt(const P2D& p)
    {
        return gldraw::pixelAt(
            p.x, p.y, centre.x - extent / 2, centre.x + extent / 2, centre.y - extent / 2, centre.y + extent / 2);
    }

    std::vector<std::shared_ptr<Photo>> photos()
    {
        std::lock_guard<std::mutex> guard(drawable->getLayer()->photosMutex());
        return drawable->getLayer()->photoList();
    }

    FakePhotoPortal portal;
    Camera camera;
    std::unique_ptr<TestDispManager> display;
    std::unique_ptr<PhotoDrawable> drawable;
    BBox2D area = BBox2D(P2D(8, 48), P2D(9, 49));
    P2D centre;
    double extent = 64;
};

// The thumbnail is read back by its pixels: its top half red and its bottom half green, as the
// portal served it, where the photo lies on the map; the portal icon while the camera is above the
// icon distance.
TEST_F(PhotoDrawableGLTest, ThumbnailsAreDrawnAtTheirMapPositions)
{
    QImage thumbnail(100, 100, QImage::Format_RGB888);
    thumbnail.fill(QColor(0, 200, 0));
    QPainter(&thumbnail).fillRect(0, 0, 100, 50, QColor(220, 0, 0));
    portal.thumbnail = thumbnail;
    portal.pageRecords = [](int start) { return start == 0 ? 1 : 0; };
    makeDrawable(20, 100, 50);
    ASSERT_TRUE(drawUntil([&] { return !photos().empty() && photos()[0]->getAtlasSlot() >= 0; }));
    centre = photos()[0]->getMapPosition();
    extent = 64; // a photo at rest is 20 units, 20 pixels, wide
    drawFrame();
    const gldraw::Pixel top = pixelAt(P2D(centre.x, centre.y + 5));
    const gldraw::Pixel bottom = pixelAt(P2D(centre.x, centre.y - 5));
    EXPECT_TRUE(gldraw::near(top, 220, 0, 0, 40)) << top[0] << " " << top[1] << " " << top[2];
    EXPECT_TRUE(gldraw::near(bottom, 0, 200, 0, 40)) << bottom[0] << " " << bottom[1] << " " << bottom[2];
    // Outside the square: nothing but the background.
    EXPECT_TRUE(gldraw::near(pixelAt(P2D(centre.x - 25, centre.y + 25)), 0, 0, 0));
    EXPECT_EQ(drawable->getAtlas()->usedCount(), 1);

    // Above the icon distance the icon (blue) is drawn instead.
    display->camera().eye.z = 60;
    extent = 192; // the photo is 60 units wide now
    drawFrame();
    const gldraw::Pixel icon = pixelAt(centre);
    EXPECT_TRUE(gldraw::near(icon, 0, 0, 255, 30)) << icon[0] << " " << icon[1] << " " << icon[2];

    // Above the load distance nothing is drawn.
    display->camera().eye.z = 150;
    drawFrame();
    EXPECT_EQ(gldraw::paintedCount(), 0);

    // Switched off: the atlas is emptied and the photos lose their slots. The layer frees its list
    // once its worker has ended, which may be before the check: the photo is held here.
    display->camera().eye.z = 20;
    const std::shared_ptr<Photo> shown = photos()[0];
    drawable->setEnabled(false);
    drawable->draw();
    EXPECT_EQ(drawable->getAtlas()->usedCount(), 0);
    EXPECT_EQ(shown->getAtlasSlot(), -1);
}

TEST_F(PhotoDrawableGLTest, AClickOpensTheViewerOnOnePhotoAndSpreadsOverlappingOnes)
{
    std::vector<std::string> shown;
    QWidget* parentSeen = reinterpret_cast<QWidget*>(1);
    PhotoDrawable::setViewerMaker([&](QWidget* parent) {
        parentSeen = parent;
        return std::make_unique<RecordingViewer>(&shown);
    });
    // Photos 0 and 1 lie close together, photo 2 far off.
    portal.place = [](int number) { return number == 2 ? 0.9 : 0.5 + number * 1e-5; };
    portal.pageRecords = [](int start) { return start == 0 ? 3 : 0; };
    makeDrawable(20, 100, 50);
    ASSERT_TRUE(drawUntil([&] {
        const auto list = photos();
        return list.size() == 3 && list[0]->getAtlasSlot() >= 0 && list[1]->getAtlasSlot() >= 0
            && list[2]->getAtlasSlot() >= 0;
    }));
    const auto list = photos();
    const P2D a = list[0]->getMapPosition(), b = list[1]->getMapPosition(), far = list[2]->getMapPosition();
    // The camera height makes the squares (h wide at rest) overlap at the middle of photos 0 and 1.
    const double gap = std::hypot(a.x - b.x, a.y - b.y);
    const double h = std::max(4 * gap, 1e-3);
    display->camera().eye.z = h;
    drawable->setLoadDistance(1e12);
    drawable->setIconDistance(1e12);
    ASSERT_LT(h, std::hypot(far.x - a.x, far.y - a.y));
    centre = far;
    extent = 3.2 * h;

    // A click on the single photo opens the viewer on it.
    drawable->mouseEvent(far.x, far.y, 0);
    drawFrame();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], list[2]->getId());
    EXPECT_EQ(parentSeen, nullptr); // the view's widget, none here
    EXPECT_EQ(drawable->getClickState(), -1);
    EXPECT_FALSE(drawable->isSpreadActive());

    // A click between the two overlapping ones spreads both and opens nothing.
    const P2D middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    centre = middle;
    drawable->mouseEvent(middle.x, middle.y, 0);
    drawFrame();
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_TRUE(drawable->isSpreadActive());
    EXPECT_TRUE(list[0]->spread);
    EXPECT_TRUE(list[1]->spread);
    EXPECT_FALSE(list[2]->spread);
    const P2D offset0 = list[0]->getSpreadOffset(), offset1 = list[1]->getSpreadOffset();
    EXPECT_GT(std::hypot(offset0.x, offset0.y), drawable->getHalfWidth() / 2);
    // The spread squares lie apart.
    const P2D spread0(a.x + offset0.x, a.y + offset0.y), spread1(b.x + offset1.x, b.y + offset1.y);
    EXPECT_TRUE(std::fabs(spread0.x - spread1.x) >= drawable->getHalfWidth() / 2 - 1e-9
        || std::fabs(spread0.y - spread1.y) >= drawable->getHalfHeight() / 2 - 1e-9);
    for (int i = 0; i < 5; ++i)
        drawable->update();
    EXPECT_FLOAT_EQ(drawable->getSpreadFactor(), 1.0f);

    // Moving the mouse out of the spread area closes it, and the photos move back.
    const BBox2D spreadArea = drawable->getSpreadArea();
    EXPECT_TRUE(spreadArea.contains(spread0));
    drawable->mouseEvent(spreadArea.max.x + h, spreadArea.max.y + h, 2);
    EXPECT_FALSE(drawable->isSpreadActive());
    for (int i = 0; i < 5; ++i)
        drawable->update();
    EXPECT_FLOAT_EQ(drawable->getSpreadFactor(), 0.0f);

    // In icon mode nothing reacts to a click.
    drawable->setIconDistance(h / 2);
    drawable->mouseEvent(far.x, far.y, 0);
    drawFrame();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(drawable->isSpreadActive());
}

} // namespace
