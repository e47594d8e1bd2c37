/*
 * Gives a polygonal mesh its own array of one-coordinate vertices. File input and output, float
 * copies and vertex remapping are delegated to MeshVertexData, while the topology stays in
 * PolygonalMesh. The array may be null, in which case the count, the mode and the coordinate read
 * as 0.
 */
#include "geometry/meshes/Mesh1D.h"

#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshVertexData.h"

Mesh1D::Mesh1D()
{
    dimension = 1;
}

Mesh1D::Mesh1D(const Mesh1D& other)
    : PolygonalMesh(other)
    , vertexArray(MeshVertexData::copyOf(other.vertexArray))
{
}

Mesh1D& Mesh1D::operator=(const Mesh1D& other)
{
    // Without this test a self-assignment would delete the array and then copy from the deleted
    // memory.
    if (this == &other)
        return *this;
    delete vertexArray;
    vertexArray = MeshVertexData::copyOf(other.vertexArray);
    PolygonalMesh::operator=(other);
    return *this;
}

Mesh1D::~Mesh1D()
{
    delete vertexArray;
}

MeshTypeId Mesh1D::getTypeId() const
{
    static const MeshTypeId id("Mesh1D");
    return id;
}

int Mesh1D::writeGeometry(FILE* file, int binary)
{
    return MeshVertexData::writeGeometry(vertexArray, file, binary);
}

int Mesh1D::readGeometry(FILE* file, int binary)
{
    // The 1 is the number of coordinates per vertex; Mesh2D and Mesh3D pass 2 and 3 to the same
    // reader.
    return MeshVertexData::readGeometry(vertexArray, 1, file, binary);
}

int Mesh1D::getVertexMode() const
{
    return vertexArray ? vertexArray->getMode() : 0;
}

int Mesh1D::getNumVertices() const
{
    return vertexArray ? vertexArray->getCount() : 0;
}

float* Mesh1D::getPointsFloat() const
{
    return MeshVertexData::pointsFloat(vertexArray);
}

float* Mesh1D::getNormalsFloat() const
{
    return MeshVertexData::normalsFloat(vertexArray);
}

int Mesh1D::applyVertexMap(VertexIndexMap& map)
{
    return MeshVertexData::applyVertexMap(vertexArray, map);
}

double Mesh1D::getCoord(int i) const
{
    return vertexArray ? vertexArray->getCoord(i) : 0.0;
}
