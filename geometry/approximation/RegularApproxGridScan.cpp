// The largest error of a mesh triangle against a regular sample grid: the samples inside the
// triangle, found row by row, and the crossings of the triangle's edges with the cell sides and
// diagonals.
#include "geometry/approximation/RegularApproxGrid.h"

#include "geometry/domains/Domain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/surfaces/ParamSurface.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid index of the cell a coordinate falls in, clamped to 0..last.
int floorIndex(double u, int last)
{
    // NaN and negative coordinates give 0. A coordinate equal to last gives last, which sampleEdge
    // lowers to the last cell.
    if (!(u > 0.0))
        return 0;
    if (u >= last)
        return last;
    return static_cast<int>(u);
}

// Edge k runs from corner k to corner (k + 1) % 3.
const int edgeStart[3] = { 0, 1, 2 };
const int edgeEnd[3] = { 1, 2, 0 };

} // namespace

// Runs the row scan and then the edge walks, which both feed the same maxima, so these are cleared
// first. The point and vertex handed back have a meaning only when the returned error is positive.
double RegularApproxGrid::getMax(MeshEl* triangle, P2D& point, GrVertex& vertex, int&, int&, int&)
{
    if (!usable || !triangle || !mesh || !resultVertices)
        return 0.0;
    setupTriangle(triangle);
    bestError = 0.0;
    altError = 0.0;
    bestConflicts = 1000.0;
    altConflicts = 1000.0;
    found = 0;
    scanTriangle();

    bool besideBorder = false;
    for (int k = 0; k < 3; ++k) {
        const MeshEl* neighbour = triangle->getNeighbour(k);
        besideBorder = besideBorder || (neighbour && neighbour->border);
    }
    // A border triangle on one side switches off the sampling of all three edges, not just the
    // shared one.
    if (borderSampling && !besideBorder) {
        for (int k = 0; k < 3; ++k) {
            const P2D a = meshPoint(triangle->getVertex(edgeStart[k]));
            const P2D b = meshPoint(triangle->getVertex(edgeEnd[k]));
            // The walk starts from an end inside the domain. If only b is inside, the edge is
            // walked backwards; if neither end is, it is skipped.
            if (!domain || domain->isInside(a))
                sampleEdge(a, b - a);
            else if (domain->isInside(b))
                sampleEdge(b, a - b);
        }
    }

    if (!found) {
        bestError = 0.0;
        return 0.0;
    }
    // A negative tieRatio turns the second candidate off. Its error may lie below bestError,
    // because updateMaxima accepts a somewhat smaller error for fewer replaced triangles.
    if (tieRatio >= 0.0 && altError > 1e-6) {
        point = altPoint;
        vertex = altVertex;
        return altError;
    }
    point = bestPoint;
    vertex = bestVertex;
    return bestError;
}

// Loads the state that the scan and the error measures read, so it has to run before them. In grid
// units the samples lie at whole numbers: with origin.x = 1 and dx = 0.5, x = 2.25 becomes 2.5.
void RegularApproxGrid::setupTriangle(MeshEl* triangle)
{
    currentTriangle = triangle;
    P2D corners[3];
    P3D data[3];
    for (int k = 0; k < 3; ++k) {
        const int index = triangle->getVertex(k);
        corners[k] = meshPoint(index);
        cornerVertices[k] = resultVertices->getVertex(index);
        data[k] = ParamSurface::getVertexP3D(cornerVertices[k]);
        cornerU[k] = (corners[k].x - origin.x) / dx;
        cornerV[k] = (corners[k].y - origin.y) / dy;
    }
    triangle2D.set(corners[0], corners[1], corners[2]);
    triangle3D.set(data[0], data[1], data[2]);
}

void RegularApproxGrid::scanTriangle()
{
    // In grid units; a sample this close to an edge counts as on it.
    const double eps = 1e-7;
    const double vMin = std::min({ cornerV[0], cornerV[1], cornerV[2] });
    const double vMax = std::max({ cornerV[0], cornerV[1], cornerV[2] });
    const int firstRow = static_cast<int>(std::fmax(0.0, std::ceil(vMin - eps)));
    const int lastRow = static_cast<int>(std::fmin(maxRow, std::floor(vMax + eps)));
    // For corners (0.5, 0.5), (3.5, 0.5) and (0.5, 3.5) this visits rows 1 to 3. In row 1 the
    // slanted edge gives u = 3 and the upright one u = 0.5, so columns 1 to 3 are evaluated.
    for (int r = firstRow; r <= lastRow; ++r) {
        // The stretch of the row inside the triangle, from the edges that reach the row.
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int k = 0; k < 3; ++k) {
            const int i = edgeStart[k], j = edgeEnd[k];
            const double vi = cornerV[i], vj = cornerV[j];
            if (r < std::fmin(vi, vj) - eps || r > std::fmax(vi, vj) + eps)
                continue;
            // A level edge would make the division below run against zero, so both its ends bound
            // the stretch instead.
            if (std::fabs(vj - vi) <= eps) {
                lo = std::fmin(lo, std::fmin(cornerU[i], cornerU[j]));
                hi = std::fmax(hi, std::fmax(cornerU[i], cornerU[j]));
                continue;
            }
            // The row may lie up to eps beyond the edge's end; the clamp keeps u from running past
            // the corner.
            const double t = std::fmin(1.0, std::fmax(0.0, (r - vi) / (vj - vi)));
            const double u = cornerU[i] + t * (cornerU[j] - cornerU[i]);
            lo = std::fmin(lo, u);
            hi = std::fmax(hi, u);
        }
        if (!(lo <= hi))
            continue;
        const int firstColumn = static_cast<int>(std::fmax(0.0, std::ceil(lo - eps)));
        const int lastColumn = static_cast<int>(std::fmin(maxColumn, std::floor(hi + eps)));
        for (int c = firstColumn; c <= lastColumn; ++c)
            evaluateGridPoint(c, r);
    }
}

void RegularApproxGrid::evaluateGridPoint(int c, int r)
{
    const int index = sampleIndex(c, r);
    // Returns before found is set, so a triangle that covers nothing but such samples can still
    // end as not found.
    if (samples->getMd(index) == 0)
        return;
    const P2D p(origin.x + c * dx, origin.y + r * dy);
    const GrVertex g = samples->getVertex(index);
    const P3D data = ParamSurface::getVertexP3D(g);
    if (debug && debugMesh.getVertexArray())
        debugMesh.getVertexArray()->AddVert(p);
    const P3D b = triangle2D.Bary(p);
    found = 1;
    // Samples do not pass through getError, so the debug point and the mode switch are handled
    // here, the switch before errorMode is read.
    testModeSwitch();
    double e = 0.0;
    // Mode 0 compares the sample with the point of the flat triangle at the same barycentric
    // position, so a shift along the surface counts too. Mode 1 takes the triangle's distance to
    // the sample without that position. Other modes compare the whole vertex with the one
    // interpolated from the corners.
    switch (errorMode) {
    case 0:
        e = distance(data, triangle3D.getPointAt(b.x, b.y, b.z));
        break;
    case 1:
        e = triangle3D.getDistance(data);
        break;
    default:
        e = getVertexError(AffinComb(cornerVertices[0], cornerVertices[1], cornerVertices[2], b.x, b.y, b.z), g);
        break;
    }
    updateMaxima(e, p, g, true);
}

void RegularApproxGrid::updateMaxima(double e, const P2D& p, const GrVertex& g, bool gridPoint)
{
    // Counting is left to the branches that need it, so a point with a clearly smaller error costs
    // no count.
    auto conflicts = [this, &p]() { return static_cast<double>(mesh->countCavityTriangles(p, currentTriangle)); };
    if (e > 1e-6) {
        if (e > bestError + 1e-6) {
            bestError = e;
            bestPoint = p;
            bestVertex = g;
            bestConflicts = conflicts();
        } else if (std::fabs(e - bestError) <= 1e-6) {
            // With bestError 0.2 at a cost of 6 triangles, an error of 0.2000005 at a cost of 4
            // takes over. Equal counts keep the earlier point.
            const double n = conflicts();
            if (n > 0.0 && n < bestConflicts) {
                bestError = e;
                bestPoint = p;
                bestVertex = g;
                bestConflicts = n;
            }
        }
    }
    if (tieRatio < 0.0 || (gridPoint && !(e > 1e-6)))
        return;
    // Here the margin is relative. With tieRatio 0.1 and altError 1.0, an error of 1.2 takes over
    // at once, while 1.05 or 0.95 does so only if it replaces fewer triangles.
    if (e > (tieRatio + 1.0) * altError) {
        altError = e;
        altPoint = p;
        altVertex = g;
        altConflicts = conflicts();
    } else if (altError > 0.0 && std::fabs(e - altError) / altError <= tieRatio) {
        const double n = conflicts();
        if (n > 0.0 && n < altConflicts) {
            altError = e;
            altPoint = p;
            altVertex = g;
            altConflicts = n;
        }
    }
}

void RegularApproxGrid::evaluateCrossing(const Crossing& crossing)
{
    found = 1;
    // The sampled surface is linear along cell sides and diagonals, so blending the two end
    // samples gives its value at the crossing.
    const GrVertex g
        = AffinComb(samples->getVertex(crossing.first), crossing.fraction, samples->getVertex(crossing.second));
    const double e = getError(crossing.point, g);
    updateMaxima(e, crossing.point, g, false);
}

// Steps from cell to cell along the segment. Every t is measured from S over the full length of V,
// also after clipping, so rounding errors do not add up along the way.
void RegularApproxGrid::sampleEdge(const P2D& S, const V2D& V)
{
    if (maxColumn < 1 || maxRow < 1)
        return;
    const double vv = dot(V, V);
    if (!(vv > 0.0))
        return;
    double t = 0.0;
    // Stops just short of the far end, which is a corner of the mesh triangle.
    double tEnd = 0.999999;
    const P2D end = S + V;
    if (!domainBox.contains(S) || !domainBox.contains(end)) {
        P2D a = S, b = end;
        if (!domainBox.clip(a, b))
            return;
        const double ta = dot(a - S, V) / vv;
        const double tb = dot(b - S, V) / vv;
        t = std::fmin(ta, tb);
        tEnd = std::fmin(tEnd, std::fmax(ta, tb));
    }
    auto inDomain = [this](const P2D& q) { return !domain || domain->isInside(q); };
    const P2D start = S + V * t;
    // A start on the last column or row line is counted to the last cell, as no cell begins there.
    int c0 = std::min(floorIndex((start.x - origin.x) / dx, maxColumn), maxColumn - 1);
    int r0 = std::min(floorIndex((start.y - origin.y) / dy, maxRow), maxRow - 1);
    // A straight line passes through at most maxColumn + maxRow - 1 cells; the rest is slack for
    // starts on a cell side, and the limit ends the loop in any case.
    const int maxSteps = maxColumn + maxRow + 2;
    for (int steps = 0; steps <= maxSteps && t < tEnd; ++steps) {
        if (c0 < 0 || c0 >= maxColumn || r0 < 0 || r0 >= maxRow)
            break;
        const int c1 = c0 + 1, r1 = r0 + 1;
        const P2D lowerLeft(origin.x + c0 * dx, origin.y + r0 * dy);
        const P2D upperRight(origin.x + c1 * dx, origin.y + r1 * dy);
        const BBox2D cell(lowerLeft, upperRight);
        Crossing crossings[2];
        int count = 0;

        // The diagonal from the lower left to the upper right sample.
        const double det = V.y * dx - V.x * dy;
        // The determinant is zero for an edge parallel to the diagonal. With dx = dy = 1,
        // lowerLeft (0, 0), S (0, 0.5) and V (1, 0) it is -1, which gives td = 0.5 and the
        // crossing (0.5, 0.5).
        if (std::fabs(det) > 1e-300) {
            const V2D rhs = lowerLeft - S;
            const double td = (rhs.y * dx - rhs.x * dy) / det;
            const P2D q = S + V * td;
            if (td >= 1e-6 && td <= 0.999999 && cell.contains(q) && inDomain(q)) {
                const double f = (q.x - lowerLeft.x) / dx;
                // At a fraction near 0 or 1 the crossing falls on a sample, which the row scan
                // deals with. Both end samples need a non-zero md value, since the data is blended
                // from them.
                if (f > 1e-6 && f < 0.999999 && sampleMd(c0, r0) != 0 && sampleMd(c1, r1) != 0)
                    crossings[count++] = { q, sampleIndex(c0, r0), sampleIndex(c1, r1), f };
            }
        }

        // The side the segment leaves the cell by: 0 bottom, 1 right, 2 top, 3 left.
        double tx = HUGE_VAL, ty = HUGE_VAL;
        int sideX = -1, sideY = -1;
        if (V.x > 0.0) {
            tx = (upperRight.x - S.x) / V.x;
            sideX = 1;
        } else if (V.x < 0.0) {
            tx = (lowerLeft.x - S.x) / V.x;
            sideX = 3;
        }
        if (V.y > 0.0) {
            ty = (upperRight.y - S.y) / V.y;
            sideY = 2;
        } else if (V.y < 0.0) {
            ty = (lowerLeft.y - S.y) / V.y;
            sideY = 0;
        }
        // A zero component of V leaves its time at HUGE_VAL, so the other side wins. On equal
        // times the line leaves through a corner: the column changes first and the row in the next
        // round at the same t.
        const int side = tx <= ty ? sideX : sideY;
        const double tExit = std::fmin(tx, ty);
        if (side >= 0 && tExit < tEnd) {
            const P2D q = S + V * tExit;
            if (inDomain(q)) {
                // The corners go round the cell so that side k runs from corner k to corner k + 1,
                // and f is measured from corner k. On a top side from x = 2 to 3 with dx = 1, a
                // crossing at 2.25 has f = 0.75, counted from the right.
                const int cornerC[4] = { c0, c1, c1, c0 };
                const int cornerR[4] = { r0, r0, r1, r1 };
                const int k = side, k1 = (side + 1) % 4;
                const P2D from(origin.x + cornerC[k] * dx, origin.y + cornerR[k] * dy);
                const double f = (side % 2 == 0) ? std::fabs(q.x - from.x) / dx : std::fabs(q.y - from.y) / dy;
                if (f > 1e-6 && f < 0.999999 && sampleMd(cornerC[k], cornerR[k]) != 0
                    && sampleMd(cornerC[k1], cornerR[k1]) != 0)
                    crossings[count++]
                        = { q, sampleIndex(cornerC[k], cornerR[k]), sampleIndex(cornerC[k1], cornerR[k1]), f };
            }
        }
        for (int i = 0; i < count; ++i) {
            if (triangle2D.locate(crossings[i].point) != 0)
                evaluateCrossing(crossings[i]);
        }
        // The segment ends inside this cell, so there is no next one to enter.
        if (side < 0 || !(tExit < tEnd))
            break;
        t = tExit;
        switch (side) {
        case 0:
            --r0;
            break;
        case 1:
            ++c0;
            break;
        case 2:
            ++r0;
            break;
        default:
            --c0;
            break;
        }
    }
}
