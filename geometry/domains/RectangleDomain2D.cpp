/*
 * Builds a rectangle as four line curves with a loop and a border element, and keeps its box
 * beside them. The inside test asks the box first, while meshes and triangle classification take
 * opposite corners from curves 0 and 2, so curves and box must describe the same rectangle.
 * Reading and normalising therefore renew the box after the base class has run.
 */
#include "geometry/domains/RectangleDomain2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

RectangleDomain2D::RectangleDomain2D(const P2D& a, const P2D& b)
{
    const P2D p(b.x, a.y);
    const P2D q(a.x, b.y);
    // p falls on the line when a and b share an x or y: a = (0, 0), b = (3, 0) gives p = b.
    // Returning here leaves curves and elements unfilled.
    const int side = Line2D(a, b).side(p);
    if (side == 0) {
        reportError(4, "RectangleDomain::RectangleDomain()", "Cannot create rectangle domain, points are collinear!");
        return;
    }
    // Either way round the loop runs counter-clockwise.
    const P2D corners[4][2] = { { a, p }, { p, b }, { b, q }, { q, a } };
    // For a = (2, 0), b = (0, 1) the order a, p, b, q would be clockwise; this one gives (0, 0),
    // (2, 0), (2, 1), (0, 1). Curves 0 and 2 still start at opposite corners.
    const P2D otherWay[4][2] = { { p, a }, { a, q }, { q, b }, { b, p } };
    for (int k = 0; k < 4; ++k) {
        const P2D* ends = side == 1 ? corners[k] : otherWay[k];
        curves.append(new ParamLine2D(ends[0], ends[1]));
    }
    MeshElN* loop = createMeshElN(4);
    MeshElN* border = createMeshElN(4);
    for (int k = 0; k < 4; ++k) {
        loop->setVertex(k, k);
        border->setVertex(k, 3 - k);
    }
    loop->orientation = 2;
    border->orientation = 1;
    border->border = 1;
    // Border vertices run 3, 2, 1, 0, so loop edge 0 (0 to 1) is border edge 2 (1 to 0).
    const int glued[4] = { 2, 1, 0, 3 };
    for (int k = 0; k < 4; ++k)
        loop->setNeighbour(k, NeighbourInfo { border, glued[k], 0 });
    elements.append(loop);
    borderElements.append(border);
    box = BBox2D(a, b);
}

MeshTypeId RectangleDomain2D::getTypeId() const
{
    static const MeshTypeId id("RectangleDomain2D");
    return id;
}

int RectangleDomain2D::readGeometry(FILE* file, int binary)
{
    const int status = Domain2D::readGeometry(file, binary);
    // The qualified call is needed, as the override would just return the old box.
    if (status == MESH_READ_OK)
        box = Domain2D::getBoundingBox2D();
    return status;
}

P2D RectangleDomain2D::corner(int curve) const
{
    const ParamCurve2D* c = getCurve(curve);
    return c ? c->getStartPoint() : P2D();
}

void RectangleDomain2D::normalizeGeometry(const P2D& origin, double scale)
{
    Domain2D::normalizeGeometry(origin, scale);
    box = BBox2D(P2D((box.min.x - origin.x) / scale, (box.min.y - origin.y) / scale),
        P2D((box.max.x - origin.x) / scale, (box.max.y - origin.y) / scale));
}

int RectangleDomain2D::isInside(const P2D& p)
{
    if (!box.contains(p))
        return 0;
    return polygon ? Domain2D::isInside(p) : 1;
}

int RectangleDomain2D::classifyTriangle(const P2D& a, const P2D& b, const P2D& c)
{
    const int k = isInside(a) + isInside(b) + isInside(c);
    if (k > 0)
        return k;
    // No corner inside can still mean overlap, as with a triangle around the whole rectangle: that
    // gives 0, a disjoint one -1.
    return BBox2D(corner(0), corner(2)).isDisjoint(Tr2D(a, b, c)) ? -1 : 0;
}

ConstrDelMesh2D* RectangleDomain2D::getNet(double step)
{
    return new ConstrDelMesh2D(corner(0), corner(2), 2, 2, 2);
}

ConstrDelMesh2D* RectangleDomain2D::getGridNet(int rows, int columns)
{
    ConstrDelMesh2D* grid = new ConstrDelMesh2D(corner(0), corner(2), rows, columns, 2);
    grid->buildVertexQuadtree(1);
    return grid;
}
