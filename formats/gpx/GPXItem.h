#pragma once

#include <QString>

#include <memory>

class LeftOutNotes;
class POI;
class PathPoint;

// The texts of one GPX point element (wpt, rtept or trkpt): its "lon" and "lat" attributes (and
// whether it has them) and the texts of the first "ele", "speed", "time", "name", "cmt" and "desc"
// elements below it (empty when missing), with the line the element starts on. Both readers of
// GPXFormat fill it; the objects are made from it in one place.
struct GPXItemTexts {
    QString longitude, latitude, height, speed, time, name, comment, description;
    bool hasLongitude = false, hasLatitude = false;
    int line = 0;
};

// A text point of a waypoint, always made so that a note can name it; `placed` false when its
// position is damaged, missing or outside the degrees' ranges (the waypoint is left out, and noted
// in `notes`). A damaged height is dropped and noted.
std::unique_ptr<POI> gpxWaypoint(const GPXItemTexts& texts, LeftOutNotes& notes, bool& placed);
// A path point of a route or track point, the path's point `index` (counted over every point of the
// path in the file); false, noted, when its position does not read. A height or speed of 0 counts
// as none; a damaged one is dropped and noted.
bool gpxPathPoint(const GPXItemTexts& texts, int index, LeftOutNotes& notes, PathPoint& point);
