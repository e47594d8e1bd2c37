/*
 * Turns plain service calls into calls on the windows, their views and the engine singletons.
 * Calls meant for a window look up the main window through window() and, while there is none, do
 * nothing or answer null, 0 or false, so they may come before the window exists. Calls to the
 * engines go straight to their singletons and need no window. The only state kept here is
 * featuresCreated, set at the end of setupFeatures, which keeps the later feature calls from
 * creating the feature manager too early.
 */
#include "OrbelGUI/program/VentoraShell.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "mapdata/manager/FeatureManager.h"
#include "mobileexport/DeliveryRecovery.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "views/CoordGrid.h"
#include "views/FlightManager.h"
#include "views/ScaleInfo.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QGroupBox>

// Asks WinPyrel on each call instead of keeping a pointer, so the shell can be installed before
// the window is built. Callers test the result for null but use win2D(), win3D() and their view()
// untested, so those must exist as soon as mainWindow() returns a window.
WinPyrel* VentoraShell::window() const
{
    return WinPyrel::mainWindow();
}

DispManager* VentoraShell::displayManager3D()
{
    return window() ? window()->win3D()->displayManager() : nullptr;
}

int VentoraShell::view3DMouseState()
{
    return window() ? window()->win3D()->view()->mousePressState() : 0;
}

int VentoraShell::view3DPressedButton()
{
    return window() ? window()->win3D()->view()->pressedButton() : 0;
}

QWidget* VentoraShell::view3DWidget()
{
    return window() ? window()->win3D()->view() : nullptr;
}

bool VentoraShell::view3DNeedsRepaint()
{
    return window() && window()->win3D()->view()->needsRepaint();
}

void VentoraShell::view3DKeepAboveTerrain()
{
    if (window())
        window()->win3D()->view()->keepAboveTerrain();
}

void VentoraShell::view3DUpdateScene()
{
    if (window())
        window()->win3D()->view()->updateScene();
}

void VentoraShell::win3DUpdateStatusBar()
{
    if (window())
        window()->win3D()->updateStatusBar();
}

void VentoraShell::setMinimumClearance(double height)
{
    if (window())
        window()->win3D()->view()->setMinimumClearance(height);
}

// Without a window the answer is false and both corners keep the caller's values, so they may be
// used only after true.
bool VentoraShell::terrainExtent(P2D& lowerLeft, P2D& upperRight)
{
    return window() && window()->win3D()->view()->terrainExtent(lowerLeft, upperRight);
}

// Reaches the camera through displayManager3D(), which gives null without a window; the start
// camera is then dropped, not stored for later.
void VentoraShell::setStartCamera(const P3D& eye, const P3D& pointOfInterest, const P3D& up)
{
    if (DispManager* display = displayManager3D())
        display->camera().setView(eye, pointOfInterest, V3D(up.x, up.y, up.z));
}

void VentoraShell::placeDefaultCamera()
{
    if (window())
        window()->win3D()->view()->applyViewerCamera(true);
}

bool VentoraShell::makeGLContextCurrent()
{
    if (!window())
        return false;
    WVentora* view = window()->win3D()->view();
    // The context is made current before the check, and context() is tested for null first because
    // isValid() is called through it. True therefore means a valid context, while false covers a
    // missing window, a missing context and an invalid one.
    view->makeCurrent();
    return view->context() && view->context()->isValid();
}

bool VentoraShell::view2DChanged()
{
    return window() && window()->win2D()->view()->needsRepaint();
}

void VentoraShell::view2DRefresh()
{
    if (window())
        window()->win2D()->view()->refresh();
}

void VentoraShell::view2DEmitClippingArea()
{
    if (window())
        window()->win2D()->view()->emitClippingArea();
}

void VentoraShell::view2DUpdatePhotoLayer()
{
    if (window())
        window()->win2D()->view()->updatePhotoLayerArea();
}

void VentoraShell::setStartView2D(const P3D& eye)
{
    if (window())
        window()->win2D()->view()->setStartView(eye);
}

void VentoraShell::win2DUpdateReadout()
{
    if (window())
        window()->win2D()->updatePositionReadout();
}

void VentoraShell::win2DUpdateStatusBar()
{
    if (window())
        window()->win2D()->updateStatusBar();
}

void VentoraShell::setupFeatures(bool setLanguage, int language, bool clearLanguageFilter)
{
    // The route planner and the search engines hold the feature database too: they register before
    // it opens, so that they attach to it (and let go of it on a product switch).
    registerFeatureDatabaseUsers();
    FeatureManager* features = FeatureManager::instance();
    if (setLanguage)
        features->setPOILanguage(language);
    // The language and category settings are made before the configuration is read and the
    // database opened, so both steps already run with them.
    if (clearLanguageFilter)
        features->setPOICategoryNames(false);
    features->readConfig(FeatureManager::configFileName);
    features->openDatabase();
    // Set last, so that featuresHaveNewData() and resetFeatures() leave the manager alone until
    // the database has been opened.
    featuresCreated = true;
}

bool VentoraShell::featuresHaveNewData()
{
    // The 2D pass records tiles it could not draw yet; the view repaints until the loader has
    // delivered them.
    return featuresCreated && FeatureManager::instance()->is2DIncomplete();
}

// Without the flag, instance() could create the manager just to shut it down.
void VentoraShell::resetFeatures()
{
    if (featuresCreated)
        FeatureManager::instance()->shutdown();
}

void VentoraShell::setupRoutingEngine(int language, const RoutingMarkerSettings& markers)
{
    RoutingEngine* engine = RoutingEngine::instance();
    engine->setLanguageId(language);
    engine->setMarkerFolder(markers.markerFolder);
    engine->setMarkerOffset2D(markers.offset2D);
    engine->setMarkerSize2D(markers.size2D);
    engine->setUseStreetType(markers.useStreetType);
    engine->setMarkerFontSize(markers.fontSize);
    engine->setMarkerFontRect(markers.fontRectX, markers.fontRectY, markers.fontRectWidth, markers.fontRectHeight);
    // Comes after the setters, so the engine already has its language and marker settings when it
    // takes over those of the features.
    engine->takeOverFeatureSettings();
}

void VentoraShell::createRoutingFlags()
{
    RoutingEngine::instance()->createFlags();
}

void VentoraShell::doCameraFlight()
{
    FlightManager* flights = FlightManager::instance();
    // The manager is handed its own stored path, so whatever is to be flown must be in path before
    // this call.
    flights->doCameraFlight(flights->path);
}

void VentoraShell::createOverlays()
{
    ScaleInfo::createInstance();
    CoordGrid::createInstance();
}

QWidget* VentoraShell::createMainWindow(
    const QString& productName, const QByteArray& firstDataBasis3DConfigFile, const QString& dataPathPrefix)
{
    // The local keeps the converted bytes alive while the constructor runs. Both char pointers
    // passed below end with their byte arrays, so the window must copy what it needs later.
    const QByteArray prefix = dataPathPrefix.toLocal8Bit();
    return new WinPyrel(
        productName, firstDataBasis3DConfigFile.constData(), prefix.constData(), nullptr, nullptr, Qt::WindowFlags());
}

QWidget* VentoraShell::mainWindow()
{
    return window();
}

void VentoraShell::setMainWindowIcons(const QPixmap& logo)
{
    if (window())
        window()->setIcons(logo);
}

HeightReadout* VentoraShell::heightReadoutRecord()
{
    // Gives the address of the object that the 2D window hands out by reference, not a copy; the
    // caller must not delete it and has to expect null before the window exists.
    return window() ? &window()->win2D()->heightReadout() : nullptr;
}

void VentoraShell::applyMainWindowOptions()
{
    if (window())
        window()->applyOptions();
}

void VentoraShell::restoreWindowLayout()
{
    if (window())
        window()->restoreLayout();
}

void VentoraShell::disableOutputGroups(const QString& tooltip)
{
    if (!window())
        return;
    // Disabling a group box also disables the widgets inside it, so the two groups are enough.
    for (QGroupBox* group : { window()->groupBox_look_print, window()->groupBox_look_export }) {
        group->setEnabled(false);
        group->setToolTip(tooltip);
    }
}

void VentoraShell::connectProductSwitch(VersionControl* versionControl)
{
    if (window())
        window()->connectProductSwitch(versionControl);
}

void VentoraShell::openProject(const QString& fileName)
{
    if (window())
        window()->loadProject(fileName);
}

void VentoraShell::importFile(const QString& fileName)
{
    if (window())
        window()->importFile(fileName);
}

void VentoraShell::firstEditionHook()
{
    if (window())
        window()->firstEditionHook();
}

void VentoraShell::secondEditionHook()
{
    if (window())
        window()->secondEditionHook();
}

void VentoraShell::recoverInterruptedExports()
{
    DeliveryRecovery::atStart();
}
