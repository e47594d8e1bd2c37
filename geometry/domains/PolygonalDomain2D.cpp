/*
 * Builds the loops of a polygonal domain and checks them before triangulation. A loop is held
 * twice, as an element and as a border polygon, and the setters write both so that the two stay
 * mirror images. The loops hold only indices; coordinates sit in the vertex array, which the first
 * new point creates if there is none. checkLoops() relies on loopArea() both to find unset
 * positions and to tell the direction of a loop.
 */
#include "geometry/domains/PolygonalDomain2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"

MeshTypeId PolygonalDomain2D::getTypeId() const
{
    static const MeshTypeId id("PolygonalDomain2D");
    return id;
}

int PolygonalDomain2D::addLoop(int n)
{
    if (n < 0)
        n = 0;
    MeshElN* loop = createMeshElN(n);
    MeshElN* border = createMeshElN(n);
    if (!loop || !border) {
        // One of the two may exist when the other failed; deleting the null one does nothing.
        delete loop;
        delete border;
        reportError(7, "PolygonalDomain2D::addLoop()", "Out of memory");
        return -1;
    }
    border->border = 1;
    for (int i = 0; i < n; ++i) {
        loop->setVertex(i, -1);
        border->setVertex(i, -1);
    }
    // Loop position i is border position n - 1 - i, so loop edge j runs along border edge
    // (n - 2 - j) mod n the other way.
    for (int j = 0; j < n; ++j) {
        NeighbourInfo info;
        // With n = 4, loop edge 0 gets border edge 2, and edge 3 gives -1 % 4 = -1, which the
        // added n turns into 3.
        info.set(((n - 2 - j) % n + n) % n, border, 0);
        loop->setNeighbour(j, info);
    }
    elements.append(loop);
    borderElements.append(border);
    return elements.getCount() - 1;
}

int PolygonalDomain2D::setLoopPoint(int loop, int position, const P2D& point)
{
    MeshEl* element = getElement(loop);
    MeshEl* border = getBorderElement(loop);
    if (!element || !border || position < 0 || position >= element->getNumVertices())
        return 0;
    const int vertex = element->getVertex(position);
    // Moving the vertex moves it for every position that shares its index. An index past the end
    // of the array is treated like an unset one and replaced.
    if (vertex >= 0 && vertexArray && vertex < vertexArray->getCount()) {
        vertexArray->setPoint(vertex, point);
        return 1;
    }
    if (!vertexArray)
        vertexArray = new GrVertexArray(0, 0, 2);
    if (!vertexArray->AddVert(point)) {
        reportError(7, "PolygonalDomain2D::setLoopPoint()", "Out of memory");
        return 0;
    }
    const int index = vertexArray->getCount() - 1;
    element->setVertex(position, index);
    border->setVertex(element->getNumVertices() - 1 - position, index);
    return 1;
}

int PolygonalDomain2D::setLoopVertex(int loop, int position, int vertex)
{
    MeshEl* element = getElement(loop);
    MeshEl* border = getBorderElement(loop);
    if (!element || !border || position < 0 || position >= element->getNumVertices())
        return 0;
    // The index is stored unchecked; loopArea() later refuses one that is negative or past the
    // vertex array.
    element->setVertex(position, vertex);
    border->setVertex(element->getNumVertices() - 1 - position, vertex);
    return 1;
}

P2D PolygonalDomain2D::getLoopPoint(int loop, int position) const
{
    const MeshEl* element = getElement(loop);
    if (!element || !vertexArray)
        return P2D();
    const int vertex = element->getVertex(position);
    if (vertex < 0)
        return P2D();
    return vertexArray->getPoint2(vertex);
}

bool PolygonalDomain2D::loopArea(int loop, double& sum) const
{
    sum = 0.0;
    const MeshEl* element = getElement(loop);
    if (!element)
        return false;
    const int n = element->getNumVertices();
    for (int k = 0; k < n; ++k) {
        const int u = element->getVertex(k);
        const int v = element->getVertex((k + 1) % n);
        if (u < 0 || v < 0 || !vertexArray || u >= vertexArray->getCount() || v >= vertexArray->getCount())
            return false;
        const P2D p = vertexArray->getPoint2(u);
        const P2D q = vertexArray->getPoint2(v);
        // The unit square taken counter-clockwise from (0, 0) adds 0 + 1 + 1 + 0 = 2, and
        // clockwise -2.
        sum += p.x * q.y - p.y * q.x;
    }
    return true;
}

int PolygonalDomain2D::checkLoops()
{
    const char* where = "PolygonalDomain2D::triangulate()";
    double sum = 0.0;
    if (!loopArea(0, sum)) {
        reportError(4, where, "Loop 0 not correctly set");
        return 0;
    }
    // A sum of exactly zero passes here and for the holes, so a loop without positions is
    // accepted.
    if (sum < 0.0) {
        reportError(4, where, "Loop 0 not ccw !");
        return 0;
    }
    getElement(0)->orientation = 2;
    for (int i = 1; i < getNumElements(); ++i) {
        if (!loopArea(i, sum)) {
            reportError(4, where, "Loop %d not correctly set", i);
            return 0;
        }
        if (sum > 0.0) {
            reportError(4, where, "Loop %d not cw !", i);
            return 0;
        }
        getElement(i)->orientation = 1;
    }
    // Reached only when all loops pass; after a failure, loops checked earlier keep their new
    // orientation.
    orientation = 2;
    return 1;
}
