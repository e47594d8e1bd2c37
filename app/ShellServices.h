#pragma once

#include "app/ProductServices.h"
#include "geometry/base/P2D.h"

#include <QByteArray>
#include <QString>

class DispManager;
class QPixmap;
class QWidget;
class VersionControl;
struct HeightReadout;
class P3D;

// What the start-up sequence and the frame driver need of the windows, views and engines that sit
// above this library (main window, 2D and 3D views, routing engine, vector features, training
// link). The program installs its implementation before start-up (setShellServices); tests install
// fakes. Calls named "when it exists" in the sequence are the implementation's to check.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    // --- 3D view and its window ---

    // The 3D display manager, null before the 3D view has set up its scene.
    virtual DispManager* displayManager3D() = 0;
    // The 3D view's mouse-press state (0 released, 1 pressed, 2 double click) and pressed button
    // (1 left, 2 right, 4 middle).
    virtual int view3DMouseState() = 0;
    virtual int view3DPressedButton() = 0;
    // The widget that gets the synthetic mouse moves of held-button navigation; null for none.
    virtual QWidget* view3DWidget() = 0;
    virtual bool view3DNeedsRepaint() = 0;
    virtual void view3DKeepAboveTerrain() = 0;
    virtual void view3DUpdateScene() = 0;
    // The 3D window's status texts, when the window exists.
    virtual void win3DUpdateStatusBar() = 0;
    virtual void setMinimumClearance(double height) = 0;
    // The 2D extent of the 3D terrain; false, corners untouched, without a terrain.
    virtual bool terrainExtent(P2D& lowerLeft, P2D& upperRight) = 0;
    // The display manager's camera placed by the stored start view, or by the view's default.
    virtual void setStartCamera(const P3D& eye, const P3D& pointOfInterest, const P3D& up) = 0;
    virtual void placeDefaultCamera() = 0;
    // Makes the 3D view's GL context current (for the OpenGL checks); false without one.
    virtual bool makeGLContextCurrent() = 0;

    // --- 2D view and its window ---

    virtual bool view2DChanged() = 0;
    virtual void view2DRefresh() = 0;
    virtual void view2DEmitClippingArea() = 0;
    virtual void view2DUpdatePhotoLayer() = 0;
    virtual void setStartView2D(const P3D& eye) = 0;
    // The 2D window's position and height read-out, and its status bar; each when it exists.
    virtual void win2DUpdateReadout() = 0;
    virtual void win2DUpdateStatusBar() = 0;

    // --- Vector features, routing, flights ---

    // Creates the feature manager (starting its loader); sets its language when setLanguage is
    // true, clears its POI language filter when clearLanguageFilter is true, reads
    // "features/features.cfg" and opens its database.
    virtual void setupFeatures(bool setLanguage, int language, bool clearLanguageFilter) = 0;
    virtual bool featuresHaveNewData() = 0;
    // Resets the feature data (a product switch).
    virtual void resetFeatures() = 0;
    // Creates the routing engine, gives it the language and the marker settings, then lets it take
    // over the feature manager's settings.
    virtual void setupRoutingEngine(int language, const RoutingMarkerSettings& markers) = 0;
    virtual void createRoutingFlags() = 0;
    virtual void doCameraFlight() = 0;
    // The scale bar and the coordinate grid of the 2D view.
    virtual void createOverlays() = 0;

    // --- Main window ---

    // Builds the main window with its 2D and 3D windows; answers it (owned by the toolkit's tree).
    virtual QWidget* createMainWindow(
        const QString& productName, const QByteArray& firstDataBasis3DConfigFile, const QString& dataPathPrefix)
        = 0;
    virtual QWidget* mainWindow() = 0;
    virtual void setMainWindowIcons(const QPixmap& logo) = 0;
    // The 2D window's height read-out record; null before the main window exists.
    virtual HeightReadout* heightReadoutRecord() = 0;
    virtual void applyMainWindowOptions() = 0;
    virtual void restoreWindowLayout() = 0;
    // Disables the print and export groups of the ribbon with the tooltip.
    virtual void disableOutputGroups(const QString& tooltip) = 0;
    // The main window's windows follow the product switch signals of the version control.
    virtual void connectProductSwitch(VersionControl* versionControl) = 0;
    virtual void openProject(const QString& fileName) = 0;
    virtual void importFile(const QString& fileName) = 0;
    // The two edition hooks: the first does nothing; the second starts the training-software link.
    virtual void firstEditionHook() = 0;
    virtual void secondEditionHook() = 0;
    // Once the main window is up: what an earlier run left half done when it was killed (map
    // deliveries onto devices cut between two renames, its work folders) is put right and told.
    virtual void recoverInterruptedExports() { }
};

// The installed services, or null.
ShellServices* shellServices();
// Installs the services (not owned); null removes them.
void setShellServices(ShellServices* services);
