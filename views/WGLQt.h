#pragma once

#include "engine3d/core/Camera.h"
#include "views/ViewerWindow.h"

#include <QGLWidget>

#include <memory>

class Viewer;

// The OpenGL widget base of the 2D and 3D map views. A view draws nothing itself: its display
// manager (ViewerWindow) holds the camera and the render queues, and its navigation viewer turns
// the mouse into camera moves. The base fixes the start-up check of the GL context, the resize
// protocol (the display manager's viewport follows the widget, then sigCameraChanged and a
// repaint) and the convention that a button press is handled as a move whose buttons changed.
// Mouse tracking is on, so moves arrive without a button. GUI thread only.
class WGLQt : public QGLWidget, public ViewerWindow {
    Q_OBJECT
    Q_INTERFACES(ViewerWindow)
public:
    WGLQt(QWidget* parent, const char* name);
    // Deletes the viewer.
    ~WGLQt() override;

    Viewer* viewer() const { return navigation.get(); }

signals:
    // A copy of the display manager's camera after it changed.
    void sigCameraChanged(Camera camera);

protected:
    // A press is a move whose button state just changed.
    void mousePressEvent(QMouseEvent* event) override;
    // Ends the process with status 1 and a message on the error stream when the widget has no valid
    // GL context: there is no way to show a map without one.
    void initializeGL() override;
    // The display manager's viewport becomes w x h (nothing when it is that already), then the
    // camera is reported and the widget repaints (repaintAfterResize).
    void resizeGL(int w, int h) override;
    // The repaint of a resize: updateGL unless the view has more to do.
    virtual void repaintAfterResize() { updateGL(); }
    // The display manager redraws its scene.
    void paintGL() override;

    // The view makes its viewer; the base deletes it.
    void setViewer(Viewer* viewer);

private:
    std::unique_ptr<Viewer> navigation;
};

Q_DECLARE_METATYPE(Camera)
