// Paths from and to the GPS exchange records.
#include "geoobjects/gps/GpsRecords.h"
#include "geoobjects/gps/PointReduction.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadtree.h"

#include <QSet>

// Points are appended with their update deferred, and geometry and segments are built once at the
// end. The settings for a line are applied before the first point goes in.
Path::Path(const GpsTrack& track)
{
    init();
    applySettings(lineType);
    objName = track.name();
    for (const GpsTrackPoint& p : track.points)
        appendPoint(PathPoint(p), true);
    updateGeometry(false);
    buildSegments();
}

// Takes position and height from each waypoint; the waypoints' names are not kept, as PathPoint
// does not read them.
Path::Path(const GpsRoute& route)
{
    init();
    applySettings(lineType);
    objName = route.name();
    for (const GpsWaypoint& w : route.waypoints)
        appendPoint(PathPoint(w), true);
    updateGeometry(false);
    buildSegments();
}

namespace {

// Gives "WP", or "WP" plus the prefix: 'A' makes "WPA". A prefix of 0 means none.
QString waypointBase(char prefix)
{
    QString name = QStringLiteral("WP");
    if (prefix != 0)
        name += QLatin1Char(prefix);
    return name;
}

// The name, or the name followed by the smallest number from 1 on that is not taken yet.
QString uniqueIn(const QSet<QString>& taken, const QString& name)
{
    // The number follows the name directly: with "Hut" and "Hut1" taken, "Hut" becomes "Hut2". The
    // set is finite, so the loop ends.
    if (!taken.contains(name))
        return name;
    for (int i = 1;; ++i) {
        const QString candidate = name + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// The waypoint of a point for a route, named unique against the names taken (which gets its name).
GpsWaypoint routeWaypoint(const PathPoint& point, char prefix, QSet<QString>& taken)
{
    GpsWaypoint w = point.toGpsWaypoint();
    // Unnamed points share one base, so the first becomes "WP", the second "WP1", the third "WP2".
    if (w.name.isEmpty())
        w.name = waypointBase(prefix);
    w.name = uniqueIn(taken, w.name);
    taken.insert(w.name);
    return w;
}

} // namespace

std::unique_ptr<GpsTrack> Path::toGpsTrack() const
{
    auto track = std::make_unique<GpsTrack>();
    track->setName(objName);
    for (const LinkedPathPoint* p : points)
        track->points.append(p->toGpsTrackPoint());
    return track;
}

// The names are unique within this one route only, as the set starts empty on each call.
std::unique_ptr<GpsRoute> Path::toGpsRoute(char prefix) const
{
    auto route = std::make_unique<GpsRoute>();
    route->setName(objName);
    QSet<QString> taken;
    for (const LinkedPathPoint* p : points)
        route->addWaypoint(routeWaypoint(*p, prefix, taken));
    return route;
}

// Cuts the path into consecutive tracks of at most maxPoints: 5 points with a limit of 2 give
// name_1 and name_2 with two points each and name_3 with one. A limit below 1 is never reached, so
// all points land in one track; an empty path gives no track.
QVector<GpsTrack> Path::toGpsTracks(int maxPoints) const
{
    QVector<GpsTrack> tracks;
    GpsTrack part;
    int k = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An empty part marks the start of a new track, so the number rises once per track.
        if (part.points.isEmpty())
            part.setName(objName + QLatin1Char('_') + QString::number(k++));
        part.points.append(points[i]->toGpsTrackPoint());
        if (part.pointCount() == maxPoints || i + 1 == points.size()) {
            tracks.append(part);
            part = GpsTrack();
        }
    }
    return tracks;
}

// Splits like toGpsTracks, but the set of taken names spans all parts, so no waypoint name occurs
// twice across the routes returned.
QVector<GpsRoute> Path::toGpsRoutes(char prefix, int maxPoints) const
{
    QVector<GpsRoute> routes;
    GpsRoute part;
    QSet<QString> taken;
    int k = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (part.waypoints.isEmpty())
            part.setName(objName + QLatin1Char('_') + QString::number(k++));
        part.addWaypoint(routeWaypoint(*points[i], prefix, taken));
        if (part.waypointCount() == maxPoints || i + 1 == points.size()) {
            routes.append(part);
            part = GpsRoute();
        }
    }
    return routes;
}

// Adds one route to a list, keeping its name and its waypoint names distinct from those already
// there. Unlike toGpsRoutes it never splits: a path that is too long is thinned if reduce is set,
// and otherwise goes in whole.
void Path::appendGpsRoute(QVector<GpsRoute>& routes, char prefix, int maxPoints, bool reduce) const
{
    QSet<QString> routeNames;
    QSet<QString> waypointNames;
    for (const GpsRoute& r : routes) {
        routeNames.insert(r.name());
        for (const GpsWaypoint& w : r.waypoints)
            waypointNames.insert(w.name);
    }
    if (maxPoints < 1)
        maxPoints = 1000000;
    GpsRoute route;
    route.setName(uniqueIn(routeNames, objName));

    std::vector<bool> keep(points.size(), true);
    if (reduce && pointCount() > maxPoints) {
        std::vector<P3D> positions;
        positions.reserve(points.size());
        // The height is set to 0, so the reduction judges the points by their map position alone.
        for (const LinkedPathPoint* p : points)
            positions.emplace_back(p->position().x, p->position().y, 0.0);
        // Clears the entries of points to drop; the loop below skips those, and their names use up
        // no number.
        reducePathPoints(positions, keep, maxPoints);
    }
    const QString base = waypointBase(prefix);
    int counter = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!keep[i])
            continue;
        GpsWaypoint w = points[i]->toGpsWaypoint();
        if (!w.name.isEmpty()) {
            w.name = uniqueIn(waypointNames, w.name);
        } else {
            // The counter only moves forward, so numbers already tried are not tested again for
            // each point. With "WP1" and "WP3" taken, unnamed points get "WP2", then "WP4".
            while (waypointNames.contains(base + QString::number(counter)))
                ++counter;
            w.name = base + QString::number(counter);
            ++counter;
        }
        waypointNames.insert(w.name);
        route.addWaypoint(w);
    }
    routes.append(route);
}
