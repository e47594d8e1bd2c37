/*
 * Smooths a height profile in two stages, averaging the heights and then dropping points by a
 * chord tolerance, and measures the steepest climb of what is left. Mode 2 simplifies once; mode 1
 * first doubles its tolerance until few enough points remain and then refines it.
 * resampleSmoothedProfile is a separate step that reads the finished result at even distances. The
 * sampling density of curves is a global setting, raised during the simplification and put back
 * afterwards.
 */
#include "OrbelGUI/pathtools/ProfileSmoothing.h"

#include "geometry/base/P2D.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/curves/PolygonalLine2D.h"
#include "geometry/meshes/Polygon1D.h"
#include "platform/debug/DebugOutput.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void averageProfileHeights(Polygon2D& profile, int window)
{
    const int n = profile.getNumVertices();
    if (window <= 0 || window >= n)
        return;
    // The averages read this copy, because heights already replaced in the profile would otherwise
    // flow into the next ones. A window of 5 at point 10 reads points 8 to 12.
    const Polygon2D before = profile;
    for (int i = 0; i < n; ++i) {
        int start = i - window / 2;
        if (start < 0)
            start = 0;
        else if (start + window >= n)
            start = n - window - 1;
        double sum = 0.0;
        for (int k = start; k < start + window; ++k)
            sum += before.getPoint(k).y;
        profile.setPoint(i, before.getPoint(i).x, sum / window);
    }
}

// The parameters the chord simplification keeps; empty when it fails.
std::vector<double> keptProfileParameters(const PolygonalLine2D& curve, double tolerance)
{
    std::vector<double> kept;
    std::unique_ptr<Polygon1D> net(curve.getAdapParamNet(tolerance));
    if (!net)
        return kept;
    for (int i = 0; i < net->getNumVertices(); ++i)
        kept.push_back(net->getCoord(i));
    return kept;
}

// Grows the tolerance until the simplification keeps at most the target. A smaller tolerance only
// keeps more points, so shrinking it, as a first search did, never got there.
double startProfileTolerance(const PolygonalLine2D& curve, double tolerance, int targetCount, std::vector<double>& kept)
{
    // On entry kept must belong to the given tolerance, as its size decides whether to grow at
    // all. The limit of 64 ends the loop for a target that cannot be met, such as a negative one.
    for (int grown = 0; grown < 64 && static_cast<int>(kept.size()) > targetCount; ++grown) {
        tolerance *= 2.0;
        kept = keptProfileParameters(curve, tolerance);
    }
    return tolerance;
}

} // namespace

std::unique_ptr<Polygon2D> smoothProfile(
    Polygon2D& profile, float& maxSlope, int mode, int targetCount, float tolerance, int window)
{
    maxSlope = 0.0f;
    if (profile.getNumVertices() < 2 || (mode != 1 && mode != 2))
        return nullptr;
    // Works on the caller's polygon, which holds the averaged heights after the call; passing it
    // in again averages them once more.
    averageProfileHeights(profile, window);
    PolygonalLine2D curve(profile);
    // A return added between here and the restoring line would leave the raised density in force
    // for later curves.
    const int samplesBefore = curve2DSamplesPerUnit;
    curve2DSamplesPerUnit = 10000;

    std::vector<double> kept;
    if (mode == 2) {
        kept = keptProfileParameters(curve, tolerance);
    } else {
        // Starts at a thousandth of the curve's length: 5 for a length of 5000.
        double eps = static_cast<float>(0.001 * curve.getLength());
        kept = keptProfileParameters(curve, eps);
        eps = startProfileTolerance(curve, eps, targetCount, kept);
        double factor = 0.9;
        // The lower bound on eps ends the search when the profile has too few points for the
        // target, since shrinking further could not add any.
        for (int tries = 1; static_cast<int>(kept.size()) != targetCount && eps > 1e-6 && tries < 250;) {
            ++tries;
            if (static_cast<int>(kept.size()) > targetCount)
                eps /= factor;
            else
                eps *= factor;
            std::vector<double> next = keptProfileParameters(curve, eps);
            if (static_cast<int>(next.size()) < targetCount) {
                kept.swap(next);
                factor *= 0.9;
            }
            debugOutput("Try: %3d, eps: %3.5f, factor: %3.5f, cur number: %d", tries, eps, factor,
                static_cast<int>(kept.size()));
        }
    }
    curve2DSamplesPerUnit = samplesBefore;

    // With nothing kept this stays an empty polygon rather than null, and resampleSmoothedProfile
    // gives no readings for it.
    auto result = std::make_unique<Polygon2D>();
    for (double t : kept)
        result->addPoint(curve.getPoint(t));
    for (int i = 1; i < result->getNumVertices(); ++i) {
        const P2D a = result->getPoint(i - 1);
        const P2D b = result->getPoint(i);
        // Points at the same distance are left out to avoid dividing by zero. A rise of 5 over 100
        // counts as 5 percent; descents never lower the starting 0.
        if (b.x - a.x > 0.0)
            maxSlope = std::max(maxSlope, static_cast<float>(100.0 * (b.y - a.y) / (b.x - a.x)));
    }
    debugOutput("Maximum Slope: %2.1f percent", maxSlope);
    return result;
}

std::vector<P2D> resampleSmoothedProfile(const Polygon2D& smoothed)
{
    std::vector<P2D> readings;
    const int n = smoothed.getNumVertices();
    if (n < 2)
        return readings;
    const double end = smoothed.getPoint(n - 1).x;
    double step = 100.0;
    // An end of 950 gives 10 readings, from 0 to 900. An end of 30000 would give 301, so it gets
    // 250 readings 120 apart, the last at 29880.
    int count = 1 + static_cast<int>(std::floor(end / 100.0));
    if (count > 250) {
        count = 250;
        step = end / 250.0;
    }
    int right = 1;
    double s = 0.0;
    for (int line = 0; line < count; ++line, s += step) {
        const double at = std::min(s, end);
        // The reading distance does not decrease, so right only moves forward and the profile is
        // walked once. Stopping at n - 1 keeps both neighbours valid.
        while (right < n - 1 && smoothed.getPoint(right).x < at)
            ++right;
        const P2D a = smoothed.getPoint(right - 1);
        const P2D b = smoothed.getPoint(right);
        const double t = b.x > a.x ? (at - a.x) / (b.x - a.x) : 0.0;
        readings.emplace_back(at, a.y + t * (b.y - a.y));
    }
    return readings;
}
