// The 2D map view: the mouse and the keys, the outlines of the 2D window's tools and the photo layer.
#include "views/Viewer2D.h"

#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/TerrainQuery.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/imagefiles/PictureLoader.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "photos/PhotoDrawable.h"
#include "photos/PhotoLayer.h"
#include "photos/ThumbnailCache.h"
#include "views/Diashow.h"
#include "views/MainWindowServices.h"
#include "views/Rubberband.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <GL/gl.h>

#include <cmath>

namespace {

// The unit circle every 10 degrees, 0 to 360, as the circle outline draws it.
struct UnitCircle {
    // There are 37 points for 36 steps: index 36 lies on index 0 again, so a plain line strip of
    // all the points closes the circle.
    float points[37][2];
    UnitCircle()
    {
        for (int i = 0; i <= 36; ++i) {
            const double a = i * 10 * 3.14159265358979 / 180;
            // Rounding to six decimals makes the points on the axes exact. The cosine of 90
            // degrees comes out near 6e-17 and turns into 0, and the sine at 360 degrees turns
            // into 0 too, so the last point meets the first.
            points[i][0] = static_cast<float>(std::round(std::cos(a) * 1e6) / 1e6);
            points[i][1] = static_cast<float>(std::round(std::sin(a) * 1e6) / 1e6);
        }
    }
};

const UnitCircle unitCircle;

// A rectangle outline (pixels, y from the top) in a projection with y from the bottom.
void rectangleOutline(const int r[4], int h)
{
    // The array r holds left, top, right and bottom. With r = {10, 20, 110, 70} and h = 400 the
    // strip runs (10, 330), (110, 330), (110, 380), (10, 380) and back to (10, 330). The caller
    // must have enabled the vertex array and set a projection of one unit per pixel.
    const GLint corners[10] = { r[0], h - r[3], r[2], h - r[3], r[2], h - r[1], r[0], h - r[1], r[0], h - r[3] };
    glVertexPointer(2, GL_INT, 0, corners);
    glPointSize(3);
    glLineWidth(2);
    glDrawArrays(GL_LINE_STRIP, 0, 5);
    glLineWidth(1);
    glPointSize(1);
}

} // namespace

// The kinds sent from here are 0 for a left press, 1 for a release, 2 for a move, 3 for a double
// click, 4 for a middle press and 5 for a right press. The signal goes out before the photo layer
// gets the same event.
void Viewer2D::sendMapEvent(int x, int y, int kind)
{
    emit sigMapMouseEvent(x, y, kind);
    if (photos)
        photos->mouseEvent(x, y, kind);
}

void Viewer2D::sendMapEventAt(int px, int py, int kind)
{
    // The casts below cut towards zero, so a map position of 1234.9 is reported as 1234 and -0.5
    // as 0.
    const P2D p = pixelToMap(px, py);
    sendMapEvent(static_cast<int>(p.x), static_cast<int>(p.y), kind);
}

void Viewer2D::mousePressEvent(QMouseEvent* event)
{
    if (!mouseInputEnabled)
        return;
    setTileLoading(true);
    WGLQt::mousePressEvent(event);
    const Qt::MouseButton button = event->button();
    // Other modifier bits, such as the keypad's, are masked out because the tests below compare
    // for equality. Shift with Control therefore matches neither Shift alone nor Alt alone.
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool left = button == Qt::LeftButton;
    // This branch is tested before the zoom branch, so Shift with the left button shows the move
    // cursor even when leftButtonMode is 2.
    if (button == Qt::MiddleButton || (left && modifiers == Qt::ShiftModifier) || (left && leftButtonMode == 1)) {
        setCursor(Qt::SizeAllCursor);
    } else if (button == Qt::RightButton || (left && modifiers == Qt::AltModifier) || (left && leftButtonMode == 2)) {
        setCursor(zoomCursorShape);
        if (photos)
            photos->cancelSpread();
    }
    currentMouseX = event->pos().x();
    currentMouseY = event->pos().y();
    // The last position is set only for the left button; the current position above is set for
    // every button.
    if (left) {
        lastMouseX = currentMouseX;
        lastMouseY = currentMouseY;
        sendMapEventAt(currentMouseX, currentMouseY, 0);
    } else {
        // A step of the pointer brings the move that the navigation of a drag waits for.
        QCursor::setPos(QCursor::pos() + QPoint(1, 0));
    }
    // Kind 4 carries no position: a receiver must not read its 0, 0 as a point on the map.
    if (button == Qt::MiddleButton)
        sendMapEvent(0, 0, 4);
    else if (button == Qt::RightButton)
        sendMapEventAt(currentMouseX, currentMouseY, 5);
}

void Viewer2D::mouseMoveEvent(QMouseEvent* event)
{
    if (!mouseInputEnabled)
        return;
    Wid2D::mouseMoveEvent(event);
    currentMouseX = lastMouseX = event->pos().x();
    currentMouseY = lastMouseY = event->pos().y();
    const P2D p = pixelToMap(currentMouseX, currentMouseY);
    // The band takes its pointer position in map units and needs a repaint for each move. Without
    // a band a move causes no repaint here.
    if (rubberbandDrawable) {
        rubberbandDrawable->mouseX = static_cast<float>(p.x);
        rubberbandDrawable->mouseY = static_cast<float>(p.y);
        updateGL();
    }
    sendMapEvent(static_cast<int>(p.x), static_cast<int>(p.y), 2);
}

void Viewer2D::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mouseInputEnabled)
        return;
    // The release ends a drag: the navigation sees the buttons without the released one.
    Wid2D::mouseMoveEvent(event);
    // A cross cursor stays as it is; the move and zoom cursors set by the press go back to the
    // arrow.
    if (cursor().shape() != Qt::CrossCursor)
        setCursor(Qt::ArrowCursor);
    lastMouseX = event->pos().x();
    lastMouseY = event->pos().y();
    const P2D p = pixelToMap(lastMouseX, lastMouseY);
    // A move at the same spot follows each release, so receivers that track the pointer are up to
    // date after the drag has ended.
    sendMapEvent(static_cast<int>(p.x), static_cast<int>(p.y), 1);
    sendMapEvent(static_cast<int>(p.x), static_cast<int>(p.y), 2);
}

void Viewer2D::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mouseInputEnabled)
        return;
    // Qt sends press, release, double click, release. This handler does not go through
    // mousePressEvent, so for the left button receivers get the kinds 0, 1, 2, 3, 1, 2, apart from
    // moves in between, with no second 0.
    sendMapEventAt(event->pos().x(), event->pos().y(), 3);
}

void Viewer2D::wheelEvent(QWheelEvent* event)
{
    if (!mouseInputEnabled)
        return;
    Wid2D::wheelEvent(event);
    if (photos)
        photos->cancelSpread();
}

void Viewer2D::enterEvent(QEvent*)
{
    if (!mouseInputEnabled || !rubberbandDrawable)
        return;
    rubberbandDrawable->shown = true;
    updateGL();
}

void Viewer2D::leaveEvent(QEvent*)
{
    if (!mouseInputEnabled || !rubberbandDrawable)
        return;
    rubberbandDrawable->shown = false;
    updateGL();
}

// The arrow, space and return keys belong to the slide show and act only while it runs. Otherwise
// they leave the switch and are ignored at the end, which lets Qt offer them to the parent widget.
void Viewer2D::keyPressEvent(QKeyEvent* event)
{
    Diashow* show = Diashow::instance();
    const bool running = show->stopped == 0;
    const int slides = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (!running)
            break;
        // A step pauses the show.
        show->playing = false;
        show->timer.stop();
        if (event->key() == Qt::Key_Right)
            show->next(slides);
        else
            show->previous(slides);
        event->accept();
        return;
    case Qt::Key_Space:
        if (!running)
            break;
        show->togglePause();
        event->accept();
        return;
    case Qt::Key_Return:
        if (!running)
            break;
        show->toggleCurrent();
        event->accept();
        return;
    // Escape has no test for a running show: it also ends full screen mode when no show is on. The
    // same event then goes directly to the main window, if there is one.
    case Qt::Key_Escape: {
        show->stop();
        emit sigFullscreenMode(false);
        event->accept();
        MainWindowServices* services = mainWindowServices();
        if (QWidget* window = services ? services->mainWindowWidget() : nullptr)
            QApplication::sendEvent(window, event);
        return;
    }
    default:
        break;
    }
    event->ignore();
}

void Viewer2D::resizeEvent(QResizeEvent* event)
{
    // The base handler resizes the GL view first, so receivers of the signal find the new size in
    // place.
    QGLWidget::resizeEvent(event);
    emit sigMapResizeEvent();
}

// The corners are window pixels and may come in any order, since swapped ones trace the same
// outline. No repaint is asked for here.
void Viewer2D::setSolidRect(int x1, int y1, int x2, int y2)
{
    solidRect[0] = x1;
    solidRect[1] = y1;
    solidRect[2] = x2;
    solidRect[3] = y2;
}

void Viewer2D::setDashedRect(int x1, int y1, int x2, int y2)
{
    dashedRect[0] = x1;
    dashedRect[1] = y1;
    dashedRect[2] = x2;
    dashedRect[3] = y2;
}

// Both points are window pixels with y from the top. The radius is worked out from them at each
// drawing.
void Viewer2D::setCircle(const P2D& centre, const P2D& rim)
{
    circleCentre = centre;
    circleRim = rim;
}

void Viewer2D::setPolygonVisible(bool on)
{
    // Switching the polygon on empties it just as switching it off does, so each call with true
    // starts a new outline.
    while (polygonPath->pointCount() > 0)
        polygonPath->removePoint(0);
    polygonShown = on;
}

// The position is in map units, because the polygon is drawn with the map's own matrices.
void Viewer2D::addPolygonPoint(double x, double y)
{
    PathPoint point;
    point.setPosition(x, y);
    polygonPath->appendPoint(point, false);
    updateGL();
}

void Viewer2D::drawToolOutlines()
{
    // Saving the client state matters because the vertex pointers set below refer to local arrays.
    // The pop at the end keeps later drawing from finding a pointer to memory that is gone.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4f(0, 0, 0, 1);
    const int count = polygonPath->pointCount();
    if (polygonShown && count > 0) {
        // The points go to GL as doubles: a float near 4,500,000 can only step by half a unit.
        std::vector<GLdouble> points;
        for (int i = 0; i < count; ++i) {
            const P2D p = polygonPath->pointPosition(i);
            points.insert(points.end(), { p.x, p.y });
        }
        glVertexPointer(2, GL_DOUBLE, 0, points.data());
        // A loop needs at least two points to show a line, so the first point of a polygon appears
        // as a dot.
        if (count == 1) {
            glPointSize(3);
            glDrawArrays(GL_POINTS, 0, 1);
        } else {
            glLineWidth(2);
            glDrawArrays(GL_LINE_LOOP, 0, count);
        }
        glLineWidth(1);
        glPointSize(1);
    }
    if (solidRectShown || circleShown || dashedRectShown) {
        const int w = width(), h = height();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit is now one pixel with y rising from the bottom, which is why the rectangles and
        // the circle are flipped with h. Both matrices are pushed first, so the map's matrices
        // come back afterwards.
        glOrtho(0, w, 0, h, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        if (dashedRectShown) {
            // The pattern alternates single bits and the factor 3 stretches each, which gives 3
            // pixels on and 3 off.
            glLineStipple(3, 0xAAAA);
            glEnable(GL_LINE_STIPPLE);
            rectangleOutline(dashedRect, h);
            glLineStipple(1, 0xFFFF);
            glDisable(GL_LINE_STIPPLE);
        }
        if (solidRectShown)
            rectangleOutline(solidRect, h);
        if (circleShown) {
            // A rim 30 pixels across and 40 down from the centre gives a radius of 50. Up to 1
            // nothing is drawn, above 1 the circle alone, and above 3 the line from centre to rim
            // as well.
            const float r = static_cast<float>(std::hypot(circleRim.x - circleCentre.x, circleRim.y - circleCentre.y));
            if (r > 1) {
                glLineWidth(2);
                glPointSize(3);
                glColor4f(0, 0, 0, 1);
                if (r > 3) {
                    const GLdouble radius[4] = { circleCentre.x, h - circleCentre.y, circleRim.x, h - circleRim.y };
                    glVertexPointer(2, GL_DOUBLE, 0, radius);
                    glDrawArrays(GL_LINES, 0, 2);
                }
                // The radius line above uses window positions, so it must be drawn before this
                // shift and scale, which turn the unit circle into the wanted one.
                glTranslated(circleCentre.x, h - circleCentre.y, 0);
                glScalef(r, r, 1);
                glVertexPointer(2, GL_FLOAT, 0, unitCircle.points);
                glDrawArrays(GL_LINE_STRIP, 0, 37);
                glLineWidth(1);
                glPointSize(1);
            }
        }
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glPopClientAttrib();
}

void Viewer2D::setPhotoLayer(const PhotoLayerSettings& settings)
{
    const VersionControl* product = VersionControl::instance();
    // The drawable, its icon and its atlas are made on the first call only; later calls just renew
    // the distances, the cache folder and the grid.
    if (!photos) {
        photos = std::make_unique<PhotoDrawable>();
        photos->setViewer(this);
        photos->setQuadSize(64, 64);
        if (PicturePtr icon = loadPictureTopDown("locr.tif")) {
            // The icon is brought to three channels. A grey picture of one channel repeats it for
            // red, green and blue, and a fourth channel is dropped.
            std::vector<unsigned char> rgb(static_cast<std::size_t>(icon->width) * icon->height * 3);
            for (int i = 0; i < icon->width * icon->height; ++i)
                for (int c = 0; c < 3; ++c)
                    rgb[i * 3 + c] = icon->pixels[i * icon->channels + std::min(c, icon->channels - 1)];
            photos->setIconImage(rgb.data(), icon->width, icon->height);
        }
        photos->createAtlas(product->photoLayerTextureCacheSize(), product->photoLayerTextureCacheTileSize());
        photos->setClient(product->clientName().toLatin1().toStdString());
        photos->setDisplayManager(display.get());
        display->addDrawable(photos.get());
    }
    photos->setLoadDistance(settings.loadDistance);
    photos->setIconDistance(settings.iconDistance);
    photos->setCacheDir(settings.cacheFolder.toLocal8Bit().toStdString());
    // The grid needs the extent of a data basis, so before setupGL has made the mediator it is
    // left alone, as it is with a negative size.
    if (mediator && settings.requestCacheWidth >= 0 && settings.requestCacheHeight >= 0) {
        const BBox3D model = mediator->modelBoundingBox();
        CoordManager* coords = CoordManager::instance();
        const P2D low = coords->mapToGeo(P2D(model.min.x, model.min.y));
        const P2D high = coords->mapToGeo(P2D(model.max.x, model.max.y));
        photos->getLayer()->setGrid(BBox2D(low, high), settings.requestCacheWidth, settings.requestCacheHeight);
    }
}

void Viewer2D::removePhotoLayer()
{
    if (!photos)
        return;
    // The display manager was given a bare pointer, so the drawable must leave it before it is
    // destroyed.
    display->removeDrawable(photos.get());
    photos.reset();
}

void Viewer2D::updatePhotoLayerArea()
{
    if (!photos)
        return;
    // The photo layer works in geographic coordinates, so the corners of the visible map area are
    // converted before the request.
    const BBox2D area = visibleArea();
    CoordManager* coords = CoordManager::instance();
    const P2D low = coords->mapToGeo(area.min);
    const P2D high = coords->mapToGeo(area.max);
    photos->requestArea(BBox2D(low, high));
    photos->update();
}

void Viewer2D::setPhotoLayerFlag(bool on)
{
    if (photos)
        photos->setEnabled(on);
}

void Viewer2D::slotUpdatePhotolayerRequestCache(std::vector<P2D> points)
{
    if (!photos)
        return;
    photos->markForRefresh(points);
}

void Viewer2D::clearPhotoCache()
{
    // A live layer clears its own cache. Without one, the files in the configured folder are
    // deleted directly.
    if (photos) {
        photos->clearCache();
        return;
    }
    ThumbnailCache::deleteCacheFiles(localFilePath(ConfigManager::instance()->photoLayerCacheDir()));
}
