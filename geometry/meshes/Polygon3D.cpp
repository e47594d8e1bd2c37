/*
 * Handles a single polygon in space, built from a count, a one-coordinate polygon or text. Each
 * constructor that makes its own vertices creates the array first and then one element over
 * indices 0..n-1. The polyLine flag selects the type id and the index layout, and must be copied
 * separately from the mesh data on assignment.
 */
#include "geometry/meshes/Polygon3D.h"

#include "geometry/base/P3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/PolygonIndices.h"
#include "geometry/meshes/PolygonStreamReader.h"

#include <new>
#include <ostream>
#include <vector>

Polygon3D::Polygon3D(int n, int polyLine_)
    : polyLine(polyLine_)
{
    // Returns without a report; the polyLine argument is kept even though there are no vertices.
    if (n <= 0)
        return;
    vertexArray = new (std::nothrow) GrVertexArray(n, 0, 3);
    makeOnePolygonTopology(n);
}

Polygon3D::Polygon3D(const Polygon1D& other)
    : Mesh3D(other)
    , polyLine(other.polyLine)
{
}

Polygon3D::Polygon3D(std::istream& in)
{
    polyLine = 1;
    PolygonStreamReader reader(in, "Polygon3D", 3);
    int n = 0;
    vertexArray = reader.readVertexArray(n);
    // A failed read gives null, and then no element is made that would refer to vertices that do
    // not exist.
    if (vertexArray)
        makeOnePolygonTopology(n);
}

Polygon3D& Polygon3D::operator=(const Polygon3D& other)
{
    Mesh3D::operator=(other);
    polyLine = other.polyLine;
    return *this;
}

// Any flag other than 0 counts as a polyline here.
MeshTypeId Polygon3D::getTypeId() const
{
    static const MeshTypeId polygonId("Polygon3D");
    static const MeshTypeId polyLineId("PolyLine3D");
    return polyLine == 0 ? polygonId : polyLineId;
}

int* Polygon3D::getElementIndices(unsigned* size, int* count)
{
    return polygonElementIndices(elements, polyLine, size, count);
}

std::ostream& operator<<(std::ostream& os, const Polygon3D& polygon)
{
    // The leading class word is what the stream constructor searches for, so it must stay the same
    // in both places.
    os << "Polygon3D" << '\n' << polygon.getNumVertices() << '\n';
    for (int i = 0; i < polygon.getNumVertices(); ++i) {
        const P3D p = polygon.getPoint(i);
        os << i << "  (" << p.x << "," << p.y << "," << p.z << ")" << '\n';
    }
    return os;
}
