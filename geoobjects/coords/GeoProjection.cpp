/*
 * Holds the parameters that the conversions share and derives the ellipsoid values from them on
 * each request, so a new set-up takes effect at once.
 */
#include "geoobjects/coords/GeoProjection.h"

#include <cmath>

GeoProjection::GeoProjection()
{
    reset();
}

void GeoProjection::reset()
{
    dx = dy = dz = 0;
    rx = ry = rz = 0;
    scale = 0;
    cx = cy = cz = 0;
    height = 0;
    k0 = 0.9996;
    // asin(1) is half of pi, so rho is the number of degrees in a radian.
    rho = 180.0 / (2.0 * std::asin(1.0));
}

GeoProjection::Ellipsoid GeoProjection::ellipsoid(int slot) const
{
    Ellipsoid e;
    e.a = semiMajor[slot];
    e.f = flattening[slot];
    // The other values build on b, so it comes first.
    e.b = (1.0 - e.f) * e.a;
    e.e2 = (e.a * e.a - e.b * e.b) / (e.a * e.a);
    e.ep2 = (e.a * e.a - e.b * e.b) / (e.b * e.b);
    e.c = e.a * e.a / e.b;
    return e;
}

void GeoProjection::setEllipsoids(double a0, double f0, double a1, double f1)
{
    semiMajor[0] = a0;
    flattening[0] = f0;
    semiMajor[1] = a1;
    flattening[1] = f1;
}

void GeoProjection::setHelmert(double dx_, double dy_, double dz_, double rx_, double ry_, double rz_, double s)
{
    dx = dx_;
    dy = dy_;
    dz = dz_;
    rx = rx_;
    ry = ry_;
    rz = rz_;
    scale = s;
}

void GeoProjection::mercatorY(double lat, double x, double& outX, double& y) const
{
    const double t = std::tan(lat / rho);
    y = rho * std::log(t + std::sqrt(t * t + 1.0));
    outX = x;
}

void GeoProjection::mercatorLatitude(double x, double y, double& outX, double& lat) const
{
    // Undoes mercatorY, since tanh of the ordinate in radians equals the sine of the latitude.
    lat = rho * std::asin(std::tanh(y / rho));
    outX = x;
}
