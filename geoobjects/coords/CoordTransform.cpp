/*
 * Converts between WGS84 and the grids with parameters that a set-up has loaded: ellipsoid slot 0
 * holds the source, slot 1 the target. Methods that start from a grid undo the projection on slot
 * 0 and then shift the datum; methods that end in a grid shift first and project on slot 1. The
 * Swiss projection reads neither slot and works from constants of its own. The caller loads the
 * set-up for the wanted direction before converting, while gkToGeoPoint loads its own.
 */
#include "geoobjects/coords/CoordTransform.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cmath>

namespace {

const double wgs84A = 6378137.0;
const double wgs84F = 0.003352810681182319;
const double wgs84UtmF = 0.003352810703192862;
const double besselA = 6377397.155;
// The Bessel flattening depends on the direction: this value is loaded when Bessel is the source,
// the next one when it is the target.
const double besselToWgsF = 0.0033427731816160996;
const double besselFromWgsF = 0.0033427731017210533;
const double internationalA = 6378388.0;
const double internationalF = 0.003367003367003367;

// Geocentric point in metres about which the LuRef rotation and scaling act. Both directions use
// the same point.
const double lurefCentreX = 4098647.674;
const double lurefCentreY = 442843.139;
const double lurefCentreZ = 4851251.093;

const double pi = 3.14159265358979323846;

bool near(double value, double target)
{
    // The tolerance lets a rounded 10.333 match 10.333333333333334. The BMN meridians lie 3
    // degrees apart, so one value cannot match two of them.
    return std::fabs(value - target) < 0.1;
}

} // namespace

void CoordTransform::setupUtm()
{
    // Both slots hold the same ellipsoid and nothing is shifted, so shiftDatum gives back its
    // input apart from rounding. The scale still has to be set to 1, because reset leaves it at 0
    // and that would collapse each point onto the centre.
    setEllipsoids(wgs84A, wgs84UtmF, wgs84A, wgs84UtmF);
    setHelmert(0, 0, 0, 0, 0, 0, 1.0);
}

void CoordTransform::setupGkToWgs84()
{
    setEllipsoids(besselA, besselToWgsF, wgs84A, wgs84F);
    // Shifts are in metres, rotations in radians and the scale is a plain factor: -5.0420623e-06
    // is about -1.04 arc seconds, and 1.0000083 stretches by 8.3 metres per 1000 kilometres.
    setHelmert(582.0, 105.0, 414.0, -5.0420623e-06, -1.69685e-06, 1.4932e-05, 1.0000083);
}

void CoordTransform::setupWgs84ToGk()
{
    setEllipsoids(wgs84A, wgs84F, besselA, besselFromWgsF);
    // The reverse step uses negated shifts and rotations and a scale close to 1 / 1.0000083. This
    // inverts the transformation to first order, so a round trip closes approximately, not
    // exactly.
    setHelmert(-582.0, -105.0, -414.0, 5.0420623e-06, 1.69685e-06, -1.4932e-05, 0.9999917);
}

void CoordTransform::setupLurefToWgs84()
{
    setEllipsoids(internationalA, internationalF, wgs84A, wgs84F);
    setHelmert(
        -265.983, 76.918, 20.185, 1.9872512788679882e-06, 1.422055489430491e-05, -1.3032276561905436e-05, 1.00000043);
    // The centre belongs to this set-up but is not part of setHelmert, which leaves it alone. It
    // would stay in force if another set-up were loaded into the same object without a reset.
    cx = lurefCentreX;
    cy = lurefCentreY;
    cz = lurefCentreZ;
}

void CoordTransform::setupWgs84ToLuref()
{
    setEllipsoids(wgs84A, wgs84F, internationalA, internationalF);
    setHelmert(
        265.983, -76.918, -20.185, -1.9872512788679882e-06, -1.422055489430491e-05, 1.3032276561905436e-05, 0.99999957);
    cx = lurefCentreX;
    cy = lurefCentreY;
    cz = lurefCentreZ;
}

void CoordTransform::setupBmnToWgs84()
{
    setEllipsoids(besselA, besselToWgsF, wgs84A, wgs84F);
    setHelmert(577.326, 90.129, 463.919, -2.4902880319033144e-05, -7.147124857713106e-06, -2.568077635917382e-05,
        1.0000024232);
}

void CoordTransform::setupWgs84ToBmn()
{
    setEllipsoids(wgs84A, wgs84F, besselA, besselFromWgsF);
    setHelmert(
        -577.326, -90.129, -463.92, 2.4902880319033144e-05, 7.147124857713106e-06, 2.568077635917382e-05, 0.999997577);
}

void CoordTransform::setupCh1903ToWgs84()
{
    setEllipsoids(besselA, besselToWgsF, wgs84A, wgs84F);
    // This datum change is a pure shift: with zero rotations and scale 1, helmert just adds the
    // three offsets.
    setHelmert(674.374, 15.056, 405.346, 0, 0, 0, 1.0);
}

void CoordTransform::setupWgs84ToCh1903()
{
    setEllipsoids(wgs84A, wgs84F, besselA, besselFromWgsF);
    setHelmert(-674.374, -15.056, -405.346, 0, 0, 0, 1.0);
}

// --- datum steps -----------------------------------------------------------------------------

void CoordTransform::geographicToGeocentric(double lat, double lon, double& X, double& Y, double& Z) const
{
    // The input still refers to the source datum, hence slot 0.
    const Ellipsoid e = ellipsoid(0);
    const double phi = lat / rho;
    const double lambda = lon / rho;
    const double cosPhi = std::cos(phi);
    const double V = std::sqrt(1.0 + e.ep2 * cosPhi * cosPhi);
    // N is the radius of curvature across the meridian. At the equator V is a / b, so N equals a;
    // at the pole V is 1 and N equals c.
    const double N = e.c / V;
    X = (N + height) * cosPhi * std::cos(lambda);
    Y = (N + height) * cosPhi * std::sin(lambda);
    // (b / a) squared equals 1 - e2, which shortens the Z axis to the flattened shape.
    Z = ((e.b / e.a) * (e.b / e.a) * N + height) * std::sin(phi);
}

void CoordTransform::helmert(double X, double Y, double Z, double& outX, double& outY, double& outZ) const
{
    // Rotation and scale act on the offset from the centre, which is added back afterwards. A
    // point exactly at the centre therefore moves by dx, dy and dz alone. The matrix uses the
    // angles themselves in place of sines and cosines, which holds only for tiny rotations like
    // those in the set-ups.
    const double dX = X - cx;
    const double dY = Y - cy;
    const double dZ = Z - cz;
    outX = cx + dx + scale * (dX + rz * dY - ry * dZ);
    outY = cy + dy + scale * (-rz * dX + dY + rx * dZ);
    outZ = cz + dz + scale * (ry * dX - rx * dY + dZ);
}

void CoordTransform::geocentricToGeographic(double X, double Y, double Z, double& lat, double& lon) const
{
    const Ellipsoid e = ellipsoid(1);
    const double p = std::sqrt(X * X + Y * Y);
    // theta is an auxiliary angle that allows a closed formula for the latitude, with no
    // iteration. The ellipsoidal height is not computed, so it is lost here.
    const double theta = std::atan(e.a * Z / (p * e.b));
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double phi = std::atan((Z + e.ep2 * e.b * s * s * s) / (p - e.e2 * e.a * c * c * c));
    lat = phi * rho;
    // atan2 keeps the quadrant, so longitudes beyond 90 degrees come out right.
    lon = std::atan2(Y, X) * rho;
}

void CoordTransform::shiftDatum(double lat, double lon, double& outLat, double& outLon) const
{
    double X, Y, Z, X2, Y2, Z2;
    // The order is fixed: the first step reads the source ellipsoid, the last one the target
    // ellipsoid, and helmert is valid only between geocentric coordinates.
    geographicToGeocentric(lat, lon, X, Y, Z);
    helmert(X, Y, Z, X2, Y2, Z2);
    geocentricToGeographic(X2, Y2, Z2, outLat, outLon);
}

// --- transverse Mercator -------------------------------------------------------------------

double CoordTransform::meridianArc(const Ellipsoid& e, double latDegrees) const
{
    // Length in metres along the meridian from the equator, as a series in powers of ep2. alpha is
    // already divided by rho and so is metres per degree, which is why it multiplies latDegrees
    // while the sine terms take radians.
    const double n2 = e.ep2, n4 = n2 * n2, n6 = n4 * n2, n8 = n4 * n4;
    const double alpha = e.c * (1 - 3.0 / 4 * n2 + 45.0 / 64 * n4 - 175.0 / 256 * n6 + 11025.0 / 16384 * n8) / rho;
    const double beta = e.c * (-3.0 / 8 * n2 + 15.0 / 32 * n4 - 525.0 / 1024 * n6 + 2205.0 / 4096 * n8);
    const double gamma = e.c * (15.0 / 256 * n4 - 105.0 / 1024 * n6 + 2205.0 / 16384 * n8);
    const double delta = e.c * (-35.0 / 3072 * n6 + 315.0 / 12288 * n8);
    const double phi = latDegrees / rho;
    return alpha * latDegrees + beta * std::sin(2 * phi) + gamma * std::sin(4 * phi) + delta * std::sin(6 * phi);
}

void CoordTransform::tmForward(
    double centralMeridian, double lat, double lon, bool withUtmTerms, double& e0, double& n0) const
{
    // Projecting comes after the datum shift, so the target ellipsoid applies. The results are
    // bare offsets: scale factor, false easting and false northing are left to the callers.
    const Ellipsoid e = ellipsoid(1);
    const double phi = lat / rho;
    // l stays in degrees, and each power of it below is divided by the same power of rho.
    const double l = lon - centralMeridian;
    const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2;
    const double c = std::cos(phi);
    const double eta2 = e.ep2 * c * c;
    const double N = e.c / std::sqrt(1.0 + eta2);
    const double l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l, l6 = l5 * l;
    const double r2 = rho * rho, r3 = r2 * rho, r4 = r3 * rho, r5 = r4 * rho, r6 = r5 * rho;
    const double c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c, c6 = c5 * c;

    double fifth = 5 - 18 * t2 + t4;
    if (withUtmTerms)
        fifth += eta2 * (14 - 58 * t2);
    // Easting has odd powers of l and northing even ones. On the central meridian l is 0, so e0 is
    // 0 and n0 is just the meridian arc.
    e0 = N * c * l / rho + N * c3 * (1 - t2 + eta2) * l3 / (6 * r3) + N * c5 * fifth * l5 / (120 * r5);
    n0 = meridianArc(e, lat) + N * t * c2 * l2 / (2 * r2) + N * t * c4 * (5 - t2 + 9 * eta2) * l4 / (24 * r4);
    if (withUtmTerms)
        n0 += N * t * c6 * (61 - 58 * t2 + t4) * l6 / (720 * r6);
}

void CoordTransform::tmInverse(double centralMeridian, double x, double y, double k, double& lat, double& lon) const
{
    // Here the grid position is still on the source datum, so slot 0 applies. x is the northing
    // and y the easting offset from the central meridian, both with false values already removed.
    const Ellipsoid e = ellipsoid(0);
    const double n2 = e.ep2, n4 = n2 * n2, n6 = n4 * n2, n8 = n4 * n4;
    const double alpha = e.c * (1 - 3.0 / 4 * n2 + 45.0 / 64 * n4 - 175.0 / 256 * n6 + 11025.0 / 16384 * n8) / rho;
    const double betaP = rho * (3.0 / 8 * n2 - 3.0 / 16 * n4 + 213.0 / 2048 * n6 - 255.0 / 4096 * n8);
    const double gammaP = rho * (21.0 / 256 * n4 - 21.0 / 256 * n6 + 533.0 / 8192 * n8);
    const double deltaP = rho * (151.0 / 6144 * n6 - 453.0 / 12288 * n8);

    // Dividing by k and by alpha turns the northing into a first latitude in degrees. The sine
    // series then corrects it to phiF, the latitude at which the meridian arc has this length.
    const double sigma = (x / k) / alpha;
    const double s = sigma / rho;
    const double phiF = sigma + betaP * std::sin(2 * s) + gammaP * std::sin(4 * s) + deltaP * std::sin(6 * s);

    const double p = phiF / rho;
    const double t = std::tan(p), t2 = t * t, t4 = t2 * t2;
    const double c = std::cos(p);
    const double eta2 = e.ep2 * c * c;
    const double V2 = 1 + eta2;
    const double N = e.c / std::sqrt(V2);
    const double kN = k * N;
    // y is not divided by k beforehand; the factor enters through kN. q is the offset as a
    // fraction of the radius of curvature.
    const double q = y / kN;
    const double q2 = q * q, q3 = q2 * q, q4 = q3 * q, q5 = q4 * q, q6 = q5 * q;

    // Latitude takes even powers of q and longitude odd ones, so y = 0 returns phiF and the
    // central meridian unchanged.
    lat = phiF - t * V2 * rho * q2 / 2 + t * rho * (5 + 3 * t2 + 6 * eta2 * (1 - t2)) * q4 / 24
        - t * rho * (61 + 90 * t2 + 45 * t4) * q6 / 720;
    lon = centralMeridian + rho * q / c - rho * (1 + 2 * t2 + eta2) * q3 / (6 * c)
        + rho * (5 + 28 * t2 + 24 * t4) * q5 / (120 * c);
}

int CoordTransform::gkForward(int centralMeridian, double lat, double lon, double& easting, double& northing) const
{
    double e0, n0;
    tmForward(centralMeridian, lat, lon, false, e0, n0);
    // The zone number leads the easting. Meridian 9 gives 9 / 3 = 3, so a point on it gets
    // 3500000. The division is between integers, so the meridian has to be a multiple of 3.
    easting = e0 + 500000.0 + (centralMeridian / 3) * 1000000.0;
    northing = n0;
    return 0;
}

int CoordTransform::gkInverse(int centralMeridian, double easting, double northing, double& lat, double& lon) const
{
    // The prefix is removed according to the meridian, not read from the easting. 3500000 with
    // meridian 9 leaves y = 0, but with meridian 12 it would leave -1000000.
    const double y = easting - 500000.0 - (centralMeridian / 3) * 1000000.0;
    tmInverse(centralMeridian, northing, y, 1.0, lat, lon);
    return 0;
}

int CoordTransform::utmForward(int centralMeridian, double lat, double lon, double& easting, double& northing) const
{
    double e0, n0;
    tmForward(centralMeridian, lat, lon, true, e0, n0);
    // Meridian 9 gives 12 / 6 + 30 = 32. The scale k0 applies to the offsets before the false
    // easting and prefix are added, so a point on the meridian gets 32500000.
    const int zone = (centralMeridian + 3) / 6 + 30;
    easting = k0 * e0 + 500000.0 + zone * 1000000.0;
    northing = k0 * n0;
    return 0;
}

int CoordTransform::utmInverse(int centralMeridian, double easting, double northing, double& lat, double& lon) const
{
    // An easting without the zone prefix is taken as it is.
    const double prefix = std::floor(easting * 1e-6);
    // 32500000 with meridian 9 has prefix 32, so the zone is 6 / 6 + 31 = 32 and y is 0. A plain
    // 500000 has prefix 0, nothing more is taken off, and y is 0 as well.
    const int zone = prefix < 1 ? static_cast<int>(prefix) : (centralMeridian - 3) / 6 + 31;
    const double y = easting - 500000.0 - zone * 1000000.0;
    tmInverse(centralMeridian, northing, y, k0, lat, lon);
    return 0;
}

int CoordTransform::lurefForward(double lat, double lon, double& easting, double& northing) const
{
    double e0, n0;
    tmForward(6.166666666666668, lat, lon, false, e0, n0);
    easting = e0 + 80000.0;
    // The two constants place the origin: an arc length of 5522420 becomes the northing 100000.
    // lurefInverse has to undo the same constants.
    northing = (n0 + 100000.0) - 5522420.0;
    return 0;
}

int CoordTransform::lurefInverse(double easting, double northing, double& lat, double& lon) const
{
    tmInverse(6.166666666666667, northing - 100000.0 + 5522420.0, easting - 80000.0, 1.0, lat, lon);
    return 0;
}

int CoordTransform::bmnForward(double centralMeridian, double lat, double lon, double& easting, double& northing) const
{
    double e0, n0;
    tmForward(centralMeridian, lat, lon, false, e0, n0);
    // Each strip has its own false easting, 300 kilometres apart, so a point on the meridian
    // 13.333 gets 450000.
    if (near(centralMeridian, 10.333))
        easting = e0 + 150000.0;
    else if (near(centralMeridian, 13.333))
        easting = e0 + 450000.0;
    else if (near(centralMeridian, 16.333))
        easting = e0 + 750000.0;
    northing = n0 - 5000000.0;
    return 0;
}

int CoordTransform::bmnInverse(double centralMeridian, double easting, double northing, double& lat, double& lon) const
{
    // The value for the 10.333 strip is the starting point and is replaced for the other two
    // meridians.
    double y = easting - 150000.0;
    if (near(centralMeridian, 13.333))
        y = easting - 450000.0;
    else if (near(centralMeridian, 16.333))
        y = easting - 750000.0;
    tmInverse(centralMeridian, northing + 5000000.0, y, 1.0, lat, lon);
    return 0;
}

// --- Swiss oblique projection --------------------------------------------------------------

namespace {

// Constants of the Swiss double projection, with the Bessel ellipsoid and the origin in Bern, in
// radians. The initialisers above the constructor run before its body, which derives the rest from
// them.
struct SwissConstants {
    double a = 6377397.155;
    double e2 = 0.006674372230614;
    double oneMinusE2 = 0.993325627769386;
    double ep2 = 0.006719218797970594;
    double phi0 = 46.95240555555556 * pi / 180.0;
    double lambda0 = 7.439583333333333 * pi / 180.0;
    double e, R, alpha, b0, K;

    SwissConstants()
    {
        e = std::sqrt(e2);
        const double s0 = std::sin(phi0);
        const double c0 = std::cos(phi0);
        // R is the radius of the sphere that replaces the ellipsoid, alpha the ratio of longitudes
        // on sphere and ellipsoid, and b0 the origin's latitude on the sphere. K is chosen so that
        // phi0 maps exactly to b0, and it needs e, alpha and b0 first.
        R = a * std::sqrt(oneMinusE2) / (1 - e2 * s0 * s0);
        alpha = std::sqrt(1 + ep2 * c0 * c0 * c0 * c0);
        b0 = std::asin(s0 / alpha);
        K = std::log(std::tan(pi / 4 + b0 / 2)) - alpha * std::log(std::tan(pi / 4 + phi0 / 2))
            + alpha * e / 2 * std::log((1 + e * s0) / (1 - e * s0));
    }
};

const SwissConstants& swiss()
{
    // Built on the first call and then shared, so the logarithms are computed once.
    static const SwissConstants constants;
    return constants;
}

} // namespace

int CoordTransform::ch1903Forward(double lat, double lon, double& y, double& x) const
{
    const SwissConstants& k = swiss();
    const double phi = lat / rho;
    const double lambda = lon / rho;
    const double sinPhi = std::sin(phi);
    // First step: the latitude goes from the ellipsoid to the sphere. The next lines turn the
    // sphere so that the origin lies on its equator, and a Mercator projection follows. At the
    // origin b is b0 and l is 0, so lBar and bBar are 0 and the result is 600000 and 200000.
    const double S = k.alpha * std::log(std::tan(pi / 4 + phi / 2))
        - k.alpha * k.e / 2 * std::log((1 + k.e * sinPhi) / (1 - k.e * sinPhi)) + k.K;
    const double b = 2 * (std::atan(std::exp(S)) - pi / 4);
    const double l = k.alpha * (lambda - k.lambda0);
    const double lBar = std::atan(std::sin(l) / (std::sin(k.b0) * std::tan(b) + std::cos(k.b0) * std::cos(l)));
    const double bBar = std::asin(std::cos(k.b0) * std::sin(b) - std::sin(k.b0) * std::cos(b) * std::cos(l));
    y = k.R * lBar + 600000.0;
    const double sb = std::sin(bBar);
    // At these two values the logarithm below has no finite result. y has already been written at
    // this point.
    if (sb == 1.0 || sb == -1.0) {
        x = 0;
        return 1;
    }
    x = k.R / 2 * std::log((1 + sb) / (1 - sb)) + 200000.0;
    return 0;
}

int CoordTransform::ch1903Inverse(double y, double x, double& lat, double& lon) const
{
    const SwissConstants& k = swiss();
    const double Y = (y - 600000.0) / k.R;
    const double X = (x - 200000.0) / k.R;
    // The steps of ch1903Forward in reverse: plane to turned sphere, back to the normal sphere,
    // then to the ellipsoid.
    const double bBar = 2 * (std::atan(std::exp(X)) - pi / 4);
    const double b = std::asin(std::cos(k.b0) * std::sin(bBar) + std::sin(k.b0) * std::cos(bBar) * std::cos(Y));
    const double l = std::atan(std::sin(Y) / (std::cos(k.b0) * std::cos(Y) - std::sin(k.b0) * std::tan(bBar)));
    const double lambda = k.lambda0 + l / k.alpha;
    // phi stands on both sides of its equation, so it is found by repeated substitution from the
    // spherical latitude. Each round shrinks the error by roughly the factor e2, about 0.0067, so
    // six fixed rounds suffice without a convergence test.
    double phi = b;
    for (int i = 0; i < 6; ++i)
        phi = 2
                * std::atan(std::exp(k.e * std::log(std::tan(pi / 4 + std::asin(k.e * std::sin(phi)) / 2))
                    + (std::log(std::tan(pi / 4 + b / 2)) - k.K) / k.alpha))
            - pi / 2;
    lat = phi * rho;
    lon = lambda * rho;
    return 0;
}

// --- conversions with datum shift ----------------------------------------------------------

int CoordTransform::geoToGk(int centralMeridian, double lat, double lon, double& easting, double& northing)
{
    double la, lo;
    // The local pair holds the position on the target datum, the one gkForward expects. Projecting
    // lat and lon directly would leave out the datum shift.
    shiftDatum(lat, lon, la, lo);
    return gkForward(centralMeridian, la, lo, easting, northing);
}

int CoordTransform::gkToGeo(int centralMeridian, double easting, double northing, double& lat, double& lon)
{
    double la, lo;
    // The inverse yields a position on the grid's own datum, so the shift has to come second.
    gkInverse(centralMeridian, easting, northing, la, lo);
    shiftDatum(la, lo, lat, lon);
    return 0;
}

int CoordTransform::geoToUtm(int centralMeridian, double lat, double lon, double& easting, double& northing)
{
    double la, lo;
    shiftDatum(lat, lon, la, lo);
    return utmForward(centralMeridian, la, lo, easting, northing);
}

int CoordTransform::utmToGeo(int centralMeridian, double easting, double northing, double& lat, double& lon)
{
    double la, lo;
    utmInverse(centralMeridian, easting, northing, la, lo);
    shiftDatum(la, lo, lat, lon);
    return 0;
}

int CoordTransform::geoToLuref(double lat, double lon, double& easting, double& northing)
{
    double la, lo;
    shiftDatum(lat, lon, la, lo);
    return lurefForward(la, lo, easting, northing);
}

int CoordTransform::lurefToGeo(double easting, double northing, double& lat, double& lon)
{
    double la, lo;
    lurefInverse(easting, northing, la, lo);
    shiftDatum(la, lo, lat, lon);
    return 0;
}

int CoordTransform::geoToCh1903(double lat, double lon, double& y, double& x)
{
    double la, lo;
    shiftDatum(lat, lon, la, lo);
    ch1903Forward(la, lo, y, x);
    return 0;
}

int CoordTransform::ch1903ToGeo(double y, double x, double& lat, double& lon)
{
    double la, lo;
    ch1903Inverse(y, x, la, lo);
    shiftDatum(la, lo, lat, lon);
    return 0;
}

int CoordTransform::geoToBmn(double centralMeridian, double lat, double lon, double& easting, double& northing)
{
    double la, lo;
    shiftDatum(lat, lon, la, lo);
    return bmnForward(centralMeridian, la, lo, easting, northing);
}

int CoordTransform::geoToBmnAuto(double lat, double lon, double& easting, double& northing)
{
    // The strip follows from the unshifted longitude, with the limits that coordSystemInfo lists
    // for the BMN zones. 11.0 selects 10.333 and 16.0 selects 16.333; a longitude exactly on a
    // limit stays in the middle strip.
    double meridian = 13.333333333333334;
    if (lon < 11.833333333333334)
        meridian = 10.333333333333334;
    else if (lon > 14.833333333333334)
        meridian = 16.333333333333332;
    return geoToBmn(meridian, lat, lon, easting, northing);
}

int CoordTransform::bmnToGeo(double centralMeridian, double easting, double northing, double& lat, double& lon)
{
    double la, lo;
    bmnInverse(centralMeridian, easting, northing, la, lo);
    shiftDatum(la, lo, lat, lon);
    return 0;
}

int CoordTransform::gkToUtm(int gkCentralMeridian, int utmCentralMeridian, double easting, double northing,
    double& utmEasting, double& utmNorthing)
{
    double la, lo, la2, lo2;
    // Needs the set-up from Gauss-Krueger to WGS84: slot 0 then serves the inverse, and slot 1 is
    // the WGS84 ellipsoid on which utmForward projects.
    gkInverse(gkCentralMeridian, easting, northing, la, lo);
    shiftDatum(la, lo, la2, lo2);
    return utmForward(utmCentralMeridian, la2, lo2, utmEasting, utmNorthing);
}

P2D CoordTransform::gkToGeoPoint(int zone, double easting, double northing)
{
    // Replaces the ellipsoids and Helmert values loaded before, and they stay replaced after the
    // call.
    setupGkToWgs84();
    double lat = 0, lon = 0;
    // The zone number becomes a meridian: zone 3 gives 9.
    gkToGeo(3 * zone, easting, northing, lat, lon);
    return P2D(lon, lat);
}

P2D CoordTransform::mapRectToRect(double x, double y, const BBox2D& source, const BBox2D& target)
{
    // Both axes are scaled independently, so proportions may change. With x = 5, a source from 0
    // to 10 and a target from 100 to 200, the result is 150. Points outside the source are
    // extrapolated, and the source needs a width and height other than 0.
    return P2D(target.min.x + (x - source.min.x) / (source.max.x - source.min.x) * (target.max.x - target.min.x),
        target.min.y + (y - source.min.y) / (source.max.y - source.min.y) * (target.max.y - target.min.y));
}
