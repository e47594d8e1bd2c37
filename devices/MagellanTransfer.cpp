#include "devices/MagellanTransfer.h"

#include "app/Prompt.h"
#include "devices/files/MagellanFileCodec.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("NMEA-LogExport", source);
}

enum ObjectKind { pointKind = 0, pathKind = 1 };

} // namespace

// What the commands of one kind of file need.
struct MagellanTransfer::Kind {
    const char* extension;
    const char* openFilter;
    const char* openTitle;
    const char* saveFilter;
    const char* saveTitle;
    QString MagellanTransfer::*fileName;
    QString MagellanTransfer::*folder;
    bool (MagellanTransfer::*importWorker)(const QString&);
    bool (MagellanTransfer::*exportWorker)(const QString&);
};

MagellanTransfer::MagellanTransfer()
{
    const QString current = QDir::currentPath();
    waypointFolder = trackFolder = routeFolder = geocacheFolder = current;
}

MagellanTransfer* MagellanTransfer::instance()
{
    static MagellanTransfer transfer;
    return &transfer;
}

static const MagellanTransfer::Kind waypointKind = { ".upt", "NMEA-Wegpunkt-Dateien (*.upt)",
    "NMEA-Wegpunkt-Datei importieren...", "NMEA-Wegpunkt-Dateien (*.upt)",
    "Punkte als NMEA-Wegpunkt-Datei exportieren unter...", &MagellanTransfer::waypointFileName,
    &MagellanTransfer::waypointFolder, &MagellanTransfer::importWaypointFile, &MagellanTransfer::exportWaypointFile };
static const MagellanTransfer::Kind geocacheKind = { ".gs", "NMEA-GeoCache-Dateien (*.gs)",
    "NMEA-GeoCache-Datei importieren...", "NMEA-GeoCache-Dateien (*.gs)",
    "Punkte als NMEA-GeoCache-Datei exportieren unter...", &MagellanTransfer::geocacheFileName,
    &MagellanTransfer::geocacheFolder, &MagellanTransfer::importGeocacheFile, &MagellanTransfer::exportGeocacheFile };
static const MagellanTransfer::Kind trackKind = { ".log", "NMEA-Track-Dateien (*.log)",
    "NMEA-Track-Datei importieren...", "NMEA-Track-Dateien (*.log);;Alle Dateien (*.*)",
    "Linien als NMEA-Track-Datei exportieren unter...", &MagellanTransfer::trackFileName,
    &MagellanTransfer::trackFolder, &MagellanTransfer::importTrackFile, &MagellanTransfer::exportTrackFile };
static const MagellanTransfer::Kind routeKind
    = { ".rte", "NMEA-Routen-Dateien (*.rte)", "NMEA-Routen-Datei importieren...", "NMEA-Routen-Dateien (*.rte)",
          "Linien als NMEA-Routen-Datei exportieren unter...", &MagellanTransfer::routeFileName,
          &MagellanTransfer::routeFolder, &MagellanTransfer::importRouteFile, &MagellanTransfer::exportRouteFile };

void MagellanTransfer::ensureExtension(QString& name, const QString& extension)
{
    if (name.right(extension.size()).toUpper() != extension.toUpper())
        name += extension;
}

QString MagellanTransfer::firstSelectedName()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    return selected.isEmpty() ? QString() : selected.first()->name();
}

bool MagellanTransfer::importFiles(const Kind& kind)
{
    const QStringList files = promptOpenFileNames(
        nullptr, text(kind.openTitle), this->*kind.folder + "/" + this->*kind.fileName, text(kind.openFilter));
    if (files.isEmpty())
        return true;
    QString last;
    for (QString file : files) {
        ensureExtension(file, kind.extension);
        if (!(this->*kind.importWorker)(file))
            promptMessage(PromptIcon::Warning, nullptr, text("Fehler"),
                text("Die folgende Datei konnte nicht importiert werden:") + " " + file);
        last = file;
    }
    const QFileInfo info(last);
    this->*kind.folder = info.absolutePath();
    this->*kind.fileName = info.fileName();
    return true;
}

bool MagellanTransfer::exportFile(const Kind& kind)
{
    QString start = firstSelectedName();
    if (start.isNull())
        start = this->*kind.fileName;
    QString file
        = promptSaveFileName(nullptr, text(kind.saveTitle), this->*kind.folder + "/" + start, text(kind.saveFilter));
    if (file.isNull())
        return true;
    ensureExtension(file, kind.extension);
    const QFileInfo info(file);
    this->*kind.folder = info.absolutePath();
    this->*kind.fileName = info.fileName();
    if (!(this->*kind.exportWorker)(file)) {
        promptMessage(PromptIcon::Warning, nullptr, text("Fehler"), text("Datei konnte nicht geschrieben werden."));
        return false;
    }
    return true;
}

bool MagellanTransfer::importWaypoints()
{
    return importFiles(waypointKind);
}
bool MagellanTransfer::importGeocaches()
{
    return importFiles(geocacheKind);
}
bool MagellanTransfer::importTracks()
{
    return importFiles(trackKind);
}
bool MagellanTransfer::importRoutes()
{
    return importFiles(routeKind);
}
bool MagellanTransfer::exportWaypoints()
{
    return exportFile(waypointKind);
}
bool MagellanTransfer::exportGeocaches()
{
    return exportFile(geocacheKind);
}
bool MagellanTransfer::exportTracks()
{
    return exportFile(trackKind);
}
bool MagellanTransfer::exportRoutes()
{
    return exportFile(routeKind);
}

namespace {

template<typename Record, typename Read, typename Make>
bool importRecords(const QString& fileName, Read read, Make make)
{
    QVector<Record> records;
    if (!(MagellanFileCodec::instance()->*read)(fileName, &records))
        return false;
    for (const Record& record : records)
        GeoObjectManager::instance()->addObject(make(record));
    return true;
}

QVector<GpsWaypoint> selectedWaypoints()
{
    QVector<GpsWaypoint> waypoints;
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
        if (object->type() == pointKind)
            waypoints.append(static_cast<POI*>(object)->toGpsWaypoint());
    return waypoints;
}

} // namespace

bool MagellanTransfer::importWaypointFile(const QString& fileName)
{
    return importRecords<GpsWaypoint>(
        fileName, &MagellanFileCodec::readWaypointFile, [](const GpsWaypoint& w) { return new POI(w); });
}

bool MagellanTransfer::importGeocacheFile(const QString& fileName)
{
    return importRecords<GpsWaypoint>(
        fileName, &MagellanFileCodec::readGeocacheFile, [](const GpsWaypoint& w) { return new POI(w); });
}

bool MagellanTransfer::importTrackFile(const QString& fileName)
{
    return importRecords<GpsTrack>(
        fileName, &MagellanFileCodec::readTrackFile, [](const GpsTrack& t) { return new Path(t); });
}

bool MagellanTransfer::importRouteFile(const QString& fileName)
{
    return importRecords<GpsRoute>(
        fileName, &MagellanFileCodec::readRouteFile, [](const GpsRoute& r) { return new Path(r); });
}

bool MagellanTransfer::exportWaypointFile(const QString& fileName)
{
    const QVector<GpsWaypoint> waypoints = selectedWaypoints();
    return MagellanFileCodec::instance()->writeWaypointFile(fileName, &waypoints);
}

bool MagellanTransfer::exportGeocacheFile(const QString& fileName)
{
    const QVector<GpsWaypoint> waypoints = selectedWaypoints();
    return MagellanFileCodec::instance()->writeGeocacheFile(fileName, &waypoints);
}

bool MagellanTransfer::exportTrackFile(const QString& fileName)
{
    QVector<GpsTrack> tracks;
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        if (object->type() != pathKind)
            continue;
        const auto* path = static_cast<Path*>(object);
        if (path->pointCount() > maxTrackPoints)
            tracks += path->toGpsTracks(maxTrackPoints);
        else if (auto track = path->toGpsTrack())
            tracks.append(*track);
    }
    return MagellanFileCodec::instance()->writeTrackFiles(fileName, &tracks);
}

bool MagellanTransfer::exportRouteFile(const QString& fileName)
{
    QVector<GpsRoute> routes;
    char letter = 'a';
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        if (object->type() != pathKind)
            continue;
        const auto* path = static_cast<Path*>(object);
        if (path->pointCount() > maxRoutePoints) {
            routes += path->toGpsRoutes(letter, maxRoutePoints);
        } else {
            if (auto route = path->toGpsRoute(letter))
                routes.append(*route);
            ++letter;
        }
    }
    return MagellanFileCodec::instance()->writeRouteFile(fileName, &routes);
}

bool MagellanTransfer::readSettings(XML_File& section)
{
    waypointFolder = section.readString(QStringLiteral("WAYPOINTS"), waypointFolder);
    trackFolder = section.readString(QStringLiteral("TRACKS"), trackFolder);
    routeFolder = section.readString(QStringLiteral("ROUTES"), routeFolder);
    geocacheFolder = section.readString(QStringLiteral("GEOCACHES"), geocacheFolder);
    return true;
}

bool MagellanTransfer::writeSettings(XML_File& section)
{
    section.writeString(QStringLiteral("WAYPOINTS"), waypointFolder);
    section.writeString(QStringLiteral("TRACKS"), trackFolder);
    section.writeString(QStringLiteral("ROUTES"), routeFolder);
    section.writeString(QStringLiteral("GEOCACHES"), geocacheFolder);
    return true;
}
