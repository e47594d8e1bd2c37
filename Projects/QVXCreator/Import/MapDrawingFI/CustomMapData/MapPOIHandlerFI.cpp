/*
 * Makes the map points of the POIs level by level while reading as little as possible from the
 * database. The first GetPOIs reads all zoom grades through ReadGrades and makes its points in the
 * same pass; later calls filter the grades in memory. Between levels the caller can hand the
 * points back with TakeBack and thin them out with ReleaseOutside, and the next GetPOIs reuses
 * what is left. POIs are identified by their positions in m_grades, and the merging in GetPOIs
 * relies on these positions being in ascending order.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapPOIHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>
#include <vector>

namespace {

const uint16_t kFreewayExitTypes[] = { 281, 282 };
// The fields of a POI that its map point takes, and those with its zoom grades.
const char* const kPointFields = "m_exportZone,m_type,m_position,m_freewayExtension,m_officialNames,m_alternateNames";
// Both lists must name the fields that CreateMapPoint reads, since either can be the one its
// record was loaded with.
const char* const kGradeAndPointFields = "m_virtual,m_minZoomGrade,m_maxZoomGrade,m_exportZone,m_type,m_position,"
                                         "m_freewayExtension,m_officialNames,m_alternateNames";

void AppendNames(MapPoint& point, const dbArray<dbReference<DbString>>& names)
{
    dbCursor<DbString> strings;
    for (const dbReference<DbString>& reference : names) {
        // A null text or transliteration becomes an empty string. The name kind is not set here.
        const DbString* string = strings.at(reference);
        MapPointName name;
        name.m_languageCode = string->m_languageCode;
        name.m_text = ZtString(string->m_text != nullptr ? string->m_text : u"");
        name.m_transliteration = ZtString(string->m_transliteration != nullptr ? string->m_transliteration : u"");
        point.m_names.Add(name);
    }
}

} // namespace

MapPOIHandlerFI::MapPOIHandlerFI(int32_t zoomLevelCount)
    : m_zoomLevelCount(zoomLevelCount)
{
}

MapPOIHandlerFI::~MapPOIHandlerFI()
{
    // Frees only the points in the handler's keeping; those still in a caller's list are not
    // touched.
    ReleaseAll();
}

void MapPOIHandlerFI::TakeBack(MapShapeList& points, int32_t first, int32_t count)
{
    // Emptied at once, so the points of one GetPOIs can be taken back only once, whatever the
    // outcome.
    std::vector<uint32_t> lent;
    lent.swap(m_lent);
    // The bound is written as a subtraction because first + count could overflow.
    if (lent.empty() || first < 0 || count < 0 || static_cast<size_t>(count) != lent.size()
        || first > points.GetSize() - count)
        return;
    // All places are checked before the first one is moved, so a mismatch leaves the list and the
    // points kept so far as they were.
    for (int32_t i = 0; i < count; i++) {
        const MapShape* shape = points[first + i];
        if (shape == nullptr || shape->GetShapeType() != MapShape::kPoint
            || static_cast<const MapPoint*>(shape)->m_poiRef.getOid() != m_grades[lent[static_cast<size_t>(i)]].poi)
            return;
    }
    // Points kept from an earlier level are deleted before the new ones replace them.
    ReleaseAll();
    m_keptPoints.reserve(lent.size());
    for (int32_t i = 0; i < count; i++) {
        m_keptPoints.push_back(static_cast<MapPoint*>(points[first + i]));
        // The handler owns the point from here on, so the list must not keep a pointer to it.
        points.SetAt(first + i, nullptr);
    }
    m_keptIndexes.swap(lent);
}

void MapPOIHandlerFI::ReleaseOutside(int32_t lowGrade, int32_t highGrade)
{
    // Closes the gaps in place, which keeps the ascending order: of the positions 3, 8 and 12 with
    // 8 not taken, 3 and 12 remain. The write index never passes the read index.
    size_t kept = 0;
    for (size_t i = 0; i < m_keptPoints.size(); i++) {
        if (Takes(m_grades[m_keptIndexes[i]], lowGrade, highGrade)) {
            m_keptIndexes[kept] = m_keptIndexes[i];
            m_keptPoints[kept++] = m_keptPoints[i];
        } else {
            delete m_keptPoints[i];
        }
    }
    m_keptIndexes.resize(kept);
    m_keptIndexes.shrink_to_fit();
    m_keptPoints.resize(kept);
    m_keptPoints.shrink_to_fit();
}

void MapPOIHandlerFI::ReleaseAll()
{
    for (MapPoint* point : m_keptPoints)
        delete point;
    m_keptPoints.clear();
    m_keptPoints.shrink_to_fit();
    m_keptIndexes.clear();
    m_keptIndexes.shrink_to_fit();
}

int32_t MapPOIHandlerFI::GetPOIs(
    int32_t level, int32_t lowGrade, int32_t highGrade, MapShapeList& points, bool completePOISet)
{
    // Cleared before any early return, so that a TakeBack after a level without POIs finds nothing
    // to take.
    m_lent.clear();
    {
        dbCursor<DbClusterConfig> configs;
        const int count = configs.select();
        if (count != 1)
            WK_ASSERTION_FAILED();
        if (count > 0 && configs->m_supplier == 4) {
            GetLogger()->Print(0x10000200, "Providing no map POIs, as supplier is Nav2");
            return 0;
        }
    }
    if (level < 0 || level >= m_zoomLevelCount)
        WK_ASSERTION_FAILED();
    if (level == m_zoomLevelCount - 1) {
        const uint32_t code = completePOISet ? 0x10000001 : 0x10000100;
        GetLogger()->Print(code,
            "MapPOIHandlerFI::GetPOIs: Asked for Map POIs on zoom level %d, which is the most detailed one", level);
        if (!completePOISet) {
            GetLogger()->Print(code, " => no POIs will be added to the map.");
            return 0;
        }
        GetLogger()->Print(code, " => Vantel raster map special handling.");
    }
    // The first level's points come with the grades, in the one pass that reads them.
    const bool firstLevel = !m_gradesRead;
    const int32_t createdWithGrades = firstLevel ? ReadGrades(lowGrade, highGrade, points) : 0;
    if (m_grades.empty()) {
        GetLogger()->Print(0x10000200, "POI block of cluster database is empty.");
        return 0;
    }
    if (firstLevel)
        return createdWithGrades;
    // A line only when the loop takes long (the process-wide longest interval of ProgressXlog): the
    // loop runs once per zoom level.
    ProgressXlog progress(0x10000002);
    progress.SetText(ZtString("Map POIs"));
    const int32_t total = static_cast<int32_t>(m_grades.size());
    progress.Start(total, 100, 0);
    // The POIs of the level by their positions in m_grades, and how many of them have no point
    // taken back.
    std::vector<uint32_t> taken;
    // Counts the POIs that need a database read, which decides below how they are read.
    size_t missing = 0;
    size_t kept = 0;
    for (int32_t index = 0; index < total; index++) {
        // A look at the clock every step took longer than the test.
        if (index % 1024 == 0 || index == total - 1)
            progress.Step(index, false);
        if (!Takes(m_grades[static_cast<size_t>(index)], lowGrade, highGrade))
            continue;
        const uint32_t at = static_cast<uint32_t>(index);
        // Both sequences ascend, so one index moving forward is enough. With 2, 5 and 9 kept and 5
        // and 7 taken, 2 is passed over, 5 is found and 7 counts as missing.
        while (kept < m_keptIndexes.size() && m_keptIndexes[kept] < at)
            kept++;
        if (kept == m_keptIndexes.size() || m_keptIndexes[kept] != at)
            missing++;
        taken.push_back(at);
    }

    dbCursor<DbPOI> pois;
    pois.setFields(kPointFields);
    // A level that reads a good part of the POIs reads them in one pass over the table, in the same
    // order as ReadGrades, rather than each one by its id.
    const bool inOnePass = missing * 4 >= m_grades.size();
    bool reading = inOnePass && pois.select();
    kept = 0;
    size_t created = 0;
    for (const uint32_t at : taken) {
        // Kept points that are passed over belong to POIs this level does not take.
        for (; kept < m_keptIndexes.size() && m_keptIndexes[kept] < at; kept++)
            delete m_keptPoints[kept];
        MapPoint* point = nullptr;
        const dbReference<DbPOI> reference(m_grades[at].poi);
        if (kept < m_keptIndexes.size() && m_keptIndexes[kept] == at) {
            point = m_keptPoints[kept++];
        } else if (!inOnePass) {
            point = CreateMapPoint(*pois.at(reference), reference);
        } else {
            // The cursor only moves forward, so this works only while the selection returns the
            // POIs in the order of m_grades. A POI that is not found uses up the selection, and
            // the POIs after it that have no kept point are then reported and skipped as well.
            while (reading && pois.currentOid() != reference.getOid())
                reading = pois.next() != nullptr;
            if (reading)
                point = CreateMapPoint(*pois.get(), reference);
        }
        if (point == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        points.Add(point);
        // Keeps only the positions that gave a point, because TakeBack compares them one by one
        // with the places in the list. The write index cannot overtake the loop's read position.
        taken[created++] = at;
    }
    // After this each pointer in m_keptPoints is either deleted or in the list, so the vector has
    // to be emptied before anything could release it again.
    for (; kept < m_keptIndexes.size(); kept++)
        delete m_keptPoints[kept];
    // Their room goes now, not at the next level: the level's other shapes and clusters come on top.
    std::vector<MapPoint*>().swap(m_keptPoints);
    std::vector<uint32_t>().swap(m_keptIndexes);
    taken.resize(created);
    m_lent.swap(taken);
    return static_cast<int32_t>(created);
}

int32_t MapPOIHandlerFI::ReadGrades(int32_t lowGrade, int32_t highGrade, MapShapeList& points)
{
    // Set before the selection, so an empty table is not read again on the next level.
    m_gradesRead = true;
    dbCursor<DbPOI> pois;
    pois.setFields(kGradeAndPointFields);
    const int32_t total = static_cast<int32_t>(pois.select());
    if (total == 0)
        return 0;
    ProgressXlog progress(0x10000002);
    progress.SetText(ZtString("Map POIs"));
    progress.Start(total, 100, 0);
    m_grades.reserve(static_cast<size_t>(total));
    do {
        const uint32_t at = static_cast<uint32_t>(m_grades.size());
        if (at % 1024 == 0)
            progress.Step(static_cast<int32_t>(at), false);
        // The grades of virtual POIs and of those this level does not take are stored too, since
        // later levels see only this array and its positions.
        m_grades.push_back(Grades { pois.currentOid(), pois->m_minZoomGrade, pois->m_maxZoomGrade, pois->m_virtual });
        // In this loop a continue goes to the condition at the end, so the cursor still advances.
        if (!Takes(m_grades.back(), lowGrade, highGrade))
            continue;
        MapPoint* point = CreateMapPoint(*pois.get(), dbReference<DbPOI>(m_grades.back().poi));
        if (point == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        points.Add(point);
        // Recorded only once the point is in the list, so that both stay in step for TakeBack.
        m_lent.push_back(at);
    } while (pois.next() != nullptr);
    return static_cast<int32_t>(m_lent.size());
}

MapPoint* MapPOIHandlerFI::CreateMapPoint(dbReference<DbPOI> poiRef)
{
    if (poiRef.isNull()) {
        GetLogger()->Print(0x10000200, "MapPOIHandlerFI::CreateMapPoint: Could not create MapPoint.");
        return nullptr;
    }
    dbCursor<DbPOI> pois;
    pois.setFields(kPointFields);
    return CreateMapPoint(*pois.at(poiRef), poiRef);
}

MapPoint* MapPOIHandlerFI::CreateMapPoint(const DbPOI& poi, dbReference<DbPOI> poiRef)
{
    MapPoint* point = new MapPoint();
    point->m_exportZone = static_cast<int32_t>(poi.m_exportZone);
    point->m_type = poi.m_type;
    point->m_pos = IntPoint(poi.m_position.m_x, poi.m_position.m_y);
    // TakeBack recognises the point by this reference.
    point->m_poiRef = poiRef;
    if (poi.m_type == kFreewayExitTypes[0] || poi.m_type == kFreewayExitTypes[1]) {
        // A freeway exit without its extension record is reported and stays unnamed; one with an
        // empty number list stays unnamed without a report.
        if (poi.m_freewayExtension.isNull()) {
            WK_ASSERTION_FAILED();
            return point;
        }
        dbCursor<DbPOIExtensionFreeway> freeways;
        const DbPOIExtensionFreeway* freeway = freeways.at(poi.m_freewayExtension);
        if (freeway->m_exitNumbers.empty())
            return point;
        MapPointName name;
        // All numbers go into a single name: 12 and 13 give "12/13".
        for (size_t i = 0; i < freeway->m_exitNumbers.size(); i++) {
            if (i > 0)
                name.m_text += "/";
            name.m_text += ZtString(freeway->m_exitNumbers[i] != nullptr ? freeway->m_exitNumbers[i] : u"");
        }
        point->m_names.Add(name);
        return point;
    }
    AppendNames(*point, poi.m_officialNames);
    AppendNames(*point, poi.m_alternateNames);
    return point;
}
