/*
 * Supplies the default behaviour around an approximation run: domain triangulation with border
 * refinement, the error measure, data at mesh vertices, and release of what the object owns.
 * triangulateDomain collects segments from getExtraEdges and refineBorder, then forces them into
 * the mesh; getExtraEdges and refineBorderEdge propose nothing here, so a subclass decides what is
 * refined. getError depends on shared state: triangle2D, triangle3D and cornerVertices must
 * describe the same triangle, and errorMode picks the measure.
 */
#include "geometry/approximation/ApproxStruct.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/Heap.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/surfaces/ParamSurface.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

// An entry of the border refinement heap.
struct BorderSplit {
    // refineBorder casts the heap's untyped pointers to this layout and deletes each one, so an
    // override of refineBorderEdge must push single objects made with new, key first.
    double key;
    P2D point;
};

int smallerKeyFirst(const void* a, const void* b)
{
    const double ka = static_cast<const BorderSplit*>(a)->key;
    const double kb = static_cast<const BorderSplit*>(b)->key;
    return ka < kb ? 1 : (ka > kb ? -1 : 0);
}

} // namespace

ApproxStruct::ApproxStruct()
{
    resetDebugMesh();
}

ApproxStruct::~ApproxStruct()
{
    freeHeap();
    if (ownsResultVertices)
        delete resultVertices;
    // The arrays hold untyped pointers; without the cast to the real type the delete would be
    // undefined.
    for (int i = 0; i < givenVertices.getCount(); ++i)
        delete static_cast<GrVertex*>(givenVertices.at(i));
    for (int i = 0; i < edgeVertices.getCount(); ++i)
        delete static_cast<EdgeVertex*>(edgeVertices.at(i));
    // The mesh is reference counted, so only this object's reference is given up; other holders
    // keep it alive.
    if (ownsMesh && mesh)
        mesh->unrefAndDelete();
    delete attractors;
}

ConstrDelMesh2D* ApproxStruct::triangulateDomain(PolygonalDomain2D* domainPolygons)
{
    if (!domainPolygons)
        return nullptr;
    ConstrDelMesh2D* result = domainPolygons->triangulate(2, PolygonalDomain2D::ADVANCING_FRONT_MATRIX);
    if (!result)
        return nullptr;
    result->buildVertexQuadtree(1);
    PtrArray extra;
    extra.setGrowthStep(20);
    getExtraEdges(&extra);
    PtrArray* refined = refineBorder(result);
    // Each segment is released with delete[], so both sources must allocate their pairs as P2D
    // arrays. The list from refineBorder may be null.
    for (PtrArray* list : { &extra, refined }) {
        for (int i = 0; list && i < list->getCount(); ++i) {
            P2D* segment = static_cast<P2D*>(list->at(i));
            result->insertEdge(segment[0], segment[1]);
            delete[] segment;
        }
    }
    delete refined;
    return result;
}

PtrArray* ApproxStruct::refineBorder(ConstrDelMesh2D* target)
{
    PtrArray* segments = new (std::nothrow) PtrArray();
    if (!segments || !target || !target->getVertexArray())
        return segments;
    segments->setGrowthStep(20);
    GrVertexArray* vertices = target->getVertexArray();
    Heap splits(smallerKeyFirst, 20);
    int next = vertices->getCount();
    PtrArray borders;
    // Works on clones, because replaceEdge changes the mesh's border while the loop below still
    // needs the original corner sequence.
    for (int i = 0; i < target->getNumBorderElements(); ++i) {
        const MeshEl* border = target->getBorderElement(i);
        if (border && !border->deleted)
            borders.append(border->clone());
    }
    for (int i = 0; i < borders.getCount(); ++i) {
        MeshEl* border = static_cast<MeshEl*>(borders.at(i));
        const int n = border ? border->getNumVertices() : 0;
        for (int k = 0; k < n; ++k) {
            int a = border->getVertex(k);
            // The modulo closes the loop: with 4 vertices the pairs are 0-1, 1-2, 2-3 and 3-0.
            const int b = border->getVertex((k + 1) % n);
            refineBorderEdge(vertices->getPoint2(a), vertices->getPoint2(b), &splits, segments);
            P2D start = vertices->getPoint2(a);
            // Popping until null empties the heap, so no split of this edge is left for the next
            // one.
            while (BorderSplit* split = static_cast<BorderSplit*>(splits.pop())) {
                const P2D p = split->point;
                const double limit = 9.999999999999999e-6;
                // Only a point more than 1e-5 from both ends becomes a vertex; a nearer one moves
                // that end instead. On an edge from (0,0) to (1,0), (0.5,0) splits it and
                // (0.999995,0) moves b.
                if (distance(p, start) > limit && distance(p, vertices->getPoint2(b)) > limit) {
                    vertices->AddVert(p);
                    target->replaceEdge(a, next, b, nullptr, -1);
                    // The remaining piece runs from the new vertex to b. With 10 vertices and edge
                    // 4-5, two splits replace 4-5 by 4-10-5, then 10-5 by 10-11-5; next must stay
                    // equal to the index AddVert fills.
                    a = next;
                    start = p;
                    ++next;
                } else if (distance(p, start) <= limit) {
                    vertices->setPoint(a, p);
                } else {
                    vertices->setPoint(b, p);
                }
                delete split;
            }
        }
        delete border;
    }
    return segments;
}

void ApproxStruct::refineBorderEdge(const P2D&, const P2D&, Heap*, PtrArray*)
{
}

void ApproxStruct::getExtraEdges(PtrArray*)
{
}

void ApproxStruct::pointInserted(const P2D&)
{
}

PtrArray* ApproxStruct::getTriangles()
{
    PtrArray* list = new (std::nothrow) PtrArray();
    if (list)
        list->setGrowthStep(20);
    return list;
}

double ApproxStruct::getMax(MeshEl*, P2D&, GrVertex&, int&, int&, int&)
{
    std::fputs("ApproxStruct::getMax - virtual function\n", stderr);
    return 0.0;
}

void ApproxStruct::recordPoint(const P2D&, std::vector<double>* values)
{
    if (!values || values->empty())
        return;
    const double position = (*values)[0];
    // The range test comes before the cast, so a negative or too large position clears nothing,
    // though the count still grows. {1, 9, 9} becomes {2, 0, 9}; {3, 9, 9} becomes {4, 9, 9}.
    if (position >= 0.0 && position < static_cast<double>(values->size()))
        (*values)[static_cast<size_t>(position)] = 0.0;
    (*values)[0] += 1.0;
}

void ApproxStruct::addGivenVertex(const P2D& p, const GrVertex& vertex, std::vector<double>* values)
{
    GrVertex* copy = new (std::nothrow) GrVertex(vertex);
    // On success givenVertices owns the copy until the destructor. On failure the return skips
    // recordPoint, so no position is counted for a vertex that was not kept.
    if (!copy || !givenVertices.append(copy)) {
        delete copy;
        reportError(7, "ApproxStruct::addGivenVertex", "Out of memory");
        return;
    }
    recordPoint(p, values);
}

double ApproxStruct::getError(const P2D& p, const GrVertex& vertex)
{
    const P3D b = triangle2D.Bary(p);
    // The slack of 1e-6 keeps points on an edge inside despite rounding: weights (1.0000005,
    // -0.0000005, 0) pass, (1.1, -0.1, 0) give -1. The last test rejects weights with no positive
    // part, such as all zeros.
    if (b.x < -1e-6 || b.y < -1e-6 || b.z < -1e-6 || (b.x <= 0.0 && b.y <= 0.0 && b.z <= 0.0))
        return -1.0;
    const P3D data = ParamSurface::getVertexP3D(vertex);
    switch (errorMode) {
    case 0:
        return distance(data, triangle3D.getPointAt(b.x, b.y, b.z));
    case 1:
        return triangle3D.getDistance(data);
    default:
        return getVertexError(
            AffinComb(cornerVertices[0], cornerVertices[1], cornerVertices[2], b.x, b.y, b.z), vertex);
    }
}

void ApproxStruct::setDomain(Domain2D* d)
{
    domain = d;
}

double ApproxStruct::getVertexError(const GrVertex&, const GrVertex&)
{
    return 0.0;
}

void ApproxStruct::prepare()
{
}

void ApproxStruct::initializeAdapMesh()
{
    if (!mesh)
        std::fputs("ApproxStruct::initializeAdapMesh -- NULL - Pointer\n", stderr);
}

GrVertex ApproxStruct::getVertexAt(const P2D&)
{
    return GrVertex();
}

GrVertexArray* ApproxStruct::evaluateVertices(const Mesh2D* source)
{
    const GrVertexArray* points = source ? source->getVertexArray() : nullptr;
    const int n = points ? points->getCount() : 0;
    GrVertexArray* result = new (std::nothrow) GrVertexArray(n, vertexMode, vertexDim);
    // The count is compared as well, since the array object can exist without room for its n
    // vertices. A null source gives an empty array, not null.
    if (!result || result->getCount() != n) {
        reportError(7, "ApproxStruct::evaluateVertices", "Out of memory");
        delete result;
        return nullptr;
    }
    for (int i = 0; i < n; ++i)
        result->setVertex(i, getVertexAt(points->getPoint2(i)));
    return result;
}

void ApproxStruct::setMesh(ConstrDelMesh2D* m, GrVertexArray* vertices)
{
    mesh = m;
    resultVertices = vertices;
}

P2D ApproxStruct::getMaxFlip(MeshEl*, int, P2D&, GrVertex&, double&, int&)
{
    std::fputs("ApproxStruct::getMaxFlip -- virtual , non implemented\n", stderr);
    return P2D();
}

int ApproxStruct::approximate(double tolerance, int mode, ConstrDelMesh2D* startMesh)
{
    // Rejected before errorMode is stored, so a call with mode 3 leaves the earlier mode in force;
    // an accepted mode also stays for later runs started without one.
    if (mode < 0 || mode > 2)
        return 0;
    errorMode = mode;
    return approximate(tolerance, startMesh);
}
