#pragma once

#include "geoobjects/gps/GpsRecords.h"

#include <QString>
#include <QVector>

// The exchange files of Magellan receivers: waypoints (.upt), geocaches (.gs), track logs (.log) and
// routes (.rte), each line one "$PMGN" sentence with an "*hh" checksum, in Windows-1252, lines ended
// by CR LF. Coordinates are written as packed degrees and minutes of the absolute value with
// N/S and E/W; commas in names and descriptions become blanks. Writers return false for a null or
// empty vector or a file that cannot be opened; readers only for a file that cannot be opened, and
// skip every line they do not understand. No state: one instance for the process.
class MagellanFileCodec {
public:
    static MagellanFileCodec* instance();

    bool writeWaypointFile(const QString& fileName, const QVector<GpsWaypoint>* waypoints) const;
    bool writeGeocacheFile(const QString& fileName, const QVector<GpsWaypoint>* waypoints) const;
    // One track: the file itself. Several: one file per track in the file's folder, named after the
    // track (made safe as a file name) with ".log"; the given file is not written then.
    bool writeTrackFiles(const QString& fileName, const QVector<GpsTrack>* tracks) const;
    bool writeRouteFile(const QString& fileName, const QVector<GpsRoute>* routes) const;

    // Append what they find; the vector is not cleared.
    bool readWaypointFile(const QString& fileName, QVector<GpsWaypoint>* waypoints) const;
    bool readGeocacheFile(const QString& fileName, QVector<GpsWaypoint>* waypoints) const;
    bool readTrackFile(const QString& fileName, QVector<GpsTrack>* tracks) const;
    bool readRouteFile(const QString& fileName, QVector<GpsRoute>* routes) const;

    static QString appendChecksum(const QString& line);
    // The file name a track of that name gets: no folder separators, no "..", no characters that
    // file systems refuse.
    static QString trackFileName(const QString& trackName);
};
