#pragma once

#include "app/ShellServices.h"

class WinPyrel;

// The start-up's and the frame driver's way to the program's windows, views and engines: the main
// window with its 2D and 3D windows, the route planner, the vector features, the camera flights, the
// overlays of the 2D view and the training link.
class VentoraShell : public ShellServices {
public:
    DispManager* displayManager3D() override;
    int view3DMouseState() override;
    int view3DPressedButton() override;
    QWidget* view3DWidget() override;
    bool view3DNeedsRepaint() override;
    void view3DKeepAboveTerrain() override;
    void view3DUpdateScene() override;
    void win3DUpdateStatusBar() override;
    void setMinimumClearance(double height) override;
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) override;
    void setStartCamera(const P3D& eye, const P3D& pointOfInterest, const P3D& up) override;
    void placeDefaultCamera() override;
    bool makeGLContextCurrent() override;

    bool view2DChanged() override;
    void view2DRefresh() override;
    void view2DEmitClippingArea() override;
    void view2DUpdatePhotoLayer() override;
    void setStartView2D(const P3D& eye) override;
    void win2DUpdateReadout() override;
    void win2DUpdateStatusBar() override;

    void setupFeatures(bool setLanguage, int language, bool clearLanguageFilter) override;
    bool featuresHaveNewData() override;
    void resetFeatures() override;
    void setupRoutingEngine(int language, const RoutingMarkerSettings& markers) override;
    void createRoutingFlags() override;
    void doCameraFlight() override;
    void createOverlays() override;

    QWidget* createMainWindow(const QString& productName, const QByteArray& firstDataBasis3DConfigFile,
        const QString& dataPathPrefix) override;
    QWidget* mainWindow() override;
    void setMainWindowIcons(const QPixmap& logo) override;
    HeightReadout* heightReadoutRecord() override;
    void applyMainWindowOptions() override;
    void restoreWindowLayout() override;
    void disableOutputGroups(const QString& tooltip) override;
    void connectProductSwitch(VersionControl* versionControl) override;
    void openProject(const QString& fileName) override;
    void importFile(const QString& fileName) override;
    void firstEditionHook() override;
    void secondEditionHook() override;
    void recoverInterruptedExports() override;

private:
    WinPyrel* window() const;

    // The feature manager exists once the start-up has set it up (creating it starts its loader).
    bool featuresCreated = false;
};
