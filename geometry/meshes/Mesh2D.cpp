/*
 * Implements the plane mesh: an owned vertex array, an orientation and point location over the
 * inherited elements. Vertex input and output goes through MeshVertexData, and pointOf turns an
 * element's vertex indices into points for the geometric tests. getSurroundingEl scans the
 * elements and relies on isInside for each candidate. Most accessors accept a null vertex array
 * and then answer with 0 or a default value.
 */
#include "geometry/meshes/Mesh2D.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh1D.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/MeshVertexData.h"

#include <cmath>
#include <new>

Mesh2D::Mesh2D()
{
    dimension = 2;
}

Mesh2D::Mesh2D(const Mesh2D& other)
    : PolygonalMesh(other)
    , vertexArray(MeshVertexData::copyOf(other.vertexArray))
    , orientation(other.orientation)
{
}

Mesh2D::Mesh2D(const Mesh1D& other)
    : PolygonalMesh(other)
{
    // Set after the base copy, so that the dimension is 2 whatever the base took from the
    // one-dimensional source.
    dimension = 2;
    vertexArray = new (std::nothrow) GrVertexArray(other.getNumVertices(), 0, 2);
}

Mesh2D& Mesh2D::operator=(const Mesh2D& other)
{
    // Assigning a mesh to itself would otherwise copy from the array just deleted.
    if (this == &other)
        return *this;
    delete vertexArray;
    vertexArray = MeshVertexData::copyOf(other.vertexArray);
    orientation = other.orientation;
    PolygonalMesh::operator=(other);
    return *this;
}

Mesh2D::~Mesh2D()
{
    delete vertexArray;
}

MeshTypeId Mesh2D::getTypeId() const
{
    static const MeshTypeId id("Mesh2D");
    return id;
}

int Mesh2D::writeGeometry(FILE* file, int binary)
{
    // Returning 0 makes Mesh::write stop before the topology, whose indices would refer to
    // vertices that aren't in the file.
    if (!vertexArray) {
        reportError(4, "Mesh2D::writeGeometry()", "No vertex array to write");
        return 0;
    }
    return MeshVertexData::writeGeometry(vertexArray, file, binary);
}

int Mesh2D::readGeometry(FILE* file, int binary)
{
    return MeshVertexData::readGeometry(vertexArray, 2, file, binary);
}

int Mesh2D::getVertexMode() const
{
    return vertexArray ? vertexArray->getMode() : 0;
}

int Mesh2D::getNumVertices() const
{
    return vertexArray ? vertexArray->getCount() : 0;
}

float* Mesh2D::getPointsFloat() const
{
    return MeshVertexData::pointsFloat(vertexArray);
}

float* Mesh2D::getNormalsFloat() const
{
    return MeshVertexData::normalsFloat(vertexArray);
}

float* Mesh2D::getColorsFloat() const
{
    return MeshVertexData::colorsFloat(vertexArray);
}

float* Mesh2D::getTexCoordsFloat() const
{
    return MeshVertexData::texCoordsFloat(vertexArray);
}

int Mesh2D::applyVertexMap(VertexIndexMap& map)
{
    return MeshVertexData::applyVertexMap(vertexArray, map);
}

void Mesh2D::invert()
{
    PolygonalMesh::invert();
    orientation = orientation == 2 ? 1 : 2;
}

P2D Mesh2D::pointOf(int vertex) const
{
    return vertexArray ? vertexArray->getPoint2(vertex) : P2D();
}

BBox2D Mesh2D::getBBox() const
{
    BBox2D box;
    for (int i = 0; vertexArray && i < vertexArray->getCount(); ++i)
        box.extend(vertexArray->getPoint2(i));
    return box;
}

void Mesh2D::setGrowthStep(int n)
{
    if (vertexArray)
        vertexArray->setGrowthStep(n);
    elements.setGrowthStep(n);
}

void Mesh2D::shrink()
{
    if (vertexArray)
        vertexArray->shrink();
    elements.shrink();
}

int Mesh2D::isInside(const P2D& p, const MeshEl* element) const
{
    const double eps = 1e-6;
    if (!element)
        return 0;
    const int k = element->getNumVertices();
    if (k <= 1)
        return 0;
    // A two-vertex element has no interior, so a point on the segment answers 1, not 2.
    if (k == 2)
        return LineSegment2D(pointOf(element->getVertex(0)), pointOf(element->getVertex(1))).contains(p) ? 1 : 0;
    if (k == 3) {
        const Tr2D t(pointOf(element->getVertex(0)), pointOf(element->getVertex(1)), pointOf(element->getVertex(2)));
        return t.locate(p);
    }
    // From four vertices on, a ray from p towards larger x is followed and the edges it crosses
    // are counted; an odd count means inside. In the square (0,0), (4,0), (4,4), (0,4) the point
    // (1,2) crosses only the edge at x = 4, so the count is 1.
    int crossings = 0;
    for (int i = 0; i < k; ++i) {
        const P2D s = pointOf(element->getVertex(i));
        const P2D e = pointOf(element->getVertex((i + 1) % k));
        const P2D& L = s.y > e.y ? e : s;
        const P2D& U = s.y > e.y ? s : e;
        const double xmin = std::fmin(s.x, e.x);
        const double xmax = std::fmax(s.x, e.x);
        // Skips edges wholly above, below or to the left of p, which the ray can't meet; eps keeps
        // edges that p just touches.
        if (!(L.y - eps <= p.y && p.y <= U.y + eps && p.x - eps <= xmax))
            continue;
        // A horizontal edge has no usable crossing: p either lies on it or the edge is left out of
        // the count.
        if (std::fabs(L.y - U.y) < eps) {
            if (p.x + eps > xmin)
                return 2;
            continue;
        }
        // An edge whose lower end is level with p isn't counted, while one whose upper end is
        // level may be. A ray through a corner where the outline continues upwards thus counts
        // once instead of twice.
        if (std::fabs(L.y - p.y) < eps) {
            if (std::fabs(L.x - p.x) < eps)
                return 2;
            continue;
        }
        if (p.x + eps < xmin) {
            ++crossings;
            continue;
        }
        // p lies within the x range of the edge, so the exact side decides. L and U are sorted by
        // y, which gives the sign the same meaning for either direction of the edge.
        const int side = Line2D(L, U).side(p);
        if (side == -1)
            ++crossings;
        else if (side == 0)
            return 2;
    }
    return crossings % 2 == 1 ? 1 : 0;
}

MeshLocation Mesh2D::getSurroundingEl(const P2D& p, MeshEl* hint)
{
    // Searches in index order and accepts any nonzero answer, so for a point on a shared edge the
    // element with the lowest index wins.
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = getElement(i);
        if (e && !e->deleted && isInside(p, e) != 0)
            return MeshLocation(e, 0, 1);
    }
    return MeshLocation();
}
