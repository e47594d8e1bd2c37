#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>

class DbPOI;
class MapPoint;

// The map points of the POIs of the cluster database for one zoom level: every POI that is not
// virtual and whose zoom grade range meets the level's resolution range.
//
// Error channel: logged lines and assertion reports; database errors raise dbException.
class MapPOIHandlerFI {
public:
    explicit MapPOIHandlerFI(int32_t zoomLevelCount);
    virtual ~MapPOIHandlerFI();

    // Appends the map points of the POIs with m_minZoomGrade <= highGrade and m_maxZoomGrade >=
    // lowGrade; returns how many. None for the supplier "Nav2" (4), and none on the most detailed
    // level without a complete POI set.
    int32_t GetPOIs(int32_t level, int32_t lowGrade, int32_t highGrade, MapShapeList& points, bool completePOISet);
    // The map point of one POI: a freeway POI (types 281, 282) is named by its exit numbers joined
    // with "/", any other by its official and then its alternate names. Null, logged, without one.
    MapPoint* CreateMapPoint(dbReference<DbPOI> poiRef);

private:
    // The same from the POI's record (its fields of the point read), which stays valid throughout.
    MapPoint* CreateMapPoint(const DbPOI& poi, dbReference<DbPOI> poiRef);

    int32_t m_zoomLevelCount;
};
