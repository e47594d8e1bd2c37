/*
 * Converts positions between the map, scene and display systems by way of WGS84 longitude and
 * latitude. Two static functions choose the transformation for a system id; the map and scene
 * functions call them with the stored system and zone, and the scene ones also apply the origin.
 * The functions for a freely given system add geographic coordinates passed straight through and a
 * zone chosen when none is given. All settings sit in one shared instance, and of the setters only
 * the one for the display format notifies the listeners.
 */
#include "geoobjects/coords/CoordManager.h"

#include "geoobjects/coords/CoordTransform.h"
#include "geoobjects/coords/IWinCoordWidget.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The BMN meridian strip of an easting: M28 below 300 km, M31 below 600 km, else M34.
double bmnMeridianFromEasting(double easting)
{
    // Each bound belongs to the strip above it: an easting of exactly 300000 already gives the
    // meridian 13.33.
    if (easting < 300000.0)
        return 10.3333333333;
    if (easting < 600000.0)
        return 13.3333333333;
    return 16.3333333333;
}

double bmnMeridianFromStrip(int strip)
{
    if (strip == 31)
        return 13.3333333333;
    if (strip == 34)
        return 16.3333333333;
    // Any strip other than 31 and 34 ends here, 28 as well as 0.
    return 10.3333333333;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CoordManager", text);
}

} // namespace

int coordSystemFromName(const QString& name)
{
    // The position in this table is the returned id, so the order must match CoordSystemId and the
    // loop bound must match the number of names. The comparison is case-sensitive.
    static const char* const names[] = { "csGK", "csGEO", "csUTM", "csLUREF", "csCH1903", "csBMN" };
    for (int i = 0; i < 6; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    return -1;
}

CoordManager::CoordManager()
{
    reset();
}

CoordManager* CoordManager::instance()
{
    // Never deleted, so the pointer stays valid for code that runs while the process shuts down.
    static CoordManager* manager = new CoordManager;
    return manager;
}

void CoordManager::reset()
{
    mapSystemId = 0;
    sceneSystemId = 0;
    displayFormatId = 0;
    displayVariantValue = 0;
    mapZoneValue = -1;
    sceneZoneValue = -1;
    origin = P2D(0, 0);
    areaBox = BBox2D();
    // Sized here because setDisplayFormat() and setFormatVariant() write by index without growing
    // it. Listeners stay registered through a reset and are not notified.
    variantByFormat = QVector<int>(formatSlots, 0);
    firstLabel = QStringLiteral("X: ");
    secondLabel = QStringLiteral("Y: ");
}

void CoordManager::setMapSystem(int system, int zone)
{
    mapSystemId = system;
    mapZoneValue = zone;
}

void CoordManager::setSceneSystem(int system, int zone)
{
    sceneSystemId = system;
    sceneZoneValue = zone;
}

void CoordManager::setSceneOrigin(double x, double y)
{
    origin = P2D(x, y);
}

void CoordManager::setArea(const BBox2D& area)
{
    areaBox = area;
}

void CoordManager::setDisplayFormat(int format, int variant)
{
    // The format comes from the user settings file: an id outside the remembered range is refused.
    if (format < 0 || format >= formatSlots)
        format = csGK;
    displayFormatId = format;
    displayVariantValue = variant;
    variantByFormat[format] = variant;
    switch (format) {
    case csGK:
    case csUTM:
    case csLUREF:
    case csBMN:
        firstLabel = tr("Rechts: ");
        secondLabel = tr("Hoch:   ");
        break;
    case csGEO:
        firstLabel = tr("Länge:  ");
        secondLabel = tr("Breite: ");
        break;
    case csCH1903:
        firstLabel = tr("y: ");
        secondLabel = tr("x:   ");
        break;
    // Other ids within the remembered range are accepted, but the axis labels stay those set
    // before.
    default:
        break;
    }
    notifyListeners();
}

void CoordManager::addListener(IWinCoordWidget* listener)
{
    listeners.append(listener);
}

void CoordManager::removeListener(IWinCoordWidget* listener)
{
    // Removes one registration, the latest: a listener added twice must be removed twice. An
    // unknown one is ignored.
    const int at = listeners.lastIndexOf(listener);
    if (at >= 0)
        listeners.removeAt(at);
}

void CoordManager::notifyListeners()
{
    // Iterates over a copy, so a listener may add or remove registrations during its call. One
    // removed in the middle of the round is still called and must live until the round ends.
    const QList<IWinCoordWidget*> current = listeners;
    for (IWinCoordWidget* listener : current)
        listener->coordSystemChanged();
}

bool CoordManager::projectedToGeo(int system, int zone, double easting, double northing, P2D& geo)
{
    CoordTransform t;
    double lat = 0, lon = 0;
    switch (system) {
    case csGK:
        t.setupGkToWgs84();
        // Zones are three degrees apart, so zone 3 has the central meridian 9.
        t.gkToGeo(3 * zone, easting, northing, lat, lon);
        break;
    case csUTM:
        t.setupUtm();
        // Zones are six degrees wide: zone 32 gives 6 * 32 - 183 = 9 as central meridian.
        t.utmToGeo(6 * zone - 183, easting, northing, lat, lon);
        break;
    case csLUREF:
        t.setupLurefToWgs84();
        t.lurefToGeo(easting, northing, lat, lon);
        break;
    case csCH1903:
        t.setupCh1903ToWgs84();
        t.ch1903ToGeo(easting, northing, lat, lon);
        break;
    case csBMN:
        t.setupBmnToWgs84();
        t.bmnToGeo(bmnMeridianFromEasting(easting), easting, northing, lat, lon);
        break;
    // Geographic coordinates end here too, as they are not projected; systemToGeo() handles them
    // before calling.
    default:
        return false;
    }
    // The transformations return latitude first, while a geographic P2D holds the longitude in x.
    geo = P2D(lon, lat);
    return true;
}

bool CoordManager::geoToProjected(int system, int zone, const P2D& geo, double& easting, double& northing)
{
    CoordTransform t;
    switch (system) {
    case csGK:
        t.setupWgs84ToGk();
        t.geoToGk(3 * zone, geo.y, geo.x, easting, northing);
        return true;
    case csUTM:
        t.setupUtm();
        t.geoToUtm(6 * zone - 183, geo.y, geo.x, easting, northing);
        return true;
    case csLUREF:
        t.setupWgs84ToLuref();
        t.geoToLuref(geo.y, geo.x, easting, northing);
        return true;
    case csCH1903:
        t.setupWgs84ToCh1903();
        t.geoToCh1903(geo.y, geo.x, easting, northing);
        return true;
    case csBMN:
        t.setupWgs84ToBmn();
        t.geoToBmnAuto(geo.y, geo.x, easting, northing);
        return true;
    default:
        return false;
    }
}

void CoordManager::mapToGeo(const P2D& map, P2D& geo) const
{
    // A failed conversion leaves the output alone and its result is not looked at here, so the (0,
    // 0) must be set beforehand.
    geo = P2D(0, 0);
    projectedToGeo(mapSystemId, mapZoneValue, map.x, map.y, geo);
}

P2D CoordManager::mapToGeo(const P2D& map) const
{
    P2D geo;
    mapToGeo(map, geo);
    return geo;
}

void CoordManager::geoToMap(const P2D& geo, P2D& map) const
{
    double e = 0, n = 0;
    geoToProjected(mapSystemId, mapZoneValue, geo, e, n);
    map = P2D(e, n);
}

void CoordManager::sceneToGeo(const P2D& scene, P2D& geo) const
{
    geo = P2D(0, 0);
    // Scene coordinates are offsets from the origin: with an origin x of 3500000, a scene x of 250
    // stands for the easting 3500250.
    projectedToGeo(sceneSystemId, sceneZoneValue, scene.x + origin.x, scene.y + origin.y, geo);
}

void CoordManager::geoToScene(const P2D& geo, P2D& scene) const
{
    double e = 0, n = 0;
    // The result is checked here because subtracting the origin from a failed (0, 0) would give
    // minus the origin.
    if (geoToProjected(sceneSystemId, sceneZoneValue, geo, e, n))
        scene = P2D(e - origin.x, n - origin.y);
    else
        scene = P2D(0, 0);
}

P2D CoordManager::geoToSceneValue(const P2D& geo) const
{
    P2D scene;
    geoToScene(geo, scene);
    return scene;
}

bool CoordManager::geoToSceneInArea(const P2D& geo) const
{
    double e = 0, n = 0;
    geoToProjected(sceneSystemId, sceneZoneValue, geo, e, n);
    // The area is compared with full projected coordinates of the scene system, without the origin
    // taken off.
    return areaBox.contains(P2D(e, n));
}

void CoordManager::geoToSystem(double lon, double lat, int system, int zone, double& easting, double& northing) const
{
    easting = 0;
    northing = 0;
    CoordTransform t;
    switch (system) {
    case csGEO:
        easting = lon;
        northing = lat;
        return;
    case csGK:
        // Zone 3 covers longitudes from 7.5 up to 10.5: for 10.2, 11.7 / 3 is 3.9 and is cut to 3.
        if (zone < 0)
            zone = static_cast<int>((lon + 1.5) / 3);
        break;
    case csUTM:
        // For longitude 10.2, 190.2 / 6 is 31.7, cut to 31, and adding one gives zone 32.
        if (zone < 0)
            zone = static_cast<int>((lon + 180) / 6) + 1;
        break;
    case csBMN:
        // Handled apart from the other systems because geoToProjected() ignores the zone for BMN,
        // and a given strip would be lost.
        t.setupWgs84ToBmn();
        if (zone < 0)
            t.geoToBmnAuto(lat, lon, easting, northing);
        else
            t.geoToBmn(bmnMeridianFromStrip(zone), lat, lon, easting, northing);
        return;
    default:
        break;
    }
    geoToProjected(system, zone, P2D(lon, lat), easting, northing);
}

void CoordManager::systemToGeo(double easting, double northing, int system, int zone, double& lon, double& lat) const
{
    lon = 0;
    lat = 0;
    if (system == csGEO) {
        lon = easting;
        lat = northing;
        return;
    }
    // The millions of the easting are the zone number: 3500000 gives zone 3, and 32500000 gives
    // zone 32.
    if ((system == csGK || system == csUTM) && zone < 0)
        zone = static_cast<int>(easting / 1000000.0);
    P2D geo(0, 0);
    // A given strip fixes the meridian; without one, projectedToGeo() below derives it from the
    // easting.
    if (system == csBMN && zone >= 1) {
        CoordTransform t;
        t.setupBmnToWgs84();
        t.bmnToGeo(bmnMeridianFromStrip(zone), easting, northing, lat, lon);
        return;
    }
    projectedToGeo(system, zone, easting, northing, geo);
    lon = geo.x;
    lat = geo.y;
}

void CoordManager::displayToGeo(double easting, double northing, int zone, P2D& geo) const
{
    double lon = 0, lat = 0;
    systemToGeo(easting, northing, displayFormatId, zone, lon, lat);
    geo = P2D(lon, lat);
}

void CoordManager::mapToDisplay(const P2D& map, int zone, double* easting, double* northing) const
{
    const P2D geo = mapToGeo(map);
    double e = 0, n = 0;
    // The zone given by the caller applies to the display system only; the map side uses its
    // stored zone.
    geoToSystem(geo.x, geo.y, displayFormatId, zone, e, n);
    if (easting)
        *easting = e;
    if (northing)
        *northing = n;
}

void CoordManager::displayToMap(
    double easting, double northing, int zone, double* mapEasting, double* mapNorthing) const
{
    P2D geo;
    displayToGeo(easting, northing, zone, geo);
    P2D map;
    geoToMap(geo, map);
    if (mapEasting)
        *mapEasting = map.x;
    if (mapNorthing)
        *mapNorthing = map.y;
}
