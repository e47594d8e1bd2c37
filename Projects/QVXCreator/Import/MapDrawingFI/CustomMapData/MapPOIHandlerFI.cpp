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
// The fields of a POI that its map point takes.
const char* const kPointFields = "m_exportZone,m_type,m_position,m_freewayExtension,m_officialNames,m_alternateNames";

void AppendNames(MapPoint& point, const dbArray<dbReference<DbString>>& names)
{
    dbCursor<DbString> strings;
    for (const dbReference<DbString>& reference : names) {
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
    ReleaseAll();
}

void MapPOIHandlerFI::TakeBack(MapShapeList& points, int32_t first, int32_t count)
{
    std::vector<std::pair<uint32_t, MapPoint*>> lent;
    lent.swap(m_lent);
    if (lent.empty() || first < 0 || count < 0 || static_cast<size_t>(count) != lent.size()
        || first > points.GetSize() - count)
        return;
    for (int32_t i = 0; i < count; i++)
        if (points[first + i] != lent[static_cast<size_t>(i)].second)
            return;
    for (int32_t i = 0; i < count; i++)
        points.SetAt(first + i, nullptr);
    ReleaseAll();
    m_kept.swap(lent);
}

void MapPOIHandlerFI::ReleaseOutside(int32_t lowGrade, int32_t highGrade)
{
    size_t kept = 0;
    for (const std::pair<uint32_t, MapPoint*>& entry : m_kept) {
        if (Takes(m_grades[entry.first], lowGrade, highGrade))
            m_kept[kept++] = entry;
        else
            delete entry.second;
    }
    m_kept.resize(kept);
}

void MapPOIHandlerFI::ReleaseAll()
{
    for (const std::pair<uint32_t, MapPoint*>& entry : m_kept)
        delete entry.second;
    m_kept.clear();
}

int32_t MapPOIHandlerFI::GetPOIs(
    int32_t level, int32_t lowGrade, int32_t highGrade, MapShapeList& points, bool completePOISet)
{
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
    if (!m_gradesRead)
        ReadGrades();
    if (m_grades.empty()) {
        GetLogger()->Print(0x10000200, "POI block of cluster database is empty.");
        return 0;
    }
    // A line only when the loop takes long (the process-wide longest interval of ProgressXlog): the
    // loop runs once per zoom level.
    ProgressXlog progress(0x10000002);
    progress.SetText(ZtString("Map POIs"));
    const int32_t total = static_cast<int32_t>(m_grades.size());
    progress.Start(total, 100, 0);
    // The points of the level in the order of m_grades: those taken back, and places (null) for the
    // ones to be read.
    std::vector<std::pair<uint32_t, MapPoint*>> taken;
    size_t kept = 0;
    size_t missing = 0;
    for (int32_t index = 0; index < total; index++) {
        // A look at the clock every step took longer than the test.
        if (index % 1024 == 0 || index == total - 1)
            progress.Step(index, false);
        if (!Takes(m_grades[static_cast<size_t>(index)], lowGrade, highGrade))
            continue;
        const uint32_t at = static_cast<uint32_t>(index);
        for (; kept < m_kept.size() && m_kept[kept].first < at; kept++)
            delete m_kept[kept].second;
        MapPoint* point = nullptr;
        if (kept < m_kept.size() && m_kept[kept].first == at)
            point = m_kept[kept++].second;
        else
            missing++;
        taken.emplace_back(at, point);
    }
    for (; kept < m_kept.size(); kept++)
        delete m_kept[kept].second;
    m_kept.clear();

    dbCursor<DbPOI> pois;
    pois.setFields(kPointFields);
    if (missing * 4 < m_grades.size()) {
        for (std::pair<uint32_t, MapPoint*>& entry : taken) {
            if (entry.second != nullptr)
                continue;
            const dbReference<DbPOI> reference(m_grades[entry.first].poi);
            entry.second = CreateMapPoint(*pois.at(reference), reference);
        }
    } else if (pois.select()) {
        // A good part of the POIs is read in one pass over the table, in the same order as ReadGrades,
        // rather than each one by its id.
        size_t next = 0;
        auto skipMade = [&] {
            while (next < taken.size() && taken[next].second != nullptr)
                next++;
        };
        skipMade();
        do {
            if (next == taken.size())
                break;
            const oid_t poi = m_grades[taken[next].first].poi;
            if (pois.currentOid() != poi)
                continue;
            taken[next].second = CreateMapPoint(*pois.get(), dbReference<DbPOI>(poi));
            skipMade();
        } while (pois.next() != nullptr);
    }
    int32_t created = 0;
    for (const std::pair<uint32_t, MapPoint*>& entry : taken) {
        if (entry.second == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        points.Add(entry.second);
        m_lent.push_back(entry);
        created++;
    }
    return created;
}

void MapPOIHandlerFI::ReadGrades()
{
    m_gradesRead = true;
    dbCursor<DbPOI> pois;
    pois.setFields("m_virtual,m_minZoomGrade,m_maxZoomGrade");
    if (!pois.select())
        return;
    do {
        m_grades.push_back(Grades { pois.currentOid(), pois->m_minZoomGrade, pois->m_maxZoomGrade, pois->m_virtual });
    } while (pois.next() != nullptr);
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
    point->m_poiRef = poiRef;
    if (poi.m_type == kFreewayExitTypes[0] || poi.m_type == kFreewayExitTypes[1]) {
        if (poi.m_freewayExtension.isNull()) {
            WK_ASSERTION_FAILED();
            return point;
        }
        dbCursor<DbPOIExtensionFreeway> freeways;
        const DbPOIExtensionFreeway* freeway = freeways.at(poi.m_freewayExtension);
        if (freeway->m_exitNumbers.empty())
            return point;
        MapPointName name;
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
