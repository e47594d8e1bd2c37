/*
 * Keeps a camera's derived values consistent with its eye, target, up vector, angles and image
 * size. Most setters store their input and go through updateIfAuto to update, which recomputes
 * everything and then calls the listeners. With autoUpdate off, the derived values stay stale
 * until update is called, so several changes can share one recalculation.
 */
#include "engine3d/core/Camera.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265359;

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

} // namespace

Camera::Camera()
{
    // A virtual call in a constructor runs Camera's own version, not an override in a derived
    // class.
    update();
}

Camera::Camera(const P3D& eyePoint, const P3D& lookAtPoint, const V3D& upVector, double fovXDegrees, double fovYDegrees,
    double imageWidth, double imageHeight)
    : width(imageWidth)
    , height(imageHeight)
    , eye(eyePoint)
    , lookAt(lookAtPoint)
    , up(upVector)
    , fovX(static_cast<float>(fovXDegrees))
    , fovY(static_cast<float>(fovYDegrees))
{
    update();
}

Camera::Camera(const Camera& other)
{
    copyValues(other);
    pixelSizeX = other.pixelSizeX;
    pixelSizeY = other.pixelSizeY;
    subWindowX0 = other.subWindowX0;
    subWindowY0 = other.subWindowY0;
    subWindowX1 = other.subWindowX1;
    subWindowY1 = other.subWindowY1;
    hasSubWindow = other.hasSubWindow;
    changed = 1;
    update();
}

Camera& Camera::operator=(const Camera& other)
{
    // Without this test, assigning a camera to itself would drop its listeners.
    if (this == &other)
        return *this;
    listeners.clear();
    copyValues(other);
    if (other.hasSubWindow) {
        subWindowX0 = other.subWindowX0;
        subWindowY0 = other.subWindowY0;
        subWindowX1 = other.subWindowX1;
        subWindowY1 = other.subWindowY1;
        hasSubWindow = 1;
    } else {
        hasSubWindow = 0;
    }
    changed = 1;
    // autoUpdate has just been copied, so the source's setting decides. When it is off, the target
    // keeps its old pixel sizes.
    updateIfAuto();
    return *this;
}

void Camera::copyValues(const Camera& other)
{
    width = other.width;
    height = other.height;
    eye = other.eye;
    lookAt = other.lookAt;
    focalDistance = other.focalDistance;
    halfWidthVector = other.halfWidthVector;
    halfHeightVector = other.halfHeightVector;
    up = other.up;
    fovX = other.fovX;
    fovY = other.fovY;
    nearDistance = other.nearDistance;
    farDistance = other.farDistance;
    velocity = other.velocity;
    autoUpdate = other.autoUpdate;
    tension = other.tension;
    bias = other.bias;
    cubicOrientation = other.cubicOrientation;
}

void Camera::update()
{
    const V3D d = lookAt - eye;
    const double dist = d.length();
    focalDistance = static_cast<float>(dist);
    pixelSizeX = std::tan(radians(fovX)) * 2.0 * dist / width;
    pixelSizeY = std::tan(radians(fovY)) * 2.0 * dist / height;
    // The default camera has distance 1 and 45 degrees both ways, so its pixels start as 2/720
    // wide and 2/576 high. They differ, and fovX becomes atan(1.25), about 51.34 degrees, which
    // makes both 2/576.
    if (std::fabs(pixelSizeX - pixelSizeY) > 1e-9) {
        fovX = static_cast<float>(std::atan2(pixelSizeY * width / 2.0, dist) * 180.0 / pi);
        pixelSizeX = pixelSizeY;
    }
    // up need not be perpendicular to the view direction, since u is derived again from r and d.
    // It must not be parallel to it, as the cross product is then zero.
    const V3D r = cross(d, up).getNormalized();
    const V3D u = cross(r, d).getNormalized();
    halfWidthVector = (dist * std::tan(radians(fovX))) * r;
    halfHeightVector = (dist * std::tan(radians(fovY))) * u;
    changed = 1;
    notifyListeners();
}

void Camera::updateIfAuto()
{
    if (autoUpdate)
        update();
}

void Camera::setPosition(const P3D& point)
{
    eye = point;
    updateIfAuto();
}

void Camera::setLookAt(const P3D& point)
{
    lookAt = point;
    updateIfAuto();
}

void Camera::setUp(const V3D& vector)
{
    up = vector;
    updateIfAuto();
}

void Camera::setView(const P3D& eyePoint, const P3D& lookAtPoint, const V3D& upVector)
{
    eye = eyePoint;
    lookAt = lookAtPoint;
    up = upVector;
    updateIfAuto();
}

void Camera::setResolution(int newWidth, int newHeight)
{
    // update divides by both sizes, so a zero from an empty window must not be stored.
    if (newWidth > 0)
        width = newWidth;
    if (newHeight > 0)
        height = newHeight;
    updateIfAuto();
}

void Camera::setFovX(float degrees)
{
    // With autoUpdate set, this angle lasts only if it already gives square pixels; otherwise
    // update replaces it.
    fovX = degrees;
    updateIfAuto();
}

void Camera::setFovY(float degrees)
{
    fovY = degrees;
    updateIfAuto();
}

void Camera::setClipPlanes(float nearDist, float farDist)
{
    nearDistance = nearDist;
    farDistance = farDist;
}

void Camera::setSubWindow(double x0, double y0, double x1, double y1)
{
    const double halfWidth = halfWidthVector.length();
    const double halfHeight = halfHeightVector.length();
    // The limits come from the last update. For the default camera they are 1.25 and 1, so x1 =
    // 1.3 is refused and the earlier sub-window stays.
    if (!(x0 < halfWidth && x1 < halfWidth && y0 < halfHeight && y1 < halfHeight))
        return;
    subWindowX0 = x0;
    subWindowY0 = y0;
    subWindowX1 = x1;
    subWindowY1 = y1;
    hasSubWindow = 1;
}

void Camera::notifyListeners()
{
    // The loop walks the live vector, so a listener must not add listeners to this camera or
    // assign to it.
    for (Listener listener : listeners)
        if (listener)
            listener();
}
