#pragma once

#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/MeshDraw.h"
#include "geometry/base/P3D.h"

class Camera;
class PolygonalMesh;

// A camera shown as a 3D symbol in the scene: a ball at the eye and two tubes along the left and
// right edges of its horizontal view, or (pyramid mode) a closed pyramid from the eye over the
// rectangle it sees at its look-at distance and a ball of a quarter of the size. The symbol is
// rebuilt on every draw from the geometry library's surfaces and handed piece by piece to a mesh
// drawable, with this drawable's material and a render state made from its preset (so the preset's
// colours, not this drawable's, are used). The 3D view keeps one but never adds it to its display
// manager.
class CameraDraw : public DrawableObject {
public:
    CameraDraw();
    ~CameraDraw() override = default;

    void draw() override;

    double scale = 1.0; // size of the symbol in scene units
    P3D offset; // added to the camera's eye and look-at points
    int resolution = 10; // subdivisions around the tubes and the ball
    const Camera* camera = nullptr; // not owned; the display manager's at the first draw when null
    MeshDraw meshDrawer;
    int pyramidMode = 0;

private:
    // Draws one piece through the mesh drawer; the drawer keeps the last piece until the next.
    void drawPiece(PolygonalMesh* piece, GLenum front);
};
