#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// The neutral records in which positions, waypoints, tracks and routes travel between the object
// model and the file formats and devices. Every optional value has its own presence flag.

struct GpsPosition {
    double longitude = 0;
    double latitude = 0;
    double height = 0;
    bool hasHeight = false;
};

class GpsWaypoint {
public:
    GpsWaypoint(const QString& name, double longitude, double latitude);
    GpsWaypoint(const QString& name, double longitude, double latitude, double height);

    void setDescription(const QString& text)
    {
        descriptionText = text;
        hasDescription = true;
    }
    QString description() const { return descriptionText; }

    GpsPosition position;
    QString name;
    QString descriptionText;
    bool hasDescription = false;
    // A further value of the device formats, without a meaning in the object model.
    qint32 extraValue = 0;
    bool hasExtraValue = false;
};

class GpsTrackPoint {
public:
    // The time is set to now, but counts only when a reader sets hasTime.
    GpsTrackPoint(double longitude, double latitude);
    GpsTrackPoint(double longitude, double latitude, double height);

    QDateTime time() const { return timeValue; }
    void setTime(const QDateTime& t)
    {
        timeValue = t;
        hasTime = true;
    }
    void setSpeed(double v)
    {
        speed = v;
        hasSpeed = true;
    }
    void setCourse(double v)
    {
        course = v;
        hasCourse = true;
    }
    void setPulse(double v)
    {
        pulse = v;
        hasPulse = true;
    }
    void setCadence(double v)
    {
        cadence = v;
        hasCadence = true;
    }
    void setHeight(double v)
    {
        position.height = v;
        position.hasHeight = true;
    }

    GpsPosition position;
    QDateTime timeValue;
    double speed = 0;
    double course = 0;
    double pulse = 0;
    double cadence = 0;
    bool hasTime = false;
    bool hasSpeed = false;
    bool hasCourse = false;
    bool hasPulse = false;
    bool hasCadence = false;
};

class GpsTrack {
public:
    QString name() const { return trackName; }
    void setName(const QString& name) { trackName = name; }
    int pointCount() const { return points.size(); }
    // Null for an index out of range.
    const GpsTrackPoint* pointAt(int index) const
    {
        return index >= 0 && index < points.size() ? &points.at(index) : nullptr;
    }

    QString trackName;
    QVector<GpsTrackPoint> points;
};

class GpsRoute {
public:
    QString name() const { return routeName; }
    void setName(const QString& name) { routeName = name; }
    int waypointCount() const { return waypoints.size(); }
    // Null for an index out of range.
    const GpsWaypoint* waypointAt(int index) const
    {
        return index >= 0 && index < waypoints.size() ? &waypoints.at(index) : nullptr;
    }
    // Appends a copy of the waypoint.
    void addWaypoint(const GpsWaypoint& waypoint) { waypoints.append(waypoint); }

    QString routeName;
    QVector<GpsWaypoint> waypoints;
};

// Decimal degrees from the parts typed into a geographic entry: mode 0 degrees, minutes and
// seconds; 1 degrees and decimal minutes; 2 decimal degrees; 0 for any other mode. The sign of the
// degrees applies to the whole angle.
double degreesFromParts(int mode, double degrees, double minutes, double seconds);
