#pragma once

#include "geoobjects/coords/GeoProjection.h"

class BBox2D;
class P2D;

// One conversion between WGS84 geographic coordinates and a national grid: inverse projection on
// the source ellipsoid, geocentric coordinates, a seven-parameter Helmert transformation, and the
// forward projection on the target ellipsoid. Construct, load one set-up, convert once.
// Geographic positions are passed latitude first; angles in degrees, lengths in metres.
class CoordTransform : public GeoProjection {
public:
    CoordTransform() = default;

    void setupUtm();
    void setupGkToWgs84();
    void setupWgs84ToGk();
    void setupLurefToWgs84();
    void setupWgs84ToLuref();
    void setupBmnToWgs84();
    void setupWgs84ToBmn();
    void setupCh1903ToWgs84();
    void setupWgs84ToCh1903();

    int geoToGk(int centralMeridian, double lat, double lon, double& easting, double& northing);
    int gkToGeo(int centralMeridian, double easting, double northing, double& lat, double& lon);
    int geoToUtm(int centralMeridian, double lat, double lon, double& easting, double& northing);
    int utmToGeo(int centralMeridian, double easting, double northing, double& lat, double& lon);
    int geoToLuref(double lat, double lon, double& easting, double& northing);
    int lurefToGeo(double easting, double northing, double& lat, double& lon);
    int geoToCh1903(double lat, double lon, double& y, double& x);
    int ch1903ToGeo(double y, double x, double& lat, double& lon);
    int geoToBmn(double centralMeridian, double lat, double lon, double& easting, double& northing);
    int geoToBmnAuto(double lat, double lon, double& easting, double& northing);
    int bmnToGeo(double centralMeridian, double easting, double northing, double& lat, double& lon);
    int gkToUtm(int gkCentralMeridian, int utmCentralMeridian, double easting, double northing, double& utmEasting,
        double& utmNorthing);
    // Loads the Gauss-Krueger set-up itself; the result is (longitude, latitude).
    P2D gkToGeoPoint(int zone, double easting, double northing);

    void geographicToGeocentric(double lat, double lon, double& X, double& Y, double& Z) const;
    void helmert(double X, double Y, double Z, double& outX, double& outY, double& outZ) const;
    void geocentricToGeographic(double X, double Y, double Z, double& lat, double& lon) const;

    static P2D mapRectToRect(double x, double y, const BBox2D& source, const BBox2D& target);

    // The projections on their own (no datum shift).
    int gkForward(int centralMeridian, double lat, double lon, double& easting, double& northing) const;
    int gkInverse(int centralMeridian, double easting, double northing, double& lat, double& lon) const;
    int utmForward(int centralMeridian, double lat, double lon, double& easting, double& northing) const;
    int utmInverse(int centralMeridian, double easting, double northing, double& lat, double& lon) const;
    int lurefForward(double lat, double lon, double& easting, double& northing) const;
    int lurefInverse(double easting, double northing, double& lat, double& lon) const;
    int bmnForward(double centralMeridian, double lat, double lon, double& easting, double& northing) const;
    int bmnInverse(double centralMeridian, double easting, double northing, double& lat, double& lon) const;
    // Returns 1 when the result is undefined (x is then 0).
    int ch1903Forward(double lat, double lon, double& y, double& x) const;
    int ch1903Inverse(double y, double x, double& lat, double& lon) const;

private:
    // Source geographic -> target geographic through the Helmert transformation.
    void shiftDatum(double lat, double lon, double& outLat, double& outLon) const;
    double meridianArc(const Ellipsoid& e, double latDegrees) const;
    // Transverse Mercator offsets from the central meridian; withUtmTerms adds the higher terms.
    void tmForward(double centralMeridian, double lat, double lon, bool withUtmTerms, double& e0, double& n0) const;
    void tmInverse(double centralMeridian, double x, double y, double k, double& lat, double& lon) const;
};
