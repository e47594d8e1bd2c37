/*
 * Manages a single plane polygon whose polyLine flag decides its type id, its index layout and
 * whether it can grow. Coordinates live in the vertex array, while the element and its border
 * element hold only indices into it. addPoint extends the array and then rebuilds both elements,
 * since an element's vertex count is fixed when it is made. The stream operator writes the same
 * layout that the stream constructor reads.
 */
#include "geometry/meshes/Polygon2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/PolygonIndices.h"
#include "geometry/meshes/PolygonStreamReader.h"

#include <istream>
#include <new>
#include <ostream>
#include <vector>

Polygon2D::Polygon2D(const Polygon1D& other)
    : Mesh2D(other)
    , polyLine(other.polyLine)
{
}

Polygon2D::Polygon2D(std::istream& in)
{
    // The text form carries no open or closed mark, so whatever is read becomes an open polyline.
    polyLine = 1;
    PolygonStreamReader reader(in, "Polygon2D", 2);
    int n = 0;
    vertexArray = reader.readVertexArray(n);
    if (vertexArray)
        makeOnePolygonTopology(n);
}

Polygon2D& Polygon2D::operator=(const Polygon2D& other)
{
    Mesh2D::operator=(other);
    polyLine = other.polyLine;
    return *this;
}

// The id follows the current flag, so changing polyLine changes the reported type of the same
// object.
MeshTypeId Polygon2D::getTypeId() const
{
    static const MeshTypeId polygonId("Polygon2D");
    static const MeshTypeId polyLineId("PolyLine2D");
    return polyLine == 0 ? polygonId : polyLineId;
}

int* Polygon2D::getElementIndices(unsigned* size, int* count)
{
    return polygonElementIndices(elements, polyLine, size, count);
}

P2D Polygon2D::getPoint(int i) const
{
    return vertexArray ? vertexArray->getPoint2(i) : P2D();
}

void Polygon2D::setPoint(int i, const P2D& p)
{
    if (vertexArray)
        vertexArray->setPoint(i, p);
}

void Polygon2D::setPoint(int i, double x, double y)
{
    setPoint(i, P2D(x, y));
}

double Polygon2D::getLength() const
{
    const int n = getNumVertices();
    double length = 0.0;
    // Fewer than two vertices give 0. For (0,0), (3,0), (3,4) the result is 3 + 4 = 7.
    for (int i = 0; i + 1 < n; ++i)
        length += distance(getPoint(i), getPoint(i + 1));
    return length;
}

int Polygon2D::addPoint(const P2D& p)
{
    if (polyLine != 1)
        return 0;
    if (!vertexArray) {
        // A default-constructed polyline has no array yet; the first point creates an empty plane
        // one.
        vertexArray = new (std::nothrow) GrVertexArray(0, 0, 2);
        if (!vertexArray)
            return 0;
    }
    if (!vertexArray->AddVert(p))
        return 0;
    MeshEl* old = getElement(0);
    const int n = old ? old->getNumVertices() : 0;
    MeshElN* e = createMeshElN(n + 1);
    MeshElN* b = createMeshElN(n + 1);
    // Either allocation may have failed alone; deleting null does nothing, so both pointers can be
    // released without a test.
    if (!e || !b) {
        delete e;
        delete b;
        return 0;
    }
    for (int i = 0; i < n; ++i)
        e->setVertex(i, old->getVertex(i));
    e->setVertex(n, n);
    const int m = n + 1;
    b->border = 1;
    // The border element runs through the same vertices backwards, so that each shared edge has
    // opposite directions in the two elements.
    for (int i = 0; i < m; ++i)
        b->setVertex(m - 1 - i, e->getVertex(i));
    // Edge i joins vertices i and i + 1 (mod m), and the formula finds that edge in the reversed
    // border. With m = 3 the element is 0,1,2 and the border 2,1,0: edge 0 (0 to 1) matches border
    // edge 4 % 3 = 1 (1 to 0), edge 1 matches 0 and edge 2 matches 2.
    for (int i = 0; i < m; ++i)
        e->setNeighbour(i, NeighbourInfo { b, (2 * m - 2 - i) % m, 0 });
    // The old topology is cleared only now because its vertex indices were needed for the copy
    // above.
    clear();
    elements.append(e);
    borderElements.append(b);
    return 1;
}

std::ostream& operator<<(std::ostream& os, const Polygon2D& polygon)
{
    os << "Polygon2D" << '\n' << polygon.getNumVertices() << '\n';
    for (int i = 0; i < polygon.getNumVertices(); ++i) {
        const P2D p = polygon.getPoint(i);
        os << i << "  (" << p.x << "," << p.y << ")" << '\n';
    }
    return os;
}
