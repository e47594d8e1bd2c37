#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/base/Tr3D.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/containers/RefCounter.h"
#include "geometry/meshes/GeoObject.h"
#include "geometry/meshes/GrVertex.h"
#include "geometry/meshes/Mesh2D.h"

#include <vector>

class ConstrDelMesh2D;
class Domain2D;
class GrVertexArray;
class Heap;
class MeshEl;
class PolygonalDomain2D;

// A border vertex of the start mesh: its state is -1 while it is not part of the triangulation,
// else its own index.
struct EdgeVertex {
    int state = -1;
    int index = 0;
    int md = 0;
};

// An entry of the refinement heap: a triangle with the point of its largest error, or an edge
// vertex still to be inserted.
struct ApproxHeapEntry {
    double error = 0.0;
    MeshEl* triangle = nullptr;
    GrVertex vertex;
    EdgeVertex* edgeVertex = nullptr;
    P2D point;
};

// Greedy approximation of data over a plane parameter domain by a constrained Delaunay mesh whose
// vertices carry the data: every triangle whose largest error exceeds the tolerance waits in a
// heap; the worst is taken, the point of its largest error is inserted, the new triangles are
// evaluated, until the heap is empty. Border vertices of the start mesh that are not yet part of
// the triangulation (md values, one number per border loop) are inserted by splitting the border
// edge around them.
//
// Where the data come from and how a triangle's largest error is found are left to subclasses
// (RegularApproxGrid). After a run, mesh holds the refined triangulation and resultVertices the
// data at its vertices, index for index.
//
// The settings below are set by the caller before a run. With debug set and the debug folder
// setting of the geometry library given (VENTORA_GEOMETRY_DEBUG_DIR), one mesh-list file
// "searchDebug_NNNN" per examined triangle is written into that folder.
class ApproxStruct : public GeoObject, public RefCounter {
public:
    ApproxStruct();
    ApproxStruct(const ApproxStruct&) = delete;
    ApproxStruct& operator=(const ApproxStruct&) = delete;
    ~ApproxStruct() override;

    // The domain's triangulation by the advancing front (orientation 2, method 3) with the extra
    // and refined border edges forced in; null when the triangulation fails.
    virtual ConstrDelMesh2D* triangulateDomain(PolygonalDomain2D* domain);
    // Splits the border edges of the mesh at the points refineBorderEdge proposes; a new list of
    // segments (blocks of two P2D) for the caller.
    virtual PtrArray* refineBorder(ConstrDelMesh2D* mesh);
    // Proposes split points of a border edge (double key, P2D point) in the heap; none here.
    virtual void refineBorderEdge(const P2D& a, const P2D& b, Heap* heap, PtrArray* segments);
    // Further segments to force into a triangulated domain; none here.
    virtual void getExtraEdges(PtrArray* segments);
    // Called for every vertex that enters the mesh; nothing here.
    virtual void pointInserted(const P2D& p);
    // The data as a list of triangles; an empty list here.
    virtual PtrArray* getTriangles();
    // The largest error of the triangle against the data, with its point and data record; the
    // three ints are not used by the driver. Unimplemented here (message on stderr, 0).
    virtual double getMax(MeshEl* triangle, P2D& point, GrVertex& vertex, int& i1, int& i2, int& i3);
    // values, when given: values[0] is the next free position n; values[n] becomes 0 and values[0]
    // grows by 1.
    virtual void recordPoint(const P2D& p, std::vector<double>* values);
    // Keeps a copy of the vertex as the data of the next mesh vertex instead of getVertexAt.
    virtual void addGivenVertex(const P2D& p, const GrVertex& vertex, std::vector<double>* values);
    // The error of a data point against the examined triangle (see errorMode); -1 for a point
    // outside it.
    virtual double getError(const P2D& p, const GrVertex& vertex);
    virtual void setDomain(Domain2D* d);
    // The error between two data records (error mode 2); 0 here.
    virtual double getVertexError(const GrVertex& a, const GrVertex& b);
    // Runs at the start of every run; nothing here.
    virtual void prepare();
    // Makes the start mesh when the run is given none; nothing here (message on stderr).
    virtual void initializeAdapMesh();
    // The data at a parameter point; the default vertex here.
    virtual GrVertex getVertexAt(const P2D& p);
    // A new array of the data at every vertex of the mesh (caller owns it).
    virtual GrVertexArray* evaluateVertices(const Mesh2D* mesh);
    virtual void setMesh(ConstrDelMesh2D* m, GrVertexArray* vertices);
    // Unimplemented here (message on stderr, the zero point).
    virtual P2D getMaxFlip(MeshEl* triangle, int edge, P2D& point, GrVertex& vertex, double& error, int& flag);
    // One run with the tolerance over the mesh (null: initializeAdapMesh makes it). 1 after a
    // complete run, 0 after a data record of the wrong layout or without a mesh.
    virtual int approximate(double tolerance, ConstrDelMesh2D* startMesh);

    // Error mode 0 (distance at the same parameter), 1 (distance to the triangle) or 2
    // (getVertexError), then the run; any other mode returns 0 at once.
    int approximate(double tolerance, int mode, ConstrDelMesh2D* startMesh);
    // Inserts the border vertex v by splitting the border edge between the inserted vertices of
    // its loop before and after it; the result of the split (>= 0), or -1 when that cannot be done.
    int insertEdgeVertex(int v, ConstrDelMesh2D* mesh, PtrArray* newTriangles);

    ConstrDelMesh2D* getMesh() const { return mesh; }
    GrVertexArray* getResultVertices() const { return resultVertices; }
    Domain2D* getDomain() const { return domain; }
    double getCurrentMaxError() const { return currentMaxError; }
    const PtrArray& getEdgeVertices() const { return edgeVertices; }

    // The most heap entries one run processes; a run that reaches it stops with a report.
    static constexpr long long maxProcessedEntries = 50000000;

    // Settings.
    int vertexMode = 0;
    int vertexDim = 3;
    int heapRebuildInterval = 1000;
    int errorMode = 0;
    // 1: smallest-angle test against minAngle (degrees), 2: circumradius test against
    // maxCircumradius; a triangle failing a test counts as error-free.
    int qualityTests = 0;
    double maxCircumradius = 0.0;
    double minAngle = 0.0;
    // Relative tolerance of the alternative maximum of the subclasses; -1 off.
    double tieRatio = -1.0;
    // Optional points (owned) near which the tolerance falls to nearTolerance, growing back to the
    // tolerance between attractorNear and attractorFar.
    GrVertexArray* attractors = nullptr;
    double attractorNear = 0.0;
    double attractorFar = 0.0;
    double nearTolerance = 0.0;
    int debug = 0;

protected:
    enum EntryResult { ENTRY_DONE, ENTRY_DROPPED, ENTRY_FAILED };

    // Steps of a run: the start mesh with its data and edge vertices; one heap entry; the
    // evaluation of a triangle into the heap; the heap without entries of deleted triangles.
    bool startRun(ConstrDelMesh2D* startMesh);
    EntryResult processEntry(ApproxHeapEntry* entry, PtrArray& newTriangles);
    void evaluateTriangle(MeshEl* triangle, double tolerance, bool newTriangle);
    void rebuildHeap(long long counter);
    bool pushEntry(double error, MeshEl* triangle, const GrVertex& g, EdgeVertex* edgeVertex, const P2D& p);
    void freeHeap();
    // Appends the border vertices (md not 0) from vertex 0 on to edgeVertices.
    void collectEdgeVertices();
    // Marks the edge vertices that are corners of a triangle as inserted.
    void markInsertedEdgeVertices();
    // The tolerance at a point, shaped by the attractors.
    double localTolerance(const P2D& p, double tolerance) const;
    // Writes the examined points and the triangle into the next debug file.
    void dumpDebug(MeshEl* triangle, const P2D& point, double error);
    void resetDebugMesh();
    P2D meshPoint(int vertex) const;
    // Writes the vertex-format message and gives false when the record does not fit the result.
    bool checkVertexFormat(const GrVertex& g) const;

    GrVertexArray* resultVertices = nullptr;
    ConstrDelMesh2D* mesh = nullptr;
    int ownsMesh = 0;
    PtrArray givenVertices;
    PtrArray edgeVertices;
    int ownsResultVertices = 0;
    Tr2D triangle2D;
    Tr3D triangle3D;
    GrVertex cornerVertices[3];
    Domain2D* domain = nullptr;
    double currentMaxError = 0.0;
    Mesh2D debugMesh;
    int debugCounter = 0;
    // The refinement heap of ApproxHeapEntry, during a run only.
    Heap* heap = nullptr;
};
