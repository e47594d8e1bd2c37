/*
 * Turns sample counts and sampled points into parameter polygons. Counts arrive as doubles and
 * pass one check before becoming an int, so an oversized value never reaches the cast or an
 * allocation. The adaptive net instead thins given samples through a linked list of indices, then
 * copies the survivors' parameters.
 */
#include "geometry/curves/CurveNumerics.h"

#include "geometry/base/LineSegment3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Polygon1D.h"

#include <new>

namespace curve_numerics {

int checkedSampleCount(double count, const char* where)
{
    // The negated test also catches NaN, for which each ordered comparison is false.
    if (!(count <= maxSamples)) {
        reportError(4, where, "Too many samples for the tolerance or interval");
        return -1;
    }
    if (!(count >= 0.0))
        return 0;
    return static_cast<int>(count);
}

Polygon1D* makeParamNet(double start, double end, double count, const char* where)
{
    const int n = checkedSampleCount(count, where);
    if (n < 0)
        return nullptr;
    return new Polygon1D(start, end, n);
}

Polygon1D* makeAdaptiveParamNet(
    const Polygon1D& params, const std::vector<P3D>& points, double tolerance, int attributeMode)
{
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return nullptr;

    // next[i] links each kept sample to the next kept one (the last to itself); -1 marks a sample
    // within the tolerance of its chord, 0 one not yet decided.
    std::vector<int> next(n, 0);
    std::vector<double> dist(n, -100.0);
    next[0] = n - 1;
    next[n - 1] = n - 1;
    int kept = 2;
    int i = 0;
    for (;;) {
        const LineSegment3D chord(points[i], points[next[i]]);
        double best = 0.0;
        int bestIndex = -1;
        // Rescans the whole span after each split, so a sample marked -1 against a longer chord
        // can still be kept against a shorter one.
        for (int j = i + 1; j < next[i]; ++j) {
            P3D nearest;
            const double d = chord.distance(points[j], nearest);
            if (d < tolerance)
                next[j] = -1;
            else if (d > best) {
                best = d;
                bestIndex = j;
            }
        }
        if (bestIndex > 0) {
            // Split the span and go on with its left part.
            next[bestIndex] = next[i];
            // Example with tolerance 1 and points (0,0), (1,3), (2,0), (3,0): sample 1 is kept at
            // distance 3, then sample 2 lies 0.83 from the chord 1-3 and is dropped, leaving 0, 1
            // and 3.
            dist[bestIndex] = best;
            next[i] = bestIndex;
            ++kept;
            continue;
        }
        // The last sample links to itself, so its span is empty and the walk ends here.
        if (i >= n - 1)
            break;
        i = next[i];
    }

    Polygon1D* result = new Polygon1D(kept, 1);
    GrVertexArray* vertices = result->getVertexArray();
    if (!vertices)
        return result;
    vertices->changeMode(vertices->getMode() | attributeMode);
    int k = 0;
    for (int s = 0; s < n; ++s) {
        // Links point forward and are thus positive for kept samples, so exactly the counted
        // number of vertices is filled.
        if (next[s] <= 0)
            continue;
        result->setCoord(k, params.getCoord(s));
        if (attributeMode == 16)
            vertices->setAlpha(k, static_cast<float>(dist[s]));
        else
            vertices->setIntensity(k, static_cast<float>(dist[s]));
        ++k;
    }
    return result;
}

} // namespace curve_numerics
