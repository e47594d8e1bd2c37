#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"

#include "views/WGLQt.h"

#include <memory>

class Camera;
class DispOpenGL;
class Win3D;

// The 3D map view: an OpenGL widget with its own display manager (owned) and camera. The terrain,
// the navigation gadget, the overview map and the viewer join the scene when they exist; until
// then the scene is the display manager's background, and the operations that need the terrain
// answer as a view without terrain does (no extent, no repaint owed by tiles, no correction of the
// eye). The view paints only once the start-up has finished (startupFinished); a paint it skipped
// is owed, so that the frame driver repaints it then.
class WVentora : public WGLQt {
    Q_OBJECT
public:
    WVentora(QWidget* parent, const char* name);
    ~WVentora() override;

    // Builds the scene: the camera, the display manager (default render queue 50, clear colour
    // (0.31, 0.89, 1.0), the camera's vertical opening 30 degrees). Answers the display manager.
    DispOpenGL* setupScene(
        Win3D* window, const char* settingsFile, const QString& dataPath, int width, int height, int startFlag);
    DispOpenGL* displayManager() const { return display.get(); }

    // True while the view owes a repaint (terrain tiles still loading, or a paint skipped during
    // the start-up).
    bool needsRepaint() const;
    // Keeps the eye the minimum clearance above the terrain under it; without a terrain the eye
    // stays. The eye point goes to out when given.
    void keepAboveTerrain(P3D* out = nullptr);
    // Repaints, when the 3D window is shown.
    void updateScene();
    // The 2D extent of the terrain; false without a terrain.
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) const;
    // The viewer's camera becomes the display manager's (without a viewer: the set-up camera).
    void applyViewerCamera(bool correct);
    void setMinimumClearance(double height) { minimumClearance = height; }
    double minimumClearanceValue() const { return minimumClearance; }
    void setGadgetsVisible(bool visible) { gadgetsVisible = visible; }

    // The mouse-press state (0 released, 1 pressed, 2 double click) and the pressed button
    // (1 left, 2 right, 4 middle).
    int mousePressState() const { return pressState; }
    int pressedButton() const { return pressedButtonValue; }

protected:
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<DispOpenGL> display;
    std::unique_ptr<Camera> setupCamera;
    Win3D* window = nullptr;
    double minimumClearance = 50.0;
    bool gadgetsVisible = true;
    bool paintOwed = false;
    int pressState = 0;
    int pressedButtonValue = 0;
};
