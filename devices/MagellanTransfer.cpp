#include "devices/MagellanTransfer.h"

#include "geoobjects/xml/XML_File.h"

MagellanTransfer* MagellanTransfer::instance()
{
    static MagellanTransfer transfer;
    return &transfer;
}

void MagellanTransfer::readPaths(XML_File& section)
{
    waypointFolder = section.readString(QStringLiteral("WAYPOINTS"), waypointFolder);
    trackFolder = section.readString(QStringLiteral("TRACKS"), trackFolder);
    routeFolder = section.readString(QStringLiteral("ROUTES"), routeFolder);
}

void MagellanTransfer::writePaths(XML_File& section)
{
    section.writeString(QStringLiteral("WAYPOINTS"), waypointFolder);
    section.writeString(QStringLiteral("TRACKS"), trackFolder);
    section.writeString(QStringLiteral("ROUTES"), routeFolder);
}
