/*
 * Flies the camera along a line, one step per call of doCameraFlight(). Each call turns the time
 * since the last one into flown distance, finds that point on the line, aims at the terrain there
 * and places the eye behind it. Distances are measured in map coordinates while the camera works
 * in scene coordinates, so positions are converted on the way. started and startTime carry the
 * state between calls; switching the flight off or deleting the flown line clears started, so the
 * next flight takes a fresh time base.
 */
#include "views/FlightManager.h"

#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "views/TerrainPoint.h"
#include "views/WVentora.h"

#include <algorithm>
#include <cmath>

namespace {

// Map position to scene position through geographic coordinates.
P2D mapToScene(const P2D& map)
{
    const CoordManager* coords = CoordManager::instance();
    P2D geo, scene;
    coords->mapToGeo(map, geo);
    coords->geoToScene(geo, scene);
    return scene;
}

} // namespace

FlightManager* FlightManager::instance()
{
    static FlightManager* manager = new FlightManager;
    return manager;
}

FlightManager::FlightManager()
{
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingPath, this, &FlightManager::slotDeletingPath);
}

void FlightManager::slotDeletingPath(Path* deleted)
{
    if (!deleted || deleted != path)
        return;
    path = nullptr;
    started = false;
    // The next line is flown from its start, where the panel's slider goes back to.
    distance = 0;
    emit sigDeactivateFlight();
}

double FlightManager::pathLength() const
{
    return path ? path->length() : 0.0;
}

void FlightManager::setPositionPercent(int percent)
{
    if (path)
        distance = static_cast<int>(path->length() * percent / 100.0);
}

void FlightManager::doCameraFlight(Path* line)
{
    if (!active) {
        started = false;
        return;
    }
    if (!line || line->pointCount() < 2)
        return;
    WVentora* view = WVentora::instance();
    DispManager* display = view ? view->displayManager() : nullptr;
    if (!display)
        return;
    Camera& camera = display->camera();

    if (!started) {
        started = true;
        startTime = QTime(0, 0);
        eye = camera.getPosition();
        const P2D first = mapToScene(line->pointPosition(0));
        target = P3D(first.x, first.y, std::max(minimalSetting * 100.0, flightHeight()));
    }

    const QTime now = clock();
    // Midnight marks that no frame was timed yet; the first frame thus gets an elapsed time of 0
    // and flies no distance.
    if (startTime == QTime(0, 0))
        startTime = now;
    int elapsed = startTime.msecsTo(now);
    if (elapsed < 0)
        elapsed = 10; // the clock passed midnight
    startTime = now;
    // After a gap of 5 seconds the flight advances by one second's way, so the camera doesn't leap
    // ahead.
    elapsed = std::clamp(elapsed, 0, 1000);
    distance = static_cast<int>(distance + elapsed / 1000.0 * speed());

    // The segment that holds the flown distance.
    double accumulated = 0;
    int segment = -1;
    for (int i = 1; i < line->pointCount(); ++i) {
        const P2D a = line->pointPosition(i - 1);
        const P2D b = line->pointPosition(i);
        accumulated += std::hypot(b.x - a.x, b.y - a.y);
        if (distance < accumulated) {
            segment = i;
            break;
        }
    }
    if (segment < 0) {
        if (continueFlight) {
            distance = 0;
            emit sigSetPosition(0);
        } else {
            emit sigDeactivateFlight();
        }
        view->updateScene();
        return;
    }
    const P2D a = line->pointPosition(segment - 1);
    const P2D b = line->pointPosition(segment);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // accumulated reaches to the segment's end, so f is negative and counts back from b: a
    // distance of 250 on a segment from 200 to 300 gives f = -0.5, its middle.
    const double f = length > 0 ? (distance - accumulated) / length : 0.0;
    const P2D onLine(b.x + (b.x - a.x) * f, b.y + (b.y - a.y) * f);
    const P2D scene = mapToScene(onLine);
    target = P3D(scene.x, scene.y, terrainPointAt(onLine.x, onLine.y).z);

    if (elapsed == 0) {
        view->updateScene();
        return;
    }
    const P3D e0 = camera.getPosition();
    const P3D l0 = camera.getLookAt();
    // A zero-length way to the target gives the zero vector: the camera keeps its place.
    const V3D n = (target - e0).getNormalized();
    const double w = lookAhead();
    // This height is provisional, since the ground can be looked up only once the new x and y are
    // known.
    eye = P3D(target.x - w * n.x, target.y - w * n.y, flightHeight());
    // Half of the former view vector is mixed in, so the camera turns towards a new direction over
    // several frames instead of at once.
    const V3D direction = n + 0.5 * (l0 - e0);
    const P2D origin = CoordManager::instance()->sceneOrigin();
    // The terrain is looked up in map coordinates, hence the scene origin is added back.
    const double ground = terrainPointAt(eye.x + origin.x, eye.y + origin.y).z;
    eye.z = ground + heightAboveTerrain();
    // With a flight height of 500 and 100 above the terrain, ground at 50 gives 300 (the 0.6
    // floor) and ground at 400 gives 500.
    if (constantHeight)
        eye.z = std::max(0.6 * flightHeight(), ground + heightAboveTerrain());
    camera.setPosition(eye);
    camera.setLookAt(eye + direction);
    view->notifyCameraChanged(camera);
    const double total = line->length();
    emit sigSetPosition(total > 0 ? static_cast<int>(distance / total * 100) : 0);
    view->updateScene();
}
