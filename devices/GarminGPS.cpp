#include "devices/GarminGPS.h"

#include "devices/GarminBuffer.h"
#include "platform/runtime/GarminLibrary.h"
#include "platform/runtime/SharedLibrary.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("GarminGPS", source);
}

enum class Kind { Waypoints, Routes, Tracks };

// The library's functions for one transfer.
struct Library {
    platform::SharedLibrary file;
    GrmFindDriveFunction findDrive = nullptr;
    GrmFreeFunction release = nullptr;
    GrmReadFunction read = nullptr;
    GrmWriteFunction write = nullptr;

    bool load(Kind kind)
    {
        if (!file.load(GarminGPS::libraryPath().toStdString()))
            return false;
        findDrive = reinterpret_cast<GrmFindDriveFunction>(file.symbol(GRM_FIND_DRIVE_SYMBOL));
        release = reinterpret_cast<GrmFreeFunction>(file.symbol(GRM_FREE_SYMBOL));
        const char* readName = kind == Kind::Waypoints ? GRM_READ_WP_SYMBOL
            : kind == Kind::Routes                     ? GRM_READ_RTE_SYMBOL
                                                       : GRM_READ_TR3_SYMBOL;
        const char* writeName = kind == Kind::Waypoints ? GRM_WRITE_WP_SYMBOL
            : kind == Kind::Routes                      ? GRM_WRITE_RTE_SYMBOL
                                                        : GRM_WRITE_TR_SYMBOL;
        read = reinterpret_cast<GrmReadFunction>(file.symbol(readName));
        write = reinterpret_cast<GrmWriteFunction>(file.symbol(writeName));
        // A library that lacks one of its calls is treated as no library.
        return findDrive && release && read && write;
    }
};

// Reads a buffer at the device addresses port, -1 and the drive code and parses it; the buffer goes
// back to the library in every case.
template<typename List, typename Parse>
std::unique_ptr<List> readList(Kind kind, int port, QString& errorText, Parse parse)
{
    Library library;
    char* buffer = nullptr;
    if (library.load(kind)) {
        buffer = library.read(port);
        if (!buffer)
            buffer = library.read(-1);
        if (!buffer) {
            const char drive = library.findDrive();
            if (drive != 0)
                buffer = library.read(static_cast<unsigned char>(drive));
        }
    }
    if (!buffer) {
        errorText = text("Es wurde kein Garmin-GPS gefunden.");
        return nullptr;
    }
    std::unique_ptr<List> list;
    if (kind != Kind::Waypoints && buffer[0] == 0) {
        errorText = kind == Kind::Tracks ? text("Es wurden keine Tracks auf dem Gerät gefunden.")
                                         : text("Es wurden keine Routen auf dem Gerät gefunden.");
    } else {
        list.reset(new List);
        GarminBuffer::FieldReader reader(buffer, SIZE_MAX);
        if (!parse(reader, *list)) {
            list.reset();
            errorText = text("Diese Version des Garmin-Protokolls kann nicht gelesen werden.");
        }
    }
    library.release(buffer);
    return list;
}

bool writeBuffer(Kind kind, int port, const QString& tabbed)
{
    Library library;
    if (!library.load(kind))
        return false;
    const QByteArray bytes = GarminBuffer::toBytes(tabbed);
    const char drive = library.findDrive();
    return library.write(port, bytes.constData()) != 0 || library.write(-1, bytes.constData()) != 0
        || library.write(static_cast<unsigned char>(drive), bytes.constData()) != 0;
}

} // namespace

GarminGPS::GarminGPS()
{
    connectionType = 2;
}

QString GarminGPS::libraryPath()
{
    const QByteArray named = qgetenv("VENTORA_GARMIN_LIBRARY");
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    return QCoreApplication::applicationDirPath() + "/libgrmdll.so";
}

QString GarminGPS::modelName() const
{
    return text("Garmin GPS");
}

QString GarminGPS::routeName(int)
{
    errorText = QCoreApplication::translate("GPSModels", "Es kann kein Routenname erfragt werden.");
    return {};
}

bool GarminGPS::loadRoute(int, GpsRoute&)
{
    errorText = QCoreApplication::translate("GPSModels", "Es kann keine einzelne Route geladen werden.");
    return false;
}

std::unique_ptr<GpsWaypointList> GarminGPS::loadWaypoints()
{
    return readList<GpsWaypointList>(Kind::Waypoints, port, errorText, GarminBuffer::parseWaypoints);
}

std::unique_ptr<GpsRouteList> GarminGPS::loadRoutes()
{
    return readList<GpsRouteList>(Kind::Routes, port, errorText, GarminBuffer::parseRoutes);
}

std::unique_ptr<GpsTrackList> GarminGPS::loadTracks()
{
    return readList<GpsTrackList>(Kind::Tracks, port, errorText, GarminBuffer::parseTracks);
}

bool GarminGPS::sendTrack(GpsTrack track)
{
    return sendTracks(GpsTrackList { track });
}

bool GarminGPS::sendRoute(GpsRoute route)
{
    return sendRoutes(GpsRouteList { route });
}

bool GarminGPS::sendWaypoint(GpsWaypoint waypoint)
{
    return sendWaypoints(GpsWaypointList { waypoint });
}

bool GarminGPS::sendTracks(const GpsTrackList& tracks)
{
    if (tracks.isEmpty()) {
        errorText = text("Keine Tracks zum Übertragen ausgewählt.");
        return false;
    }
    QString tabbed;
    if (!GarminBuffer::tracksText(tracks, maxTrackPoints, distributeTrackPoints, tabbed)
        || !writeBuffer(Kind::Tracks, port, tabbed)) {
        errorText = text("Die Tracks konnten nicht übertragen werden.");
        return false;
    }
    return true;
}

bool GarminGPS::sendRoutes(const GpsRouteList& routes)
{
    QString tabbed;
    if (!GarminBuffer::routesText(routes, maxRoutePoints, distributeRoutePoints, tabbed)
        || !writeBuffer(Kind::Routes, port, tabbed)) {
        errorText = text("Die Routen konnten nicht übertragen werden.");
        return false;
    }
    return true;
}

bool GarminGPS::sendWaypoints(const GpsWaypointList& waypoints)
{
    if (!writeBuffer(Kind::Waypoints, port, GarminBuffer::waypointsText(waypoints))) {
        errorText = text("Es wurde kein Garmin-GPS gefunden.");
        return false;
    }
    return true;
}
