#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>
#include <vector>

class DbPOI;
class MapPoint;

// The map points of the POIs of the cluster database for one zoom level: every POI that is not
// virtual and whose zoom grade range meets the level's resolution range. One handler serves the
// levels of a map stage, during which the POIs do not change: the first level reads every POI's
// zoom grades, the others test those and read only the POIs they take.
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
    struct Grades {
        oid_t poi;
        int32_t minimum;
        int32_t maximum;
        bool isVirtual;
    };
    void ReadGrades();
    // The same from the POI's record (its fields of the point read), which stays valid throughout.
    MapPoint* CreateMapPoint(const DbPOI& poi, dbReference<DbPOI> poiRef);

    int32_t m_zoomLevelCount;
    bool m_gradesRead = false;
    std::vector<Grades> m_grades; // of every POI, in the order of the selection
};
