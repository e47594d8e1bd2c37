#pragma once

#include "views/WGLQt.h"

#include <memory>

class Camera;
class Map2DViewer;

// The OpenGL widget layer of the 2D map view: mouse drags and the wheel become calls of its 2D
// navigation viewer, each camera change repaints and is reported by sigCameraChanged. The first
// event with buttons down starts a drag (the viewer records it, no signal), later ones continue it,
// the first without buttons ends it. The left-button mode lets the left button pan (1, as the
// middle button) or zoom (2, as the right button). Mouse input and painting can each be switched
// off.
class Wid2D : public WGLQt {
    Q_OBJECT
public:
    Wid2D(QWidget* parent, const char* name);
    ~Wid2D() override;

    // The button code of a button state: left 1, middle 2, right 4, combined; with the left button
    // down, left-button mode 1 gives exactly 2 and mode 2 exactly 4.
    static int buttonCode(Qt::MouseButtons buttons, int leftButtonMode);

    Map2DViewer* mapViewer() const;
    int leftButtonMode = 0;
    bool isMouseInputEnabled() const { return mouseInputEnabled; }
    bool isPaintEnabled() const { return paintEnabled; }

public slots:
    virtual void setMouseInputEnabled(bool on);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Redraws the display manager's scene while painting is enabled.
    void paintGL() override;

    // The viewer's mouse position and the camera's pointer position become (x, y).
    void placeMouse(int x, int y);
    // The display manager's camera tells its listeners and is reported.
    void reportCamera();

    bool mouseInputEnabled = false;
    bool paintEnabled = false;
    std::unique_ptr<Camera> templateCamera; // made by the 2D view to build its display manager
    int lastX = 0;
    int lastY = 0;
    int lastButtonCode = 0;
};
