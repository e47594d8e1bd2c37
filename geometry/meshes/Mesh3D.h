#pragma once

#include "geometry/meshes/PolygonalMesh.h"

class Mesh1D;
class Mesh2D;
class P3D;

// A polygonal mesh in space; its vertices may carry normals, colours and texture coordinates.
class Mesh3D : public PolygonalMesh {
public:
    Mesh3D();
    Mesh3D(const Mesh3D& other);
    // The other's topology; vertex i at (x, y, 0) with texture coordinate (x, y), colour white.
    explicit Mesh3D(const Mesh2D& other);
    // The other's topology; vertex i with texture coordinate (t, 0), position 0.
    explicit Mesh3D(const Mesh1D& other);
    Mesh3D& operator=(const Mesh3D& other);
    ~Mesh3D() override;

    Mesh* newInstance() const override { return new Mesh3D(); }
    MeshTypeId getTypeId() const override;
    int writeGeometry(FILE* file, int binary) override;
    int readGeometry(FILE* file, int binary) override;
    int getVertexMode() const override;
    int getNumVertices() const override;
    float* getPointsFloat() const override;
    float* getNormalsFloat() const override;
    float* getColorsFloat() const override;
    float* getTexCoordsFloat() const override;
    int applyVertexMap(VertexIndexMap& map) override;
    GrVertexArray* getVertexArray() const override { return vertexArray; }

    P3D getPoint(int i) const;
    void setPoint(int i, const P3D& p);
    // Vertex normals from the triangles and quadrilaterals around each vertex, scaled by factor.
    void calcMeshElMormals(int factor);

protected:
    GrVertexArray* vertexArray = nullptr;
};
