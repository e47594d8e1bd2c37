#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/domains/Domain2D.h"

// The domain of an axis-parallel rectangle: four straight sides in one counter-clockwise loop, and
// the rectangle's box, which makes the inside test, the net and the triangle classification direct.
class RectangleDomain2D : public Domain2D {
public:
    RectangleDomain2D() = default;
    // The rectangle with the corners a and b; the loop starts at a. Collinear corners are reported
    // and leave the domain empty.
    RectangleDomain2D(const P2D& a, const P2D& b);
    ~RectangleDomain2D() override = default;

    Mesh* newInstance() const override { return new RectangleDomain2D(); }
    MeshTypeId getTypeId() const override;
    // The curve block of Domain2D; the box becomes the box of the curves read.
    int readGeometry(FILE* file, int binary) override;
    BBox2D getBoundingBox2D() const override { return box; }
    void normalizeGeometry(const P2D& origin, double scale) override;
    // One cell of two triangles; the step is not used.
    ConstrDelMesh2D* getNet(double step) override;
    int isInside(const P2D& p) override;
    int classifyTriangle(const P2D& a, const P2D& b, const P2D& c) override;

    // The grid of rows x columns vertices over the rectangle, with its vertex quadtree built.
    ConstrDelMesh2D* getGridNet(int rows, int columns);

private:
    // The start points of curves 0 and 2: two opposite corners.
    P2D corner(int curve) const;

    BBox2D box;
};
