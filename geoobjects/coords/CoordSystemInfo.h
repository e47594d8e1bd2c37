#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One zone or meridian strip of a display coordinate system.
struct CoordZone {
    int zone = 0;
    double west = 0;
    double east = 0;
    double centralMeridian = 0;
};

// The description of one display coordinate system for the user interface: title, zones, the grid
// line spacings the coordinate grid may choose from, and the names of the variants.
class CoordSystemInfo {
public:
    CoordSystemInfo() = default;

    QString title;
    QList<CoordZone> zones;
    QList<double> gridSpacings;
    QStringList variantNames;
    int currentVariant = 0;
};
