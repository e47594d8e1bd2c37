/*
 * Works on the map positions of a line in two ways. The outlier filter scores the inner points,
 * marks those that stand out from the scores around them and then deletes them from the path. The
 * rounding loop looks for the sharpest corner on each pass and inserts one point beside it,
 * keeping a local copy of the positions in step with the path. The two end points are neither
 * removed nor treated as corners.
 */
#include "OrbelGUI/pathtools/PathFilter.h"

#include "OrbelGUI/pathtools/PathReduction.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <algorithm>
#include <cmath>

namespace PathFilter {

namespace {
// Single-precision constants of the original arithmetic, widened.
const double nearLimit = static_cast<double>(0.0001f);
// Serves as a length in map units and, in the last test of roundCorners, as an angle margin in
// radians.
const double minGap = static_cast<double>(0.001f);
const double rightAngle = 1.57079632679485;

bool hasCloseNeighbour(const P2D& a, const P2D& q, const P2D& c)
{
    return (a - q).length() < nearLimit || (c - q).length() < nearLimit;
}
} // namespace

double cornerAngle(const P2D& a, const P2D& q, const P2D& c)
{
    if (hasCloseNeighbour(a, q, c))
        return rightAngle;
    const double cosine = dot((a - q).getNormalized(), (c - q).getNormalized());
    // Rounding can push the cosine just past 1, for which acos would give NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

std::vector<bool> outlierMarks(const std::vector<P2D>& points, double sensitivity)
{
    const int n = static_cast<int>(points.size());
    std::vector<bool> marks(n, false);
    if (n < 4)
        return marks;
    std::vector<double> score(n, 0.0);
    for (int i = 1; i < n - 1; ++i) {
        const V2D u = (points[i + 1] - points[i - 1]).getNormalized();
        const double h = chordDistance(points[i - 1], u, points[i]);
        const double g = std::max((points[i] - points[i + 1]).length(), minGap);
        score[i] = h / g;
    }
    // Sensitivity 0 gives 4, 0.5 gives 2.75 and 1 gives 1.5, so a higher value marks more points.
    const double factor = 4.0 - 2.5 * sensitivity;
    for (int i = 1; i < n - 1; ++i) {
        // The last point can fall into the window with its score of 0 and then lowers the mean:
        // with n = 6 and i = 1 the points 3, 4 and 5 count.
        double sum = 0;
        int count = 0;
        for (int k : { i - 3, i - 2, i - 1, i + 2, i + 3, i + 4 })
            if (k >= 1 && k < n) {
                sum += score[k];
                ++count;
            }
        if (count > 0 && score[i] > factor * (sum / count))
            marks[i] = true;
    }
    return marks;
}

int removeOutliers(Path& path, double sensitivity)
{
    const std::vector<bool> marks = outlierMarks(path.mapPositions(), sensitivity);
    int removed = 0;
    // Going from the back keeps the lower indexes valid while points are removed.
    for (int i = static_cast<int>(marks.size()) - 2; i >= 1; --i)
        if (marks[i]) {
            path.removePoint(i);
            ++removed;
        }
    return removed;
}

int roundCorners(Path& path, double theta, int maxPasses)
{
    std::vector<P2D> p = path.mapPositions();
    if (maxPasses < 0)
        maxPasses = 1000 + 64 * static_cast<int>(p.size());
    const CoordManager* coords = CoordManager::instance();
    int inserted = 0;
    for (int pass = 0; pass < maxPasses; ++pass) {
        const int n = static_cast<int>(p.size());
        double sharpest = theta;
        int t = -1;
        for (int j = 1; j < n - 1; ++j) {
            // Inserting points never opens such a corner: it would be picked on every pass.
            if (hasCloseNeighbour(p[j - 1], p[j], p[j + 1]))
                continue;
            const double a = cornerAngle(p[j - 1], p[j], p[j + 1]);
            if (a < sharpest) {
                sharpest = a;
                t = j;
            }
        }
        if (t >= 0) {
            V2D d = p[t + 1] - p[t - 1];
            // A spike that returns to its start has almost no chord, so the perpendicular of the
            // incoming segment gives the direction.
            if (d.length() < minGap) {
                const V2D in = p[t] - p[t - 1];
                d = V2D(in.y, -in.x);
            }
            d.normalize();
            const double lb = (p[t] - p[t - 1]).length();
            const double lc = (p[t + 1] - p[t]).length();
            const bool before = lb > lc;
            // With lb = 9 and lc = 3 the point lands 3 units from p[t], against the chord
            // direction, and goes in before it.
            const P2D q = before ? P2D(p[t] + d * (-lb / 3)) : P2D(p[t] + d * (lc / 3));
            const P2D geo = coords->mapToGeo(q);
            const PathPoint point { GpsTrackPoint(geo.x, geo.y) };
            if (before) {
                p.insert(p.begin() + t, q);
                path.insertPoint(t, point);
            } else {
                p.insert(p.begin() + t + 1, q);
                path.insertPointAfter(t, point);
            }
            ++inserted;
        }
        // Ends the loop when no corner was found or the sharpest lay within 0.001 of theta; a
        // point inserted on this pass stays.
        if (!(sharpest + minGap < theta))
            break;
    }
    return inserted;
}

} // namespace PathFilter
