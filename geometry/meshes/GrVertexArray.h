#pragma once

#include "geometry/base/P2D.h"
#include "geometry/containers/RefCounter.h"
#include "geometry/meshes/GrVertex.h"
#include "geometry/meshes/VertexLayout.h"

#include <cstdio>

class P3D;
class P4D;
struct RGBAColor;
class V3D;

// The vertices of a mesh or of a sampled curve or surface: every vertex has the same layout (see
// VertexLayout), and all are stored as floats in one block, vertex i at i * stride. The block grows
// in fixed steps (10 vertices unless changed). In an array, intensity and colour exclude each
// other: a mode with both keeps the colour.
//
// The array reads and writes itself as a text block and as a binary block of the mesh files.
class GrVertexArray : public RefCounter {
public:
    // n zeroed vertices of the layout.
    explicit GrVertexArray(int n = 0, int mode = 0, int dimension = 3);
    GrVertexArray(const GrVertexArray& other);
    // Converting copy: every vertex converted as by the converting GrVertex constructor; a
    // dimension of -1 keeps the source's. The capacity is the count.
    GrVertexArray(const GrVertexArray& source, int mode, int dimension = -1);
    GrVertexArray& operator=(const GrVertexArray& other);
    ~GrVertexArray() override;

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    int getGrowthStep() const { return growthStep; }
    int getDimension() const { return layout.dimension; }
    int getMode() const { return layout.mode; }
    int getStride() const { return layout.stride; }
    const VertexLayout& getLayout() const { return layout; }
    int getIntensityOffset() const { return layout.intensity; }
    int getColorOffset() const { return layout.color; }
    int getNormalOffset() const { return layout.normal; }
    int getTexCoordOffset() const { return layout.texCoord; }
    int getAlphaOffset() const { return layout.alpha; }
    int getMdOffset() const { return layout.md; }
    // The float block (count * stride values in use); null while nothing is allocated.
    float* getValues() { return values; }
    const float* getValues() const { return values; }

    // Replaces the array by its converting copy (unchanged when that cannot be made).
    void changeMode(int mode, int dimension = -1);
    void setGrowthStep(int n) { growthStep = n < 1 ? 1 : n; }
    // Cuts the capacity down to the count.
    void shrink();

    // Appends one vertex of stride floats; always leaves a free slot behind it. 1, or 0 with the
    // array unchanged when the memory cannot be had.
    int AddVert(const float* vertexValues);
    int AddVert(const P2D& p);
    int AddVert(const P3D& p);
    // Appends a vertex built from the parts the layout has (a fourth coordinate is 1).
    int AddVert(const P3D& position, const V3D& normal, const P2D& texCoord, const RGBAColor& color, double alpha,
        double intensity, int md);
    // Appends vertex i of source (this array allowed), converting between layouts through the
    // getters. 1, or 0 when i is not a vertex of source.
    int addVertex(const GrVertexArray& source, int i);
    // Appends the vertex; returns its index, 0 for a vertex of the wrong layout, -1 without memory.
    // adapt: the array first takes a wider vertex's layout (see setVertex).
    int addGrVertex(const GrVertex& vertex, int adapt = 0);
    // Stores the vertex at i, growing to the smallest multiple of the growth step holding i. adapt:
    // when the vertex has a mode bit the array lacks or a larger dimension, the array first changes
    // to the vertex's mode and dimension; a narrower vertex is converted to the array's layout.
    // Without adapt, mode and dimension must be equal. 1; 0 for a bad index or layout; -1 without
    // memory.
    int setVertex(int i, const GrVertex& vertex, int adapt = 0);
    // Vertex i in the array's layout; the default vertex (reported) outside 0..count-1.
    GrVertex getVertex(int i) const;
    // 1; 0 for i outside 0..count-1; -1 without memory.
    int remVertex(int i);
    // Sets vertex j from vertex i of source through the setters (only attributes this array has).
    // 1, or 0 when i or j is not a vertex.
    int copyVertex(const GrVertexArray& source, int i, int j);

    // Getters; outside 0..count-1, or for an attribute the layout lacks, the value in brackets.
    P3D getPoint(int i) const; // (0, 0, 0)
    // (0, 0). Inline: the quadtree and the bulk insertion read a position for every vertex they
    // enter (2.5 % of a bulk insertion of 10^7 points out of line).
    P2D getPoint2(int i) const
    {
        const int d = layout.dimension;
        if (!validIndex(i) || d < 1)
            return P2D();
        const float* v = vertex(i);
        return P2D(v[0], d > 1 ? v[1] : 0.0);
    }
    // getPoint2 without its checks, inline, for inner loops: i must lie in 0..count-1 and the
    // dimension be 2 or more. Out of line, the checked getter took a quarter of bulk Delaunay
    // insertion.
    P2D getPoint2Unchecked(int i) const
    {
        const float* v = values + static_cast<long long>(i) * layout.stride;
        return P2D(v[0], v[1]);
    }
    P4D getPoint4(int i) const; // (0, 0, 0, 1); missing coordinates of a vertex are 0
    double getCoord(int i) const; // 0
    V3D getNormal(int i) const; // (0, 0, 0)
    P2D getTexCoord(int i) const; // (0, 0)
    RGBAColor getColor(int i) const; // (0, 0, 0, 1); alpha always 1
    float getAlpha(int i) const; // 1
    float getIntensity(int i) const; // 1
    int getMd(int i) const; // 0

    // Setters: 1, or 0 when i is outside 0..count-1 or the array lacks the attribute. A point sets
    // as many coordinates as both have.
    int setPoint(int i, const P4D& p);
    int setPoint(int i, const P3D& p);
    int setPoint(int i, const P2D& p);
    int setPoint(int i, double x);
    int setNormal(int i, const V3D& n);
    int setTexCoord(int i, const P2D& t);
    int setColor(int i, const RGBAColor& c);
    int setAlpha(int i, double a);
    int setIntensity(int i, double value);
    int setMd(int i, int md);

    // 1 when vertices i and j agree in every coordinate and in each attribute whose bit is set in
    // both the mode and mask (colour, normal and texture within 1e-6 inclusive, intensity, alpha
    // and md strictly within).
    int isEqual(int i, int j, int mask) const;

    // result = w0 * vertex i + w1 * vertex j + w2 * vertex k (weights x, y, z), the normal
    // normalised. A result of another layout, or a bad index, is reported and becomes the
    // default vertex.
    void affinComb(int i, int j, int k, const P3D& weights, GrVertex& result) const;

    // Text block: "  VERTICES n" ... "  ENDVERTICES". 1, or 0 when writing fails.
    int writeAscii(FILE* file) const;
    // Reads a text block: 0 on success, else 4 (end of file), 8 (out of memory), 64 (block
    // structure) or 256 (bad vertex data).
    int readAscii(FILE* file);
    // Binary block in this machine's byte order. 1, or 0 when writing fails.
    int writeBinary(FILE* file) const;
    // Reads a binary block of either byte order: 0 on success, else 1 (bad magic number),
    // 2 (unknown version), 4 (end of file), 8 (out of memory) or 256 (bad header values).
    int readBinary(FILE* file);

    static constexpr int binaryMagic = 2011969;
    static constexpr int binaryVersion = 100;

    // Floats of n vertices of the stride, or -1 for a negative n or more than the array can
    // address.
    static long long floatCountOf(long long n, int stride);

private:
    // The float block and its release (every block of the array comes from these two).
    static float* allocateZeroed(long long floats);
    static void releaseValues(float* block);
    bool validIndex(int i) const { return i >= 0 && i < count; }
    const float* vertex(int i) const { return values + static_cast<long long>(i) * layout.stride; }
    float* vertex(int i) { return values + static_cast<long long>(i) * layout.stride; }
    // A new block of newCapacity vertices holding the first count vertices, the rest zero.
    bool resize(int newCapacity);
    // Empties the array to dimension 3 without attributes.
    void reset();
    void copyFrom(const GrVertexArray& other, const char* where);
    // Checks a vertex's layout (adapting the array when asked); the vertex to store, or null.
    const GrVertex* prepareVertex(const GrVertex& vertex, int adapt, GrVertex& converted);

    VertexLayout layout;
    float* values = nullptr;
    int count = 0;
    int capacity = 0;
    int growthStep = 10;
};
