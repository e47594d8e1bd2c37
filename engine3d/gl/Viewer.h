#pragma once

class BBox3D;
class Camera;

// Turns mouse input into camera motion. The view widget stores the mouse position, the pressed
// buttons and the keyboard modifiers in its viewer on every mouse event and then calls navigate.
// The viewer also fits the camera's clip distances to a box.
class Viewer {
public:
    Viewer() = default;
    virtual ~Viewer() = default;

    // One step of navigation for the stored input; answers the camera.
    virtual Camera* navigate() = 0;
    // Modifiers 0, last mouse position and buttons unknown, factors 1.
    virtual void reset();
    // Puts the camera at the viewer's start; nothing here.
    virtual void update() { }
    // The next step sees a mouse move of (dx, dy) up to the current mouse position: the last
    // position becomes the current one less the move. The camera takes the current position: the
    // display manager's pick unprojects the point under it.
    void moveMouseBy(int dx, int dy);

    // Fits the camera's near and far distances to the box as seen along its view direction, with the
    // margins (shares of the box's depth) before and behind it; origin mode moves the box's minimum
    // corner to the origin in x and y first (its heights stay) and bases the near distance on the
    // camera's height. The near
    // distance is at least 10 (5 in origin mode), and the two are at least 1000 apart.
    void fitClipPlanes(const BBox3D& box, double nearMargin, double farMargin, bool originMode);

    float forwardFactor = 1;
    float panFactor = 1;
    float turnFactor = 1;
    int shiftHeld = 0;
    int ctrlHeld = 0;
    int altHeld = 0;
    Camera* camera = nullptr; // not owned; set by the owning view
    int mouseX = -1;
    int mouseY = -1;
    int lastMouseX = -1;
    int lastMouseY = -1;
    int buttons = 0; // bit 0 left, bit 1 right or middle
    int lastButtons = -1;
    // The movement unit; each subclass sets it to sqrt(3) x the largest side of its box / 100.
    float step = 0;
};
