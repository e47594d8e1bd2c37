#pragma once

#include "OrbelGUI/objectmanager/ObjectWindowHost.h"

#include <QObject>

class WinPyrel;

// The main window's side of the object manager: its side panels, the switch between the views, the
// 3D camera, its commands and the numbers of the program information. A child of the main window.
class MainWindowObjectHost : public QObject, public ObjectWindowHost {
public:
    explicit MainWindowObjectHost(WinPyrel* window);

    void stopFlight() override;
    void setFlying(bool on) override;
    bool isRoutingPanelShown() override;
    bool isRoutingPointAdding() override;
    void endRoutingPointAdding() override;
    void endRoutingEditing() override;
    void editRoutingPath(Path* path) override;
    void removeSelectedRouteFlag() override;
    void setZoomOnSelectionEnabled(bool on) override;
    void show2DView() override;
    void show3DView() override;
    void focus3DOnPoint(const P3D& target) override;
    void lookTourProfile() override;
    void createEditDelete() override;
    void loadProject() override;
    void openProject(const QString& fileName) override;
    void addProject() override;
    void saveProject() override;
    void saveProjectAs() override;
    QString productName() override;
    QString dataFolder() override;
    QString userDataFolder() override;
    QString registryKey() override;
    double openGLVersion() override;
    bool usesFeatures() override;
    int dataSetCount2D() override;
    int dataSetCount3D() override;

private:
    WinPyrel* window;
};
