#pragma once

#include "formats/LeftOutNotes.h"
#include "formats/gpx/GPXItem.h"

#include <memory>
#include <vector>

class KtGeoObject;
class XmlSource;

// One object a GPX reading made, with what it left out of it. `keep` false: the object is left out
// whole (a waypoint without a position, a path whose every point is damaged), kept here so that its
// note can name it.
struct GPXReadObject {
    std::unique_ptr<KtGeoObject> object;
    LeftOutNotes notes;
    bool keep = true;
};

// Reads a GPX document in one streaming pass into the objects the document reading of GPXFormat
// makes from it, without holding the document: a file of 10^5 track points would take several
// hundred megabytes as a DOM. Waypoints, routes and tracks are kept apart, each in document order,
// for the caller to add. A document in which one element would count for two of its kind (a point
// inside a point, a route inside a route, a track inside a track, a track segment inside a track
// segment) or that brings a DTD is left to the DOM reading, which alone gives those the same result; so
// is one nested deeper than maxXmlNesting, which the document reading refuses. A document of more
// than maxPoints points (waypoints and the points of routes and tracks) is not read on
// (TooManyPoints, with the line of the first point past the limit): a point object with its
// drawables takes about 2 KB, a line's point about 300 bytes. What the reading left out stays with
// each object, told only when the caller takes the objects.
class GPXStreamReader {
public:
    enum Result { Read, NotWellFormed, NotGpx, LeftToDocument, TooManyPoints };
    // The document's characters come through the source (its gate's refusal ends the reading as
    // NotWellFormed: the caller asks the source).
    Result read(XmlSource& source);

    int maxPoints = 1000000;
    qint64 stoppedAtLine = 0;

    std::vector<GPXReadObject> waypoints;
    std::vector<GPXReadObject> routes;
    std::vector<GPXReadObject> tracks;

private:
    std::vector<GPXItemTexts> waypointTexts; // until the document is read whole
};
