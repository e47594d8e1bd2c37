// The shared view helpers: file suffixes, the data notice on view images and the moves of the 2D
// and 3D views.
#include "ViewTestSupport.h"

#include "geometry/base/FreePlace.h"
#include "views/GuiHelpers.h"
#include "views/MainWindowServices.h"

#include <QImage>
#include <QPixmap>

#include <cmath>

namespace gui_helpers_test {

using namespace viewtest;

namespace {

TEST(GuiHelpersTest, ASuffixIsAppendedUnlessTheNameEndsWithItInAnyCase)
{
    struct Case {
        const char* name;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        { "tour", ".yqt", "tour.yqt" },
        { "TOUR.YQT", ".yqt", "TOUR.YQT" },
        { "tour.yq", ".yqt", "tour.yq.yqt" },
        { "tour", "", "tour" },
        { "", ".txt", ".txt" },
        { "a.xls", ".XLS", "a.xls" },
    };
    for (const Case& c : cases) {
        QString name = QString::fromUtf8(c.name);
        ensureFileSuffix(name, QString::fromUtf8(c.suffix));
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.name << " + " << c.suffix;
    }
}

// The notice lies in the lower left corner, white inside a black outline; without a current 3D
// data set source 2 writes the product's text.
TEST(GuiHelpersTest, TheNoticeIsStampedInTheLowerLeftCorner)
{
    VersionControl* product = VersionControl::instance();
    ASSERT_TRUE(product->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW")));
    // No current 3D data set (an index that names none).
    const int basis = product->dataBasis3DIndex();
    product->setDataBasis3DIndex(-1);
    ASSERT_EQ(product->dataBasis3D(product->dataBasis3DIndex()), nullptr);
    QPixmap plain(300, 200);
    plain.fill(QColor(0, 0, 255));
    const QImage stamped = stampCopyright(plain, 2).toImage();
    ASSERT_EQ(stamped.size(), QSize(300, 200));
    int white = 0, black = 0;
    QRect changed;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb p = stamped.pixel(x, y);
            if (p == qRgb(0, 0, 255))
                continue;
            changed |= QRect(x, y, 1, 1);
            white += p == qRgb(255, 255, 255);
            black += p == qRgb(0, 0, 0);
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, white / 4) << "the outline";
    EXPECT_GE(changed.left(), 8);
    EXPECT_LE(changed.bottom(), 200 - 10 + 1 + 4) << "the baseline 10 pixels above the bottom";
    EXPECT_GT(changed.top(), 120);
    EXPECT_LT(changed.left(), 20);

    product->setValue(QStringLiteral("CLVA"), QString());
    const QImage empty = stampCopyright(plain, 2).toImage();
    EXPECT_EQ(empty, plain.toImage()) << "no text, no stamp";
    product->setDataBasis3DIndex(basis);
}

// A fake main window holding a 3D display manager.
struct Fake3D : MainWindowServices {
    QWidget* mainWindowWidget() override { return nullptr; }
    bool camera3D(Camera& camera) override
    {
        camera = display.camera();
        return true;
    }
    PathEditState pathEditState() override { return PathEditState(); }
    DispManager* displayManager3D() override { return &display; }
    void slotAktPosition(const Camera& camera) override { reported = camera.eye; }
    void slotUpdate3D() override { ++updates; }
    DispOpenGL display;
    P3D reported;
    int updates = 0;
};

TEST(GuiHelpersTest, TheCameraLooksAtTheTargetFromBehindAndAbove)
{
    Fake3D fake;
    setMainWindowServices(&fake);
    Camera camera = fake.display.camera();
    camera.setView(P3D(0, 0, 1000), P3D(0, 1, 1000), V3D(0, 0, 1));
    fake.display.setCamera(camera);
    EXPECT_TRUE(look3DAtPosition(P3D(100, 200, 50)));
    const Camera& placed = fake.display.camera();
    EXPECT_EQ(placed.eye, P3D(100, -300, 800));
    const V3D view = placed.lookAt - placed.eye;
    EXPECT_NEAR(view.length(), 1.0, 1e-9);
    EXPECT_NEAR(std::atan2(-view.z, std::hypot(view.x, view.y)) * 180 / 3.14159265358979, 56.31, 0.01);
    EXPECT_EQ(placed.up, V3D(0, 0, 1)) << "the up vector stays";
    EXPECT_EQ(fake.reported, P3D(100, -300, 800)) << "the camera dialog learns it";
    EXPECT_EQ(fake.updates, 1);
    EXPECT_EQ(camera3DGroundPosition(), P2D(100, -300));
    setMainWindowServices(nullptr);
    EXPECT_EQ(camera3DGroundPosition(), P2D(0, 0));
    EXPECT_TRUE(look3DAtPosition(P3D(1, 2, 3))) << "without a 3D view nothing moves";
}

TEST_F(View2DTest, TheTwoDMovesAskTheViewForTheirRectangleAndCentre)
{
    ASSERT_EQ(Viewer2D::instance(), view.get());
    // zoom2DAroundPosition asks for plus and minus 2000 units; the same request made directly
    // places the camera alike.
    const P2D target(mapMinX + 5000, mapMinY + 6000);
    zoom2DAroundPosition(target);
    const P3D zoomed = eye();
    view->setStartView(P3D(mapMinX, mapMinY, 30000));
    view->zoomToArea(target.x - 2000, target.y - 2000, target.x + 2000, target.y + 2000, false);
    EXPECT_NEAR(eye().x, zoomed.x, 1e-6);
    EXPECT_NEAR(eye().y, zoomed.y, 1e-6);
    EXPECT_NEAR(eye().z, zoomed.z, 1e-6);
    EXPECT_NEAR(eye().x, target.x, 1e-6);

    zoom2DToRectangle(int(mapMinX + 100), int(mapMinY + 100), int(mapMinX + 900), int(mapMinY + 700));
    const P3D rectangle = eye();
    view->zoomToArea(mapMinX + 100, mapMinY + 100, mapMinX + 900, mapMinY + 700, false);
    EXPECT_NEAR(eye().x, rectangle.x, 1e-6);
    EXPECT_NEAR(eye().y, rectangle.y, 1e-6);
    EXPECT_NEAR(eye().z, rectangle.z, 1e-6);

    const double height = eye().z;
    center2DOnPosition(P2D(10.9, -3.7));
    EXPECT_EQ(eye(), P3D(10, -3, height)) << "cut toward zero";
    const BBox2D extent = visible2DMapExtent();
    EXPECT_EQ(extent.min, view->visibleArea().min);
    EXPECT_EQ(extent.max, view->visibleArea().max);
}

TEST(FreePlaceTest, TheNearestFreePlaceOverAllDirections)
{
    const BBox2D box(P2D(0, 0), P2D(10, 20));
    // Alone: the first radius is free, one step (0.2 x 10) is added, at angle 0.
    const V2D alone = findFreePlace(box, P2D(5, 10), nullptr, {}, 0);
    EXPECT_NEAR(alone.x, 4.0, 1e-9);
    EXPECT_NEAR(alone.y, 0.0, 1e-9);

    // The box's own place is forbidden: it must leave it entirely; the free side is to the left,
    // where the box comes clear first, since the right is taken.
    const BBox2D placedRight(P2D(10.5, -100), P2D(200, 100));
    const V2D moved = findFreePlace(box, P2D(5, 10), &box, { placedRight }, 0);
    const BBox2D result(box.min + moved, box.max + moved);
    EXPECT_TRUE(result.isDisjoint(box));
    EXPECT_TRUE(result.isDisjoint(placedRight));
    EXPECT_LT(moved.x, 0);

    // A minimum distance keeps every corner and the centre away from the anchor.
    const V2D far = findFreePlace(box, P2D(5, 10), nullptr, {}, 50);
    const BBox2D kept(box.min + far, box.max + far);
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(distance(kept.getCorner(i), P2D(5, 10)), 50.0) << i;

    // Boxes without extent, and empty ones, stay where they are.
    EXPECT_EQ(findFreePlace(BBox2D(P2D(1, 1), P2D(1, 5)), P2D(1, 1), nullptr, {}, 0), V2D(0, 0));
    EXPECT_EQ(findFreePlace(BBox2D(), P2D(0, 0), nullptr, {}, 0), V2D(0, 0));
}

} // namespace

} // namespace gui_helpers_test
