#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPointName.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbPOI;

// A labelled point of a map layer: a POI shown on the map, a city centre, an annotation point or a
// region label. The map clusterer stores it as a DbMapPoint. The point owns its names.
class MapPoint : public MapShape {
public:
    MapPoint() = default;
    // One name: kind in the low byte and language in the high byte of nameCodes.
    MapPoint(uint16_t type, int32_t exportZone, int32_t x, int32_t y, uint16_t nameCodes, const ZtString& text,
        const ZtString& transliteration, bool capital);
    ~MapPoint() override;

    int32_t GetShapeType() const override { return kPoint; }
    int32_t GetNumPoints() const override { return 1; }
    // The position; an index other than 0 is reported and answers the position all the same.
    IntPoint GetPoint(int32_t index) const override;

    uint16_t m_type = 0; // map point type
    uint8_t m_capital = 0; // set for a capital
    dbReference<DbPOI> m_poiRef; // the POI the point was made from, or null
    IntPoint m_pos;
    WkArrayExtL<MapPointName> m_names;
};
