#pragma once

#include "geoobjects/gps/GpsRecords.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class P2D;
class XML_File;

using GpsTrackList = QVector<GpsTrack>;
using GpsRouteList = QVector<GpsRoute>;
using GpsWaypointList = QVector<GpsWaypoint>;

// A GPS device model: the one interface through which the GPS assistant exchanges tracks, routes and
// waypoints with a device. A model answers what it can do with fixed values; every operation a model
// does not implement stores a German text in errorText and returns its failure value (false, -1, an
// empty text or no list). Nothing is thrown. A successful call leaves an older text in place, so a
// caller takes the text (takeErrorText) only after a failure. A list that a load returns is the
// caller's; a failed load returns none. Each transfer opens the device and closes it again.
class GPSModels : public QObject {
public:
    GPSModels() = default;
    ~GPSModels() override = default;

    virtual QString modelName() const = 0;
    virtual bool canCheckConnection();
    virtual bool checkConnection();
    virtual bool canDetectAutomatically();
    virtual bool detectAutomatically();

    virtual bool supportsTracks();
    virtual bool canListTracks();
    virtual int trackCount();
    virtual bool canQueryTrackName();
    virtual QString trackName(int index);
    virtual bool canLoadSingleTrack();
    virtual bool loadTrack(int index, GpsTrack& track);
    virtual std::unique_ptr<GpsTrackList> loadTracks();
    virtual bool canSendTracks();
    virtual bool sendTrack(GpsTrack track);
    virtual bool sendTracks(const GpsTrackList& tracks);

    virtual bool supportsRoutes();
    virtual bool canListRoutes();
    virtual int routeCount();
    virtual bool canQueryRouteName();
    virtual QString routeName(int index);
    virtual bool canLoadSingleRoute();
    virtual bool loadRoute(int index, GpsRoute& route);
    virtual std::unique_ptr<GpsRouteList> loadRoutes();
    virtual bool canSendRoutes();
    virtual bool sendRoute(GpsRoute route);
    virtual bool sendRoutes(const GpsRouteList& routes);

    virtual bool supportsWaypoints();
    virtual bool canListWaypoints();
    virtual int waypointCount();
    virtual bool canLoadSingleWaypoint();
    virtual bool loadWaypoint(int index, P2D& position);
    virtual std::unique_ptr<GpsWaypointList> loadWaypoints();
    virtual bool canSendWaypoints();
    virtual bool sendWaypoint(GpsWaypoint waypoint);
    virtual bool sendWaypoints(const GpsWaypointList& waypoints);

    virtual bool supportsSerialConnection() { return true; }
    virtual bool supportsUsbConnection() { return true; }
    virtual bool reservedCapability1() { return true; }
    virtual bool reservedCapability2() { return false; }
    virtual bool canSplitTracks() { return false; }

    int getPort() const { return port; }
    void setPort(int value) { port = value; }
    int getBaud() const { return baud; }
    void setBaud(int value) { baud = value; }
    int getMaxTrackPoints() const { return maxTrackPoints; }
    void setMaxTrackPoints(int value) { maxTrackPoints = value; }
    int getMaxRoutePoints() const { return maxRoutePoints; }
    void setMaxRoutePoints(int value) { maxRoutePoints = value; }
    int getConnectionType() const { return connectionType; }
    void setConnectionType(int value) { connectionType = value; }
    bool getDistributeTrackPoints() const { return distributeTrackPoints; }
    void setDistributeTrackPoints(bool on) { distributeTrackPoints = on; }
    bool getDistributeRoutePoints() const { return distributeRoutePoints; }
    void setDistributeRoutePoints(bool on) { distributeRoutePoints = on; }

    // The text of the last failure; it is left empty, so that each failure is shown once.
    QString takeErrorText();

    // What the last loadTracks could not read of the device's log: the points the device listed,
    // those it did not give, and the indexes (into the returned list, ascending) of the tracks they
    // are missing from. A list with missing points is partial; errorText then says why, and the
    // caller decides whether to keep it. Models that give the whole list or none leave it empty.
    struct TrackShortfall {
        int listedPoints = 0;
        int missingPoints = 0;
        QVector<int> partialTracks;
    };
    const TrackShortfall& lastTrackShortfall() const { return trackShortfall; }

    // The model's element of the assistant's settings file. loadSettings keeps the current value of
    // an entry that is missing, and the connection type unless the entry is 0, 1 or 2; true.
    void saveSettings(XML_File element) const;
    bool loadSettings(XML_File element);

protected:
    // Group tests: false, with the group's text stored, when the model lacks the group.
    bool trackGroupTest();
    bool routeGroupTest();
    bool waypointGroupTest();

    int port = 1;
    int baud = 4800;
    int maxTrackPoints = 500;
    int maxRoutePoints = 100;
    int connectionType = 0; // 0 automatic, 1 USB, 2 serial
    bool distributeTrackPoints = true;
    bool distributeRoutePoints = true;
    QString errorText;
    TrackShortfall trackShortfall;
};
