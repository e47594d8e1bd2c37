/*
 * Constructs GPS records so that a height and its presence flag are set together, and joins typed
 * angle parts into degrees.
 */
#include "geoobjects/gps/GpsRecords.h"

#include <cmath>

GpsWaypoint::GpsWaypoint(const QString& name_, double longitude, double latitude)
    : name(name_)
{
    position.longitude = longitude;
    position.latitude = latitude;
}

GpsWaypoint::GpsWaypoint(const QString& name_, double longitude, double latitude, double height)
    : GpsWaypoint(name_, longitude, latitude)
{
    position.height = height;
    position.hasHeight = true;
}

GpsTrackPoint::GpsTrackPoint(double longitude, double latitude)
    : timeValue(QDateTime::currentDateTime())
{
    position.longitude = longitude;
    position.latitude = latitude;
}

GpsTrackPoint::GpsTrackPoint(double longitude, double latitude, double height)
    : GpsTrackPoint(longitude, latitude)
{
    setHeight(height);
}

double degreesFromParts(int mode, double degrees, double minutes, double seconds)
{
    double magnitude;
    switch (mode) {
    case 0:
        // Minutes and seconds are added to the absolute degrees, so that they increase the size of
        // a negative angle too.
        magnitude = std::fabs(degrees) + minutes / 60 + seconds / 60 / 60;
        break;
    case 1:
        magnitude = std::fabs(degrees) + minutes / 60;
        break;
    case 2:
        return degrees;
    default:
        return 0;
    }
    // signbit also recognises -0.0, which a comparison with 0 would miss: -0.0 degrees and 30
    // minutes give -0.5.
    return std::signbit(degrees) ? -magnitude : magnitude;
}
