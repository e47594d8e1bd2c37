#pragma once

#include <QString>

class P3D;
class Path;

// What the object manager needs of the main window beyond the views' MainWindowServices: its side
// panels (line flight, routing), the switch between the views, the 3D camera and the main window's
// own commands. The main window implements it; without one installed, or for an operation an
// implementation leaves out, nothing happens (questions answer no).
class ObjectWindowHost {
public:
    virtual ~ObjectWindowHost() = default;

    // The line-flight panel stops its flight, or starts (true) / stops (false) flying.
    virtual void stopFlight() { }
    virtual void setFlying(bool) { }
    // The routing panel: whether the side panel shows it, whether it adds routing points, ending its
    // point adding or its editing (back to the object list), loading a routing line to edit (shown on
    // the side panel), and making it add routing points.
    virtual bool isRoutingPanelShown() { return false; }
    virtual bool isRoutingPointAdding() { return false; }
    virtual void endRoutingPointAdding() { }
    virtual void endRoutingEditing() { }
    virtual void editRoutingPath(Path*) { }
    // The routing engine removes its selected route flag when it shows any.
    virtual void removeSelectedRouteFlag() { }
    // The 2D window's "Zoom auf Auswahl".
    virtual void setZoomOnSelectionEnabled(bool) { }
    // The main window shows the 2D or the 3D view.
    virtual void show2DView() { }
    virtual void show3DView() { }
    // The 3D camera looks at the scene point; the view repaints and its camera is announced.
    virtual void focus3DOnPoint(const P3D&) { }
    // The main window's commands: height profile, delete (ribbon), the project commands.
    virtual void lookTourProfile() { }
    virtual void createEditDelete() { }
    virtual void loadProject() { }
    // Opens the project file (it may ask to save the open project first).
    virtual void openProject(const QString&) { }
    virtual void addProject() { }
    virtual void saveProject() { }
    virtual void saveProjectAs() { }
    // The numbers of the internal program information.
    virtual QString productName() { return {}; }
    virtual QString dataFolder() { return {}; }
    virtual QString userDataFolder() { return {}; }
    virtual QString registryKey() { return {}; }
    virtual double openGLVersion() { return 0.0; }
    virtual bool usesFeatures() { return false; }
    virtual int dataSetCount2D() { return 0; }
    virtual int dataSetCount3D() { return 0; }
};
