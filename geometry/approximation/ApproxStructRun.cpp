// One run of the greedy approximation: the start mesh and its data, the heap of triangles by their
// largest error, insertion of the worst point or of a waiting border vertex, and the debug files.
#include "geometry/approximation/ApproxStruct.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/Heap.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshList.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"
#include "geometry/triangulation/GeometryDebugFiles.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

// The refinement heap gives out the largest error first.
int largerErrorFirst(const void* a, const void* b)
{
    // Equal errors compare as 0, which leaves their order to the heap.
    const double ea = static_cast<const ApproxHeapEntry*>(a)->error;
    const double eb = static_cast<const ApproxHeapEntry*>(b)->error;
    return ea > eb ? 1 : (ea < eb ? -1 : 0);
}

} // namespace

P2D ApproxStruct::meshPoint(int vertex) const
{
    return mesh->getVertexArray()->getPoint2(vertex);
}

// Each mesh vertex has its data in resultVertices, an array created with vertexMode and vertexDim,
// so data of another mode or dimension is refused. A refusal ends the run: startRun returns false
// and processEntry returns ENTRY_FAILED.
bool ApproxStruct::checkVertexFormat(const GrVertex& g) const
{
    if (g.getMode() == vertexMode && g.getDimension() == vertexDim)
        return true;
    std::fprintf(stderr, "Vertex-Fehler: G.mode vertexmode G.dim vertexdim %d %d %d %d\n", g.getMode(), vertexMode,
        g.getDimension(), vertexDim);
    return false;
}

// Builds one record for each leading vertex with a non-zero md value and stops at the first zero,
// so record i belongs to mesh vertex i and can be looked up by vertex index. Md values 1, 1, 1, 2,
// 2, 0, 5 give five records. Border vertices therefore have to stand at the front of the vertex
// array.
void ApproxStruct::collectEdgeVertices()
{
    for (int i = 0; i < edgeVertices.getCount(); ++i)
        delete static_cast<EdgeVertex*>(edgeVertices.at(i));
    edgeVertices = PtrArray();
    const GrVertexArray* vertices = mesh->getVertexArray();
    if (!(vertices->getMode() & GRV_MD))
        return;
    for (int i = 0; i < vertices->getCount() && vertices->getMd(i) != 0; ++i) {
        EdgeVertex* record = new (std::nothrow) EdgeVertex();
        // A successful append hands the record to edgeVertices; until then it is freed here.
        if (!record || !edgeVertices.append(record)) {
            delete record;
            reportError(7, "ApproxStruct::approximate", "Out of memory");
            return;
        }
        record->index = i;
        record->md = vertices->getMd(i);
    }
}

// A border vertex that is a corner of a live triangle of the start mesh gets its own index as
// state. The records still at -1 afterwards are the ones approximate queues for insertion.
void ApproxStruct::markInsertedEdgeVertices()
{
    if (!(mesh->getVertexArray()->getMode() & GRV_MD))
        return;
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        const MeshEl* triangle = mesh->getElement(i);
        if (!triangle || triangle->deleted)
            continue;
        for (int k = 0; k < triangle->getNumVertices(); ++k) {
            if (EdgeVertex* record = static_cast<EdgeVertex*>(edgeVertices.at(triangle->getVertex(k))))
                record->state = record->index;
        }
    }
}

// Blends from nearTolerance to the given tolerance by the distance to the nearest attractor. With
// nearTolerance 0.01, tolerance 0.05, attractorNear 1 and attractorFar 3, a distance of 2 gives
// 0.01 + 0.04 * 1 / 2 = 0.03.
double ApproxStruct::localTolerance(const P2D& p, double tolerance) const
{
    if (!attractors || attractors->getCount() == 0)
        return tolerance;
    double d = HUGE_VAL;
    for (int i = 0; i < attractors->getCount(); ++i)
        d = std::fmin(d, distance(p, attractors->getPoint2(i)));
    // This test comes first so that equal radii never reach the division below: a distance above
    // attractorNear is then not below attractorFar either.
    if (d <= attractorNear)
        return nearTolerance;
    if (d < attractorFar)
        return nearTolerance + (tolerance - nearTolerance) * (d - attractorNear) / (attractorFar - attractorNear);
    return tolerance;
}

// Starts an empty point collection, so that one debug file holds the points examined for one
// triangle. If the allocation fails the mesh has no vertex array, which dumpDebug checks before
// using it.
void ApproxStruct::resetDebugMesh()
{
    delete debugMesh.getVertexArray();
    debugMesh.setVertexArray(new (std::nothrow) GrVertexArray(0, 0, 2));
}

void ApproxStruct::dumpDebug(MeshEl* triangle, const P2D& point, double error)
{
    if (!debug)
        return;
    char name[100];
    // The precision of 4 pads with zeros, so counter 7 gives searchDebug_0007. The counter moves
    // on even when no file can be written.
    std::snprintf(name, sizeof name, "searchDebug_%3.4d", debugCounter++);
    const std::string path = geometryDebugFilePath(name);
    GrVertexArray* examined = debugMesh.getVertexArray();
    if (path.empty() || !examined) {
        resetDebugMesh();
        return;
    }
    examined->changeMode(GRV_ALPHA, 2);
    examined->AddVert(point);
    examined->setAlpha(examined->getCount() - 1, static_cast<float>(error));

    // The examined points with the candidate last, then the triangle.
    MeshList list;
    Mesh2D* points = new (std::nothrow) Mesh2D(debugMesh);
    Mesh2D* corners = new (std::nothrow) Mesh2D();
    GrVertexArray* cornerPoints = new (std::nothrow) GrVertexArray(0, 0, 2);
    MeshEl* element = corners ? corners->createMeshEl3(0, 1, 2) : nullptr;
    // cornerPoints and element are handed to corners only further down, so after a failure each of
    // the four objects is freed on its own.
    if (!points || !corners || !cornerPoints || !element) {
        reportError(7, "ApproxStruct::approximate", "Out of memory");
        delete points;
        delete corners;
        delete cornerPoints;
        delete element;
        resetDebugMesh();
        return;
    }
    for (int k = 0; k < 3; ++k)
        cornerPoints->AddVert(meshPoint(triangle->getVertex(k)));
    corners->setVertexArray(cornerPoints);
    corners->getElements()->append(element);
    // The list becomes the only holder.
    list.append(points);
    list.append(corners);
    points->unrefAndDelete();
    corners->unrefAndDelete();
    if (!list.write(path.c_str(), 0))
        reportError(4, "ApproxStruct::approximate", "Cannot write debug file %s", path.c_str());
    resetDebugMesh();
}

// Finds the nearest inserted records on both sides of v within its loop and lets replaceEdge route
// the border between them through v. With records 4 to 7 in one loop and 4 and 7 inserted, v = 5
// calls replaceEdge with 4, 5 and 7. A negative result means nothing was inserted, and the
// record's state then stays as it was.
int ApproxStruct::insertEdgeVertex(int v, ConstrDelMesh2D* target, PtrArray* newTriangles)
{
    const char* where = "ApproxStruct::insertEdgeVertex";
    if (!target || target->getTypeId().getName() != C_Str("ConstrDelMesh2D") || !target->getVertexArray())
        return -1;
    const int t = target->getVertexArray()->getMd(v);
    EdgeVertex* record = static_cast<EdgeVertex*>(edgeVertices.at(v));
    if (t == 0 || !record)
        return -1;
    if (record->state != -1) {
        reportError(4, where, "Point already inserted!");
        return -1;
    }
    auto at = [this](int k) { return static_cast<EdgeVertex*>(edgeVertices.at(k)); };

    // The inserted vertex of the loop before v; no wrap-around.
    int k = v - 1;
    // The records of a loop are consecutive and share one md value, so a change of md ends the
    // search. The index test stops it at record 0, and the check below turns that record away if
    // it is itself still waiting.
    while (k >= 0 && at(k)->md == t && at(k)->state == -1 && at(k)->index > 0)
        --k;
    if (k < 0 || at(k)->md != t || at(k)->state == -1)
        return -1;
    const EdgeVertex* before = at(k);

    // The inserted vertex after v; past the end of the loop, its first record.
    k = v + 1;
    while (k < edgeVertices.getCount() && at(k)->md == t && at(k)->state == -1)
        ++k;
    const EdgeVertex* after = nullptr;
    if (k < edgeVertices.getCount() && at(k)->md == t) {
        after = at(k);
    } else {
        // With records 4 and 5 inserted and 7 still waiting, v = 6 runs past the end of the loop
        // and comes back to 4, so the edge replaced is the closing one from 5 to 4.
        int first = v;
        while (first > 0 && at(first - 1)->md == t)
            --first;
        after = at(first);
    }
    if (before == record || after == record || before->state == -1 || after->state == -1)
        return -1;

    const int result = target->replaceEdge(before->index, record->index, after->index, newTriangles, 0);
    if (result >= 0) {
        record->state = record->index;
        return result;
    }
    reportError(4, where, "Point not inserted!");
    return result;
}

bool ApproxStruct::pushEntry(double error, MeshEl* triangle, const GrVertex& g, EdgeVertex* edgeVertex, const P2D& p)
{
    ApproxHeapEntry* entry = new (std::nothrow) ApproxHeapEntry();
    if (!entry || !heap->insert(entry)) {
        delete entry;
        reportError(7, "ApproxStruct::approximate", "Out of memory");
        return false;
    }
    entry->error = error;
    entry->triangle = triangle;
    entry->vertex = g;
    entry->edgeVertex = edgeVertex;
    entry->point = p;
    return true;
}

// Entries are popped and deleted one by one before the heap itself is deleted. The call does
// nothing without a heap, and the null it leaves lets the next run call it again.
void ApproxStruct::freeHeap()
{
    if (!heap)
        return;
    while (ApproxHeapEntry* entry = static_cast<ApproxHeapEntry*>(heap->pop()))
        delete entry;
    delete heap;
    heap = nullptr;
}

// Measures one triangle and queues it when its error exceeds the threshold. In qualityTests, bit 2
// turns on the circumradius limit and bit 1 the smallest angle limit, both for new triangles only.
// A rejected triangle keeps the error 0, so with a tolerance of zero or more it is not refined
// further.
void ApproxStruct::evaluateTriangle(MeshEl* triangle, double tolerance, bool newTriangle)
{
    P2D point;
    GrVertex g;
    double error = 0.0;
    int unused1 = 0, unused2 = 0, unused3 = 0;
    bool rejected = false;
    if (newTriangle && qualityTests != 0) {
        triangle2D.set(
            meshPoint(triangle->getVertex(0)), meshPoint(triangle->getVertex(1)), meshPoint(triangle->getVertex(2)));
        double smallest = 0.0, largest = 0.0;
        triangle2D.getMinMaxAngle(smallest, largest);
        rejected = ((qualityTests & 2) && triangle2D.getCircumradius() > maxCircumradius)
            || ((qualityTests & 1) && smallest < minAngle);
    }
    if (!rejected) {
        error = getMax(triangle, point, g, unused1, unused2, unused3);
        dumpDebug(triangle, point, error);
    }
    // The tolerance of a new triangle is taken at the point of its largest error, which getMax has
    // just filled in. Triangles of the start mesh are held to the plain tolerance.
    const double threshold = newTriangle ? localTolerance(point, tolerance) : tolerance;
    if (error > threshold) {
        recordPoint(point, nullptr);
        pushEntry(error, triangle, g, nullptr, point);
    }
}

// Prepares the mesh, the data array and the border records. From here on index j must mean the
// same point in the mesh's vertex array and in resultVertices, because the error search reads a
// corner's data by its mesh index.
bool ApproxStruct::startRun(ConstrDelMesh2D* startMesh)
{
    const char* where = "ApproxStruct::approximate";
    // Only a mesh created by an earlier run is released here; one passed in by the caller is not.
    if (ownsMesh && mesh)
        mesh->unrefAndDelete();
    ownsMesh = 0;
    mesh = startMesh;
    if (!mesh) {
        initializeAdapMesh();
        if (!mesh)
            return false;
        ownsMesh = 1;
    } else {
        mesh->deleteElements(nullptr, 2);
    }
    GrVertexArray* meshVertices = mesh->getVertexArray();
    if (!meshVertices)
        return false;
    if (!mesh->getVertexQuadtree())
        mesh->buildVertexQuadtree(1);
    // The run purges deleted triangles itself, at its heap rebuilds.
    mesh->setCompactionInterval(-1);
    mesh->setGrowthStep(1000);
    meshVertices->changeMode(meshVertices->getMode() | GRV_ALPHA);

    if (ownsResultVertices)
        delete resultVertices;
    const int n = meshVertices->getCount();
    resultVertices = new (std::nothrow) GrVertexArray(n, vertexMode, vertexDim);
    if (!resultVertices || resultVertices->getCount() != n) {
        reportError(7, where, "Out of memory");
        delete resultVertices;
        resultVertices = nullptr;
        ownsResultVertices = 0;
        return false;
    }
    resultVertices->setGrowthStep(1000);
    ownsResultVertices = 1;
    // Alpha tells how a mesh vertex came in: -100 for start vertices, -50 for border vertices
    // inserted later, and for the others the error that led to their insertion.
    for (int j = 0; j < n; ++j)
        meshVertices->setAlpha(j, -100.0);
    setMesh(mesh, resultVertices);

    // The first vertices take their data from givenVertices by index and the rest from
    // getVertexAt. With 4 given vertices and n = 10, vertices 4 to 9 are looked up.
    for (int j = 0; j < n; ++j) {
        const P2D p = meshVertices->getPoint2(j);
        const GrVertex g = j < givenVertices.getCount() ? *static_cast<GrVertex*>(givenVertices.at(j)) : getVertexAt(p);
        if (!checkVertexFormat(g))
            return false;
        resultVertices->setVertex(j, g);
        pointInserted(p);
    }
    // The records have to exist before the marking, which looks them up by vertex index.
    collectEdgeVertices();
    markInsertedEdgeVertices();
    return true;
}

// Carries out one heap entry. After ENTRY_DONE the caller evaluates newTriangles and counts the
// step, after ENTRY_DROPPED it does neither, and ENTRY_FAILED ends the run.
ApproxStruct::EntryResult ApproxStruct::processEntry(ApproxHeapEntry* entry, PtrArray& newTriangles)
{
    GrVertexArray* meshVertices = mesh->getVertexArray();
    if (entry->edgeVertex) {
        const int index = entry->edgeVertex->index;
        if (insertEdgeVertex(index, mesh, &newTriangles) < 0)
            return ENTRY_DROPPED;
        // The vertex array and the data keep one entry per inserted point.
        const P2D p = meshVertices->getPoint2(index);
        GrVertex g(meshVertices->getMode(), meshVertices->getDimension());
        g.setPoint(p);
        g.setAlpha(-50.0);
        g.setMd(index);
        meshVertices->addGrVertex(g);
        resultVertices->addGrVertex(resultVertices->getVertex(index));
        pointInserted(p);
        return ENTRY_DONE;
    }
    MeshEl* triangle = entry->triangle;
    // Entries are not withdrawn when an insertion deletes their triangle, so outdated ones are
    // sorted out here.
    if (triangle->deleted)
        return ENTRY_DROPPED;
    if (edgeVertices.getCount() > 0) {
        // Points on the border come only from the edge vertices.
        triangle2D.set(
            meshPoint(triangle->getVertex(0)), meshPoint(triangle->getVertex(1)), meshPoint(triangle->getVertex(2)));
        const P3D b = triangle2D.Bary(entry->point);
        const double bary[3] = { b.x, b.y, b.z };
        // A barycentric coordinate near zero puts the point on the edge opposite that corner, and
        // neighbour (i + 1) % 3 is taken as the one across it: (0.3, 0.7, 0) leads to i = 2 and
        // neighbour 0. Next to a border triangle the entry ends with no new triangles, so this
        // triangle is not queued again.
        for (int i = 0; i < 3; ++i) {
            const MeshEl* across = triangle->getNeighbour((i + 1) % 3);
            if (std::fabs(bary[i]) < 1e-6 && across && across->border == 1)
                return ENTRY_DONE;
        }
    }
    GrVertex g(meshVertices->getMode(), meshVertices->getDimension());
    g.setPoint(entry->point);
    g.setAlpha(static_cast<float>(entry->error));
    g.setMd(0);
    const int before = meshVertices->getCount();
    const int index = mesh->insertVertex(g, &newTriangles, nullptr, triangle);
    // The data array grows only when the index shows a vertex added to the mesh, which keeps both
    // arrays in step. With 10 vertices before, index 10 is a new one and index 3 is not.
    if (index > before - 1 && index > 0) {
        if (!checkVertexFormat(entry->vertex))
            return ENTRY_FAILED;
        resultVertices->addGrVertex(entry->vertex);
        pointInserted(entry->point);
    }
    return ENTRY_DONE;
}

// Entries hold plain triangle pointers, and processEntry reads the deleted flag through them.
// Entries of deleted triangles must therefore go before deleteElements purges the triangles. If no
// new heap can be allocated, the old one stays and nothing is purged. Border entries have no
// triangle and are carried over.
void ApproxStruct::rebuildHeap(long long counter)
{
    Heap* rebuilt = new (std::nothrow) Heap(largerErrorFirst, 1000);
    if (!rebuilt)
        return;
    for (int i = 0; i < heap->getCount(); ++i) {
        ApproxHeapEntry* kept = static_cast<ApproxHeapEntry*>(heap->get(i));
        if ((kept->triangle && kept->triangle->deleted) || !rebuilt->insert(kept))
            delete kept;
    }
    delete heap;
    heap = rebuilt;
    mesh->deleteElements(nullptr, 2);
    std::fprintf(stderr, " zaehler : %lld  Heapsize : %d\n", counter, heap->getCount());
}

// Returns 1 when the refinement ends, also when the step limit stops it early, and 0 when the
// setup fails or a vertex has the wrong format.
int ApproxStruct::approximate(double tolerance, ConstrDelMesh2D* startMesh)
{
    const char* where = "ApproxStruct::approximate";
    if (debug) {
        resetDebugMesh();
        debugCounter = 0;
        if (geometryDebugFilePath("searchDebug").empty())
            reportError(1, where, "Debug files asked for, but %s names no folder", geometryDebugDirVariable);
    }
    freeHeap();
    heap = new (std::nothrow) Heap(largerErrorFirst, 1000);
    if (!heap) {
        reportError(7, where, "Out of memory");
        return 0;
    }
    // Has to come before startRun, which creates resultVertices from vertexMode and vertexDim;
    // RegularApproxGrid sets both in its prepare.
    prepare();
    if (!startRun(startMesh)) {
        freeHeap();
        return 0;
    }

    PtrArray newTriangles;
    currentMaxError = 1e30;
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        MeshEl* triangle = mesh->getElement(i);
        if (triangle && !triangle->deleted)
            evaluateTriangle(triangle, tolerance, false);
    }
    // The border vertices still waiting come first: until they are in, the border runs along
    // chords that the triangles next to it cannot refine, and points pile up next to it.
    for (int i = 0; i < edgeVertices.getCount(); ++i) {
        EdgeVertex* record = static_cast<EdgeVertex*>(edgeVertices.at(i));
        if (record->state == -1)
            pushEntry(HUGE_VAL, nullptr, GrVertex(), record, P2D());
    }

    long long counter = 1;
    while (heap->getCount() > 0) {
        // The counter starts at 1 and dropped entries do not move it, so a limit of 1000 lets 999
        // finished entries through. The mesh reached so far is kept.
        if (counter >= maxProcessedEntries) {
            reportError(4, where, "Approximation stopped after %lld steps", counter);
            break;
        }
        ApproxHeapEntry* entry = static_cast<ApproxHeapEntry*>(heap->pop());
        // Border entries carry HUGE_VAL, which is no measured error, so they leave currentMaxError
        // alone.
        if (!entry->edgeVertex)
            currentMaxError = entry->error;
        newTriangles = PtrArray();
        newTriangles.setGrowthStep(200);
        const EntryResult result = processEntry(entry, newTriangles);
        delete entry;
        if (result == ENTRY_FAILED) {
            freeHeap();
            return 0;
        }
        if (result == ENTRY_DROPPED)
            continue;
        for (int i = 0; i < newTriangles.getCount(); ++i) {
            MeshEl* triangle = static_cast<MeshEl*>(newTriangles.at(i));
            if (!triangle || triangle->deleted)
                continue;
            const Tr2D flat(meshPoint(triangle->getVertex(0)), meshPoint(triangle->getVertex(1)),
                meshPoint(triangle->getVertex(2)));
            // Leaves out nearly flat triangles. The limit is absolute in parameter units: a right
            // triangle with legs of 1e-6 has the area 5e-13 and is not evaluated.
            if (std::fabs(flat.area()) > 1e-12)
                evaluateTriangle(triangle, tolerance, true);
        }
        ++counter;
        // Runs after the new triangles have been evaluated, because newTriangles holds plain
        // pointers too and the purge may remove triangles it names.
        if (heapRebuildInterval > 0 && counter % heapRebuildInterval == 0)
            rebuildHeap(counter);
    }
    // The entries go before the final purge, since they may still point to deleted triangles.
    freeHeap();

    std::fprintf(stderr, " Anzahl Punkte :%d \n", mesh->getNumVertices());
    mesh->deleteElements(nullptr, 2);
    mesh->shrink();
    resultVertices->shrink();
    return 1;
}
