#pragma once

// How a slide of the photo slideshow moves between its place on the map and its front position
// before the camera. update places it at t between start (0) and end (1); apply, inside the
// slide's drawing, sets the GL transformation (and colour) for it.
class Transition {
public:
    virtual ~Transition() = default;
    // Translates to the current position.
    virtual void apply();
    void update();

    double t = 0;
    double start[3] = { 0, 0, 0 };
    double end[3] = { 0, 0, 0 };
    double current[3] = { 0, 0, 0 };
};

// Turns the slide by 90 x sin(pi t) degrees about the vertical axis on its way.
class RotTransition : public Transition {
public:
    void apply() override;
};

// The slide stays at its end position and fades in with t (blended, colour (1, 1, 1, t)).
class AlphaTransition : public Transition {
public:
    void apply() override;
};
