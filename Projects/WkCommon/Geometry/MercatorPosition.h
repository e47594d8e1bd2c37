#pragma once

#include "Projects/WkCommon/Geometry/WGSPosition.h"

#include <cstdint>

// A position of the compiler's map geometry: integer Mercator metres on a sphere of radius
// 6371000 m, with the scale of the projection there (the cosine of the latitude), which is
// computed from y when first needed and then kept.
class MercatorPosition {
public:
    static constexpr double kEarthRadius = 6371000.0;
    static constexpr double kMetresPerDegree = 111194.92664492001; // kEarthRadius * pi / 180

    // (0, 0), scale 1, not yet known.
    MercatorPosition() = default;
    // The scale is computed from y when first needed.
    MercatorPosition(int32_t x, int32_t y);
    explicit MercatorPosition(const WGSPosition& wgs);

    // x and y rounded half away from zero from the projection of the WGS84 position, and its scale.
    // A latitude of -90 degrees or less, beyond 90 degrees so far that the projection turns negative,
    // or not a number, is reported to the assertion handler and gives (0, 0), scale 1, unknown.
    void SetWGS(double longitude, double latitude);
    // SetWGS; false when the result is (0, 0) with scale 1 (an equator crossing of the prime
    // meridian, or a latitude SetWGS refused).
    bool AssignWGS(const WGSPosition& wgs);
    WGSPosition GetWGS() const;

    // The cosine of the latitude of the position.
    double GetScale() const;
    // The distance to other in centimetres on the ground: the Mercator distance times the mean of
    // both scales, truncated (a millionth of a centimetre below a whole one counts as that one);
    // 2147483647 when it is larger.
    int32_t DistanceCm(const MercatorPosition& other) const;
    // A length in metres at Mercator y (rounded half away from zero) in Mercator units: metres divided
    // by the cosine of that latitude, truncated; 0xFFFFFFFF when it is larger.
    static uint32_t MetresToUnits(double y, uint32_t metres);

    int32_t m_x = 0;
    int32_t m_y = 0;

private:
    // Cached: computed from y by GetScale when not valid.
    mutable double m_scale = 1.0;
    mutable bool m_scaleValid = false;
};
