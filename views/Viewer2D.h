#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P3D.h"

#include <QColor>
#include <QGLWidget>

#include <memory>

class Camera;
class DispOpenGL;

// The 2D map view: an OpenGL widget with its own display manager (owned) whose camera looks
// straight down on the map; the eye height is the zoom, and with the half opening of 45 degrees
// the view shows the square of plus and minus the eye height around the eye. It paints the data
// basis's background colour; the map tiles and features join the scene when they exist. A mouse
// move sends its map position (kind 2), a left press kind 0, a release kind 1.
class Viewer2D : public QGLWidget {
    Q_OBJECT
public:
    explicit Viewer2D(QWidget* parent);
    ~Viewer2D() override;

    void setBackground(const QColor& colour);
    // The eye (x, y, height) of the stored 2D start view.
    void setStartView(const P3D& eye);
    P3D eye() const;
    // The map area the view shows.
    BBox2D visibleArea() const;
    // The map position under a pixel of the widget.
    P2D pixelToMap(int x, int y) const;

    // True when the view changed since its last repaint.
    bool isChanged() const { return changed; }
    void refresh();
    // Emits sigClippingArea with the visible area.
    void emitClippingArea();

public slots:
    // Centres the view on the map position.
    void slotCameraPosition(int x, int y);

signals:
    void sigClippingArea(BBox2D area);
    void sigMapMouseEvent(int x, int y, int kind);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<DispOpenGL> display;
    P3D eyePoint { 0, 0, 1000 };
    bool changed = true;
};
