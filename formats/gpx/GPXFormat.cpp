/*
 * Writes points and paths as a GPX 1.1 document and reads GPX files back into POI and Path
 * objects. Export builds the complete text in toText before it is written. Import first runs a
 * GPXStreamReader over the input; if that cannot finish, importDocument reads the same device
 * again from its start as a DOM tree. Both ways yield GPXReadObject items that end in addRead.
 * importFile adds nothing from an unfinished stream reading, so the second reading cannot double
 * an object.
 */
#include "formats/gpx/GPXFormat.h"

#include "engine3d/core/ElevationModel.h"
#include "formats/FormatFactory.h"
#include "formats/FormatNumbers.h"
#include "formats/FormatText.h"
#include "formats/gpx/GPXItem.h"
#include "formats/gpx/GPXStreamReader.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlSource.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The two kinds are compared with type(), and the casts to POI and Path in toText rest on that
// match.
enum { gpxPointKind = 0, gpxPathKind = 1, gpxLineDrawType = 5 };

QByteArray fixed(double v, int decimals)
{
    return fixedText(v, decimals);
}

QByteArray significant(double v, int digits)
{
    return significantText(v, digits);
}

QByteArray escaped(const QString& text)
{
    return xmlEscaped(text);
}

// Writes nothing for a point without a geographic position, since a wpt must have lat and lon.
// Missing height or time leaves its element out, so no filler passes for a measured value.
void waypointBlock(QByteArray& out, const POI& poi)
{
    const P2D geo = poi.geoPosition();
    if (!isGeoPosition(geo))
        return;
    out += "  <wpt\n";
    out += "    lat=\"" + significant(geo.y, 9) + "\"\n";
    out += "    lon=\"" + significant(geo.x, 9) + "\">\n";
    if (poi.hasElevation() && isMeasuredValue(poi.elevation()))
        out += "    <ele>" + significant(poi.elevation(), 6) + "</ele>\n";
    if (!poi.dateTime().isNull())
        out += "    <time>" + poi.dateTime().toString(Qt::ISODate).toUtf8() + "</time>\n";
    out += "    <name>" + escaped(poi.name()) + "</name>\n";
    if (poi.drawType2D() != 4) {
        bool ok = false;
        out += "    <cmt>" + escaped(poi.text(0, ok)) + "</cmt>\n";
    }
    out += "  </wpt>\n";
}

// The whole path goes into one trkseg, so a track that readPath joined from several segments is
// written as a single one. Points without a geographic position are dropped one by one; the track
// itself is written even if none remains.
void trackBlock(QByteArray& out, const Path& path)
{
    out += "  <trk>\n";
    out += "    <name>" + escaped(path.name()) + "</name>\n";
    out += "    <trkseg>\n";
    const ElevationModel* elevation = ElevationModel::instance();
    for (int i = 0; i < path.pointCount(); ++i) {
        const PathPoint* p = path.pointAt(i);
        const P2D geo = p->geoPosition();
        if (!isGeoPosition(geo))
            continue;
        out += "      <trkpt lat=\"" + fixed(geo.y, 9) + "\" lon=\"" + fixed(geo.x, 9) + "\">\n";
        // Each trkpt written gets an ele: the recorded height if it is a measured value, otherwise
        // the height the elevation model gives at position(), not at the geographic position. The
        // file does not show which of the two it was.
        const double height
            = p->hasHeight() && isMeasuredValue(p->height()) ? p->height() : elevation->heightAt(p->position());
        out += "        <ele>" + fixed(height, 1) + "</ele>\n";
        if (p->dateTime().isValid())
            out += "        <time>" + p->dateTime().toString(Qt::ISODate).toUtf8() + "</time>\n";
        // GPX 1.1 has no speed element for a trkpt, so it goes under extensions. readItem finds it
        // there because first searches all descendants.
        if (p->hasSpeed() && isMeasuredValue(p->speed()))
            out += "        <extensions><speed>" + fixed(p->speed(), 2) + "</speed></extensions>\n";
        out += "      </trkpt>\n";
    }
    out += "    </trkseg>\n";
    out += "  </trk>\n";
}

// The first element of that name among the descendants, in document order.
QDomElement first(const QDomElement& item, const QString& name)
{
    // item(0) of an empty list is a null node, so an absent element yields an empty text() and
    // callers need no test for it.
    return item.elementsByTagName(name).item(0).toElement();
}

// Collects raw texts only; gpxPathPoint and gpxWaypoint decide on them. The two flags tell a
// missing attribute from an empty one, for which attribute() returns an empty text alike. Name,
// comment and description stay unset here.
GPXItemTexts readItem(const QDomElement& element)
{
    GPXItemTexts texts;
    texts.hasLongitude = element.hasAttribute("lon");
    texts.hasLatitude = element.hasAttribute("lat");
    texts.longitude = element.attribute("lon");
    texts.latitude = element.attribute("lat");
    texts.height = first(element, "ele").text();
    texts.speed = first(element, "speed").text();
    texts.time = first(element, "time").text();
    // lineNumber is -1 where the line is unknown; 0 takes its place.
    texts.line = std::max(0, element.lineNumber());
    return texts;
}

// Builds one Path from the points of the element, joining its segments in document order. An empty
// segmentName means that the points are taken from the element itself.
GPXReadObject readPath(
    const QDomElement& element, const QString& defaultName, const QString& pointName, const QString& segmentName)
{
    GPXReadObject read;
    auto path = std::make_unique<Path>(gpxLineDrawType);
    const QDomElement name = first(element, "name");
    // The default applies only where there is no name element; an empty one gives an empty name.
    path->setName(name.isNull() ? defaultName : name.text());
    // Counts the points found, kept or not, and runs on across segments. With segments of 3 and 2
    // points the second starts at 3 and the count ends at 5; if one point is refused, pathStays
    // gets 4 and 5.
    int index = 0;
    auto appendPoints = [&](const QDomElement& parent) {
        const QDomNodeList points = parent.elementsByTagName(pointName);
        for (int i = 0; i < points.size(); ++i) {
            PathPoint point;
            if (gpxPathPoint(readItem(points.item(i).toElement()), index++, read.notes, point))
                path->appendPoint(point, true);
        }
    };
    if (segmentName.isEmpty()) {
        appendPoints(element);
    } else {
        const QDomNodeList segments = element.elementsByTagName(segmentName);
        for (int i = 0; i < segments.size(); ++i)
            appendPoints(segments.item(i).toElement());
    }
    path->updateGeometry(false);
    // Needs the path, so it has to come before the move below, which leaves the pointer null.
    read.keep = LeftOutNotes::pathStays(path->pointCount(), index);
    read.object = std::move(path);
    return read;
}

// Tells what the reading left out of the object and adds it unless it is left out whole.
void addRead(GPXReadObject& read)
{
    // Must precede release, after which read.object is null. The object is used here even when
    // keep is false, so a reader has to supply one in either case.
    read.notes.tell(*read.object, !read.keep && read.object->type() == gpxPathKind);
    if (read.keep)
        GeoObjectManager::instance()->addObject(read.object.release());
}

} // namespace

// Goes through the list twice because the GPX schema puts the wpt elements before the trk
// elements. Null entries and other kinds are passed over, so a list without points and paths still
// gives a gpx element with nothing in it.
QByteArray GPXFormat::toText(const QList<KtGeoObject*>& objects)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<gpx version=\"1.1\" creator=\"Kartello Trailboard\"\n"
                     "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                     "     xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (KtGeoObject* object : objects)
        if (object && object->type() == gpxPointKind)
            waypointBlock(out, *static_cast<const POI*>(object));
    for (KtGeoObject* object : objects)
        if (object && object->type() == gpxPathKind)
            trackBlock(out, *static_cast<const Path*>(object));
    out += "</gpx>\n";
    return out;
}

bool GPXFormat::write(const QList<KtGeoObject*>& objects, const QString& file)
{
    return writeWholeFile(file, toText(objects));
}

bool GPXFormat::exportObjects(const QString& file)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    // Refused before write is called, so an existing file is not touched.
    if (selected.isEmpty()) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    return write(selected, file);
}

bool GPXFormat::exportObject(KtGeoObject* object, const QString& file)
{
    if (!object) {
        statusCode = FormatFactory::NoObjectsSelected;
        return false;
    }
    return write({ object }, file);
}

bool GPXFormat::importFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    // The document reading may read the file again from its start: a FIFO's bytes are taken in
    // first, as many as a document may hold.
    QByteArray piped;
    // Declared outside the branch because device may point to it until importDocument has
    // returned.
    QBuffer pipedDevice(&piped);
    QIODevice* device = &in;
    if (in.isSequential()) {
        if (!readPiped(in, maxGpxStreamBytes, piped))
            return false;
        pipedDevice.open(QIODevice::ReadOnly);
        device = &pipedDevice;
    }
    XmlSource source(*device, maxGpxStreamBytes);
    GPXStreamReader reader;
    const GPXStreamReader::Result result = reader.read(source);
    // Asked before the result is looked at: a source that does not pass ends the import here
    // instead of starting the document reading.
    if (!passesXmlSource(source))
        return false;
    switch (result) {
    case GPXStreamReader::NotGpx:
        statusCode = FormatFactory::WrongFormat;
        return false;
    case GPXStreamReader::TooManyPoints:
        refuseTooManyPoints(static_cast<int>(reader.stoppedAtLine), reader.maxPoints);
        return false;
    // The document reading decides on what the stream parser stops at: the DOM parser reads past
    // what the stream parser does not (control characters, a repeated attribute), which files in
    // the wild have.
    case GPXStreamReader::NotWellFormed:
    case GPXStreamReader::LeftToDocument:
        // Lets go of what the unfinished reading collected before the tree is built. The seek
        // needs a device that can go back, which a sequential one cannot.
        reader = GPXStreamReader();
        device->seek(0);
        return importDocument(*device);
    case GPXStreamReader::Read:
        break;
    }
    // importDocument keeps the same order of waypoints, routes and tracks, so objects arrive alike
    // whichever way the file was read.
    for (auto* list : { &reader.waypoints, &reader.routes, &reader.tracks })
        for (GPXReadObject& read : *list)
            addRead(read);
    // Sent once, after the last object. A gpx file without any objects also gets here and counts
    // as a success.
    GeoObjectManager::instance()->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}

// Expects the device at its start. The tree is complete and its root checked before the first
// object is added, so a malformed file adds none.
bool GPXFormat::importDocument(QIODevice& in)
{
    QDomDocument document;
    if (!readDomDocument(in, document))
        return false;
    const QDomElement root = document.documentElement();
    // Checked here as well, because after NotWellFormed it is still open whether the file is GPX
    // at all. The comparison is case-sensitive.
    if (root.tagName() != QLatin1String("gpx")) {
        statusCode = FormatFactory::WrongFormat;
        return false;
    }
    GeoObjectManager* manager = GeoObjectManager::instance();
    const QDomNodeList waypoints = root.elementsByTagName("wpt");
    for (int i = 0; i < waypoints.size(); ++i) {
        const QDomElement wpt = waypoints.item(i).toElement();
        GPXItemTexts texts = readItem(wpt);
        // These three texts are filled for waypoints only; path points go without them.
        texts.name = first(wpt, "name").text();
        texts.comment = first(wpt, "cmt").text();
        texts.description = first(wpt, "desc").text();
        GPXReadObject read;
        read.object = gpxWaypoint(texts, read.notes, read.keep);
        addRead(read);
    }
    const QDomNodeList routes = root.elementsByTagName("rte");
    for (int i = 0; i < routes.size(); ++i) {
        // Routes have no segments, hence the empty segment name.
        GPXReadObject read = readPath(routes.item(i).toElement(), "Route", "rtept", QString());
        addRead(read);
    }
    const QDomNodeList tracks = root.elementsByTagName("trk");
    for (int i = 0; i < tracks.size(); ++i) {
        GPXReadObject read = readPath(tracks.item(i).toElement(), "Track", "trkpt", "trkseg");
        addRead(read);
    }
    manager->sendSigObjectListChanged();
    statusCode = FormatFactory::Success;
    return true;
}
