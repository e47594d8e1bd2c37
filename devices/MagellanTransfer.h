#pragma once

#include <QString>

class XML_File;

// The Magellan file transfer: the folders in which waypoint, track and route files are exchanged.
// One per process; the transfer itself comes with the devices.
class MagellanTransfer {
public:
    static MagellanTransfer* instance();

    // Reads and writes "WAYPOINTS", "TRACKS" and "ROUTES" of the settings file's "PATHS" section;
    // a missing value keeps the folder.
    void readPaths(XML_File& section);
    void writePaths(XML_File& section);

    QString waypointFolder;
    QString trackFolder;
    QString routeFolder;
};
