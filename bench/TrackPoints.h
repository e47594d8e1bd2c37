#pragma once

// The track of the format benchmarks (gpx_format, track_formats) and the comparison of the track
// points that each side's import, export and gpsbabel's file hold.

#include "bench/QtApplication.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchtrack {

// The track's points: 10^6, or the number in the variable (1000 for a brief check).
inline int pointsFrom(const char* variable)
{
    const char* points = std::getenv(variable);
    return points && std::atoi(points) > 1 ? std::atoi(points) : 1000000;
}

// The application (offscreen) and the coordinate systems the track is made and read in.
inline void setUp()
{
    benchApplication("offscreen");
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csUTM, 32);
    coords->setSceneSystem(csUTM, 32);
    coords->setSceneOrigin(500000, 5400000);
}

// A line of the points: eastwards a microdegree apart, northwards in steps of 10^-5 degrees that
// start again every 1000 points; heights of 400 to 499 m, times a second apart.
inline Path* makeTrack(int points)
{
    auto* path = new Path(Path::lineType);
    for (int i = 0; i < points; ++i) {
        PathPoint p;
        p.setGeoPosition(9 + i * 1e-6, 48 + (i % 1000) * 1e-5);
        p.setHeight(400 + (i % 100));
        p.setDateTime(QDateTime(QDate(2008, 3, 17), QTime(0, 0), Qt::UTC).addSecs(i));
        path->appendPoint(p, true);
    }
    return path;
}

// One track point as both sides' answers are compared (0 for a time a format does not carry).
struct TrackPoint {
    double lat = 0, lon = 0, height = 0;
    qint64 time = 0;
};

// The points of the tracks in the object manager, as the import made them.
inline std::vector<TrackPoint> importedTrackPoints(bool withTimes)
{
    std::vector<TrackPoint> points;
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (int i = 0; i < manager->objectCount(); ++i)
        if (const Path* path = dynamic_cast<const Path*>(manager->objectAt(i)))
            for (int k = 0; k < path->pointCount(); ++k) {
                const PathPoint* p = path->pointAt(k);
                points.push_back({ p->geoPosition().y, p->geoPosition().x, p->height(),
                    withTimes ? p->dateTime().toSecsSinceEpoch() : 0 });
            }
    return points;
}

// Whether two sides' points agree: positions to the degrees, heights (where compared) to a
// centimetre, times to the second; else what differs first.
inline std::string samePoints(
    const std::vector<TrackPoint>& a, const std::vector<TrackPoint>& b, double degrees, bool heights)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " points against " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].lat - b[i].lat) > degrees || std::fabs(a[i].lon - b[i].lon) > degrees
            || (heights && std::fabs(a[i].height - b[i].height) > 0.01) || a[i].time != b[i].time)
            return "point " + std::to_string(i) + " differs";
    return {};
}

} // namespace benchtrack
