#pragma once

#include <QString>

#include <functional>

class P2D;

// The numbers of positions and measured values as every track reader takes them and every writer
// gives them. A coordinate is a finite number within the range of its coordinate system; a measured
// value beside it (a height, a speed) is a finite number within the range the project stores. What
// is outside is damaged: a reader leaves out the point, or drops the value, and notes it with the
// text it read (LeftOutNotes); a writer leaves the point or value out, so that no file gets "nan",
// "inf" or a number beyond the range.

// The number of a text as the toolkit's conversion reads it (C locale, blanks around it ignored);
// false for no number, NaN, an infinity and digits beyond a double.
bool readNumberText(const QString& text, double& value);

// A geographic position in degrees: finite, the longitude within +-180, the latitude within +-90.
bool isGeoPosition(double longitude, double latitude);
bool isGeoPosition(const P2D& geo);

// The range a coordinate is read for: a longitude, a latitude, or a grid's easting or northing,
// which are told by their conversion (gridToGeo).
enum class CoordinateAxis { Longitude, Latitude, Grid };

// One coordinate of a position from the text the file holds under `name` (`present` false: the
// file has none). False when it is missing, no number (readNumberText) or outside the axis's range;
// what failed is then added to `damaged` (`lat="nan"`, `lat fehlt`), several joined by ", ".
bool readCoordinate(
    const QString& name, const QString& text, bool present, CoordinateAxis axis, double& value, QString& damaged);
// The damaged text of a value as readCoordinate gives it.
QString damagedCoordinateText(const QString& name, const QString& text, bool present);

// A height, speed or other measured value: finite and within the float range, as projects keep them.
bool isMeasuredValue(double value);

// How a measured value's text read.
enum class MeasuredText { Read, Empty, Damaged };
// A measured value from the text the file holds under `name`: Empty for a text of blanks or none,
// Damaged for one that is no number (readNumberText) or no measured value, `damaged` then naming it.
MeasuredText readMeasuredValue(const QString& name, const QString& text, double& value, QString& damaged);

// One direction of a grid's conversion: (easting, northing) to (longitude, latitude) or back.
using GridConversion = std::function<void(double in1, double in2, double& out1, double& out2)>;

// The geographic position of a grid position (metres), converted with toGeo. False when either
// coordinate is not finite, when the conversion gives no geographic position, or when that
// position does not come back through toGrid to within a metre: the grid position lies beyond the
// area its projection covers, where a conversion answers a position that no file meant.
bool gridToGeo(double easting, double northing, const GridConversion& toGeo, const GridConversion& toGrid, P2D& geo);
