#pragma once

#include <cstdint>

// A zoom level of the map: its resolution in real metres, the unit of its generalisation (metres),
// and whether the level holds all streets and all POIs.
class MapZoomLevel {
public:
    MapZoomLevel() = default;
    MapZoomLevel(int32_t realMeters, int32_t unit, uint8_t completeStreetSet, uint8_t completePoiSet)
        : m_realMeters(realMeters)
        , m_unit(unit)
        , m_completeStreetSet(completeStreetSet)
        , m_completePoiSet(completePoiSet)
    {
    }
    MapZoomLevel(const MapZoomLevel&) = default;
    MapZoomLevel& operator=(const MapZoomLevel&) = default;
    virtual ~MapZoomLevel() { }

    int32_t m_realMeters = 0;
    int32_t m_unit = 0;
    uint8_t m_completeStreetSet = 0;
    uint8_t m_completePoiSet = 0;
};
