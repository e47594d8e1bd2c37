#pragma once

#include "devices/GPSModels.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// The text buffers of the Garmin access library: fields each ended by a NUL, Latin-1, the first the
// format number, a list ended by an empty field. Buffers are built as text with a tab ending each
// field and converted just before the call.
namespace GarminBuffer {

// The bytes handed to the library: tabs become NULs, characters Latin-1 lacks "?", and the NUL that
// ends the text closes the last list.
QByteArray toBytes(const QString& tabbed);

// Fields read one after another from a buffer of the library. A buffer from the library is read up
// to the end of its structure (size unknown: pass SIZE_MAX); a buffer from elsewhere is never read
// past size bytes.
class FieldReader {
public:
    FieldReader(const char* data, std::size_t size)
        : cursor(data)
        , left(data ? size : 0)
    {
    }
    // False when the buffer ends before the field's NUL.
    bool next(QByteArray& field);
    // The field as a number as the C library reads it (leading digits; 0 otherwise).
    static double toNumber(const QByteArray& field);

private:
    const char* cursor;
    std::size_t left;
};

// Parsers of the three read buffers; false (and no list) when the format number is not 100 (100
// for waypoints and routes, 300 for tracks) or the buffer ends inside its structure.
bool parseWaypoints(FieldReader& reader, GpsWaypointList& list);
bool parseRoutes(FieldReader& reader, GpsRouteList& list);
bool parseTracks(FieldReader& reader, GpsTrackList& list);

// Builders of the three write buffers (format 100). Tracks and routes longer than maxPoints are cut
// to maxPoints, or with distribute split into pieces of at most maxPoints points each, every piece
// beginning with the point that ended the one before. False for a split with maxPoints <= 0.
QString waypointsText(const GpsWaypointList& list);
bool routesText(const GpsRouteList& list, int maxPoints, bool distribute, QString& text);
bool tracksText(const GpsTrackList& list, int maxPoints, bool distribute, QString& text);

// Names of the pieces k = 1, 2, ... of a split track (name cut to 13 characters) and route.
QString trackPieceName(const QString& cutName, int k);
QString routePieceName(const QString& name, int k);

} // namespace GarminBuffer
