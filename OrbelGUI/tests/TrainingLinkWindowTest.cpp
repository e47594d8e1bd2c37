// The training link on the demo installation's main window, in this process under an X server: the
// training program's stand-in library found through the registry, a training started from the
// main window's command and driven through the callbacks the link registered, then ended.
#include "OrbelGUI/WinPyrel.h"
#include "devices/TorvikFacade2.h"
#include "devices/training/DriverPOI.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/PedalisApi.h"
#include "platform/runtime/SharedLibrary.h"
#include "testsupport/TempFolder.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include "MainWindowOnInstallation.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

TEST(TrainingLinkWindowTest, ATrainingDrivesTheViewsAndGivesTheWindowBack)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    // The demo's registry, with the training program installed where the stand-in lies.
    static TempFolder user("training");
    const std::filesystem::path registry = user.path() / "registry";
    std::filesystem::copy(VENTORA_DEMO_DIR "/registry", registry, std::filesystem::copy_options::recursive);
    platform::Registry(registry.string())
        .writeValue(platform::RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\TORVIK\\RIDE ATLAS\\Ventora\\4.0",
            "INSTDIR", platform::RegistryValue::fromString(VENTORA_PEDALIS_STANDIN));
    WinPyrel* w = mainwindowtest::mainWindowOn(
        VENTORA_DEMO_DIR "/Ventora", registry.string(), user.file("user"), user.file("no-drives"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
    TorvikFacade2* link = TorvikFacade2::instance();
    ASSERT_TRUE(link->isAvailable());
    ASSERT_FALSE(link->isIncompatible());
    EXPECT_TRUE(w->ActionPedalis2->isVisible());

    platform::SharedLibrary standIn;
    ASSERT_TRUE(standIn.load(VENTORA_PEDALIS_STANDIN "/libPedalis2.so"));
    const std::string initialized = reinterpret_cast<const char* (*)()>(standIn.symbol("PedalisStandIn_log"))();
    EXPECT_NE(initialized.find("PD_Initialize 1 1 1 1"), std::string::npos) << initialized;
    const auto callback = [&standIn](int index) {
        return reinterpret_cast<void* (*)(int32_t)>(standIn.symbol("PedalisStandIn_callback"))(index);
    };

    GeoObjectManager* objects = GeoObjectManager::instance();
    const int before = objects->topLevelCount();
    w->slotPedalis2();
    ASSERT_TRUE(link->isRunning());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(objects->topLevelCount(), before + 3 * 99);

    // The display's size, a rider, the camera, an overlay image and its place.
    int32_t width = 0, height = 0;
    reinterpret_cast<PD_GetDisplayInformationCallback>(callback(34))(&width, &height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    DispOpenGL* display = w->win3D()->displayManager();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(width, display->viewportWidth);
    const P3D eye = display->camera().getPosition() + V3D(10, 0, 0);
    reinterpret_cast<PD_Set3DPositionCallback>(callback(5))(eye.x, eye.y, eye.z, eye.x + 100, eye.y, eye.z);
    EXPECT_NEAR(display->camera().getPosition().x, eye.x, 1e-6);
    EXPECT_NEAR(display->camera().getLookAt().x, eye.x + 0.2, 1e-6);
    PD_Point3D scene {};
    reinterpret_cast<PD_Get3DFrom2DCallback>(callback(10))(&scene, 9.0, 48.8);
    reinterpret_cast<PD_SetPositionCallback>(callback(4))(9.0, 48.8, 5);
    EXPECT_TRUE(link->riderPositions()[5]->marker2D()->isVisible());
    std::vector<uint8_t> pixels(64 * 32 * 3, 200);
    PD_OverlayImage image {};
    image.placement = 1;
    image.left = 20;
    image.top = 30;
    image.bytesPerPixel = 3;
    image.width = 64;
    image.height = 32;
    image.pixels = pixels.data();
    reinterpret_cast<PD_SetOverlayImageCallback>(callback(31))(3, &image);
    reinterpret_cast<PD_SetInlayPOIPositionsCallback>(callback(20))();
    ASSERT_NE(link->overlayImageDrawable(3), nullptr);
    EXPECT_EQ(link->overlayImageDrawable(3)->x, 32 + 20);
    EXPECT_EQ(link->overlayImageDrawable(3)->y, height - 16 - 30);
    EXPECT_GT(reinterpret_cast<PD_GetNumProductsCallback>(callback(22))(), 0);
    PD_Text name {};
    reinterpret_cast<PD_GetProductNameCallback>(callback(23))(&name, 0);
    EXPECT_GT(name.length, 0);
    w->win3D()->slotUpdate();
    QCoreApplication::processEvents();

    // A course shown as a path on the 2D map.
    std::vector<PD_CoursePoint> points(2);
    points[0].geoX = 9.0;
    points[0].geoY = 48.8;
    points[1].geoX = 9.01;
    points[1].geoY = 48.81;
    PD_CourseData course {};
    course.pathId = 99;
    course.points = PD_List { points.data(), points.data() + 2, points.data() + 2 };
    reinterpret_cast<PD_ShowPathCallback>(callback(7))(&course);
    ASSERT_NE(link->shownCoursePath(), nullptr);
    EXPECT_EQ(link->shownCoursePath()->pointCount(), 2);
    // Then one of the training program's own (a new record: no identifier): it takes the place of the
    // first, which leaves the project.
    reinterpret_cast<void (*)(const char*, int32_t, double, double)>(standIn.symbol("PedalisStandIn_showNewCourse"))(
        "Eigene Runde", 4, 9.0, 48.8);
    ASSERT_NE(link->shownCoursePath(), nullptr);
    EXPECT_EQ(link->shownCoursePath()->name(), QStringLiteral("Eigene Runde"));
    EXPECT_EQ(objects->topLevelCount(), before + 3 * 99 + 1);

    // The windows come back into their areas; the close callback ends the training.
    reinterpret_cast<PD_ReturnWin2DCallback>(callback(2))();
    reinterpret_cast<PD_ReturnWin3DCallback>(callback(3))();
    EXPECT_EQ(w->win2D()->parentWidget(), w->Fenster2D);
    EXPECT_EQ(w->win3D()->parentWidget(), w->Fenster3D);
    // The user ends the training in the training program: its course leaves the project.
    reinterpret_cast<void (*)()>(standIn.symbol("PedalisStandIn_close"))();
    EXPECT_FALSE(link->isRunning());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(objects->topLevelCount(), before);
    EXPECT_EQ(objects->findByName(QStringLiteral("Eigene Runde")), nullptr);
    EXPECT_EQ(link->shownCoursePath(), nullptr);
    w->hide();
}

} // namespace
