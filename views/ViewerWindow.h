#pragma once

#include <QtPlugin>

class DispManager;

// The part of a map view that owns its scene: the display manager, made by the view itself and
// kept for the view's whole life. The hooks do nothing; mainLoop is for views that would drive
// their own frames, which no view here does.
class ViewerWindow {
public:
    virtual void hookWithArgument(int) { }
    virtual void hook() { }
    virtual ~ViewerWindow() = default;
    // Writes " No virtual main loops ! -> failure and exit" to the error stream and ends the
    // process with status 0.
    virtual void mainLoop();
    virtual void lastHook() { }

    DispManager* displayManager() const { return dispManager; }

protected:
    DispManager* dispManager = nullptr; // made and owned by the derived view
};

// qobject_cast of a view to ViewerWindow gives this part of it.
Q_DECLARE_INTERFACE(ViewerWindow, "ViewerWindow")
