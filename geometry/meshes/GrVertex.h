#pragma once

#include "geometry/meshes/VertexLayout.h"

class P2D;
class P3D;
struct RGBAColor;
class V3D;

// One vertex of a GrVertexArray layout, used to move vertices in and out of arrays and to blend
// them. The default vertex has dimension 3, no attributes and the position (0, 0, 0).
class GrVertex {
public:
    GrVertex();
    // Zero values.
    GrVertex(int mode, int dimension);
    // Dimension 2 at p; attributes 0.
    GrVertex(int mode, const P2D& p);
    // Dimension 2 at p, with the mode and attribute values of attributes.
    GrVertex(const P2D& p, const GrVertex& attributes);
    // Converting copy: the common coordinates and attributes are copied, the rest is 0. A
    // dimension of -1 keeps the source's.
    GrVertex(const GrVertex& source, int mode, int dimension = -1);
    GrVertex(const GrVertex& other) = default;
    GrVertex& operator=(const GrVertex& other) = default;

    int getDimension() const { return layout.dimension; }
    int getMode() const { return layout.mode; }
    int getFloatCount() const { return layout.stride; }
    const VertexLayout& getLayout() const { return layout; }
    float* getValues() { return values; }
    const float* getValues() const { return values; }

    // The first up to three coordinates, the missing ones 0.
    P3D getPoint() const;
    // Sets as many coordinates as both have.
    void setPoint(const P3D& p);
    void setPoint(const P2D& p);

    // Attribute access acts only when the vertex has the attribute. Absent ones read zero (colour
    // (0, 0, 0, 1)); the colour's alpha is always 1.
    V3D getNormal() const;
    P2D getTexCoord() const;
    RGBAColor getColor() const;
    float getAlpha() const;
    float getIntensity() const;
    int getMd() const;
    void setNormal(const V3D& n);
    void setTexCoord(const P2D& t);
    void setColor(const RGBAColor& c);
    void setAlpha(double a);
    void setIntensity(double i);
    void setMd(int md);

    bool sameLayout(const GrVertex& other) const { return layout.sameAs(other.layout); }
    // Normalises the normal, if the vertex has one.
    void normalizeNormal();

private:
    VertexLayout layout;
    float values[VertexLayout::maxStride] = {};
};

// (1 - t) a + t b float by float; t <= 0 gives a, t >= 1 gives b. Vertices of different layouts
// are reported and give the default vertex.
GrVertex AffinComb(const GrVertex& a, double t, const GrVertex& b);
// w0 a + w1 b + w2 c float by float, with the same check.
GrVertex AffinComb(const GrVertex& a, const GrVertex& b, const GrVertex& c, double w0, double w1, double w2);
