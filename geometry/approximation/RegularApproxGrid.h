#pragma once

#include "geometry/approximation/ApproxStruct.h"
#include "geometry/base/BBox2D.h"

// One triangle of the piecewise linear surface of a sample grid (getTriangles).
struct GridTriangle {
    Tr2D triangle2D;
    Tr3D triangle3D;
    GrVertex corners[3];
};

// The approximation structure of data given as a regular grid of samples over a rectangle of the
// parameter plane, read as the piecewise linear surface that splits every cell along the diagonal
// from its lower left to its upper right sample. The largest error of a triangle is found at the
// samples inside it and where its edges cross cell sides and diagonals, the places where that
// surface bends. Among errors equal within 1e-6 it prefers the point whose insertion replaces
// fewer triangles of the mesh (the first one found, rows upwards and columns rightwards, at equal
// counts).
//
// Samples whose md value is 0 are never evaluated or interpolated across. The samples and the
// domain are not owned unless ownsInputs is set.
class RegularApproxGrid : public ApproxStruct {
public:
    // columns x rows samples (sample (c, r) at index c + r * columns), dx, dy apart from origin.
    // A grid without samples, without a positive spacing or with fewer samples than that is
    // reported and finds no error.
    RegularApproxGrid(
        int columns, int rows, double dx, double dy, const P2D& origin, GrVertexArray* samples, Domain2D* domain);
    ~RegularApproxGrid() override;

    // The two triangles of every cell, rows outer; a new list of new GridTriangle records.
    PtrArray* getTriangles() override;
    double getMax(MeshEl* triangle, P2D& point, GrVertex& vertex, int& i1, int& i2, int& i3) override;
    double getError(const P2D& p, const GrVertex& vertex) override;
    void prepare() override;
    // The grid net of the rectangle domain when initialRows or initialColumns is above 2, else
    // the domain's net.
    void initializeAdapMesh() override;
    // Bilinear interpolation of the samples; points in the 1e-6 band around the grid's box count
    // as on it, points farther out are reported and give the default vertex.
    GrVertex getVertexAt(const P2D& p) override;

    const BBox2D& getDomainBox() const { return domainBox; }

    // Settings.
    int borderSampling = 1;
    int modeSwitchVertexCount = -1;
    int modeAfterSwitch = 0;
    int initialRows = 2;
    int initialColumns = 2;
    int ownsInputs = 0;

protected:
    struct Crossing {
        P2D point;
        int first;
        int second;
        double fraction;
    };

    int sampleIndex(int c, int r) const { return c + r * (maxColumn + 1); }
    GrVertex sample(int c, int r) const;
    int sampleMd(int c, int r) const;
    void testModeSwitch();
    void setupTriangle(MeshEl* triangle);
    // Evaluates the samples inside the triangle or on its edges: for each grid row the stretch
    // between the triangle's edges, one computation per row.
    void scanTriangle();
    void evaluateGridPoint(int c, int r);
    void updateMaxima(double e, const P2D& p, const GrVertex& g, bool gridPoint);
    // Walks S + tV through the cells and evaluates the crossings with cell sides and diagonals.
    void sampleEdge(const P2D& S, const V2D& V);
    void evaluateCrossing(const Crossing& crossing);

    int maxColumn = -1;
    int maxRow = -1;
    P2D origin;
    double dx = 0.0;
    double dy = 0.0;
    GrVertexArray* samples = nullptr;
    BBox2D domainBox;
    int usable = 0;

    // State of one getMax.
    double bestError = 0.0;
    double bestConflicts = 1000.0;
    double altError = 0.0;
    double altConflicts = 1000.0;
    P2D bestPoint;
    GrVertex bestVertex;
    P2D altPoint;
    GrVertex altVertex;
    MeshEl* currentTriangle = nullptr;
    int found = 0;
    // The corners in grid units.
    double cornerU[3] = { 0.0, 0.0, 0.0 };
    double cornerV[3] = { 0.0, 0.0, 0.0 };
};
