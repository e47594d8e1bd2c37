#pragma once

// The parameters of one datum and projection conversion: a source and a target ellipsoid, the
// seven Helmert values with their rotation centre, and the UTM scale factor.
class GeoProjection {
public:
    GeoProjection();

    // Helmert values, centre and height to 0; k0 = 0.9996; rho = 180/pi. A set-up must follow.
    void reset();

    // Mercator ordinate of a latitude (degrees); x is passed through.
    void mercatorY(double lat, double x, double& outX, double& y) const;
    // Latitude (degrees) of a Mercator ordinate; x is passed through.
    void mercatorLatitude(double x, double y, double& outX, double& lat) const;

protected:
    // Values derived from the ellipsoid of one slot.
    struct Ellipsoid {
        double a, f, b, e2, ep2, c;
    };
    Ellipsoid ellipsoid(int slot) const;
    void setEllipsoids(double a0, double f0, double a1, double f1);
    void setHelmert(double dx, double dy, double dz, double rx, double ry, double rz, double s);

    double semiMajor[2] = { 0, 0 };
    double flattening[2] = { 0, 0 };
    double rho = 0;
    double k0 = 0;
    double dx = 0, dy = 0, dz = 0;
    double rx = 0, ry = 0, rz = 0;
    double scale = 0;
    double cx = 0, cy = 0, cz = 0;
    double height = 0;
};
