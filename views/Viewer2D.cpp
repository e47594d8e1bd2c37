#include "views/Viewer2D.h"

#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"

#include <QMouseEvent>

Viewer2D::Viewer2D(QWidget* parent)
    : QGLWidget(parent)
    , display(std::make_unique<DispOpenGL>())
{
    setObjectName(QStringLiteral("Viewer2D"));
    setMouseTracking(true);
    setMinimumSize(300, 300);
    display->groups.defaultPriority = 50;
    setStartView(eyePoint);
}

Viewer2D::~Viewer2D() = default;

void Viewer2D::setBackground(const QColor& colour)
{
    display->clearColor = RGBAColor(static_cast<float>(colour.redF()), static_cast<float>(colour.greenF()),
        static_cast<float>(colour.blueF()), 1.0f);
    changed = true;
}

void Viewer2D::setStartView(const P3D& eye)
{
    eyePoint = eye;
    Camera& camera = display->camera();
    camera.setView(eye, P3D(eye.x, eye.y, 0), V3D(0, 1, 0));
    changed = true;
}

P3D Viewer2D::eye() const
{
    return eyePoint;
}

BBox2D Viewer2D::visibleArea() const
{
    const double half = eyePoint.z; // tan(45 degrees) x eye height
    return BBox2D(P2D(eyePoint.x - half, eyePoint.y - half), P2D(eyePoint.x + half, eyePoint.y + half));
}

P2D Viewer2D::pixelToMap(int x, int y) const
{
    const BBox2D area = visibleArea();
    const double w = std::max(width(), 1), h = std::max(height(), 1);
    return P2D(area.min.x + x * area.getWidth() / w, area.max.y - y * area.getHeight() / h);
}

void Viewer2D::refresh()
{
    updateGL();
    changed = false;
}

void Viewer2D::emitClippingArea()
{
    emit sigClippingArea(visibleArea());
}

void Viewer2D::slotCameraPosition(int x, int y)
{
    setStartView(P3D(x, y, eyePoint.z));
}

void Viewer2D::initializeGL()
{
}

void Viewer2D::resizeGL(int w, int h)
{
    display->setViewportSize(w, h);
    changed = true;
}

void Viewer2D::paintGL()
{
    display->setViewportSize(width(), height());
    display->redraw();
}

void Viewer2D::mouseMoveEvent(QMouseEvent* event)
{
    const P2D p = pixelToMap(event->pos().x(), event->pos().y());
    emit sigMapMouseEvent(static_cast<int>(p.x), static_cast<int>(p.y), 2);
}

void Viewer2D::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const P2D p = pixelToMap(event->pos().x(), event->pos().y());
        emit sigMapMouseEvent(static_cast<int>(p.x), static_cast<int>(p.y), 0);
    }
}

void Viewer2D::mouseReleaseEvent(QMouseEvent* event)
{
    const P2D p = pixelToMap(event->pos().x(), event->pos().y());
    emit sigMapMouseEvent(static_cast<int>(p.x), static_cast<int>(p.y), 1);
}
