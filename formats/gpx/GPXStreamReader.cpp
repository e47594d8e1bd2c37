/*
 * Walks the XML tokens once with a depth counter and turns the points, routes and tracks of a GPX
 * document into objects. A start element opens a point, path, segment or text capture and records
 * its depth; the end element at that same depth closes it. Route and track points join their open
 * path as they end, while waypoint texts are collected and made into objects after the last token.
 * With a result other than Read, `routes` and `tracks` may already hold finished objects, so the
 * caller must go by the result before taking them.
 */
#include "formats/gpx/GPXStreamReader.h"

#include "formats/gpx/GPXItem.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlSource.h"

#include <QXmlStreamReader>

namespace {

enum { gpxStreamLineDrawType = 5 };

// A text being gathered: every non-blank text below the element at that depth, as a DOM element's
// text() gives it.
struct GpxCapture {
    // Points into the reader's current item texts or an open path's name; the capture is popped at
    // its element's end, before those strings are moved away.
    QString* text;
    int depth;
};

// A route or track while it is read.
struct GpxOpenPath {
    std::unique_ptr<Path> path;
    int depth = 0;
    bool nameSeen = false;
    QString name;
    int points = 0; // of the file, read or left out
    LeftOutNotes notes;
};

// The index counts points that fail as well, so notes match the file: if the third point (index 2)
// is damaged, the next one still gets index 3.
void gpxAppendPoint(GpxOpenPath& open, const GPXItemTexts& texts)
{
    PathPoint point;
    if (gpxPathPoint(texts, open.points++, open.notes, point))
        open.path->appendPoint(point, true);
}

} // namespace

GPXStreamReader::Result GPXStreamReader::read(XmlSource& source)
{
    QXmlStreamReader xml;
    xml.setNamespaceProcessing(false); // names are matched with their prefix, as written
    std::vector<GpxCapture> captures;
    int depth = 0;
    bool rootSeen = false;
    bool isGpx = false;

    enum PointKind { NoPoint, Waypoint, RoutePoint, TrackPoint };
    PointKind point = NoPoint;
    int pointDepth = 0;
    GPXItemTexts texts;
    unsigned pointSeen = 0; // the point's first elements already met, a bit per name below

    GpxOpenPath route;
    GpxOpenPath track;
    // Depth of the open track segment, or -1 for none; element depths start at 1, so -1 matches no
    // end element.
    int segmentDepth = -1;
    int points = 0;

    while (!xml.atEnd()) {
        switch (source.readNext(xml)) {
        case QXmlStreamReader::StartElement: {
            // Deeper than any reader of the program goes: the document reading refuses it as it
            // refuses such depths in every XML file.
            if (++depth > maxXmlNesting)
                return LeftToDocument;
            const QStringRef name = xml.qualifiedName();
            if (!rootSeen) {
                rootSeen = true;
                isGpx = name == QLatin1String("gpx");
            }
            if (!isGpx)
                break; // only whether the file is well-formed still matters
            // The first element of a name below an item, in document order, gives that item's value.
            if (point != NoPoint) {
                // The position in this table is the bit in `pointSeen`: "name" is entry 3 and sets
                // 1u << 3. A waypoint-only name met in a route or track point sets its bit too,
                // but its text is not gathered.
                static const struct {
                    const char* name;
                    QString GPXItemTexts::*text;
                    bool waypointOnly;
                } values[] = { { "ele", &GPXItemTexts::height, false }, { "speed", &GPXItemTexts::speed, false },
                    { "time", &GPXItemTexts::time, false }, { "name", &GPXItemTexts::name, true },
                    { "cmt", &GPXItemTexts::comment, true }, { "desc", &GPXItemTexts::description, true } };
                for (unsigned i = 0; i < sizeof values / sizeof values[0]; ++i) {
                    if (name != QLatin1String(values[i].name) || (pointSeen & (1u << i)))
                        continue;
                    pointSeen |= 1u << i;
                    if (!values[i].waypointOnly || point == Waypoint)
                        captures.push_back({ &(texts.*values[i].text), depth });
                }
            }
            // Tested apart from the point's values, since one element may feed both: the name of a
            // waypoint lying inside a route can be captured twice.
            for (GpxOpenPath* open : { &route, &track }) {
                if (open->path && !open->nameSeen && name == QLatin1String("name")) {
                    open->nameSeen = true;
                    captures.push_back({ &open->name, depth });
                }
            }
            const bool waypoint = name == QLatin1String("wpt");
            const bool routePoint = name == QLatin1String("rtept");
            const bool trackPoint = name == QLatin1String("trkpt");
            if (waypoint || routePoint || trackPoint) {
                if (point != NoPoint)
                    return LeftToDocument;
                // Points are counted here whether or not they are kept later, so damaged ones also
                // use up the limit.
                if (++points > maxPoints) {
                    stoppedAtLine = xml.lineNumber();
                    return TooManyPoints;
                }
                point = waypoint ? Waypoint : routePoint ? RoutePoint : TrackPoint;
                pointDepth = depth;
                pointSeen = 0;
                // A fresh struct clears the previous point's texts, which may also have been moved
                // from.
                texts = GPXItemTexts();
                const QXmlStreamAttributes attributes = xml.attributes();
                texts.hasLongitude = attributes.hasAttribute(QLatin1String("lon"));
                texts.hasLatitude = attributes.hasAttribute(QLatin1String("lat"));
                texts.longitude = attributes.value(QLatin1String("lon")).toString();
                texts.latitude = attributes.value(QLatin1String("lat")).toString();
                texts.line = static_cast<int>(xml.lineNumber());
            } else if (name == QLatin1String("rte") || name == QLatin1String("trk")) {
                GpxOpenPath& open = name == QLatin1String("rte") ? route : track;
                if (open.path)
                    return LeftToDocument;
                // The same GpxOpenPath serves one route or track after another, so what the last
                // one left in it is reset here.
                open.path = std::make_unique<Path>(gpxStreamLineDrawType);
                open.depth = depth;
                open.nameSeen = false;
                open.name.clear();
                open.points = 0;
            } else if (name == QLatin1String("trkseg")) {
                if (segmentDepth >= 0)
                    return LeftToDocument;
                // A segment outside a track is not recorded, and track points in it are dropped at
                // their end element.
                if (track.path)
                    segmentDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // One element's text can come as several tokens, and nested captures each need it:
            // <name>A<b>B</b></name> gathers "AB".
            if (!xml.isWhitespace())
                for (const GpxCapture& capture : captures)
                    capture.text->append(xml.text());
            break;
        case QXmlStreamReader::EndElement:
            // Popping precedes the handling of the ending element, so a point or path that is
            // finished below has no capture still pointing into it.
            while (!captures.empty() && captures.back().depth == depth)
                captures.pop_back();
            if (!isGpx) {
                // The depth is kept up for foreign documents as well, because the nesting limit
                // holds for them too.
                --depth;
                break;
            }
            if (point != NoPoint && depth == pointDepth) {
                if (point == Waypoint) {
                    waypointTexts.push_back(std::move(texts));
                } else if (point == RoutePoint && route.path) {
                    gpxAppendPoint(route, texts);
                } else if (point == TrackPoint && track.path && segmentDepth >= 0) {
                    gpxAppendPoint(track, texts);
                }
                point = NoPoint;
            } else if (depth == segmentDepth) {
                segmentDepth = -1;
            } else {
                for (auto [open, list, fallback] :
                    { std::tuple { &route, &routes, "Route" }, std::tuple { &track, &tracks, "Track" } }) {
                    if (!open->path || depth != open->depth)
                        continue;
                    // The fallback stands in for a missing name element; an empty one gives an
                    // empty name.
                    open->path->setName(open->nameSeen ? open->name : QString::fromLatin1(fallback));
                    open->path->updateGeometry(false);
                    GPXReadObject read;
                    // The point count must be taken before the path is moved into the result on
                    // the next line.
                    read.keep = LeftOutNotes::pathStays(open->path->pointCount(), open->points);
                    read.object = std::move(open->path);
                    read.notes = std::move(open->notes);
                    // A moved-from LeftOutNotes has no promised content, so the next path starts
                    // with a new one.
                    open->notes = LeftOutNotes();
                    list->push_back(std::move(read));
                }
            }
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return LeftToDocument;
        default:
            break;
        }
    }
    // atEnd() is also true after an error, so errors are sorted out first: a broken file counts as
    // NotWellFormed even if its root is not gpx.
    if (xml.hasError() || !rootSeen)
        return NotWellFormed;
    if (!isGpx)
        return NotGpx;
    // The point objects are made once the whole file is known to be read: one with its drawables
    // takes about 2 KB, its texts a tenth of that (a file refused for its points held 1.9 GB of
    // them at 10^6 waypoints).
    for (const GPXItemTexts& waypoint : waypointTexts) {
        GPXReadObject read;
        read.object = gpxWaypoint(waypoint, read.notes, read.keep);
        waypoints.push_back(std::move(read));
    }
    waypointTexts.clear();
    return Read;
}
