#pragma once

#include <QString>

class XML_File;

// The commands that move points and paths between the open project and Magellan exchange files
// (MagellanFileCodec): import of waypoint, geocache, track and route files, export of the selected
// point objects and paths. Each shows a file dialog through the prompt layer and reports a failure
// in a warning box "Fehler". One per process; it remembers the folder and file name last chosen for
// each kind.
class MagellanTransfer {
public:
    static MagellanTransfer* instance();

    // False only when an export could not be written; a cancelled dialog answers true.
    bool importWaypoints();
    bool importGeocaches();
    bool importTracks();
    bool importRoutes();
    bool exportWaypoints();
    bool exportGeocaches();
    bool exportTracks();
    bool exportRoutes();

    // Workers: add what a file holds at the top level of the project (false when the file cannot be
    // read), or write the selected objects of the kind (false when nothing could be written).
    bool importWaypointFile(const QString& fileName);
    bool importGeocacheFile(const QString& fileName);
    bool importTrackFile(const QString& fileName);
    bool importRouteFile(const QString& fileName);
    bool exportWaypointFile(const QString& fileName);
    bool exportGeocacheFile(const QString& fileName);
    bool exportTrackFile(const QString& fileName);
    bool exportRouteFile(const QString& fileName);

    void setMaxTrackPoints(int points) { maxTrackPoints = points; }
    void setMaxRoutePoints(int points) { maxRoutePoints = points; }

    // The folders as "WAYPOINTS", "TRACKS", "ROUTES" and "GEOCACHES" of the section; a missing value
    // keeps the folder. Both true.
    bool readSettings(XML_File& section);
    bool writeSettings(XML_File& section);

    // Appends the extension unless the name ends in it (in any letter case).
    static void ensureExtension(QString& name, const QString& extension);
    // The name of the first selected object; a null text when nothing is selected.
    static QString firstSelectedName();

    QString waypointFileName = "Wegpunkte.upt";
    QString waypointFolder;
    QString trackFileName = "Kursaufzeichnung.log";
    QString trackFolder;
    QString routeFileName = "Route.rte";
    QString routeFolder;
    QString geocacheFileName = "GeoCaches.gs";
    QString geocacheFolder;
    int maxRoutePoints = 0;
    int maxTrackPoints = 0;

    // The texts, remembered names and workers of one kind of file.
    struct Kind;

private:
    MagellanTransfer();
    bool importFiles(const Kind& kind);
    bool exportFile(const Kind& kind);
};
