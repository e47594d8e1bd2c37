/*
 * Implements the mesh in space: an owned vertex array, conversions from one- and two-dimensional
 * meshes, and vertex normals computed from the elements. The conversions copy the topology through
 * PolygonalMesh and build a new three-coordinate array beside it. Vertex input and output goes
 * through MeshVertexData, and a null array is accepted by the accessors shown here.
 */
#include "geometry/meshes/Mesh3D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh1D.h"
#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/MeshVertexData.h"
#include "geometry/meshes/RGBAColor.h"

#include <new>
#include <vector>

Mesh3D::Mesh3D()
{
    dimension = 3;
}

Mesh3D::Mesh3D(const Mesh3D& other)
    : PolygonalMesh(other)
    , vertexArray(MeshVertexData::copyOf(other.vertexArray))
{
}

Mesh3D::Mesh3D(const Mesh2D& other)
    : PolygonalMesh(other)
{
    dimension = 3;
    const int n = other.getNumVertices();
    // The mode has to include colour and texture, because the loop below stores both for each
    // vertex. A failed allocation leaves null, and the loop then does nothing.
    vertexArray = new (std::nothrow) GrVertexArray(n, GRV_COLOR | GRV_NORMAL | GRV_TEXTURE, 3);
    const GrVertexArray* source = other.getVertexArray();
    for (int i = 0; vertexArray && source && i < n; ++i) {
        const P2D p = source->getPoint2(i);
        vertexArray->setPoint(i, P3D(p.x, p.y, 0.0));
        vertexArray->setTexCoord(i, p);
        vertexArray->setColor(i, RGBAColor(1.0f, 1.0f, 1.0f));
    }
}

Mesh3D::Mesh3D(const Mesh1D& other)
    : PolygonalMesh(other)
{
    dimension = 3;
    const int n = other.getNumVertices();
    vertexArray = new (std::nothrow) GrVertexArray(n, GRV_NORMAL | GRV_TEXTURE, 3);
    // The old coordinate survives only as a texture coordinate: a vertex at 2.5 gets (2.5, 0).
    for (int i = 0; vertexArray && i < n; ++i)
        vertexArray->setTexCoord(i, P2D(other.getCoord(i), 0.0));
}

Mesh3D& Mesh3D::operator=(const Mesh3D& other)
{
    // Guards against deleting the array that is about to be copied.
    if (this == &other)
        return *this;
    delete vertexArray;
    vertexArray = MeshVertexData::copyOf(other.vertexArray);
    PolygonalMesh::operator=(other);
    return *this;
}

Mesh3D::~Mesh3D()
{
    delete vertexArray;
}

MeshTypeId Mesh3D::getTypeId() const
{
    static const MeshTypeId id("Mesh3D");
    return id;
}

int Mesh3D::writeGeometry(FILE* file, int binary)
{
    return MeshVertexData::writeGeometry(vertexArray, file, binary);
}

int Mesh3D::readGeometry(FILE* file, int binary)
{
    return MeshVertexData::readGeometry(vertexArray, 3, file, binary);
}

int Mesh3D::getVertexMode() const
{
    return vertexArray ? vertexArray->getMode() : 0;
}

int Mesh3D::getNumVertices() const
{
    return vertexArray ? vertexArray->getCount() : 0;
}

float* Mesh3D::getPointsFloat() const
{
    return MeshVertexData::pointsFloat(vertexArray);
}

float* Mesh3D::getNormalsFloat() const
{
    return MeshVertexData::normalsFloat(vertexArray);
}

float* Mesh3D::getColorsFloat() const
{
    return MeshVertexData::colorsFloat(vertexArray);
}

float* Mesh3D::getTexCoordsFloat() const
{
    return MeshVertexData::texCoordsFloat(vertexArray);
}

int Mesh3D::applyVertexMap(VertexIndexMap& map)
{
    return MeshVertexData::applyVertexMap(vertexArray, map);
}

P3D Mesh3D::getPoint(int i) const
{
    return vertexArray ? vertexArray->getPoint(i) : P3D();
}

void Mesh3D::setPoint(int i, const P3D& p)
{
    if (vertexArray)
        vertexArray->setPoint(i, p);
}

void Mesh3D::calcMeshElMormals(int factor)
{
    if (!vertexArray)
        return;
    const int n = vertexArray->getCount();
    // Contributions are gathered here first and written at the end, so a vertex shared by several
    // elements receives the sum and not just the last normal.
    std::vector<V3D> sums(static_cast<size_t>(n));
    auto inRange = [n](int v) { return v >= 0 && v < n; };
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = getElement(i);
        if (!e)
            continue;
        const int k = e->getNumVertices();
        if (k <= 2) {
            reportError(0, "Mesh3D::calcMeshElMormals", "Not a Polygon");
            continue;
        }
        if (k > 4)
            continue;
        const int a = e->getVertex(0), b = e->getVertex(1), c = e->getVertex(2);
        if (!inRange(a) || !inRange(b) || !inRange(c))
            continue;
        const P3D A = vertexArray->getPoint(a), B = vertexArray->getPoint(b), C = vertexArray->getPoint(c);
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // large triangles count more. For (0,0,0), (1,0,0), (0,1,0) the result is (0,0,1), with
        // length 1 for an area of 0.5.
        const V3D N = cross(B - A, C - A);
        for (int v : { a, b, c })
            sums[static_cast<size_t>(v)] = sums[static_cast<size_t>(v)] + N;
    }
    // An array without room for normals is replaced by a copy that has it. Pointers fetched
    // earlier through getVertexArray are invalid after that.
    if (!(vertexArray->getMode() & GRV_NORMAL)) {
        GrVertexArray* withNormals
            = new (std::nothrow) GrVertexArray(*vertexArray, vertexArray->getMode() | GRV_NORMAL, -1);
        // The loop below writes n normals, so a copy with another count is rejected and the old
        // array stays in place unchanged.
        if (!withNormals || withNormals->getCount() != n) {
            delete withNormals;
            return;
        }
        delete vertexArray;
        vertexArray = withNormals;
    }
    // Normalising before scaling gives the normal the length of factor; a factor of -1 turns it to
    // the other side.
    for (int v = 0; v < n; ++v)
        vertexArray->setNormal(v, static_cast<double>(factor) * sums[static_cast<size_t>(v)].getNormalized());
}
