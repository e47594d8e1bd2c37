#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapShape.h"

#include <cstdint>
#include <vector>

class DbPOI;
class MapPoint;

// The map points of the POIs of the cluster database for one zoom level: every POI that is not
// virtual and whose zoom grade range meets the level's resolution range. One handler serves the
// levels of a map stage, during which the POIs and their names do not change: the first level reads
// every POI's zoom grades, the others test those and read only the POIs they take. A point is made
// from its POI alone, so the points a level is done with can be handed back (TakeBack): the next
// level takes those of the POIs it shares with it as they are (10^7 POIs, four levels: the POIs
// and names read again made a third of the map stage).
//
// Error channel: logged lines and assertion reports; database errors raise dbException.
class MapPOIHandlerFI {
public:
    explicit MapPOIHandlerFI(int32_t zoomLevelCount);
    virtual ~MapPOIHandlerFI();
    MapPOIHandlerFI(const MapPOIHandlerFI&) = delete;
    MapPOIHandlerFI& operator=(const MapPOIHandlerFI&) = delete;

    // Appends the map points of the POIs with m_minZoomGrade <= highGrade and m_maxZoomGrade >=
    // lowGrade; returns how many. None for the supplier "Nav2" (4), and none on the most detailed
    // level without a complete POI set.
    int32_t GetPOIs(int32_t level, int32_t lowGrade, int32_t highGrade, MapShapeList& points, bool completePOISet);
    // Takes the points that the last GetPOIs appended, the count places of the list from first on,
    // back into the handler's keeping (their places become null) for the next GetPOIs. Places that
    // do not hold exactly those points are left alone, and so are their shapes.
    void TakeBack(MapShapeList& points, int32_t first, int32_t count);
    // Deletes the points taken back whose POIs a level of that grade range does not take (none when
    // the level takes no map POIs), before the level makes its other shapes.
    void ReleaseOutside(int32_t lowGrade, int32_t highGrade);
    void ReleaseAll();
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
    // Reads the zoom grades of every POI and, in the same pass over the table, appends the map
    // points of those that the first level takes (as GetPOIs); returns how many. The first level
    // took a pass of its own over the table at 10^5 POIs: 0.2 G of the compile's 8.6 G instructions.
    int32_t ReadGrades(int32_t lowGrade, int32_t highGrade, MapShapeList& points);
    static bool Takes(const Grades& grades, int32_t lowGrade, int32_t highGrade)
    {
        return !grades.isVirtual && grades.minimum <= highGrade && grades.maximum >= lowGrade;
    }
    // The same from the POI's record (its fields of the point read), which stays valid throughout.
    MapPoint* CreateMapPoint(const DbPOI& poi, dbReference<DbPOI> poiRef);

    int32_t m_zoomLevelCount;
    bool m_gradesRead = false;
    std::vector<Grades> m_grades; // of every POI, in the order of the selection
    // The positions in m_grades of the POIs of the points the last GetPOIs appended, in their order;
    // the points taken back (owned) and their POIs' positions, in the order of m_grades.
    std::vector<uint32_t> m_lent;
    std::vector<uint32_t> m_keptIndexes;
    std::vector<MapPoint*> m_keptPoints;
};
