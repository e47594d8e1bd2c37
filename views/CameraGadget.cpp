/*
 * Turns mouse events over the round picture into camera steps, and draws the picture from the
 * camera's current direction. eventFilter converts the mouse position to rose units, lets
 * updateState decide whether the event concerns the rose, picks a mode with hitTest on a press and
 * runs cameraStep while the mode lasts. cameraStep ends in a signal carrying a changed camera
 * copy, and a move posted afterwards leads back into eventFilter for the next step. draw also
 * calls updateState, so heading, pitch and flip angle are fresh for each visible frame.
 */
#include "views/CameraGadget.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/gl/OGTexData.h"
#include "geometry/base/V2D.h"
#include "views/GadgetButton.h"
#include "views/GadgetDrawable.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

bool CameraGadget::flushing = false;

namespace {

const double halfPi = std::acos(0.0);
const double pi = 2 * halfPi;

double degrees(double radians)
{
    return radians * 90 / halfPi;
}

// The 2D mouse direction, (0, 0) (with the vector type's report) when it has no length.
V2D unit(double x, double y)
{
    V2D u(x, y);
    u.normalize();
    // A normalised vector has length 1 up to rounding, so 0.5 clearly separates a real direction
    // from a failed one.
    if (u.length() < 0.5)
        return V2D(0, 0);
    return u;
}

// d rotated about +z by the angle (radians).
V3D aboutZ(const V3D& d, double angle)
{
    // A positive angle turns to the left: north (0, 1) turned by pi/2 gives c = 0, s = 1 and so
    // (-1, 0), which is west. z, and with it the inclination, is kept.
    const double c = std::cos(angle), s = std::sin(angle);
    return V3D(c * d.x - s * d.y, s * d.x + c * d.y, d.z);
}

// The view angle of the outer ring's mouse direction: acos(u.y) - pi/2, at most 89 degrees up or
// down.
double ringAngle(const V2D& u)
{
    // The top of the ring (u.y = 1) gives -89 degrees, its middle height 0 and the bottom +89, so
    // callers negate the result to get "up is positive". Stopping short of 90 keeps the tangent in
    // incMode finite, and the inner clamp keeps acos from returning NaN when rounding pushes u.y
    // past 1.
    const double limit = 89.0 / 90.0 * halfPi;
    return std::clamp(std::acos(std::clamp(u.y, -1.0, 1.0)) - halfPi, -limit, limit);
}

} // namespace

CameraGadget::CameraGadget(QObject* parent)
    : Gadget(parent)
{
}

void CameraGadget::setTextureBase(const char* base)
{
    // The order must match the Layer enum, because the loop index serves as the layer number.
    static const char* const patterns[layerCount]
        = { "%s_background.tif", "%s_rotate.tif", "%s_compass.tif", "%s_inc_marker.tif", "%s_translate_glow.tif",
              "%s_move_glow.tif", "%s_rotate_glow.tif", "%s_inc_glow.tif", "%s_height_glow.tif" };
    for (int i = 0; i < layerCount; ++i) {
        char name[1024];
        // Names longer than 1023 characters are cut off. A null base counts as empty, so the names
        // then start with the underscore.
        std::snprintf(name, sizeof name, patterns[i], base ? base : "");
        fileNames[i] = name;
    }
}

int CameraGadget::hitTest(double nx, double ny, int button)
{
    // Works on the distance from the centre: (0.3, 0) has r = 0.3, between 63/256 = 0.246 and
    // 89/256 = 0.348, and hits the rotate ring. At r = 0.22 it falls into the gap between disc and
    // ring and gives noMode.
    const double r = std::sqrt(nx * nx + ny * ny);
    if (r < 53.0 / 256)
        return button == Qt::LeftButton ? translateMode : button == Qt::MiddleButton ? moveMode : noMode;
    if (button != Qt::LeftButton)
        return noMode;
    if (63.0 / 256 < r && r < 89.0 / 256)
        return rotateMode;
    if (98.0 / 256 < r && r < 121.0 / 256)
        return nx < 0 ? incMode : heightMode;
    return noMode;
}

void CameraGadget::roseUnits(double& nx, double& ny) const
{
    // With rect.min.x = 10 and a width of 200, mouseX = 160 gives 150 / 200 - 0.5 = 0.25. Positive
    // ny points up, since mouseY is counted from the bottom of the view.
    nx = (mouseX - rect.min.x) / width - 0.5;
    ny = (mouseY - rect.min.y) / height - 0.5;
}

void CameraGadget::cameraStep(int operation, double nx, double ny, bool press)
{
    DispManager* display = drawable ? drawable->displayManager() : nullptr;
    if (!display)
        return;
    Camera camera = display->camera();
    const P3D e = camera.getPosition();
    const P3D c = camera.getLookAt();
    // The vector from the eye to the look-at point. Every operation derives its result from it, so
    // the viewing distance survives the step.
    const V3D d = c - e;
    switch (operation) {
    case translateMode: {
        // f is the heading without its vertical part, and r lies to its right: f = (0, 1) gives r
        // = (1, 0). Travel therefore stays level however far the camera is tilted.
        const V3D f = V3D(d.x, d.y, 0).getNormalized();
        const V3D r = V3D(f.y, -f.x, 0).getNormalized();
        // The step grows with the distance from the centre: nx = 0.1 moves 100 units to the right
        // on each pass. Eye and look-at point shift together, so the view direction stays.
        const P3D moved = e + (1000 * nx) * r + (1000 * ny) * f;
        camera.setPosition(moved);
        camera.setLookAt(moved + d);
        break;
    }
    case moveMode: {
        const V2D u = unit(nx, ny);
        // The share of the mouse direction that points ahead or back. At g = 1 the camera travels
        // without turning; at g = 0 it only turns, by 0.05 radians (about 2.9 degrees) a step.
        const double g = std::fabs(u.y);
        const double sideways = 1000 * nx * g;
        const double ahead = 1000 * ny * g;
        // Right of the centre the camera turns right, straight sideways too (where g and so the
        // sideways travel are 0).
        double turn = 0.05 * std::pow(1 - g, 0.7);
        if (nx > 0)
            turn = -turn;
        // The turn comes before the travel, so the camera moves along its new heading.
        const V3D turned = aboutZ(d, turn);
        const V3D f = V3D(turned.x, turned.y, 0).getNormalized();
        const V3D r = V3D(f.y, -f.x, 0).getNormalized();
        const P3D moved = e + sideways * r + ahead * f;
        camera.setPosition(moved);
        camera.setLookAt(moved + turned);
        break;
    }
    case rotateMode: {
        const V2D u = unit(nx, ny);
        // The press fixes the reference for the whole drag. Later steps turn this stored direction
        // instead of the current one, so repeated steps with a resting mouse do not add up.
        if (press) {
            grabDirection = d;
            grabPoint = P2D(u.x, u.y);
        }
        double angle = std::acos(std::clamp(grabPoint.x * u.x + grabPoint.y * u.y, -1.0, 1.0));
        // acos gives no sign, so the cross product supplies it. Dragging from the top (0, 1) to
        // the right (1, 0) gives +pi/2, a turn from north to west; the heading becomes -pi/2 and
        // the drawn ring turns clockwise with the mouse.
        if (grabPoint.y * u.x - grabPoint.x * u.y < 0)
            angle = -angle;
        camera.setLookAt(e + aboutZ(grabDirection, angle));
        break;
    }
    case incMode: {
        // The mode outlasts the ring half it began on, so a drag across the middle pauses here
        // until the mouse returns to the left half. heightMode does the same for the right half.
        if (nx > 0)
            return;
        const double length = d.length();
        if (length <= V3D::epsilon)
            return;
        const V3D dh = (1 / length) * d;
        const double a = ringAngle(unit(nx, ny));
        const V3D h = V3D(dh.x, dh.y, 0).getNormalized();
        // The mouse position sets the inclination outright instead of adding to it: a ring angle
        // of -45 degrees gives tan(45) = 1, a view 45 degrees upwards. Heading and length are
        // kept.
        const V3D direction = length * V3D(h.x, h.y, std::tan(-a)).getNormalized();
        camera.setView(e, e + direction, V3D(0, 0, 1));
        break;
    }
    case heightMode: {
        if (nx < 0)
            return;
        const double a = ringAngle(unit(nx, ny));
        // The cube keeps the sign and makes the speed grow steeply: 45 degrees above the middle
        // raises the eye by about 48 units a step, the top by about 375.
        const P3D raised(e.x, e.y, e.z + 100 * std::pow(-a, 3));
        camera.setView(raised, raised + d, V3D(0, 0, 1));
        break;
    }
    default:
        return;
    }
    redraw = true;
    emit sigCameraChanged(camera);
}

void CameraGadget::snapToCardinal(double nx, double ny)
{
    DispManager* display = drawable ? drawable->displayManager() : nullptr;
    if (!display)
        return;
    Camera camera = display->camera();
    const P3D e = camera.getPosition();
    const V3D d = camera.getLookAt() - e;
    const V2D m = unit(nx, ny);
    // The mouse direction turned clockwise by the heading: the ring is drawn turned by it.
    const double s = std::sin(heading), c = std::cos(heading);
    // With the camera heading east (pi/2), a click on the right (1, 0) becomes (0, -1), so the
    // view snaps to south.
    const V2D u(m.x * c + m.y * s, -m.x * s + m.y * c);
    // Keeping the horizontal length and d.z means that a snap changes the heading only, not the
    // inclination or distance.
    const double l = std::sqrt(d.x * d.x + d.y * d.y);
    V3D direction = d;
    if (u.x >= 0.99)
        direction = V3D(l, 0, d.z);
    else if (u.y >= 0.99)
        direction = V3D(0, l, d.z);
    else if (-u.x >= 0.99)
        direction = V3D(-l, 0, d.z);
    else if (-u.y >= 0.99)
        direction = V3D(0, -l, d.z);
    camera.setPosition(e);
    camera.setLookAt(e + direction);
    redraw = true;
    emit sigCameraChanged(camera);
}

bool CameraGadget::updateState()
{
    if (DispManager* display = drawable ? drawable->displayManager() : nullptr) {
        const Camera& camera = display->camera();
        V3D d = camera.getLookAt() - camera.getPosition();
        // The pitch below needs a unit vector, since acos is applied to z alone.
        if (d.length() > V3D::epsilon)
            d = d.getNormalized();
        heading = std::atan2(d.x, d.y);
        pitch = std::acos(std::clamp(d.z, -1.0, 1.0)) - halfPi;
    }
    // A running operation counts as hovering even when the mouse has left the rectangle, so a drag
    // is not broken off at the edge.
    const bool hovered = (rect.contains(P2D(mouseX, mouseY)) && !foreignDrag) || mode != noMode;
    if (hovered) {
        hideDelay = hideDelayReset;
        // Both draw and eventFilter call this, so mouse events advance the flip as well as frames.
        // The step must reach 0 and -180 exactly from -90, or the comparison below would keep
        // asking for redraws.
        if (animate && flipAngle < 0)
            flipAngle += 10;
    } else if (animate) {
        if (hideDelay > 0)
            --hideDelay;
        else if (flipAngle > -180)
            flipAngle -= 10;
    }
    // This overwrites the flag that cameraStep sets, which is why eventFilter calls updateState
    // before the step.
    redraw = flipAngle != -180 && flipAngle != 0;
    return hovered;
}

void CameraGadget::postMove(Qt::MouseButtons held)
{
    auto* view = qobject_cast<QWidget*>(parent());
    if (!view)
        return;
    // Reverses the conversion in eventFilter, so the posted move yields the same mouseX and mouseY
    // again.
    const QPointF local(mouseX, viewHeight - mouseY - 1);
    // Posting returns at once and leaves delivery to the event loop, which takes ownership of the
    // event. Sending it directly would nest one camera step inside another.
    QCoreApplication::postEvent(view,
        new QMouseEvent(
            QEvent::MouseMove, local, view->mapToGlobal(local.toPoint()), Qt::NoButton, held, Qt::NoModifier));
}

bool CameraGadget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = isMouseEvent(event);
    if (!mouse || !inputEnabled)
        return QObject::eventFilter(watched, event);
    if (flushing && type == QEvent::MouseMove)
        return true;
    auto* m = static_cast<QMouseEvent*>(event);
    auto* view = qobject_cast<QWidget*>(parent());
    // The watched object need not be the view, so the position goes through global coordinates.
    const QPoint at = view ? view->mapFromGlobal(m->globalPos()) : m->pos();
    mouseX = at.x();
    mouseY = viewHeight - at.y() - 1;
    double nx = 0, ny = 0;
    roseUnits(nx, ny);

    if (type == QEvent::MouseButtonDblClick) {
        if (hitTest(nx, ny, m->button()) != rotateMode)
            return QObject::eventFilter(watched, event);
        snapToCardinal(nx, ny);
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        repaintOnce = true;
        mode = noMode;
        if (foreignDrag) {
            foreignDrag = false;
            // The buttonless move lets the rose react to the mouse as soon as the foreign drag has
            // ended over it.
            postMove(Qt::NoButton);
            return QObject::eventFilter(watched, event);
        }
    }
    const bool held = (m->buttons() & (Qt::LeftButton | Qt::MiddleButton)) != 0;
    // A held button without a mode means the drag belongs elsewhere. A press on the rose that hit
    // no ring counts the same from its next move on.
    foreignDrag = mode == noMode && held && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease;
    if (!updateState()) {
        mode = noMode;
        repaintOnce = true;
        return QObject::eventFilter(watched, event);
    }
    const bool press = type == QEvent::MouseButtonPress;
    if (press && (m->button() == Qt::LeftButton || m->button() == Qt::MiddleButton))
        mode = hitTest(nx, ny, m->button());
    if (mode != noMode) {
        cameraStep(mode, nx, ny, press);
        // The flag must be set before the queue is emptied: the delivered moves re-enter this
        // filter, and each would otherwise run a step and post another move. Only afterwards is
        // the single move for the next step posted.
        flushing = true;
        if (view)
            QCoreApplication::sendPostedEvents(view, QEvent::MouseMove);
        flushing = false;
        postMove(Qt::LeftButton);
    }
    return true;
}

void CameraGadget::drawLayer(int layer)
{
    DispManager* display = drawable ? drawable->displayManager() : nullptr;
    if (fileNames[layer].empty() || !display)
        return;
    if (!textures[layer])
        textures[layer] = display->setupTextureFile(fileNames[layer].c_str(), 0, nullptr);
    if (textures[layer])
        textures[layer]->bind(-1);
    else
        glBindTexture(GL_TEXTURE_2D, 0);
    // Texture rows run from the picture's bottom row here: the quad's bottom takes t0.
    const BBox2D window(P2D(texWindow[0], texWindow[1]), P2D(texWindow[2], texWindow[3]));
    boxPrimitive(rect, GL_QUADS, &window);
}

P2D CameraGadget::backFaceOffset() const
{
    if (flipAngle >= -90)
        return P2D(0, 0);
    // The shift starts small, 2.5 pixels at -100, so the back face does not jump when it takes
    // over.
    const double e = std::fabs(flipAngle + 90) / 4;
    return P2D(x < 0 ? -e : e, y < 0 ? -e : e);
}

void CameraGadget::draw()
{
    if (!visible)
        return;
    const GadgetDrawState state;
    updateState();
    // Cleared before drawing, so one request is answered by one frame.
    repaintOnce = false;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);

    const double bottom = rect.min.y;
    const double middle = height / 2 + bottom;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The faces change while the picture stands edge-on. The back face gets 180 degrees added, so
    // that at -180 it lies flat and upright instead of upside down.
    if (flipAngle >= -90) {
        glTranslated(0, middle, 0);
        glRotated(flipAngle, 1, 0, 0);
    } else {
        const P2D offset = backFaceOffset();
        glTranslated(offset.x, middle + offset.y, 0);
        glRotated(flipAngle + 180, 1, 0, 0);
    }
    glTranslated(0, -middle, 0);

    // Listed in the order of the modes 1 to 5, hence the index mode - 1.
    static const int glows[] = { translateGlow, moveGlow, rotateGlow, incGlow, heightGlow };
    if (mode >= translateMode && mode <= heightMode)
        drawLayer(glows[mode - 1]);
    const double cx = rect.min.x + width / 2, cy = rect.min.y + height / 2;
    // Turns a layer about the rose's centre: OpenGL applies the last translation first, which
    // moves the centre to the origin for the rotation.
    auto turned = [&](int layer, double radians) {
        glPushMatrix();
        glTranslated(cx, cy, 0);
        glRotated(degrees(radians), 0, 0, 1);
        glTranslated(-cx, -cy, 0);
        drawLayer(layer);
        glPopMatrix();
    };
    if (flipAngle >= -90) {
        drawLayer(background);
        turned(rotateRing, heading);
        turned(incMarker, pitch);
    } else {
        turned(compass, heading);
    }
    glPopMatrix();
}
