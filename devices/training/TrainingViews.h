#pragma once

class BBox2D;
class Camera;
class DrawableObject;
class P2D;
class P3D;

// What the training link does with the main window and the 2D and 3D views while a training runs.
// WindowTrainingViews does it with the program's windows; tests give the link a recording fake.
class TrainingViews {
public:
    virtual ~TrainingViews() = default;

    virtual void setMainWindowShown(bool shown) = 0;
    // Hides the status bars of both windows and switches mouse input off in both views.
    virtual void handOverViews() = 0;
    // The main window takes the 2D (3D) window back; the 2D status bar follows the user setting (the
    // 3D one is shown); mouse input on in that view.
    virtual void takeBack2D() = 0;
    virtual void takeBack3D() = 0;
    // Places the 2D view over the map rectangle (not exactly) and refreshes the 2D window.
    virtual void zoom2D(const BBox2D& box) = 0;
    virtual void update2D() = 0;
    virtual void update3D() = 0;
    // The 3D scene point above the map position, with the terrain height.
    virtual P3D terrainPoint(const P2D& mapPosition) = 0;
    // The 3D display manager's camera; false while there is none.
    virtual bool camera(Camera& camera) = 0;
    // Gives the camera to the display manager and the 3D view.
    virtual void setCamera(const Camera& camera) = 0;
    // The pixel size of the 3D view's display.
    virtual void displaySize(int& width, int& height) = 0;
    // Registers the drawable with the 3D display manager at the render priority, or removes it.
    virtual void addOverlay(DrawableObject* drawable, int priority) = 0;
    virtual void removeOverlay(DrawableObject* drawable) = 0;
    // Switches the product with the 3D view's drawing suspended.
    virtual void switchProduct(int index) = 0;
};
