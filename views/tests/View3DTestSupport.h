#pragma once

// The 3D view on the demo installation that the build writes (its terrain, settings file, rose and
// overview pictures), in a window of its own under an X server (xvfb-run), with helpers for mouse
// events and frames read back from the back buffer.

#include "app/Prompt.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/WVentora.h"

#include "ViewTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace view3dtest {

constexpr int viewWidth = 500;
constexpr int viewHeight = 400;
// The demo's scene origin: the south-west corner of its terrain (Gauss-Krueger zone 3).
constexpr double originX = 3500000, originY = 5400000;

inline const char* demoFolder()
{
    return VENTORA_DEMO_DIR "/Ventora";
}

using viewtest::Rgb;
using viewtest::within;

// Answers every box with Ok and keeps its text.
class RecordingPrompter : public Prompter {
public:
    RecordingPrompter() { before = setPrompter(this); }
    ~RecordingPrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        texts << text;
        return QMessageBox::Ok;
    }
    QStringList texts;

private:
    Prompter* before = nullptr;
};

// The view with the buffer swap at hand, so that a test reads the frame it just drew.
class TestView3D : public WVentora {
public:
    using QGLWidget::setAutoBufferSwap;
    using WVentora::WVentora;
};

// The demo product read from its installation (the current directory becomes the installation).
inline void useDemoProduct()
{
    static bool read = false;
    ASSERT_TRUE(QDir::setCurrent(QString::fromLatin1(demoFolder())));
    setenv("VENTORA_REGISTRY_DIR", VENTORA_DEMO_DIR "/registry", 1);
    if (!read) {
        ASSERT_TRUE(VersionControl::instance()->readProductList(QStringLiteral("ProductsList.xml")))
            << VersionControl::instance()->takeErrorMessage().toStdString();
        read = true;
    }
    CoordManager::instance()->setMapSystem(csGK, 3);
    CoordManager::instance()->setSceneSystem(csGK, 3);
    ConfigManager::instance()->scaleZ = 100;
    ConfigManager::instance()->map2DLink2D3D = 0;
    startupFinished = true;
}

class View3DTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the view tests under xvfb-run";
        useDemoProduct();
        view = std::make_unique<TestView3D>(nullptr, "WVentora");
        view->setFixedSize(viewWidth, viewHeight);
        // As the 3D window does it: the scene first, then the widget shows.
        view->setupScene(nullptr, "data\\demo3d.cfg", QDir::currentPath() + "/", viewWidth, viewHeight, 1);
        view->show();
        // Mapped, too: before the window system maps the window, updateGL draws nothing.
        ASSERT_TRUE(within([&] { return view->isVisible() && view->testAttribute(Qt::WA_Mapped); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(within([&] { return camera().width == viewWidth; }));
    }
    void TearDown() override { view.reset(); }

    DispOpenGL* display() { return view->displayManager(); }
    Camera& camera() { return display()->camera(); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // One frame drawn into the back buffer and read from it, top row first.
    PicturePtr frame()
    {
        view->setAutoBufferSwap(false);
        view->updateGL();
        view->makeCurrent();
        PicturePtr picture = display()->getSubImage(0, 0, viewWidth, viewHeight);
        view->setAutoBufferSwap(true);
        return picture;
    }
    // Frames until the terrain has no tile loading and the rose rests, at most for the timeout.
    bool settle()
    {
        int quiet = 0;
        return within([&] {
            frame();
            quiet = view->needsRepaint() ? 0 : quiet + 1;
            if (getenv("DEBUG3D"))
                fprintf(stderr, "incomplete %d\n", view->quadTreeMediator()->isIncomplete());
            return quiet >= 3;
        });
    }
    static Rgb pixel(const Picture& picture, int x, int y)
    {
        const unsigned char* p = picture.pixels + (static_cast<std::size_t>(y) * picture.width + x) * 3;
        return { p[0], p[1], p[2] };
    }

    std::unique_ptr<TestView3D> view;
};

} // namespace view3dtest
