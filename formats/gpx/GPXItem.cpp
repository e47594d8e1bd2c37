/*
 * Turns the gathered texts of one point element into an object: a text point for a waypoint, a
 * PathPoint for a route or track point. Both makers read the position first and stop there if it
 * fails, then add height and time, and for path points the speed. A position, height or speed that
 * is damaged is told to the caller's LeftOutNotes with the line of the element.
 */
#include "formats/gpx/GPXItem.h"

#include "formats/FormatNumbers.h"
#include "formats/LeftOutNotes.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QDateTime>

namespace {

enum { gpxItemTextPoint = 1 };

// Empty or malformed text gives an invalid QDateTime; both callers test isValid() and otherwise
// leave the object without a time.
QDateTime gpxTime(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), Qt::ISODate);
}

// Both coordinates of the item; false with what did not read in `damaged`.
bool gpxPosition(const GPXItemTexts& texts, P2D& geo, QString& damaged)
{
    // Both coordinates are read before either result is tested; `geo` is written only when both
    // succeed.
    double lon = 0, lat = 0;
    const bool lonRead = readCoordinate(
        QStringLiteral("lon"), texts.longitude, texts.hasLongitude, CoordinateAxis::Longitude, lon, damaged);
    const bool latRead = readCoordinate(
        QStringLiteral("lat"), texts.latitude, texts.hasLatitude, CoordinateAxis::Latitude, lat, damaged);
    if (!lonRead || !latRead)
        return false;
    geo = P2D(lon, lat);
    return true;
}

// A height or speed of the item: 0 when empty, missing or damaged (then the damaged text is set).
double gpxValue(const char* element, const QString& text, QString& damaged)
{
    double value = 0;
    damaged.clear();
    return readMeasuredValue(QLatin1String(element), text, value, damaged) == MeasuredText::Read ? value : 0;
}

} // namespace

std::unique_ptr<POI> gpxWaypoint(const GPXItemTexts& texts, LeftOutNotes& notes, bool& placed)
{
    auto poi = std::make_unique<POI>(gpxItemTextPoint, gpxItemTextPoint);
    // A name of fewer than two characters is replaced: "A" becomes "WPT", "A1" stays.
    poi->setName(texts.name.size() >= 2 ? texts.name : QStringLiteral("WPT"));
    P2D geo;
    QString damaged;
    placed = gpxPosition(texts, geo, damaged);
    if (!placed) {
        notes.objectLeftOut(damaged, texts.line);
        return poi;
    }
    // The first non-empty of description, comment and name wins; a waypoint named "A" with neither
    // of the others shows "WPT".
    poi->setText(2,
        !texts.description.isEmpty()   ? texts.description
            : !texts.comment.isEmpty() ? texts.comment
                                       : poi->name());
    poi->setGeoPosition(geo);
    const double height = gpxValue("ele", texts.height, damaged);
    if (height != 0)
        poi->setElevation(height);
    // gpxValue clears `damaged` on entry, so what it holds here concerns the height alone.
    if (!damaged.isEmpty())
        notes.objectValueDropped(ObjectReadNotes::tr("Höhe"), damaged, texts.line);
    const QDateTime time = gpxTime(texts.time);
    if (time.isValid())
        poi->setDateTime(time);
    return poi;
}

bool gpxPathPoint(const GPXItemTexts& texts, int index, LeftOutNotes& notes, PathPoint& point)
{
    P2D geo;
    QString damaged;
    if (!gpxPosition(texts, geo, damaged)) {
        notes.pointLeftOut(index, damaged, texts.line);
        return false;
    }
    // The caller's point is reset first, so no value from an earlier use survives; when the
    // position fails it stays untouched.
    point = PathPoint();
    point.setGeoPosition(geo.x, geo.y);
    const double height = gpxValue("ele", texts.height, damaged);
    if (height != 0)
        point.setHeight(height);
    if (!damaged.isEmpty())
        notes.pointValueDropped(index, ObjectReadNotes::tr("Höhe"), damaged, texts.line);
    const double speed = gpxValue("speed", texts.speed, damaged);
    if (speed != 0)
        point.setSpeed(speed);
    if (!damaged.isEmpty())
        notes.pointValueDropped(index, ObjectReadNotes::tr("Geschwindigkeit"), damaged, texts.line);
    const QDateTime time = gpxTime(texts.time);
    if (time.isValid())
        point.setDateTime(time);
    return true;
}
