/*
 * Holds one vertex as a flat run of floats, the coordinates first and the attributes after them,
 * at offsets given by the layout. The mode bits decide which attributes exist, and each accessor
 * tests its bit before using an offset. Blending works on the raw floats of vertices with equal
 * layouts and then restores the length of the normal.
 */
#include "geometry/meshes/GrVertex.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"

GrVertex::GrVertex()
    : layout(VertexLayout::make(3, 0))
{
}

GrVertex::GrVertex(int mode, int dimension)
    : layout(VertexLayout::make(dimension, mode))
{
}

GrVertex::GrVertex(int mode, const P2D& p)
    : layout(VertexLayout::make(2, mode))
{
    setPoint(p);
}

// The attribute block moves as a whole, which works because both layouts share the mode. From a
// source of dimension 3 and stride 6, floats 3 to 5 go to 2 to 4.
GrVertex::GrVertex(const P2D& p, const GrVertex& attributes)
    : layout(VertexLayout::make(2, attributes.layout.mode))
{
    setPoint(p);
    const int from = attributes.layout.dimension;
    const int n = attributes.layout.stride - from;
    for (int k = 0; k < n; ++k)
        values[2 + k] = attributes.values[from + k];
}

GrVertex::GrVertex(const GrVertex& source, int mode, int dimension)
    : layout(VertexLayout::make(dimension == -1 ? source.layout.dimension : dimension, mode))
{
    convertVertexValues(source.layout, source.values, layout, values);
}

P3D GrVertex::getPoint() const
{
    const int d = layout.dimension;
    return P3D(d > 0 ? values[0] : 0.0, d > 1 ? values[1] : 0.0, d > 2 ? values[2] : 0.0);
}

// Coordinates beyond the third keep their values, and doubles are narrowed to float.
void GrVertex::setPoint(const P3D& p)
{
    const double c[] = { p.x, p.y, p.z };
    for (int k = 0; k < layout.dimension && k < 3; ++k)
        values[k] = static_cast<float>(c[k]);
}

// A third coordinate, if there is one, is left as it was.
void GrVertex::setPoint(const P2D& p)
{
    const double c[] = { p.x, p.y };
    for (int k = 0; k < layout.dimension && k < 2; ++k)
        values[k] = static_cast<float>(c[k]);
}

V3D GrVertex::getNormal() const
{
    if (!(layout.mode & GRV_NORMAL))
        return V3D();
    const float* n = values + layout.normal;
    return V3D(n[0], n[1], n[2]);
}

P2D GrVertex::getTexCoord() const
{
    if (!(layout.mode & GRV_TEXTURE))
        return P2D();
    return P2D(values[layout.texCoord], values[layout.texCoord + 1]);
}

RGBAColor GrVertex::getColor() const
{
    if (!(layout.mode & GRV_COLOR))
        return RGBAColor(0.0f, 0.0f, 0.0f, 1.0f);
    const float* c = values + layout.color;
    return RGBAColor(c[0], c[1], c[2], 1.0f);
}

float GrVertex::getAlpha() const
{
    return (layout.mode & GRV_ALPHA) ? values[layout.alpha] : 0.0f;
}

float GrVertex::getIntensity() const
{
    return (layout.mode & GRV_INTENSITY) ? values[layout.intensity] : 0.0f;
}

// The number is stored as a float, which is exact for whole numbers up to 16777216; 16777217 would
// read back as 16777216. A fraction left by blending is cut off.
int GrVertex::getMd() const
{
    return (layout.mode & GRV_MD) ? static_cast<int>(values[layout.md]) : 0;
}

void GrVertex::setNormal(const V3D& n)
{
    if (!(layout.mode & GRV_NORMAL))
        return;
    values[layout.normal] = static_cast<float>(n.x);
    values[layout.normal + 1] = static_cast<float>(n.y);
    values[layout.normal + 2] = static_cast<float>(n.z);
}

void GrVertex::setTexCoord(const P2D& t)
{
    if (!(layout.mode & GRV_TEXTURE))
        return;
    values[layout.texCoord] = static_cast<float>(t.x);
    values[layout.texCoord + 1] = static_cast<float>(t.y);
}

// The alpha of c is dropped; only setAlpha() writes the separate alpha attribute.
void GrVertex::setColor(const RGBAColor& c)
{
    if (!(layout.mode & GRV_COLOR))
        return;
    values[layout.color] = c.r;
    values[layout.color + 1] = c.g;
    values[layout.color + 2] = c.b;
}

void GrVertex::setAlpha(double a)
{
    if (layout.mode & GRV_ALPHA)
        values[layout.alpha] = static_cast<float>(a);
}

void GrVertex::setIntensity(double i)
{
    if (layout.mode & GRV_INTENSITY)
        values[layout.intensity] = static_cast<float>(i);
}

void GrVertex::setMd(int md)
{
    if (layout.mode & GRV_MD)
        values[layout.md] = static_cast<float>(md);
}

void GrVertex::normalizeNormal()
{
    if (!(layout.mode & GRV_NORMAL))
        return;
    // getNormal() returns a copy, so the result has to be written back.
    V3D n = getNormal();
    n.normalize();
    setNormal(n);
}

GrVertex AffinComb(const GrVertex& a, double t, const GrVertex& b)
{
    if (!a.sameLayout(b)) {
        reportError(4, "AffinComb(GrVertex ...", "Different modes");
        return GrVertex();
    }
    // At or beyond the ends the vertex is returned unchanged, without normalising its normal.
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    // Copying a provides the layout; every float is then overwritten. With t = 0.25, values 2 and
    // 6 give 0.75 * 2 + 0.25 * 6 = 3. The integer attribute is blended too: 1 and 4 at t = 0.5
    // give 2.5, which getMd() reads as 2.
    GrVertex result(a);
    float* r = result.getValues();
    const float* va = a.getValues();
    const float* vb = b.getValues();
    for (int k = 0; k < a.getFloatCount(); ++k)
        r[k] = static_cast<float>((1.0 - t) * va[k] + t * vb[k]);
    // Blending shortens normals: halfway between (1, 0, 0) and (0, 1, 0) lies (0.5, 0.5, 0), of
    // length about 0.71.
    result.normalizeNormal();
    return result;
}

// The weights are used as given, neither clamped nor checked, so callers must make them sum to 1
// to stay in the plane of the three points. Weights 0.5, 0.25, 0.25 on values 4, 8, 0 give 4.
GrVertex AffinComb(const GrVertex& a, const GrVertex& b, const GrVertex& c, double w0, double w1, double w2)
{
    if (!a.sameLayout(b) || !a.sameLayout(c)) {
        reportError(4, "AffinComb(GrVertex ...", "Different modes");
        return GrVertex();
    }
    GrVertex result(a);
    float* r = result.getValues();
    const float* va = a.getValues();
    const float* vb = b.getValues();
    const float* vc = c.getValues();
    for (int k = 0; k < a.getFloatCount(); ++k)
        r[k] = static_cast<float>(w0 * va[k] + w1 * vb[k] + w2 * vc[k]);
    result.normalizeNormal();
    return result;
}
