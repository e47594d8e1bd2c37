/*
 * Completes file names, draws a notice onto images, and moves or reads the 2D and 3D views. No
 * state is kept here: the views are looked up again on each call. Two routes lead to the 3D view:
 * look3DAtPosition goes through the installed main window services, place3DCameraOver2DView
 * through WVentora. CoordManager converts between map, geographic and scene coordinates, with
 * geographic as the step in between.
 */
#include "views/GuiHelpers.h"

#include "app/VersionControl.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geometry/base/V3D.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/MainWindowServices.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"

#include <QPainter>

#include <cmath>

// With ".png", "plan.PNG" stays as it is, "plan" becomes "plan.png" and "plan.jpg" becomes
// "plan.jpg.png": another ending is not replaced.
void ensureFileSuffix(QString& fileName, const QString& suffix)
{
    if (suffix.isEmpty())
        return;
    if (fileName.right(suffix.size()).toUpper() != suffix.toUpper())
        fileName += suffix;
}

// The pixmap comes by value and detaches when painted on, so the caller's own image stays
// unmarked.
QPixmap stampCopyright(QPixmap image, int source)
{
    VersionControl* product = VersionControl::instance();
    const char* text = source == 1 ? product->copyrightText2D()
        : source == 2              ? product->copyrightText3D()
                                   : product->copyright().constData();
    const QString notice = QString::fromUtf8(text ? text : "");
    QPainter painter(&image);
    const int baseline = image.height() - 10;
    QFont font = painter.font();
    // The cast cuts the fraction: 9 points become 12, not 12.6.
    font.setPointSize(static_cast<int>(font.pointSize() * 1.4));
    painter.setFont(font);
    // A one-pixel black outline: the text nine times around its place, then once in white.
    painter.setPen(QColor(0, 0, 0, 255));
    painter.setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            painter.drawText(10 + dx, baseline + dy, notice);
    painter.setPen(QColor(255, 255, 255, 255));
    painter.setBrush(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    painter.drawText(10, baseline, notice);
    // The painter must let go of the pixmap before it is returned.
    painter.end();
    return image;
}

// A position of (5000, 3000) shows x from 3000 to 7000 and y from 1000 to 5000.
bool zoom2DAroundPosition(const P2D& position)
{
    if (Viewer2D* view = Viewer2D::instance())
        view->zoomToArea(position.x - 2000, position.y - 2000, position.x + 2000, position.y + 2000, false);
    // Installed services alone handle the repaint; the view's own refresh is the fallback without
    // them.
    if (MainWindowServices* services = mainWindowServices())
        services->slotUpdate2D();
    else if (Viewer2D* view = Viewer2D::instance())
        view->refresh();
    return true;
}

void center2DOnPosition(const P2D& position)
{
    if (Viewer2D* view = Viewer2D::instance())
        view->slotCameraPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

bool look3DAtPosition(const P3D& target)
{
    MainWindowServices* services = mainWindowServices();
    DispManager* display = services ? services->displayManager3D() : nullptr;
    if (!display)
        return true;
    // This is a copy, so nothing changes in the display until setCamera below.
    Camera camera = display->camera();
    V3D offset(0, -500, 750);
    // Has to be computed before normalize, which shortens the offset to length 1. The look-at
    // point then lies one unit from the eye towards the target, not on the target itself.
    const P3D eye = target + offset;
    camera.setPosition(eye);
    offset.normalize();
    camera.setLookAt(eye + (-1.0) * offset);
    display->setCamera(camera);
    services->slotAktPosition(camera);
    services->slotUpdate3D();
    return true;
}

void place3DCameraOver2DView()
{
    Viewer2D* view2D = Viewer2D::instance();
    WVentora* view3D = WVentora::instance();
    DispManager* display = view3D ? view3D->displayManager() : nullptr;
    if (!view2D || !display)
        return;
    const CoordManager* coords = CoordManager::instance();
    const P3D eye2D = view2D->cameraPosition();
    P2D scene;
    coords->geoToScene(coords->mapToGeo(P2D(eye2D.x, eye2D.y)), scene);
    // A reference, unlike the copy in look3DAtPosition: setView changes the display's camera
    // directly.
    Camera& camera = display->camera();
    // Taken before setView overwrites the eye. Added to the new eye, it keeps both the direction
    // and the look-at distance.
    const V3D view = camera.lookAt - camera.eye;
    const P3D eye(scene.x, scene.y, std::trunc(camera.eye.z));
    camera.setView(eye, eye + view, camera.up);
    view3D->updateScene();
    view3D->notifyCameraChanged(camera);
}

void zoom2DToRectangle(int x1, int y1, int x2, int y2)
{
    if (Viewer2D* view = Viewer2D::instance()) {
        view->zoomToArea(x1, y1, x2, y2, false);
        view->refresh();
    }
}

P2D sceneToMapPosition(const P2D& scene)
{
    const CoordManager* coords = CoordManager::instance();
    P2D geo, map;
    coords->sceneToGeo(scene, geo);
    coords->geoToMap(geo, map);
    return map;
}

// A caller can't tell the fallback (0, 0) from an eye that really stands there.
P2D camera3DGroundPosition()
{
    MainWindowServices* services = mainWindowServices();
    Camera camera;
    if (!services || !services->camera3D(camera))
        return P2D(0, 0);
    const P3D eye = camera.getPosition();
    return P2D(eye.x, eye.y);
}

BBox2D visible2DMapExtent()
{
    Viewer2D* view = Viewer2D::instance();
    return view ? view->visibleArea() : BBox2D();
}
