/*
 * Builds a one-coordinate polygon in two steps, first the vertex array and then the single element
 * over its indices, and stores whether it is open beside the mesh data.
 */
#include "geometry/meshes/Polygon1D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"

#include <new>

Polygon1D::Polygon1D(int n, int polyLine_)
    : polyLine(polyLine_)
{
    if (n <= 0) {
        reportError(4, "Polygon1D::Polygon1D", "Construction of Polygon1D not possible");
        return;
    }
    vertexArray = new (std::nothrow) GrVertexArray(n, 0, 1);
    makeOnePolygonTopology(n);
}

Polygon1D::Polygon1D(double from, double to, int n)
{
    // Two vertices are the least that have both ends, and the step below divides by n - 1.
    if (n < 2)
        n = 2;
    polyLine = 1;
    vertexArray = new (std::nothrow) GrVertexArray(n, 0, 1);
    // Both ends are included: from 0 to 1 with n = 5 the step is 1/4, giving 0, 0.25, 0.5, 0.75
    // and 1. The loop is skipped when the array could not be allocated.
    for (int i = 0; vertexArray && i < n; ++i)
        vertexArray->setPoint(i, from + i * (to - from) / (n - 1));
    makeOnePolygonTopology(n);
}

Polygon1D& Polygon1D::operator=(const Polygon1D& other)
{
    Mesh1D::operator=(other);
    polyLine = other.polyLine;
    return *this;
}

MeshTypeId Polygon1D::getTypeId() const
{
    static const MeshTypeId id("Polygon1D");
    return id;
}

void Polygon1D::setCoord(int i, double x)
{
    if (vertexArray)
        vertexArray->setPoint(i, x);
}
