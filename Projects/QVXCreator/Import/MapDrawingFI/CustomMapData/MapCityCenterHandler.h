#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>

class DbAdministrative;
class MapPoint;

// The city map points of a zoom level: the administrative areas with a city centre of their own whose
// population reaches the level's minimum (capitals always in world region 0), typed by population
// class (60000 to 60029; capitals 40 more). The world cities of the fixed table are placed on every
// level, twice: with the capital marker and without it.
//
// Error channel: assertion reports; database errors raise dbException.
class MapCityCenterHandler {
public:
    // Keeps the world region of the cluster database's configuration record.
    MapCityCenterHandler();
    virtual ~MapCityCenterHandler();

    // Appends the level's city map points; returns how many.
    int32_t CreateCityCenters(int32_t level, MapShapeList& points);
    // Whether the area is one of the world cities (a name equal to the table's, ignoring the case of
    // Latin-1 letters, and its city centre within 20 km of the table position in x and y), and its type.
    bool IsWorldCity(dbReference<DbAdministrative> area, const DbAdministrative& record, uint16_t& type) const;
    // The map point of an area: its city type, export zone, capital flag, city centre and the names its
    // country's rules render.
    MapPoint* CreateCityCenterPoint(dbReference<DbAdministrative> area, const DbAdministrative& record) const;

    static uint16_t GetCityType(int32_t population, bool capital);
    // Between the ranges 60000 .. 60029 and 60040 .. 60069; a type outside the source range is
    // reported and converted all the same.
    static uint16_t ToCapitalType(uint16_t type);
    static uint16_t ToNonCapitalType(uint16_t type);
    // The smallest population of a city centre on the zoom level.
    static int32_t GetMinimumPopulation(int32_t level, int32_t worldRegion);

private:
    int32_t m_worldRegion = 0;
};
