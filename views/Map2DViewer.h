#pragma once

#include "engine3d/gl/Viewer.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"

// The navigation of the 2D map view: the camera looks straight down and only its eye moves. A drag
// with the middle button (or the left with Shift) pans so that the point grabbed stays under the
// mouse; a drag with the right button (or the left with Alt) raises or lowers the eye, quadratically
// in the distance moved (up zooms in); the wheel zooms by a share of the eye height. The eye height
// stays between the two limits and, while dragging, the eye within 5000 map units of the product's
// map area. Drags are measured from the press: the previous position stays at the drag start.
//
// The zoom speed is the viewer's forward factor. The view feeds mouse position, buttons (1 left,
// 2 middle, 4 right) and modifiers before each navigate.
class Map2DViewer : public Viewer {
public:
    // Viewer defaults (factors 1, positions and masks -1, no modifiers), then setExtent.
    explicit Map2DViewer(const BBox3D& extent);

    // One navigation step for the stored input; answers the camera (null without one).
    Camera* navigate() override;
    // Previous mask and position -1, deltas 0, factors 1 (so the zoom speed becomes 1), no modifiers.
    void reset() override;
    // Fits the whole extent into the view along the current view direction, keeping the distance
    // from the eye to the look-at point.
    void update() override;
    // The eye goes to the maximum height, or to the minimum.
    virtual void setHeightLimitView(bool toMaximum);
    // The extent, and the step (sqrt(3) x its largest side / 100).
    virtual void setExtent(const BBox3D& box);
    // The wheel at pixel (x, y) with delta 120 per notch (positive away from the user): the eye
    // height falls by zoom speed x delta x height / 200000. With the user setting MOUSEWHEELFUNC 1
    // the map point under the mouse stays in place.
    void wheel(int x, int y, double delta);

    float zoomSpeed() const { return forwardFactor; }
    void setZoomSpeed(float speed) { forwardFactor = speed; }

    BBox3D extent;
    float minimumHeight = 0.05f;
    float maximumHeight = 0.45f;
    P3D dragStartEye;
    V3D dragViewVector; // look-at minus eye at the start of a drag
    float pixelSizeX = 0; // map units per pixel at the start of a drag, without the factor 2
    float pixelSizeY = 0;
    double zoomDelta = 0;
    double panDeltaY = 0;
    double panDeltaX = 0;

private:
    // The eye goes to (x, y, h) with the drag view vector; up (0, 1, 0).
    void placeEye(double x, double y, double h);
    double clampHeight(double h) const;
};
