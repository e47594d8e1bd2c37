/*
 * Turns mouse movement into camera steps for flying over a scene box. navigate compares the stored
 * mouse position with the last one, turns the difference into the motion fields, and applies these
 * to eye, view direction and up vector before it sets the view once. Flying and panning distances
 * scale with step, which setSceneBox derives from the box. turn and orbit work without the mouse
 * and share referenceUp with navigate, which rewrites it unless keepReference is set.
 */
#include "engine3d/gl/FlyPlaneViewer.h"

#include "engine3d/core/Camera.h"
#include "geometry/base/Mat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double pi = 3.14159265358979323846;

// The vector rotated about the axis by the angle in radians (counter-clockwise seen from the axis tip).
V3D rotated(const V3D& v, const V3D& axis, double radians)
{
    const Mat m = getRotationMat(axis, radians);
    return V3D(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
        m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z);
}

V3D normalised(const V3D& v)
{
    // A zero vector comes back unchanged instead of being divided by its length.
    const double length = v.length();
    return length > 0 ? (1.0 / length) * v : v;
}

} // namespace

FlyPlaneViewer::FlyPlaneViewer(const BBox3D& box)
{
    FlyPlaneViewer::setSceneBox(box);
}

void FlyPlaneViewer::setSceneBox(const BBox3D& box)
{
    sceneBox = box;
    const double largest = std::max({ box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z });
    // A box whose largest side is 100 gives a step of about 1.73.
    step = static_cast<float>(std::sqrt(3.0) * largest / 100.0);
}

void FlyPlaneViewer::clearMotion()
{
    yaw = 0;
    pitch = 0;
    forward = 0;
    verticalPan = 0;
    sidewaysPan = 0;
}

void FlyPlaneViewer::reset()
{
    clearMotion();
    Viewer::reset();
}

void FlyPlaneViewer::rememberMouse()
{
    lastMouseX = mouseX;
    lastMouseY = mouseY;
}

void FlyPlaneViewer::update()
{
    if (!camera)
        return;
    const double angle = 30.0 * pi / 180.0;
    // The distance along y grows with the camera's opening: a fovY of 30 puts the eye 100 units
    // past min.y, 15 puts it 50. A box from z 0 to 100 gives a height of 170.
    const P3D position((sceneBox.min.x + sceneBox.max.x) / 2, sceneBox.min.y + 100.0 * camera->fovY / 30.0,
        sceneBox.max.z + 0.7 * (sceneBox.max.z - sceneBox.min.z));
    camera->setView(position, position + V3D(0, std::cos(angle), -std::sin(angle)), worldAxis);
}

Camera* FlyPlaneViewer::navigate()
{
    if (!camera)
        return camera;
    // Going back to the marker -1, -1 keeps the jump since the previous drag from being taken for
    // motion.
    if (buttons != lastButtons) {
        lastMouseX = -1;
        lastMouseY = -1;
        lastButtons = buttons;
    }
    if (lastMouseX == -1 && lastMouseY == -1) {
        rememberMouse();
        return camera;
    }
    const int dx = mouseX - lastMouseX;
    const int dy = mouseY - lastMouseY;
    clearMotion();
    // With a dead zone of 1, a delta of 1 is ignored and 2 counts. Ignored deltas do not add up,
    // because the position is remembered on those steps too.
    auto counts = [this](int delta) { return std::abs(delta) > deadZone; };
    const bool moved = dx != 0 || dy != 0;
    const bool left = (buttons & 1) != 0;
    const bool other = (buttons & 2) != 0;
    const bool shift = shiftHeld != 0;
    const bool ctrl = ctrlHeld != 0;

    bool counted = false;
    bool levelOnly = false;
    if (left) {
        if (!shift && !ctrl) {
            if (counts(dx)) {
                yaw = -turnSpeed * dx * turnFactor;
                counted = true;
            }
            if (counts(dy)) {
                forward = -forwardSpeed * forwardFactor * step * dy;
                counted = true;
            }
        } else if (shift && !ctrl) {
            if (counts(dy)) {
                pitch = turnSpeed * turnFactor * dy;
                counted = true;
            }
            if (counts(dx)) {
                yaw = -turnSpeed * dx * turnFactor;
                counted = true;
            }
        } else if (ctrl && !shift) {
            // No motion of its own; the step still levels the roll.
            levelOnly = true;
        } else if (counts(dx)) {
            pitch = turnSpeed * turnFactor * dx;
            counted = true;
        }
    }
    // Panning skips the dead zone, so a single pixel is enough.
    const bool pans = (other || (left && altHeld)) && moved;
    if (pans) {
        sidewaysPan = -dx * panFactor * panSpeed * step;
        verticalPan = -dy * panFactor * panSpeed * step;
    }
    if (!counted && !pans && !levelOnly) {
        rememberMouse();
        return camera;
    }

    P3D position = camera->eye;
    V3D up = camera->up;
    V3D direction = camera->lookAt - camera->eye;
    // The part of up perpendicular to the view direction becomes the reference. With keepReference
    // the old vector stays, and flying forward then runs level to it.
    if (!keepReference)
        referenceUp = normalised(cross(cross(direction, up), direction));
    const V3D& e = referenceUp;
    V3D r;
    // Looking along +y with e = +z, r is -x, the viewer's left.
    if (sidewaysPan != 0 || pitch != 0)
        r = normalised(cross(e, direction));

    if (forward != 0) {
        if (up != e) {
            const V3D level = direction - dot(direction, e) * e;
            if (level.length() > 0)
                position += forward * normalised(level);
        } else {
            position += forward * normalised(direction);
        }
    }
    position += verticalPan * e;
    const double height = position.z;
    position += sidewaysPan * r;

    const double c = std::fabs(dot(normalised(direction), V3D(0, 0, -1)));
    // Within about 8 degrees of the vertical, only pitching back towards the horizon is let
    // through. Looking down, a positive pitch would steepen the view and is dropped.
    if (c > 0.99 && pitch * direction.z < 0)
        pitch = 0;
    // Near the vertical a yaw mostly spins the picture, so it is damped: at c = 0.95 about a
    // twentieth of it remains.
    if (c > 0.9)
        yaw *= 1.0001 - c;

    const bool upIsReference = up == e;
    if (yaw != 0 && !ctrl) {
        direction = rotated(direction, worldAxis, yaw * pi / 180.0);
        if (!upIsReference)
            up = rotated(up, worldAxis, yaw * pi / 180.0);
    }
    if (pitch != 0) {
        if (ctrl) {
            up = rotated(up, direction, pitch * pi / 180.0);
        } else {
            direction = rotated(direction, r, pitch * pi / 180.0);
            up = rotated(up, r, pitch * pi / 180.0);
        }
    }
    // Undoes the height change of the sideways pan, except when looking within about 18 degrees of
    // straight down.
    if (direction.z < 0 && -normalised(direction).z < 0.95)
        position.z = height;
    if (fixedAltitude)
        position.z = altitude;

    up = normalised(up);
    direction = normalised(direction);
    // The small share of the world axis levels the roll gradually: for a horizontal view, a roll
    // of 10 degrees becomes about 9.8. The look-at point ends up one unit from the eye.
    const V3D newUp = 0.98 * normalised(cross(cross(direction, up), direction)) + 0.02 * worldAxis;
    camera->setView(position, position + direction, newUp);
    rememberMouse();
    return camera;
}

void FlyPlaneViewer::setViewIfLevel(const P3D& position, const P3D& lookAt)
{
    // A direction within about 0.8 degrees of the world axis leaves the camera unchanged. Callers
    // must have checked the camera for null.
    if (dot(normalised(lookAt - position), normalised(worldAxis)) < 0.9999)
        camera->setView(position, lookAt, worldAxis);
}

void FlyPlaneViewer::turn(double angle)
{
    if (!camera)
        return;
    const V3D direction = rotated(camera->lookAt - camera->eye, referenceUp, angle);
    setViewIfLevel(camera->eye, camera->eye + direction);
}

void FlyPlaneViewer::orbit(const P3D& point, double angle)
{
    if (!camera)
        return;
    const V3D e = normalised(referenceUp);
    const V3D offset = rotated(camera->eye - point, e, angle);
    const P3D position = point + offset;
    auto heightAlong = [&](const P3D& p) { return dot(p - point, e); };
    P3D lookAt;
    if (camera->up != referenceUp) {
        const V3D up = rotated(camera->up, e, angle);
        const V3D horizontal = offset - dot(offset, e) * e;
        const double h = horizontal.length();
        // The clamp keeps rounding just above 1 from making acos return NaN. The angle serves as
        // the view's tilt: with the eye 100 out and 100 up, 45 degrees puts the look-at point
        // level with the given point.
        const double t = std::acos(std::max(-1.0, std::min(1.0, dot(e, normalised(up)))));
        lookAt = point + (heightAlong(position) - h * std::tan(t)) * e;
    } else {
        lookAt = point + heightAlong(camera->lookAt) * e;
    }
    setViewIfLevel(position, lookAt);
}
