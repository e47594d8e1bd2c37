#pragma once

#include "devices/GPSModels.h"

// The device model of Garmin handhelds. Every transfer is one call of the Garmin access library
// (platform/runtime/GarminLibrary.h), loaded for the transfer from the path $VENTORA_GARMIN_LIBRARY
// names (else libgrmdll.so beside the program); a library that does not load is a device that is
// not found. Device addresses are tried in the order port, -1, drive code. Failures store a German
// text (context "GarminGPS") and return null or false; no partial list is returned.
class GarminGPS : public GPSModels {
public:
    GarminGPS();

    QString modelName() const override;
    bool supportsTracks() override { return true; }
    bool canListTracks() override { return false; }
    bool canLoadSingleTrack() override { return false; }
    std::unique_ptr<GpsTrackList> loadTracks() override;
    bool canSendTracks() override { return true; }
    bool sendTrack(GpsTrack track) override;
    // Fails without calling the library for an empty list, or for a split with a point limit of 0
    // or less.
    bool sendTracks(const GpsTrackList& tracks) override;

    bool supportsRoutes() override { return true; }
    bool canListRoutes() override { return false; }
    int routeCount() override { return -1; }
    bool canQueryRouteName() override { return false; }
    QString routeName(int index) override;
    bool canLoadSingleRoute() override { return false; }
    bool loadRoute(int index, GpsRoute& route) override;
    std::unique_ptr<GpsRouteList> loadRoutes() override;
    bool canSendRoutes() override { return true; }
    bool sendRoute(GpsRoute route) override;
    bool sendRoutes(const GpsRouteList& routes) override;

    bool supportsWaypoints() override { return true; }
    bool canListWaypoints() override { return false; }
    bool canLoadSingleWaypoint() override { return false; }
    std::unique_ptr<GpsWaypointList> loadWaypoints() override;
    bool canSendWaypoints() override { return true; }
    bool sendWaypoint(GpsWaypoint waypoint) override;
    bool sendWaypoints(const GpsWaypointList& waypoints) override;

    bool canSplitTracks() override { return true; }

    // The library file a transfer loads.
    static QString libraryPath();
};
