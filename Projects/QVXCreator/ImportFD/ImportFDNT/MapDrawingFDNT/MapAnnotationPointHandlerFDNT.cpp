/*
 * Turns the class 9061 point features of a supplier 4 database into map points for one zoom level.
 * CreateAnnotationPoints checks the supplier, CollectAnnotationPoints runs the query and passes
 * each record to RateFeatureRelevance, and CreateMapPoint builds a shape for each identifier that
 * was kept. Between the two passes the features travel only as object identifiers, so the second
 * pass positions its own proxy on each record again. A point can still drop out in the second
 * pass, when its category has no point type.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapAnnotationPointHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"

#include <memory>

namespace {

const char* const kRate = "MapAnnotationPointHandlerFDNT::RateFeatureRelevance:";
// Marks a category without a point type. No real type in the table is 65535, so the same value can
// also report a failed search.
const uint16_t kNoType = 65535;
// The lowest display category drawn on zoom levels 0 to 7.
const int32_t kThresholds[MapAnnotationPointHandlerFDNT::kThresholdLevels] = { 15, 15, 15, 15, 4, 3, 2, 15 };

struct CategoryType {
    int32_t m_category;
    uint16_t m_type;
};

// The table is searched from the front, so a second entry for a category would not be reached.
// Categories may share a type: 7 and 45 both give 32. Categories 11, 18 and 30 are listed without
// a type, and 55 has no entry; both cases give the same result.
const CategoryType kPointTypes[] = { { 1, 3 }, { 2, 1 }, { 3, 5 }, { 4, 21 }, { 5, 76 }, { 6, 16 }, { 7, 32 },
    { 8, 52 }, { 9, 49 }, { 10, 100 }, { 11, kNoType }, { 12, 101 }, { 13, 83 }, { 14, 102 }, { 15, 24 }, { 16, 2 },
    { 17, 53 }, { 18, kNoType }, { 19, 33 }, { 20, 103 }, { 21, 60071 }, { 22, 0 }, { 23, 41 }, { 24, 60072 },
    { 25, 60073 }, { 26, 40 }, { 27, 60074 }, { 28, 31 }, { 29, 27 }, { 30, kNoType }, { 31, 27 }, { 32, 104 },
    { 33, 105 }, { 34, 106 }, { 35, 17 }, { 36, 59 }, { 37, 58 }, { 38, 23 }, { 39, 107 }, { 40, 108 }, { 41, 109 },
    { 42, 110 }, { 43, 152 }, { 44, 60 }, { 45, 32 }, { 46, 60075 }, { 47, 111 }, { 48, 112 }, { 49, 113 }, { 50, 87 },
    { 51, 82 }, { 52, 69 }, { 53, 78 }, { 54, 114 }, { 56, 20 }, { 57, 66 }, { 58, 2687 }, { 59, 2537 }, { 60, 2458 },
    { 61, 2538 }, { 62, 2469 }, { 63, 2619 }, { 64, 2471 }, { 65, 2621 }, { 66, 2470 }, { 67, 2620 }, { 68, 2539 },
    { 69, 2540 }, { 70, 2541 }, { 71, 2542 } };

// The annotation values of a point of class 9061: category "58", display category "59", capital
// flag "47".
int32_t AnnotationCategory(PointFeatureProxyFDNT& proxy)
{
    return proxy.GetValue58()->m_value;
}

} // namespace

// Category 4 gives 21, while 55 runs through the whole table and gives 65535.
uint16_t MapAnnotationPointHandlerFDNT::PointTypeOf(int32_t annotationCategory)
{
    for (const CategoryType& entry : kPointTypes) {
        if (entry.m_category == annotationCategory)
            return entry.m_type;
    }
    return kNoType;
}

// Returns the number of points added to elements, which can be lower than the number collected.
// For a supplier other than 4 it returns 0 and leaves elements untouched.
int32_t MapAnnotationPointHandlerFDNT::CreateAnnotationPoints(int32_t level, MapShapeList& elements)
{
    // The value 255 stands for a missing configuration record, so an empty table takes the skip
    // branch below.
    int32_t supplier = 255;
    {
        dbCursor<DbClusterConfig> configs(dbCursorViewOnly);
        const int count = configs.select();
        if (count != 1)
            AssertionFailed("MapAnnotationPointHandlerFDNT", 79);
        if (count > 0)
            supplier = configs->m_supplier;
    }
    if (supplier != 4) {
        GetLogger()->Print(0x10000200, "Skipping annotation points, as supplier (%d) != Nav2", supplier);
        return 0;
    }
    MapFeatureIdList points;
    CollectAnnotationPoints(level, points);
    PointFeatureProxyFDNT proxy;
    int32_t created = 0;
    for (int32_t i = 0; i < points.GetSize(); i++) {
        proxy.MoveTo(dbReference<DbPointFeature>(points[i]));
        if (MapPoint* point = CreateMapPoint(proxy)) {
            // CreateMapPoint has given up ownership, so the pointer must go straight into the list
            // or the point would leak.
            elements.Add(point);
            created++;
        }
    }
    return created;
}

// The query narrows by class and, if configured, by rectangle. The zoom level is not part of the
// query: it is applied record by record through the rating.
int32_t MapAnnotationPointHandlerFDNT::CollectAnnotationPoints(int32_t level, MapFeatureIdList& points)
{
    dbQuery query("m_featureClassCode = 9061");
    const ClusterDbConfig* config = GetConfig();
    if (config == nullptr)
        AssertionFailed("MapAnnotationPointHandlerFDNT", 259);
    // The pointer is tested again so that, if the assertion returns, a missing configuration
    // simply means a query without a rectangle.
    if (config != nullptr && config->m_useBoundingRect) {
        const int32_t* r = config->m_boundingRect;
        query.append(" and m_rect overlaps").add(dbRectangle(r[0], r[1], r[2], r[3]));
    }
    PointFeatureProxyFDNT proxy;
    int32_t count = 0;
    // The cursor is moved directly here and not through MoveTo, so a Reset of the proxy goes
    // before the select and before each next.
    proxy.Reset();
    if (proxy.m_cursor.select(query)) {
        do {
            int32_t relevant = 0;
            // Both results count: false means the point could not be rated, while true with
            // relevant at 0 means it is valid but not drawn on this level.
            if (RateFeatureRelevance(level, proxy, relevant) && relevant > 0) {
                points.Add(static_cast<uint32_t>(proxy.m_cursor.currentOid()));
                count++;
            }
            proxy.Reset();
        } while (proxy.m_cursor.next() != nullptr);
    }
    return count;
}

// Since relevant is cleared before the first exit, a point is left undrawn on each path that does
// not reach the threshold comparison.
bool MapAnnotationPointHandlerFDNT::RateFeatureRelevance(int32_t level, PointFeatureProxyFDNT& proxy, int32_t& relevant)
{
    if (GetLevelCount() != kThresholdLevels)
        AssertionFailed("MapAnnotationPointHandlerFDNT", 373);
    relevant = 0;
    const DbPointFeature* record = proxy.m_cursor.get();
    if (record == nullptr || !proxy.IsClass9061()) {
        GetLogger()->Print(0x10000100, "%s Point is not an annotation point (feature class code %u)", kRate,
            record != nullptr ? static_cast<uint32_t>(record->m_featureClassCode) : 0u);
        return false;
    }
    const int32_t category = AnnotationCategory(proxy);
    // These two categories have no point type and are passed over without a log entry, before the
    // level and the display category are looked at. Category 30 has no type either but is rated
    // normally, so it is dropped and logged in CreateMapPoint.
    if (category == 11 || category == 18)
        return true;
    if (level < 0 || level >= GetLevelCount()) {
        GetLogger()->Print(0x10000080, "%s zoom level %d out of valid range [0,%d]", kRate, level, GetLevelCount() - 1);
        return false;
    }
    const OptionalInt* display = proxy.GetValue59();
    if (!display->m_present || display->m_value < 1 || display->m_value > 4) {
        GetLogger()->Print(0x10000080, "%s Point does not have a display category.", kRate);
        return false;
    }
    // The map configuration has more zoom levels than there are thresholds: the levels beyond them
    // show no annotation points.
    if (level >= kThresholdLevels)
        return true;
    // Display categories end at 4, so a threshold of 15 cannot be reached and levels 0 to 3 and 7
    // draw nothing. On level 5 the threshold is 3: display category 3 gives 1 and 2 gives 0. The
    // tests above keep the index within 0 to 7.
    relevant = display->m_value >= kThresholds[level] ? 1 : 0;
    return true;
}

// The proxy must already stand on an annotation point. Null has two causes: a category without a
// type, which is logged, and a cursor without a record, which is not.
MapPoint* MapAnnotationPointHandlerFDNT::CreateMapPoint(PointFeatureProxyFDNT& proxy)
{
    const int32_t category = AnnotationCategory(proxy);
    const uint16_t type = PointTypeOf(category);
    if (type == kNoType) {
        GetLogger()->Print(
            0x10000080, "ERROR: Annotation Category %d not mapped to a point type ==> point was dropped", category);
        return nullptr;
    }
    const DbPointFeature* record = proxy.m_cursor.get();
    if (record == nullptr)
        return nullptr;
    // Until the release at the end the point is owned here, so it is freed if reading or copying
    // the names throws.
    std::unique_ptr<MapPoint> point(new MapPoint());
    point->m_exportZone = static_cast<int32_t>(record->m_exportZone);
    point->m_type = type;
    WkPolygonPoint position;
    position.SetX(record->m_rect.boundary[0]);
    position.SetY(record->m_rect.boundary[1]);
    point->m_pos = IntPoint(position.GetX(), position.GetY());
    point->m_capital = static_cast<uint8_t>(proxy.GetValue47()->m_value);
    WkArrayExtL<RoadNameItem> names;
    proxy.GetNames(names, false);
    for (int32_t i = 0; i < names.GetSize(); i++) {
        MapPointName name;
        name.m_languageCode = names[i].m_languageId;
        name.m_text = names[i].m_text;
        name.m_transliteration = names[i].m_transliteration;
        point->m_names.Add(name);
    }
    return point.release();
}
