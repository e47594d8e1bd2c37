#pragma once

class Camera;
class Path;
class QWidget;

// What the path being edited asks of the rubber band: the path (null while none is edited) and
// the add-point mode that is on.
struct PathEditState {
    const Path* path = nullptr;
    bool addAtBegin = false;
    bool addAtEnd = false;
    bool addBeforeCurrent = false;
    bool addAfterCurrent = false;
};

// What the views need of the main window and its panels, which sit above this library: the main
// window implements it and installs itself (setMainWindowServices); tests install fakes. Without
// one installed the views do without (no key passed on, no 3D camera icon, no rubber band).
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The main window, which receives the keys the views pass on (Escape); null for none.
    virtual QWidget* mainWindowWidget() = 0;
    // The 3D view's camera; false, camera untouched, while there is none.
    virtual bool camera3D(Camera& camera) = 0;
    // The path editing state of the object window.
    virtual PathEditState pathEditState() = 0;
    // Object selection by the mouse on or off in the windows (a double click in the 3D view
    // switches it on); nothing unless the main window serves it.
    virtual void activateSelection(bool on) {}
};

// The installed services, or null.
MainWindowServices* mainWindowServices();
// Installs the services (not owned); null removes them.
void setMainWindowServices(MainWindowServices* services);
