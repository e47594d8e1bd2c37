#include "engine3d/gl/CameraDraw.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/TriangleMesh3D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamLine.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/surfaces/RotSurface.h"
#include "geometry/surfaces/SphereSurface.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

namespace {

constexpr double twoPi = 6.28318530718;
constexpr double pi = 3.14159265359;

// A unit vector, or the zero vector for one too short to have a direction (eye on the look-at
// point, a tube axis along the view): that piece then shrinks to a point instead of failing.
V3D unitOrZero(const V3D& v)
{
    const double length = v.length();
    return length > 1e-12 ? (1.0 / length) * v : V3D(0, 0, 0);
}

// A surface's net over the rectangle (u0, v0)-(u1, v1) cut into cellsU x cellsV cells; the surface
// holds the domain and the grid and lets them go with itself.
Mesh3D* netOver(ParamSurface& surface, const P2D& low, const P2D& high, int cellsU, int cellsV)
{
    auto* domain = new RectangleDomain2D(low, high);
    auto* grid = new DelaunayMesh2D(low, high, cellsU + 1, cellsV + 1, 2);
    surface.setDomain(domain);
    surface.setParamMesh(grid);
    return surface.getNet();
}

} // namespace

CameraDraw::CameraDraw()
{
    meshDrawer = MeshDraw();
}

void CameraDraw::drawPiece(PolygonalMesh* piece, GLenum front)
{
    if (!piece)
        return;
    meshDrawer.setMesh(piece);
    piece->unrefAndDelete(); // the drawer's reference is the one left
    meshDrawer.outlineFactor = 0.001;
    meshDrawer.frontFace = front;
    meshDrawer.directTileMode = false;
    meshDrawer.setMaterial(material());
    meshDrawer.setRenderState(RenderState(renderState().preset));
    meshDrawer.draw();
}

void CameraDraw::draw()
{
    DispManager* display = displayManager();
    if (!display)
        return;
    if (!camera)
        camera = &display->camera();
    meshDrawer.fogEnabled = false;
    meshDrawer.setDisplayManager(display);

    const P3D a = camera->eye + V3D(offset);
    const P3D b = camera->lookAt + V3D(offset);
    const V3D d = b - a;
    const V3D hw = camera->halfWidthVector;
    const V3D hh = camera->halfHeightVector;
    const int cells = resolution > 0 ? resolution : 1;

    if (!pyramidMode) {
        for (const P3D& f : { b + (-1.0) * hw, b + hw }) {
            const V3D g = (8.0 * scale) * unitOrZero(f - a);
            const V3D n = (0.35 * scale) * unitOrZero(cross(d, g));
            ParamLine profile(a + n, a + g + n);
            auto* unit = new Domain1D(0.0, 1.0);
            profile.setDomain(unit);
            unit->unref(); // the profile's reference is the one left
            RotSurface tube(a, g, &profile);
            drawPiece(netOver(tube, P2D(0, 0), P2D(1, twoPi), 3, cells), GL_CW);
        }
    } else {
        const P3D k1 = b + (-1.0) * hw + (-1.0) * hh;
        const P3D k2 = b + hw + (-1.0) * hh;
        const P3D k3 = b + hw + hh;
        const P3D k4 = b + (-1.0) * hw + hh;
        // The four sides from the eye, then the base rectangle in two triangles.
        drawPiece(new TriangleMesh3D({ a, k1, k2, a, k2, k3, a, k3, k4, a, k4, k1, k2, k4, k1, k2, k3, k4 },
                      { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15, 17, 16 }),
            GL_CCW);
    }
    SphereSurface ball(pyramidMode ? 0.25 * scale : scale, a);
    drawPiece(netOver(ball, P2D(0, 0), P2D(twoPi, pi), cells, cells), GL_CW);
    // The drawer is not registered anywhere: it must not keep a display manager that may go first.
    meshDrawer.setDisplayManager(nullptr);
}
