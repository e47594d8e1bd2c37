// The 2D map view: construction, coordinates and the camera operations.
#include "views/Viewer2D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "photos/PhotoDrawable.h"
#include "views/CoordGrid.h"
#include "views/GadgetDrawable.h"
#include "views/Map2DViewer.h"
#include "views/Overlay2DDraw.h"
#include "views/OverviewMap.h"
#include "views/Rubberband.h"
#include "views/ScaleInfo.h"

#include <QBitmap>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Not an owner: the constructor sets it, and the destructor clears it if no later view has taken
// its place.
Viewer2D* theView = nullptr;

constexpr double pi = 3.14159265358979;
// How far the eye may leave the product's map area when zooming to a rectangle.
constexpr double zoomMargin = 5000;

// Takes the camera's half opening angles, hence the factor 2 wherever a full width or height is
// computed.
double tanDegrees(double degrees)
{
    return std::tan(degrees * pi / 180.0);
}

// A magnifying glass on 32 x 32 pixels: a ring about 12 pixels across left of and above the centre,
// a handle towards the lower right; the mask is the glass one pixel wider. Hot spot at the centre.
QCursor makeZoomCursor()
{
    QImage glass(32, 32, QImage::Format_Mono);
    QImage mask(32, 32, QImage::Format_Mono);
    glass.fill(0);
    mask.fill(0);
    const auto inGlass = [](int x, int y) {
        // The centre lies between pixels 12 and 13, which makes the ring symmetric: it spans
        // columns 7 to 18.
        const double r = std::hypot(x - 12.5, y - 12.5);
        const bool ring = r >= 4.5 && r <= 6.5;
        const bool handle = x >= 17 && y >= 17 && x <= 25 && y <= 25 && std::abs(x - y) <= 1;
        return ring || handle;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (inGlass(x, y))
                glass.setPixel(x, y, 1);
            // True when the pixel or one of its eight neighbours belongs to the glass; (26, 26)
            // counts through the handle's end at (25, 25). Neighbours outside the picture are
            // skipped.
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = x + dx >= 0 && x + dx < 32 && y + dy >= 0 && y + dy < 32 && inGlass(x + dx, y + dy);
            if (near)
                mask.setPixel(x, y, 1);
        }
    return QCursor(QBitmap::fromImage(glass), QBitmap::fromImage(mask), 16, 16);
}

} // namespace

Viewer2D::Viewer2D(QWidget* parent, const char* name, int, const BBox3D* extent)
    : Wid2D(parent, name)
    , polygonPath(std::make_unique<Path>(Path::areaType))
{
    theView = this;
    qRegisterMetaType<BBox2D>("BBox2D");
    setObjectName(QString::fromLatin1(name ? name : "Viewer2D"));
    // No larger than the main window leaves the map at its smallest (640 x 450 less the side panel,
    // the ribbon and the status line): a view wider or higher than its page is cut by the page, its
    // overlays and inset with it.
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::StrongFocus);
    mouseInputEnabled = true;

    // The look-at point lies 0.001 below the eye. This short downward vector is what later camera
    // moves carry along, so the view stays vertical.
    templateCamera = std::make_unique<Camera>(P3D(0.5, 0.5, 0.3), P3D(0.5, 0.5, 0.299), V3D(0, 1, 0), 45, 45, 512, 512);
    templateCamera->setClipPlanes(10, 600000);
    display = std::make_unique<DispOpenGL>(*templateCamera);
    dispManager = display.get();
    display->setViewportSize(512, 512);
    display->sceneRenderState = RenderState(21);
    display->doubleBuffering = true;
    display->depthTest = false;
    display->groups.setPrioritized(50, true);
    display->groups.defaultPriority = 50;
    GeoObjectManager::instance()->setDispManager2D(display.get());

    auto* navigation = new Map2DViewer(extent ? *extent : BBox3D());
    if (extent) {
        // The z range of the extent is used as a range of eye heights, not of terrain: a max.z of
        // 100000 lets the eye rise to 120000.
        navigation->minimumHeight = static_cast<float>(extent->min.z);
        navigation->maximumHeight = static_cast<float>(1.2 * extent->max.z);
        navigation->setZoomSpeed(80);
    } else {
        navigation->minimumHeight = 0.05f;
        navigation->maximumHeight = 0.45f;
        navigation->setZoomSpeed(0.0001f);
    }
    // Navigation, scale bar and grid share the display's own camera, so a move made by one route
    // is seen by all of them.
    navigation->camera = &display->camera();
    setViewer(navigation);

    if (ScaleInfo* scale = ScaleInfo::instance()) {
        scale->setCamera(&display->camera());
        scale->setDisplayManager(display.get());
    }
    if (CoordGrid* grid = CoordGrid::instance()) {
        grid->setCamera(&display->camera());
        grid->setDisplayManager(display.get());
    }

    const VersionControl* product = VersionControl::instance();
    // The product's colour channels run from 0 to 255 and are brought to 0 to 1, 51 becoming 0.2.
    const RGBAColor colour = opaque(RGBAColor(
        product->backgroundRed() / 255.0f, product->backgroundGreen() / 255.0f, product->backgroundBlue() / 255.0f, 0));
    backgroundDrawable = std::make_unique<BackgroundGouraud>(colour, colour, colour, colour, 0.0f);
    display->addDrawableWithPriority(backgroundDrawable.get(), 0);

    zoomCursorShape = makeZoomCursor();
    paintEnabled = true;
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
    createOverviewMap();
}

Viewer2D::~Viewer2D()
{
    if (theView == this)
        theView = nullptr;
    if (GeoObjectManager::instance()->dispManager2D() == display.get())
        GeoObjectManager::instance()->setDispManager2D(nullptr);
    ScaleInfo* scale = ScaleInfo::instance();
    // The scale bar and the grid outlive this view and may already serve another one, so they are
    // detached only if they still point to this camera.
    if (scale && scale->camera() == &display->camera()) {
        scale->setCamera(nullptr);
        scale->setDisplayManager(nullptr);
    }
    CoordGrid* grid = CoordGrid::instance();
    if (grid && grid->camera() == &display->camera()) {
        grid->setCamera(nullptr);
        grid->setDisplayManager(nullptr);
    }
    // Runs in the destructor's body, while the display and the other members still exist.
    tearDownTiles();
    dispManager = nullptr;
}

Viewer2D* Viewer2D::instance()
{
    return theView;
}

void Viewer2D::pixelToMap(int px, int py, float& x, float& y) const
{
    const Camera& camera = display->camera();
    const int w = static_cast<int>(std::lround(camera.width));
    const int h = static_cast<int>(std::lround(camera.height));
    // Map units per pixel: at 45 degrees, eye height 1000 and width 500 it is 4, so pixel column 0
    // lies 1000 units left of the eye. The lower bound of 1 avoids a division by zero for a camera
    // without a size.
    const double sx = 2 * tanDegrees(camera.fovX) * camera.eye.z / std::max(w, 1);
    const double sy = 2 * tanDegrees(camera.fovY) * camera.eye.z / std::max(h, 1);
    x = static_cast<float>(camera.eye.x + (px - w / 2) * sx);
    // Pixel rows count downwards and map y upwards, hence the minus sign.
    y = static_cast<float>(camera.eye.y - (py - h / 2) * sy);
}

P2D Viewer2D::pixelToMap(int px, int py) const
{
    float x = 0, y = 0;
    // The result passes through float: near a coordinate of 3500000 neighbouring values are 0.25
    // apart.
    pixelToMap(px, py, x, y);
    return P2D(x, y);
}

BBox2D Viewer2D::visibleArea() const
{
    const P2D a = pixelToMap(0, 0);
    const P2D b = pixelToMap(width(), height());
    // The top left pixel has the larger y, so the corners are sorted before they make a box.
    return BBox2D(P2D(std::min(a.x, b.x), std::min(a.y, b.y)), P2D(std::max(a.x, b.x), std::max(a.y, b.y)));
}

P3D Viewer2D::cameraPosition() const
{
    return display ? display->camera().eye : P3D(0, 0, 0);
}

void Viewer2D::placeEye(const P3D& eye)
{
    Camera& camera = display->camera();
    // Taken before setView overwrites eye and look-at point; moving both by the same amount keeps
    // the viewing direction.
    const V3D view = camera.lookAt - camera.eye;
    camera.setView(eye, eye + view, V3D(0, 1, 0));
}

void Viewer2D::setStartView(const P3D& p)
{
    if (!display)
        return;
    // A stored start view wins over the view-all of a set-up still waiting for the first paint.
    pendingViewAll = false;
    Camera& camera = display->camera();
    const V3D view = camera.lookAt - camera.eye;
    camera.setView(p, p + view, camera.up);
}

DispManager* Viewer2D::captureDisplay() const
{
    return display.get();
}

void Viewer2D::refresh()
{
    if (!isVisible())
        return;
    // The overlay is missing until map data has been set. The setting is read on each refresh, so
    // a change shows with the next one.
    if (overlayDrawable)
        overlayDrawable->showCamera3D = ConfigManager::instance()->map2DShow3D2D != 0;
    updateGL();
}

// The program paints through updateGL; a paint event is the window system's (an expose, a
// mapping), which the paint counts tell apart.
void Viewer2D::paintEvent(QPaintEvent* event)
{
    inPaintEvent = true;
    Wid2D::paintEvent(event);
    inPaintEvent = false;
}

void Viewer2D::requestRefresh()
{
    if (!isVisible())
        return;
    // Two flags, because a paint can settle the request while the posted call still waits in the
    // queue. That call then finds nothing owed and paints nothing.
    refreshOwed = true;
    if (refreshPosted)
        return;
    refreshPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the paint, so that a request arriving during it can post a new call.
            refreshPosted = false;
            if (refreshOwed)
                refresh();
        },
        Qt::QueuedConnection);
}

void Viewer2D::slotCameraPosition(int x, int y)
{
    const P3D eye = display->camera().eye;
    placeEye(P3D(x, y, eye.z));
    refresh();
}

void Viewer2D::throttledRepaint()
{
    // Counted from 0, the first repaint comes with the twelfth call, and later ones follow every
    // eleven calls, because the counter restarts at 1.
    if (throttle > 10) {
        refresh();
        throttle = 0;
    }
    ++throttle;
}

void Viewer2D::zoomToArea(double x1, double y1, double x2, double y2, bool exact)
{
    const Camera& camera = display->camera();
    const int h = static_cast<int>(std::lround(camera.height));
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // The eye height at which half the rectangle's width just fills half the view; the larger of
    // the two heights shows the whole rectangle. At 45 degrees, 2000 x 1000 units give 1000 and
    // 500, so d is 1000, or 1250 with the margin.
    const double dX = std::fabs(x1 - cx) / tanDegrees(camera.fovX);
    const double dY = std::fabs(y1 - cy) / tanDegrees(camera.fovY);
    double d = static_cast<float>(std::max(dX, dY));
    const VersionControl* product = VersionControl::instance();
    if (!exact) {
        // The minimum is tested first and gets no margin. The step at the upper end is abrupt:
        // 115200 becomes 144000, anything above it 240000.
        if (product->minDist() > d)
            d = product->minDist();
        else if (d > 115200)
            d = 240000;
        else
            d = 1.25 * d;
    }
    // One pixel is 2 * tan * d / h units high, so this moves the eye down by half a pixel. It
    // needs the final d and therefore follows the choice of height.
    double ex = cx, ey = cy - tanDegrees(camera.fovY) * d / std::max(h, 1);
    if (!exact) {
        ex = std::clamp(ex, product->mapMinX() - zoomMargin, product->mapMaxX() + zoomMargin);
        ey = std::clamp(ey, product->mapMinY() - zoomMargin, product->mapMaxY() + zoomMargin);
    }
    placeEye(P3D(ex, ey, d));
    throttledRepaint();
    // Computed from the camera, not from the last paint, so the area is right even when the
    // repaint was held back.
    emitClippingArea();
}

void Viewer2D::zoomOutToRect(int x1, int, int x2, int)
{
    const Camera& camera = display->camera();
    const double w = x2 - x1;
    double z = camera.eye.z;
    // A rectangle without width, or with x2 left of x1, keeps the height, which is then still
    // brought within the limits.
    if (w > 1e-6) {
        const double width = std::lround(camera.width), height = std::lround(camera.height);
        // A narrower rectangle zooms out further: in an 800 x 600 view a width of 200 gives the
        // factors 4 and 3, and the eye rises to four times its height.
        z = std::max(width / w, height / w) * camera.eye.z;
    }
    const VersionControl* product = VersionControl::instance();
    if (z < product->minDist())
        z = product->minDist();
    else if (z > product->maxDist())
        z = product->maxDist();
    placeEye(P3D(camera.eye.x, camera.eye.y, z));
    throttledRepaint();
    emitClippingArea();
}

void Viewer2D::simulateDrag(int mask, int dx, int dy)
{
    Map2DViewer* navigation = mapViewer();
    const auto step = [&](int buttons) {
        navigation->lastButtons = navigation->buttons;
        navigation->buttons = buttons;
        navigation->shiftHeld = navigation->ctrlHeld = navigation->altHeld = 0;
        placeMouse(lastMouseX, lastMouseY);
        navigation->navigate();
    };
    // Three steps imitate a real drag: no button, the press at the old position, then the move
    // with the button held. The navigation still holds the mask afterwards, so without the first
    // step the next call would continue the old drag instead of starting one.
    step(0);
    step(mask);
    // The position stays moved, so repeated key presses continue from where the last drag ended.
    lastMouseX += dx;
    lastMouseY += dy;
    step(mask);
    refresh();
}

void Viewer2D::panBy(int dx, int dy)
{
    simulateDrag(2, dx, dy);
}

void Viewer2D::zoomBy(int dy)
{
    simulateDrag(4, 0, dy);
}

void Viewer2D::emitClippingArea()
{
    emit sigClippingArea(visibleArea());
}

void Viewer2D::setDataExtent(const BBox3D& box)
{
    Map2DViewer* navigation = mapViewer();
    // Sets the same limits and zoom speed as the constructor does with an extent, replacing the
    // small defaults of a view made without one.
    navigation->setExtent(box);
    navigation->minimumHeight = static_cast<float>(box.min.z);
    navigation->maximumHeight = static_cast<float>(1.2 * box.max.z);
    navigation->setZoomSpeed(80);
}

bool Viewer2D::needsRepaint() const
{
    // Before the first set-up there is no mediator, and the user objects alone decide.
    return (mediator && (mediator->isIncomplete() || mediator->areTexturesAwaited()))
        || GeoObjectManager::instance()->needsRedraw2D();
}
