#pragma once

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"

#include <cstdint>
#include <vector>

// The view of the 2D and 3D views: eye point, look-at point, up vector, field of view, image size in
// pixels, clip distances, an optional sub-window, and the values a camera path needs. It derives the
// image-plane half axes and pixel sizes and tells its listeners when it changed. Angles are
// half-angles in degrees; the vertical angle rules and the horizontal one follows the image's
// aspect, so that pixels stay square. Cameras are values: views, display managers and path lists
// copy them freely.
class Camera {
public:
    using Listener = void (*)();

    // 720 x 576 pixels, eye (0, 0, 0) looking at (0, 0, -1), up (0, 1, 0), 45 degrees; updated.
    Camera();
    Camera(const P3D& eye, const P3D& lookAt, const V3D& up, double fovX, double fovY, double width, double height);
    // Copies every value except the listeners and the pointer position; always updates.
    Camera(const Camera& other);
    // Copies every value except the listeners (the target's are dropped), the pixel sizes and the
    // pointer position; the sub-window only when the source has one. Updates when autoUpdate is set.
    Camera& operator=(const Camera& other);
    virtual ~Camera() = default;

    // Derives focal distance, pixel sizes (the horizontal angle follows the vertical one), and the
    // half axes of the image plane, marks the camera changed and calls the listeners. The result
    // for an eye equal to the look-at point is not defined.
    virtual void update();

    // Each setter below updates when autoUpdate is set.
    void setPosition(const P3D& point);
    void setLookAt(const P3D& point);
    void setUp(const V3D& vector);
    void setView(const P3D& eyePoint, const P3D& lookAtPoint, const V3D& upVector);
    // Takes each value only when it is above 0.
    void setResolution(int newWidth, int newHeight);
    void setFovX(float degrees);
    void setFovY(float degrees);
    // Stores both; no update.
    void setClipPlanes(float nearDist, float farDist);
    // Accepted only when x0 and x1 are each below |halfWidthVector| and y0 and y1 below
    // |halfHeightVector| (no lower bound); no update.
    void setSubWindow(double x0, double y0, double x1, double y1);

    void addListener(Listener listener) { listeners.push_back(listener); }
    std::size_t listenerCount() const { return listeners.size(); }
    void notifyListeners();

    P3D getPosition() const { return eye; }
    P3D getLookAt() const { return lookAt; }
    V3D getUpVector() const { return up; }

    double width = 720;
    double height = 576;
    double pixelSizeX = 0; // scene size of one pixel at the focal distance
    double pixelSizeY = 0;
    P3D eye;
    P3D lookAt { 0, 0, -1 };
    float focalDistance = 0;
    V3D halfWidthVector; // from the image centre at lookAt to the middle of the right edge
    V3D halfHeightVector; // from the image centre to the middle of the top edge
    V3D up { 0, 1, 0 };
    float fovX = 45;
    float fovY = 45;
    float nearDistance = -1; // measured by the display manager from lookAt
    float farDistance = -1;
    float velocity = 1;
    std::int32_t autoUpdate = 1;
    double subWindowX0 = 0; // in scene units relative to the image centre
    double subWindowY0 = 0;
    double subWindowX1 = 0;
    double subWindowY1 = 0;
    std::int32_t hasSubWindow = 0;
    std::int32_t changed = 1; // set by every update and assignment, cleared by its consumers
    float tension = 0;
    float bias = 0;
    std::int32_t cubicOrientation = 1;
    std::int32_t pointerX = 0; // last pointer position in the view (stored by the 3D view)
    std::int32_t pointerY = 0;

private:
    void copyValues(const Camera& other);
    void updateIfAuto();

    std::vector<Listener> listeners;
};
