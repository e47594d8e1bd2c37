#pragma once

#include <QString>

class POI;
class PathPoint;

// The texts of one GPX point element (wpt, rtept or trkpt): its "lon" and "lat" attributes and the
// texts of the first "ele", "speed", "time", "name", "cmt" and "desc" elements below it (empty when
// missing). Both readers of GPXFormat fill it; the objects are made from it in one place.
struct GPXItemTexts {
    QString longitude, latitude, height, speed, time, name, comment, description;
};

// A text point of a waypoint; null for a position outside the degrees' ranges (the waypoint is left out).
POI* gpxWaypoint(const GPXItemTexts& texts);
// A path point of a route or track point; a height or speed of 0 counts as none.
PathPoint gpxPathPoint(const GPXItemTexts& texts);
