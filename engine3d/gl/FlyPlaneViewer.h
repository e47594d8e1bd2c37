#pragma once

#include "engine3d/gl/Viewer.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"

// The 3D view's navigation: the camera flies like a plane over the scene box. With the left button it
// turns and moves forward (Shift: turns and pitches; Shift and Ctrl: rolls); with the right or middle
// button (or the left with Alt) it slides sideways and vertically. Every step levels the roll by 2 %,
// never pitches past the vertical, and keeps the altitude while panning horizontally.
class FlyPlaneViewer : public Viewer {
public:
    // Viewer defaults, dead zone 1 pixel, reference up and world axis (0, 0, 1), then setSceneBox.
    explicit FlyPlaneViewer(const BBox3D& box);

    // One step for the stored mouse input (Viewer.h); the first event after a button change only
    // records the position.
    Camera* navigate() override;
    // Clears the step's motion, then the Viewer reset.
    void reset() override;
    // Puts the camera over the scene box, looking along +y and 30 degrees down.
    void update() override;
    // Turns the view direction about the reference up by the angle (radians); refused when the new
    // direction would look along the world axis.
    virtual void turn(double angle);
    // Moves the camera about the axis through the point along the reference up by the angle
    // (radians), keeping the view's tilt.
    virtual void orbit(const P3D& point, double angle);
    // Stores the box and sets step to sqrt(3) x its largest side / 100.
    virtual void setSceneBox(const BBox3D& box);

    BBox3D sceneBox;
    int deadZone = 1;
    V3D referenceUp { 0, 0, 1 };
    int keepReference = 0;
    int fixedAltitude = 0;
    double altitude = 0;
    V3D worldAxis { 0, 0, 1 };
    // The motion of the current step.
    double yaw = 0;
    double pitch = 0;
    double forward = 0;
    double verticalPan = 0;
    double sidewaysPan = 0;
    float forwardSpeed = 1.0f / 14.0f;
    float panSpeed = 1.0f / 15.0f;
    float turnSpeed = 0.1f;

private:
    void clearMotion();
    void rememberMouse();
    // Sets the view when its direction does not look along the world axis.
    void setViewIfLevel(const P3D& position, const P3D& lookAt);
};
