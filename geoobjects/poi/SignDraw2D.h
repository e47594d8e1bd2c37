#pragma once

#include "engine3d/core/GLStateManagement.h"

class BBox2D;
class P2D;
class POIDrawable2D;

// What the 2D sign renderers share: the screen unit, the GL state of a sign, the move aside of
// crowded signs with its connector, and the background alpha under dimming and fading.
namespace signdraw2d {

// The selection outline colour.
constexpr float selectionRed = 1.0f;
constexpr float selectionGreen = 0.6f;
constexpr float selectionBlue = 0.0f;

// The camera height of the drawable's display manager, the size that keeps a sign's size on the
// screen; false without a display manager.
bool cameraHeight(const POIDrawable2D& drawable, double& height);
// Depth test, lighting, face culling and line stipple off; colour material and blending on; 2D
// textures as asked.
void setSignState(bool textured);
// The GL state kind of the text signs and the markers: a run of them is kept and drawn when it
// ends (SignBatch2D.h). Each sets the whole sign state (setSignState(false)) before it draws; besides it, they change
// only the current colour, which they set before each shape, the line stipple, which they leave off, and the line
// width, which the connector restores. Blending stays on for their opaque lines (alpha 1 writes the colour as it is):
// switched off and on again between two signs it ended the GL driver's batch as a saved state restored does.
// bench/view2d_signs, 10^5 signs, Mesa llvmpipe (2026-12-28, load 2-6): 1.44 s a frame with each sign alone, 1.26 s
// with the runs alone, 1.57 s with the blending alone, 0.26 s with both (the old drawing beside it 1.39-1.53 s).
extern const GLStateKind plainSignState;
// The point's map position; with `moved`, the position the object manager moved the sign to (the
// offset animation advances one step).
P2D signPosition(POIDrawable2D& drawable, const P2D& position, bool& moved);
// signPosition, with a dashed connector drawn from the point to a sign moved aside.
P2D placeSign(POIDrawable2D& drawable, const P2D& position, bool& moved);
// A black and white dashed line of width 2 (the line width is restored).
void connector(const P2D& from, const P2D& to);
// The background alpha: 0.7 of it while dimmed, else faded by the fade-in of the sign.
double backgroundAlpha(const POIDrawable2D& drawable, double alpha, bool dimmed);
// A closed outline of the rectangle at the height z.
void outline(const P2D& low, const P2D& high, double z);
// An outline of the square of half size around the centre at height z.
void squareOutline(const P2D& centre, double half, double z);

} // namespace signdraw2d
