#pragma once

// The 2D view in a window of its own under an X server (xvfb-run), over a product whose map area,
// distances and background the fixture sets, with helpers for mouse events and frames.

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/Viewer2D.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace viewtest {

constexpr int viewWidth = 400;
constexpr int viewHeight = 300;
// The product's map area (Gauss-Krueger zone 3) and distances.
constexpr double mapMinX = 3500000, mapMinY = 5400000, mapMaxX = 3512800, mapMaxY = 5412800;
constexpr int minDist = 500, maxDist = 200000;

using Rgb = std::array<int, 3>;

inline bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// Runs the event loop until the condition holds or the time is up.
inline bool within(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The view with the buffer swap at hand, so that a test reads the frame it just drew.
class TestView : public Viewer2D {
public:
    using QGLWidget::setAutoBufferSwap;
    using Viewer2D::Viewer2D;
};

// The product's map area and distances, map and display positions in Gauss-Krueger zone 3 (as the
// start-up sets them for the demo), grid and scale bar off, the wheel zooming about the centre.
inline void setUpTestProduct()
{
    VersionControl* product = VersionControl::instance();
    product->setMapMinX(mapMinX);
    product->setMapMinY(mapMinY);
    product->setMapMaxX(mapMaxX);
    product->setMapMaxY(mapMaxY);
    product->setMinDist(minDist);
    product->setMaxDist(maxDist);
    // No overview inset over the 2D frames, also after a case that read the demo product.
    product->setValue(QStringLiteral("OVERVIEWMAP2DCONFIG"), QString());
    CoordManager::instance()->setMapSystem(csGK, 3);
    CoordManager::instance()->setDisplayFormat(csGK, 0);
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = 0;
    config->map2DMassstab = 0;
    config->mouseWheelFunc = 0;
}

class View2DTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the view tests under xvfb-run";
        setUpTestProduct();
        const BBox3D extent(P3D(mapMinX, mapMinY, minDist), P3D(mapMaxX, mapMaxY, maxDist));
        view = std::make_unique<TestView>(nullptr, "Viewer2D", 0, &extent);
        view->setFixedSize(viewWidth, viewHeight);
        view->show();
        // Mapped, too: before the window system maps the window, updateGL draws nothing (and the signs
        // would not know their boxes).
        ASSERT_TRUE(within(
            [&] { return view->isVisible() && view->testAttribute(Qt::WA_Mapped) && camera().width == viewWidth; }));
        QCoreApplication::processEvents();
        view->setStartView(P3D((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2, 10000));
    }
    void TearDown() override { view.reset(); }

    Camera& camera() { return view->displayOpenGL()->camera(); }
    P3D eye() { return camera().eye; }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // A press at from, a move to to with the button held, a release at to.
    void drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }
    void wheel(QPoint at, int delta)
    {
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // One frame drawn into the back buffer and read from it, top row first.
    PicturePtr frame()
    {
        view->setAutoBufferSwap(false);
        view->updateGL();
        view->makeCurrent();
        PicturePtr picture = view->displayOpenGL()->getSubImage(0, 0, viewWidth, viewHeight);
        view->setAutoBufferSwap(true);
        return picture;
    }
    static Rgb pixel(const Picture& picture, int x, int y)
    {
        const unsigned char* p = picture.pixels + (static_cast<std::size_t>(y) * picture.width + x) * 3;
        return { p[0], p[1], p[2] };
    }

    std::unique_ptr<TestView> view;
};

} // namespace viewtest
