/*
 * Plain pair of coordinates, longitude first in the constructor, both 0 by default.
 */
#pragma once

// A WGS84 position in degrees.
struct WGSPosition {
    WGSPosition() = default;
    WGSPosition(double longitude, double latitude)
        : m_longitude(longitude)
        , m_latitude(latitude)
    {
    }

    double m_longitude = 0.0;
    double m_latitude = 0.0;
};
