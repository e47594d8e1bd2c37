/*
 * Moves tracks, routes and waypoints between the assistant and a logger on a serial port. Each
 * transfer builds a Transfer object on the stack, which opens the port and switches transfer mode
 * on, and whose destructor undoes both on whichever return is taken. Reading the log is the
 * tolerant path: it retries, reopens the port and may return a partial list with trackShortfall
 * filled. Route and position transfers stop at the first failure instead. Public methods that call
 * each other do so before opening a port, so two transfers never overlap.
 */
#include "devices/GPSNavibe.h"

#include "devices/NavibePort.h"

#include <QCoreApplication>

namespace {

// The slots are numbered from 1 to 99, while waypoint indexes start at 0; the loops below convert
// between them.
constexpr int kRouteSlots = 99;
constexpr int kReadAttempts = 10;
// Longitude 199 and latitude 99 lie outside the ranges of 180 and 90 degrees, so no real position
// can equal this marker.
const P2D kEmptySlot(199, 99);

QString noAnswer()
{
    return QCoreApplication::translate("GPSNavibe", "Das GPS hat nicht geantwortet.");
}

QString notConfirmed()
{
    return QCoreApplication::translate("GPSNavibe", "Die Daten wurden vom GPS nicht bestätigt.");
}

// One transfer: the port open and transfer mode on while it lives.
class Transfer {
public:
    Transfer(int port, int baud)
        : portNumber(port)
        , baudRate(baud)
    {
        // opened becomes true only after a successful open, and the destructor relies on it to
        // leave an unopened port alone.
        if (link.open(portNumber, baudRate, 8, 0, 0))
            link.setTransferMode(true), opened = true;
    }
    ~Transfer()
    {
        if (opened) {
            link.setTransferMode(false);
            link.close();
        }
    }
    bool isOpen() const { return opened; }
    // Closes and opens the port again and switches transfer mode on.
    void reopen()
    {
        link.close();
        // opened follows the new result. If the port stays shut, isOpen ends the loops in
        // loadTracks and the destructor has nothing to undo.
        opened = link.open(portNumber, baudRate, 8, 0, 0);
        if (opened)
            link.setTransferMode(true);
    }
    NavibePort link;

private:
    int portNumber;
    int baudRate;
    bool opened = false;
};

} // namespace

GPSNavibe::GPSNavibe()
{
    // Replaces the inherited defaults of 4800 baud and automatic connection. It must happen here,
    // before loadSettings, which keeps these values for missing entries.
    baud = 115200;
    connectionType = 2;
}

bool GPSNavibe::canLoadSingleRoute()
{
    // supportsRoutes is true for this model, so the test passes and stores no text.
    return routeGroupTest();
}

bool GPSNavibe::canSendRoutes()
{
    return routeGroupTest();
}

bool GPSNavibe::canSendWaypoints()
{
    return waypointGroupTest();
}

std::unique_ptr<GpsTrackList> GPSNavibe::loadTracks()
{
    // Reset before the port is tried, so that a failure to open does not leave the shortfall of an
    // earlier load visible.
    trackShortfall = TrackShortfall();
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return nullptr;
    // A count of 0 is not a failure: the loop is skipped and an empty list comes back.
    const int n = transfer.link.trackPointCount();
    if (n < 0) {
        errorText = noAnswer();
        return nullptr;
    }
    auto list = std::make_unique<GpsTrackList>();
    GpsTrack current;
    current.setName("Track");
    bool currentPartial = false;
    int read = 0;
    int i = 0;
    for (; i < n && transfer.isOpen(); ++i) {
        GpsTrackPoint point(0, 0);
        bool newTrack = false;
        bool pointRead = false;
        // A port that does not open again means the logger is gone: the rest of the log is lost.
        for (int attempt = 0; attempt < kReadAttempts && !pointRead && transfer.isOpen(); ++attempt) {
            pointRead = transfer.link.readTrackPoint(i, point, newTrack);
            // Also runs after the tenth failed attempt, so the next point starts on a freshly
            // opened port.
            if (!pointRead)
                transfer.reopen();
        }
        if (!pointRead) {
            // The gap is charged to the track being read. If nothing has been read yet, the mark
            // stays set and goes to the first track that gets points.
            currentPartial = true;
            continue;
        }
        ++read;
        // A flag on the very first point closes nothing, because current is still empty; this
        // avoids an empty track at the head of the list.
        if (newTrack && !current.points.isEmpty()) {
            // The size before the append is the index the track is about to get: with two tracks
            // stored, the third is noted as 2.
            if (currentPartial)
                trackShortfall.partialTracks.append(list->size());
            list->append(current);
            current = GpsTrack();
            current.setName("Track");
            currentPartial = false;
        }
        current.points.append(point);
    }
    // Points after a lost port belong to the track being read.
    currentPartial = currentPartial || i < n;
    if (!current.points.isEmpty()) {
        if (currentPartial)
            trackShortfall.partialTracks.append(list->size());
        list->append(current);
    }
    trackShortfall.listedPoints = n;
    // Covers points left out and points never reached. With 100 listed, point 40 unreadable and
    // the port lost at point 90, 89 are read and 11 are missing.
    trackShortfall.missingPoints = n - read;
    if (n > 0 && read == 0) {
        trackShortfall = TrackShortfall();
        errorText = noAnswer();
        return nullptr;
    }
    // The text accompanies a list that is still returned, so here a stored text does not mean a
    // null result.
    if (read < n)
        errorText = noAnswer();
    return list;
}

bool GPSNavibe::loadRoute(int index, GpsRoute& route)
{
    // The logger's slots form a single route, so 0 is the only valid index. Others fail before the
    // port is opened.
    if (index != 0)
        return false;
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return false;
    // Empty slots are skipped rather than taken as the end, so positions behind a gap are still
    // found. Waypoints are added to whatever the route already holds, and those added before a
    // failed read remain in it.
    for (int slot = 1; slot <= kRouteSlots; ++slot) {
        P2D position;
        if (!transfer.link.readRoutePoint(slot, position)) {
            errorText = noAnswer();
            return false;
        }
        if (NavibePort::isPresent(position))
            route.addWaypoint(GpsWaypoint(QString(), position.x, position.y));
    }
    return true;
}

std::unique_ptr<GpsRouteList> GPSNavibe::loadRoutes()
{
    GpsRoute route;
    route.setName("Route");
    // loadRoute sets no name, hence the name above. On failure the partly filled local route is
    // dropped.
    if (!loadRoute(0, route))
        return nullptr;
    return std::make_unique<GpsRouteList>(GpsRouteList { route });
}

bool GPSNavibe::sendRoute(GpsRoute route)
{
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return false;
    // All 99 slots are written, even for a short route, because leftovers of a longer earlier
    // route would otherwise be read back as part of this one. With three waypoints, slots 4 to 99
    // get kEmptySlot. Waypoints after the 99th are not sent, and a failed write leaves the earlier
    // slots already changed.
    for (int slot = 1; slot <= kRouteSlots; ++slot) {
        const GpsWaypoint* w = route.waypointAt(slot - 1);
        const P2D position = w ? P2D(w->position.longitude, w->position.latitude) : kEmptySlot;
        if (!transfer.link.writeRoutePoint(slot, position)) {
            errorText = notConfirmed();
            return false;
        }
    }
    return true;
}

bool GPSNavibe::sendRoutes(const GpsRouteList& routes)
{
    if (routes.isEmpty())
        return false;
    // The logger holds one route, so only the first of the list is sent.
    return sendRoute(routes.first());
}

bool GPSNavibe::loadWaypoint(int index, P2D& position)
{
    if (index < 0 || index >= kRouteSlots)
        return false;
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return false;
    // Index 0 reads slot 1 and index 98 reads slot 99. The position is judged only after a
    // successful read; an empty slot gives false too.
    return transfer.link.readRoutePoint(index + 1, position) && NavibePort::isPresent(position);
}

std::unique_ptr<GpsWaypointList> GPSNavibe::loadWaypoints()
{
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return nullptr;
    P2D positions[4];
    if (!transfer.link.readPositions(positions)) {
        errorText = noAnswer();
        return nullptr;
    }
    auto list = std::make_unique<GpsWaypointList>();
    for (int i = 0; i < 4; ++i) {
        // The letter follows the stored place, not the count of results: if the second position is
        // empty, the names are A, C and D.
        if (NavibePort::isPresent(positions[i]))
            list->append(GpsWaypoint(QString(QChar('A' + i)), positions[i].x, positions[i].y));
    }
    return list;
}

bool GPSNavibe::sendWaypoint(GpsWaypoint waypoint)
{
    return sendWaypoints(GpsWaypointList { waypoint });
}

bool GPSNavibe::sendWaypoints(const GpsWaypointList& waypoints)
{
    if (waypoints.isEmpty())
        return true;
    Transfer transfer(port, baud);
    if (!transfer.isOpen())
        return false;
    // The positions the list does not replace keep what the logger holds, so they must be read
    // first; without them nothing is written.
    P2D positions[4];
    if (!transfer.link.readPositions(positions)) {
        errorText = noAnswer();
        return false;
    }
    // Places are filled by list order, not by waypoint name. A list of two replaces the first two
    // positions and keeps the last two; entries after the fourth are ignored.
    for (int i = 0; i < 4 && i < waypoints.size(); ++i)
        positions[i] = P2D(waypoints.at(i).position.longitude, waypoints.at(i).position.latitude);
    if (!transfer.link.writePositions(positions)) {
        errorText = notConfirmed();
        return false;
    }
    return true;
}
