#pragma once

#include "engine3d/core/DrawableObject.h"

// The search results in the 2D view (render queue 12): draws the store of SearchMarkers for its
// display manager's camera.
class SearchDrawable2D : public DrawableObject {
public:
    void draw() override;
};

// The 3D counterpart that the 3D window puts into its view: it draws nothing.
class SearchDrawable3D : public DrawableObject {
public:
    void draw() override;
};

// The vector map features of the 2D view (render queue 11): the feature manager learns the view's
// visible area, eye height and height in pixels, then draws. One for the whole run.
class FeatureDrawable : public DrawableObject {
public:
    static FeatureDrawable* instance();
    void draw() override;

private:
    FeatureDrawable() = default;
};
