#pragma once

class P2D;

// Map coordinates to local Mercator coordinates and back: x is the longitude in degrees, y the
// Mercator ordinate in degree units, ln(tan phi + sec phi) x 180 / pi, so that both axes have the
// scale of a degree of longitude at the equator (111194.92664455873 m). Through the coordinate
// manager's map system.
class Local2DMercatorTransform {
public:
    Local2DMercatorTransform();
    virtual ~Local2DMercatorTransform() = default;

    virtual P2D toMercator(const P2D& map) const;
    virtual P2D fromMercator(const P2D& mercator) const;

    // Metres of one degree at the equator of the sphere of radius 6371000 m.
    static constexpr double metresPerDegree = 111194.92664455873;

private:
    double degreesPerRadian;
};
