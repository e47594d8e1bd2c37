#include "formats/gpx/GPXItem.h"

#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QDateTime>

#include <cmath>

namespace {

enum { gpxItemTextPoint = 1 };

double gpxNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QDateTime gpxTime(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), Qt::ISODate);
}

} // namespace

POI* gpxWaypoint(const GPXItemTexts& texts)
{
    const double longitude = gpxNumber(texts.longitude);
    const double latitude = gpxNumber(texts.latitude);
    // Every valid position is taken, west of Greenwich and south of the equator too.
    if (std::fabs(longitude) > 180 || std::fabs(latitude) > 90)
        return nullptr;
    auto* poi = new POI(gpxItemTextPoint, gpxItemTextPoint);
    poi->setName(texts.name.size() >= 2 ? texts.name : QStringLiteral("WPT"));
    poi->setText(2,
        !texts.description.isEmpty()   ? texts.description
            : !texts.comment.isEmpty() ? texts.comment
                                       : poi->name());
    poi->setGeoPosition(P2D(longitude, latitude));
    const double height = gpxNumber(texts.height);
    if (height != 0)
        poi->setElevation(height);
    const QDateTime time = gpxTime(texts.time);
    if (time.isValid())
        poi->setDateTime(time);
    return poi;
}

PathPoint gpxPathPoint(const GPXItemTexts& texts)
{
    PathPoint point;
    point.setGeoPosition(gpxNumber(texts.longitude), gpxNumber(texts.latitude));
    const double height = gpxNumber(texts.height);
    if (height != 0)
        point.setHeight(height);
    const double speed = gpxNumber(texts.speed);
    if (speed != 0)
        point.setSpeed(speed);
    const QDateTime time = gpxTime(texts.time);
    if (time.isValid())
        point.setDateTime(time);
    return point;
}
