#pragma once

#include <memory>
#include <vector>

class POI;
class Path;
class QIODevice;

// Reads a GPX document in one streaming pass into the objects the document reading of GPXFormat
// makes from it, without holding the document: a file of 10^5 track points would take several
// hundred megabytes as a DOM. Waypoints, routes and tracks are kept apart, each in document order,
// for the caller to add. A document in which one element would count for two of its kind (a point
// inside a point, a route inside a route, a track inside a track, a track segment inside a track
// segment) or that brings a DTD is left to the DOM reading, which alone gives those the same result; so
// is one nested deeper than maxXmlNesting, which the document reading refuses.
class GPXStreamReader {
public:
    enum Result { Read, NotWellFormed, NotGpx, LeftToDocument };
    Result read(QIODevice& device);

    std::vector<std::unique_ptr<POI>> waypoints;
    std::vector<std::unique_ptr<Path>> routes;
    std::vector<std::unique_ptr<Path>> tracks;
};
