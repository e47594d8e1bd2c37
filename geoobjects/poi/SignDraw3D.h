#pragma once

class POIDrawable3D;

// The drawing of the 3D signs, shared by the picture and the text sign: a board held up by an arrow
// or a pin over the point, turned by its orientation, compiled into the drawable's five display
// lists (material and position, arrow, selection frame, sign body, closing state), each compiled
// again only when its flag says so. Throws SharedException when no font can be had (the drawable
// catches it); the draw then ends before anything was pushed.
namespace signdraw3d {

void drawSign(POIDrawable3D& drawable, bool picture);

} // namespace signdraw3d
