/*
 * Supplies the fallback behaviour of a device model: queries answer no, transfers fail, and the
 * reason lands in errorText. Three group tests ask the virtual supports methods and store the
 * group's text when a model lacks tracks, routes or waypoints. Where an operation asks its own
 * query first, the group test still runs last, so the broadest reason that applies is the one left
 * standing. takeErrorText hands that reason over and empties it. Settings travel through
 * saveSettings and loadSettings under one shared set of entry names.
 */
#include "devices/GPSModels.h"

#include "geoobjects/xml/XML_File.h"

#include <QCoreApplication>

namespace {

// The class has no Q_OBJECT, so tr() would look these texts up under the context of the base
// class. The fixed context keeps them together. The literals hold umlauts and are decoded as
// UTF-8.
QString text(const char* source)
{
    return QCoreApplication::translate("GPSModels", source);
}

} // namespace

bool GPSModels::trackGroupTest()
{
    // This is a virtual call, so a model that overrides only supportsTracks already passes the
    // test. Passing leaves errorText as it was.
    if (supportsTracks())
        return true;
    errorText = text("Es können keine Tracks verwaltet werden.");
    return false;
}

bool GPSModels::routeGroupTest()
{
    if (supportsRoutes())
        return true;
    errorText = text("Es können keine Routen verwaltet werden.");
    return false;
}

bool GPSModels::waypointGroupTest()
{
    if (supportsWaypoints())
        return true;
    errorText = text("Es können keine Wegpunkte verwaltet werden.");
    return false;
}

bool GPSModels::canCheckConnection()
{
    return false;
}

bool GPSModels::checkConnection()
{
    // A model that overrides only canCheckConnection gets false here without a text, so it has to
    // override this method as well.
    if (!canCheckConnection())
        errorText = text("Es kann nicht geprüft werden, ob ein GPS angeschlossen ist.");
    return false;
}

bool GPSModels::canDetectAutomatically()
{
    return false;
}

bool GPSModels::detectAutomatically()
{
    if (!canDetectAutomatically())
        errorText = text("Es kann nicht geprüft werden, ob ein GPS angeschlossen ist.");
    return false;
}

// Tracks

bool GPSModels::supportsTracks()
{
    return false;
}

bool GPSModels::canListTracks()
{
    // The result is dropped: the test runs for its text alone. Even a mere question can therefore
    // change errorText.
    trackGroupTest();
    return false;
}

int GPSModels::trackCount()
{
    trackGroupTest();
    // -1 keeps a failed count apart from a device that holds 0 tracks.
    return -1;
}

bool GPSModels::canQueryTrackName()
{
    trackGroupTest();
    return false;
}

QString GPSModels::trackName(int)
{
    // The order decides which text survives. Without track support the query stores the group
    // text, this branch replaces it with the one about names, and the group test below puts the
    // group text back. With track support but no name query, the group test stores nothing and the
    // text about names stays.
    if (!canQueryTrackName())
        errorText = text("Es kann kein Trackname erfragt werden.");
    trackGroupTest();
    return {};
}

bool GPSModels::canLoadSingleTrack()
{
    trackGroupTest();
    return false;
}

bool GPSModels::loadTrack(int, GpsTrack&)
{
    // The caller's track is not touched on this path; only the false result and the text report
    // the failure.
    if (!canLoadSingleTrack())
        errorText = text("Es kann kein einzelner Track geladen werden.");
    trackGroupTest();
    return false;
}

std::unique_ptr<GpsTrackList> GPSModels::loadTracks()
{
    trackGroupTest();
    return nullptr;
}

bool GPSModels::canSendTracks()
{
    trackGroupTest();
    return false;
}

bool GPSModels::sendTrack(GpsTrack)
{
    // Sending one track and sending a list share this query, so both report the same text.
    if (!canSendTracks())
        errorText = text("Es können keine Tracks gesendet werden.");
    trackGroupTest();
    return false;
}

bool GPSModels::sendTracks(const GpsTrackList&)
{
    if (!canSendTracks())
        errorText = text("Es können keine Tracks gesendet werden.");
    trackGroupTest();
    return false;
}

// Routes

bool GPSModels::supportsRoutes()
{
    return false;
}

bool GPSModels::canListRoutes()
{
    routeGroupTest();
    return false;
}

int GPSModels::routeCount()
{
    routeGroupTest();
    return -1;
}

bool GPSModels::canQueryRouteName()
{
    routeGroupTest();
    return false;
}

QString GPSModels::routeName(int)
{
    // Same order as in trackName: the specific text first, the group text over it when routes are
    // missing altogether.
    if (!canQueryRouteName())
        errorText = text("Es kann kein Routenname erfragt werden.");
    routeGroupTest();
    return {};
}

bool GPSModels::canLoadSingleRoute()
{
    routeGroupTest();
    return false;
}

bool GPSModels::loadRoute(int, GpsRoute&)
{
    if (!canLoadSingleRoute())
        errorText = text("Es kann keine einzelne Route geladen werden.");
    routeGroupTest();
    return false;
}

std::unique_ptr<GpsRouteList> GPSModels::loadRoutes()
{
    routeGroupTest();
    return nullptr;
}

bool GPSModels::canSendRoutes()
{
    routeGroupTest();
    return false;
}

bool GPSModels::sendRoute(GpsRoute)
{
    if (!canSendRoutes())
        errorText = text("Es können keine Routen gesendet werden.");
    routeGroupTest();
    return false;
}

bool GPSModels::sendRoutes(const GpsRouteList&)
{
    if (!canSendRoutes())
        errorText = text("Es können keine Routen gesendet werden.");
    routeGroupTest();
    return false;
}

// Waypoints

bool GPSModels::supportsWaypoints()
{
    return false;
}

bool GPSModels::canListWaypoints()
{
    waypointGroupTest();
    return false;
}

int GPSModels::waypointCount()
{
    waypointGroupTest();
    return -1;
}

bool GPSModels::canLoadSingleWaypoint()
{
    waypointGroupTest();
    return false;
}

bool GPSModels::loadWaypoint(int, P2D&)
{
    // The specific text holds only for a model that has waypoints but cannot load them singly;
    // otherwise the group test replaces it.
    if (!canLoadSingleWaypoint())
        errorText = text("Es kann kein einzelner Wegpunkt geladen werden.");
    waypointGroupTest();
    return false;
}

std::unique_ptr<GpsWaypointList> GPSModels::loadWaypoints()
{
    waypointGroupTest();
    return nullptr;
}

bool GPSModels::canSendWaypoints()
{
    waypointGroupTest();
    return false;
}

bool GPSModels::sendWaypoint(GpsWaypoint)
{
    if (!canSendWaypoints())
        errorText = text("Es können keine Wegpunkte gesendet werden.");
    waypointGroupTest();
    return false;
}

bool GPSModels::sendWaypoints(const GpsWaypointList&)
{
    if (!canSendWaypoints())
        errorText = text("Es können keine Wegpunkte gesendet werden.");
    waypointGroupTest();
    return false;
}

QString GPSModels::takeErrorText()
{
    // The copy has to come before the clearing, or the caller would get an empty text.
    QString taken = errorText;
    errorText.clear();
    return taken;
}

void GPSModels::saveSettings(XML_File element) const
{
    // The entry names must match those in loadSettings letter for letter; an entry under another
    // name would count as missing there.
    element.writeInt("Port", port);
    element.writeInt("Baud", baud);
    element.writeInt("MaxTrackPoints", maxTrackPoints);
    element.writeInt("MaxRoutePoints", maxRoutePoints);
    element.writeBool("DistributeTrackPoints", distributeTrackPoints);
    element.writeBool("DistributeRoutePoints", distributeRoutePoints);
    element.writeInt("Connectiontype", connectionType);
}

bool GPSModels::loadSettings(XML_File element)
{
    // The current value is passed as the fallback, so defaults set by a derived constructor
    // survive a file without the entry. The numbers are taken over without a range check.
    port = element.readInt("Port", port);
    baud = element.readInt("Baud", baud);
    maxTrackPoints = element.readInt("MaxTrackPoints", maxTrackPoints);
    maxRoutePoints = element.readInt("MaxRoutePoints", maxRoutePoints);
    distributeTrackPoints = element.readBool("DistributeTrackPoints", distributeTrackPoints);
    distributeRoutePoints = element.readBool("DistributeRoutePoints", distributeRoutePoints);
    // Read into a local first, because only 0, 1 and 2 are connection types. An entry of 7 leaves
    // connectionType as it was, and the method still returns true.
    const int type = element.readInt("Connectiontype", connectionType);
    if (type >= 0 && type <= 2)
        connectionType = type;
    return true;
}
