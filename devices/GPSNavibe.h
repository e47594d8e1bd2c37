#pragma once

#include "devices/GPSModels.h"

// The device model of Navibe loggers on a serial port (NavibePort): the log is read as tracks, the
// 99 route slots as one route, the four stored positions as up to four waypoints. Every transfer
// opens the port (the model's port and baud rate, 8N1), switches transfer mode on, runs its
// commands, switches it off and closes the port. A port that does not open fails without a text of
// the model's own; a logger that does not answer a read, or never confirms a write, fails with one.
class GPSNavibe : public GPSModels {
public:
    GPSNavibe();

    QString modelName() const override { return "Navibe GPS"; }
    bool supportsTracks() override { return true; }
    // Null when the port does not open, and, with "Das GPS hat nicht geantwortet.", when the logger
    // gives no usable count or none of the points it counts. Points logged before the first new-track
    // flag form a track of their own. A point that fails ten reads is left out and the list is
    // partial (lastTrackShortfall, with that text); a port that does not open again after a failed
    // read means the logger is gone, and the points still to come are missing.
    std::unique_ptr<GpsTrackList> loadTracks() override;

    bool supportsRoutes() override { return true; }
    bool canLoadSingleRoute() override;
    bool loadRoute(int index, GpsRoute& route) override;
    std::unique_ptr<GpsRouteList> loadRoutes() override;
    bool canSendRoutes() override;
    bool sendRoute(GpsRoute route) override;
    bool sendRoutes(const GpsRouteList& routes) override;

    bool supportsWaypoints() override { return true; }
    bool loadWaypoint(int index, P2D& position) override;
    std::unique_ptr<GpsWaypointList> loadWaypoints() override;
    bool canSendWaypoints() override;
    bool sendWaypoint(GpsWaypoint waypoint) override;
    bool sendWaypoints(const GpsWaypointList& waypoints) override;

    bool supportsUsbConnection() override { return false; }
};
