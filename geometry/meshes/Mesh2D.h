#pragma once

#include "geometry/meshes/PolygonalMesh.h"
#include "geometry/triangulation/MeshLocation.h"

class BBox2D;
class Mesh1D;
class P2D;

// A polygonal mesh in the plane, with an orientation (0 none, 1 clockwise, 2 counter-clockwise).
class Mesh2D : public PolygonalMesh {
public:
    Mesh2D();
    Mesh2D(const Mesh2D& other);
    // The other's topology over a plane array of its vertex count, every position 0.
    explicit Mesh2D(const Mesh1D& other);
    Mesh2D& operator=(const Mesh2D& other);
    ~Mesh2D() override;

    Mesh* newInstance() const override { return new Mesh2D(); }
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
    // Inverts every element; orientation 2 becomes 1 and any other value 2.
    void invert() override;
    // The first live element that contains p (kind 1), or a null element (kind 0).
    virtual MeshLocation getSurroundingEl(const P2D& p, MeshEl* hint = nullptr);

    // The mesh owns the array from now on; the old one is not deleted.
    void setVertexArray(GrVertexArray* array) { vertexArray = array; }
    BBox2D getBBox() const;
    void setGrowthStep(int n);
    void shrink();
    // 0 outside, 1 inside, 2 on the outline of the element (3 on a triangle's corner).
    int isInside(const P2D& p, const MeshEl* element) const;
    int getOrientation() const { return orientation; }
    void setOrientation(int o) { orientation = o; }

protected:
    P2D pointOf(int vertex) const;

    GrVertexArray* vertexArray = nullptr;
    int orientation = 0;
};
