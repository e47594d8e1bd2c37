/*
 * Declares the one-coordinate mesh, which overrides the vertex-related operations of PolygonalMesh
 * and inherits the rest.
 */
#pragma once

#include "geometry/meshes/PolygonalMesh.h"

// A polygonal mesh over vertices of one coordinate.
class Mesh1D : public PolygonalMesh {
public:
    Mesh1D();
    Mesh1D(const Mesh1D& other);
    Mesh1D& operator=(const Mesh1D& other);
    ~Mesh1D() override;

    Mesh* newInstance() const override { return new PolygonalMesh(); }
    MeshTypeId getTypeId() const override;
    int writeGeometry(FILE* file, int binary) override;
    int readGeometry(FILE* file, int binary) override;
    int getVertexMode() const override;
    int getNumVertices() const override;
    float* getPointsFloat() const override;
    float* getNormalsFloat() const override;
    int applyVertexMap(VertexIndexMap& map) override;
    // Hands out the mesh's own array without giving up ownership, so the caller must not delete it
    // and must fetch it again after an assignment.
    GrVertexArray* getVertexArray() const override { return vertexArray; }

    // The coordinate of vertex i; 0 out of range.
    double getCoord(int i) const;

protected:
    // Owned and deleted by the mesh; null until vertices exist.
    GrVertexArray* vertexArray = nullptr;
};
