#pragma once

#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"

#include <cstddef>
#include <cstdint>

// The 2D text signs and markers of a run of the sign state kind (signdraw2d::plainSignState) are
// kept while the run is drawn and drawn when it ends, so that the picture stays the same to the byte
// as when each was drawn alone, in its turn. First the run leaves out what cannot reach the picture:
// a sign wholly outside the viewport, and a sign whose every pixel opaque backgrounds of later signs
// of the run overwrite. The others fall into layers: a sign's layer is one above the highest layer of
// the earlier signs whose pixels it may meet, so that within a layer the order does not matter, and
// each layer is drawn from client vertex arrays by a call for its squares, one for its triangles and
// one for its lines. Where the view does not look straight down on the map, signs are drawn one by
// one as they came; where the map is turned in the view, or the GL state lets an opaque background
// keep something of what lies under it, none is left out as covered.
namespace signdraw2d {

// What one text sign or marker draws, in map units: its size s (half the side of its square), where
// it stands, and whether it was moved aside from its point (then a connector runs from the point).
struct SignLook {
    enum Shape : std::uint8_t { textSign, square, plus, disc, triangle, noShape };
    P2D at;
    P2D point;
    double half = 0;
    // The alpha of the frame colour is the background's.
    RGBAColor frame;
    RGBAColor text;
    RGBAColor border;
    Shape shape = noShape;
    bool moved = false;
    bool bordered = false;
    bool selected = false;
};

// The marker's shape for a marker type (0 square, 1 plus, 2 disc, 3 triangle, else none).
SignLook::Shape markerShape(int markerType);
// Sets the sign state and draws the sign now.
void drawSign(const SignLook& look);
// Within a run the sign is kept and drawn when the run ends; outside one (a drawable drawn alone,
// the pick pass) it is drawn now.
void addSign(const SignLook& look);
// The run's hooks of plainSignState.
void beginSignRun();
void endSignRun();

// The signs of the last run that ended, how many of them were drawn, and in how many layers (each
// layer a few GL calls; as many as signs drawn when they were drawn one by one).
struct SignRunCount {
    std::size_t kept = 0;
    std::size_t drawn = 0;
    std::size_t layers = 0;
};
SignRunCount lastSignRun();

} // namespace signdraw2d
