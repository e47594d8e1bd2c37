#pragma once

#include "engine3d/core/DrawableObject.h"

class BBox2D;
class Camera;
class POI;
class SlideTexture;
class Transition;
class V2D;

// One slide of the photo slideshow on the 2D map: a textured rectangle of the size of its point
// object's sign that moves from the object's place up before the camera (in transition) and back
// (out transition, while progress is below 0). The texture slot and the transitions are the
// slideshow's.
class Dia : public DrawableObject {
public:
    // With an object and a slot: its picture goes into the slot, its place is its map position and
    // its size its sign's box / 1.15; the quad and its texture coordinates follow. A picture that
    // can't be read leaves the slot's picture.
    void load(POI* object, SlideTexture* slot, bool shrinkOnlyWanted);
    // The front position: centred in the view extent (moved by the flights so far), as far below
    // the camera as fits the slide into the view; small pictures with shrink only keep their pixel
    // size. Both transitions run from the place to there.
    void layout(const BBox2D& viewExtent, const Camera& camera, const V2D& flyOffset);
    void draw() override;

    double vertices[4][3] = {};
    double texCoords[4][2] = {};
    double place[3] = { 0, 0, 0 };
    double front[3] = { 0, 0, 0 };
    SlideTexture* texture = nullptr;
    double width = 0;
    double height = 0;
    double halfWidth = 0;
    double halfHeight = 0;
    Transition* in = nullptr;
    Transition* out = nullptr;
    double progress = 0;
    bool shrinkOnly = false;
};
