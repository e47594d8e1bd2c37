/*
 * Decides which numbers count as coordinates or measured values, so that readers and writers apply
 * the same limits. Text passes through readNumberText first and then a range check. The functions
 * that hand back a number or position write it only on success, so a caller's earlier value
 * survives a failure.
 */
#include "formats/FormatNumbers.h"

#include "geometry/base/P2D.h"
#include "geoobjects/xml/DamagedValueText.h"

#include <QCoreApplication>

#include <cfloat>
#include <cmath>

namespace {

// A grid position that converts to geographic and back lands this close to itself wherever its
// projection holds: millimetres in the grid's own area, 0.15 m at the edge of a 3-degree zone.
constexpr double kGridRoundTripMetres = 1.0;

} // namespace

bool readNumberText(const QString& text, double& value)
{
    bool ok = false;
    const double read = text.toDouble(&ok);
    // Qt's conversion accepts "nan" and "inf" as numbers, so success alone is not enough.
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool isGeoPosition(double longitude, double latitude)
{
    // Written so that NaN fails every comparison.
    return longitude >= -180 && longitude <= 180 && latitude >= -90 && latitude <= 90;
}

bool isGeoPosition(const P2D& geo)
{
    return isGeoPosition(geo.x, geo.y);
}

QString damagedCoordinateText(const QString& name, const QString& text, bool present)
{
    return present ? damagedValueText(name, text) : QCoreApplication::translate("FormatNumbers", "%1 fehlt").arg(name);
}

bool readCoordinate(
    const QString& name, const QString& text, bool present, CoordinateAxis axis, double& value, QString& damaged)
{
    double read = 0;
    bool ok = present && readNumberText(text, read);
    // A longitude of 180 passes and 180.5 is damaged. A grid value gets no range check here beyond
    // being finite.
    if (ok && axis == CoordinateAxis::Longitude)
        ok = read >= -180 && read <= 180;
    else if (ok && axis == CoordinateAxis::Latitude)
        ok = read >= -90 && read <= 90;
    if (ok) {
        value = read;
        return true;
    }
    // Adds to the text instead of replacing it, so one string can collect both coordinates of a
    // point. It must start out empty for a new point.
    if (!damaged.isEmpty())
        damaged += QStringLiteral(", ");
    damaged += damagedCoordinateText(name, text, present);
    return false;
}

bool isMeasuredValue(double value)
{
    // The double 1e39 is finite but above the float limit of about 3.4e38, so it is turned down.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

MeasuredText readMeasuredValue(const QString& name, const QString& text, double& value, QString& damaged)
{
    if (text.trimmed().isEmpty())
        return MeasuredText::Empty;
    double read = 0;
    if (!readNumberText(text, read) || !isMeasuredValue(read)) {
        // Replaces the text, unlike readCoordinate, which appends.
        damaged = damagedValueText(name, text.trimmed());
        return MeasuredText::Damaged;
    }
    value = read;
    return MeasuredText::Read;
}

bool gridToGeo(double easting, double northing, const GridConversion& toGeo, const GridConversion& toGrid, P2D& geo)
{
    if (!std::isfinite(easting) || !std::isfinite(northing))
        return false;
    double lon = 0, lat = 0;
    toGeo(easting, northing, lon, lat);
    if (!isGeoPosition(lon, lat))
        return false;
    // A projection can give a plausible position even for input outside its area, so the range
    // check is not enough. Coming back 0.15 m off passes; 1.5 m off on either axis fails.
    double backEasting = 0, backNorthing = 0;
    toGrid(lon, lat, backEasting, backNorthing);
    // Negated, so that a NaN coming back fails too.
    if (!(std::fabs(backEasting - easting) <= kGridRoundTripMetres
            && std::fabs(backNorthing - northing) <= kGridRoundTripMetres))
        return false;
    geo = P2D(lon, lat);
    return true;
}
