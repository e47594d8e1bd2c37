/*
 * Builds the polygons for a range of area features that belong together. The first feature of the
 * range alone supplies the export zone, the source ID and the drawing category, and these are then
 * stamped on the result for the whole range. The category comes from a fixed table by feature
 * class, except for class 4310, where the water element type decides. If no category is found the
 * set is refused before any merging starts.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapPolygonFactoryFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

const uint32_t kDataCode = 0x10000040;

struct ClassRule {
    uint32_t m_featureClass;
    int32_t m_category;
};

const ClassRule kClasses[] = { { 3110, 9 }, { 7110, 1 }, { 7120, 10 }, { 7170, 8 }, { 7180, 11 }, { 9353, 32 },
    { 9387, 10 }, { 9710, 12 }, { 9715, 16 }, { 9720, 21 }, { 9725, 17 }, { 9732, 2 }, { 9744, 14 }, { 9748, 15 },
    { 9768, 19 }, { 9771, 20 }, { 9776, 0 }, { 9788, 13 }, { 9790, 18 }, { 9791, 22 } };

// The dataset section lines that say where a water element comes from.
void ReportSection(uint64_t combinedId, int32_t line)
{
    // The combined ID holds the section key in its upper and the area feature ID in its lower 32
    // bits: 0x0000000500000007 is feature 7 of section key 5.
    dbCursor<DbDatasetSectionID> sections(dbCursorViewOnly);
    const int count = sections.selectByKey("m_datasetSectionID", static_cast<int32_t>(combinedId >> 32));
    if (count != 1)
        AssertionFailed("MapPolygonFactoryFDTA", line);
    // The cursor may only be read if a row was found; otherwise zeros are printed, so the log
    // block keeps its three lines.
    const uint32_t dataset = count > 0 ? static_cast<uint32_t>(sections->m_datasetID) : 0;
    const uint32_t section = count > 0 ? static_cast<uint32_t>(sections->m_sectionID) : 0;
    GetLogger()->Print(kDataCode, "   o data set ID    : %u", dataset);
    GetLogger()->Print(kDataCode, "   o section ID     : %u", section);
    GetLogger()->Print(kDataCode, "   o area feature ID: %u", static_cast<uint32_t>(combinedId & 0xFFFFFFFFu));
}

} // namespace

bool MapPolygonFactoryFDTA::GetDrawingCategory(AreaFeatureProxyFDTA& proxy, int32_t& category)
{
    const DbAreaFeature* record = proxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t featureClass = static_cast<uint32_t>(record->m_featureClassCode);
    if (featureClass == 4310) {
        const OptionalInt* type = proxy.GetValueWT();
        if (type == nullptr || !type->m_present) {
            GetLogger()->Print(kDataCode, "WARNING: MapPolygonFactoryFDTA::GetDrawingCategory: ");
            GetLogger()->Print(kDataCode, "  No attribute WATER_ELEMENT_TYPE in water element:");
            ReportSection(record->m_combinedAreaFeatureId, 248);
            GetLogger()->Print(kDataCode, "==> mapping to drawingCategory = OnBMapPolygon::LAKE");
            category = 4;
            return true;
        }
        // Types 0 and 7 share category 5, while 1 gives 3 and 2 gives 4.
        switch (type->m_value) {
        case 0:
        case 7:
            category = 5;
            return true;
        case 1:
            category = 3;
            return true;
        case 2:
            category = 4;
            return true;
        default:
            // Any other type, such as 99, ends here and makes CreatePolygons refuse the set if it
            // belongs to the first feature.
            GetLogger()->Print(kDataCode,
                "MapPolygonFactoryFDTA::GetDrawingCategory: Invalid WATER_ELEMENT_TYPE %d in water element:",
                type->m_value);
            ReportSection(record->m_combinedAreaFeatureId, 216);
            return false;
        }
    }
    for (const ClassRule& rule : kClasses) {
        if (rule.m_featureClass == featureClass) {
            category = rule.m_category;
            return true;
        }
    }
    GetLogger()->Print(
        0x10000800, "MapPolygonFactoryFDTA::GetDrawingCategory: Not configured area feature class %u.", featureClass);
    return false;
}

void MapPolygonFactoryFDTA::CreatePolygons(
    const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons)
{
    // Both ends are inclusive, so first equal to last is a set of one; an empty or out-of-range
    // span returns without a log entry.
    if (last < first || first < 0 || last >= features.GetSize())
        return;
    std::unique_ptr<AreaFeatureProxyFDTA> proxy(new AreaFeatureProxyFDTA());
    const DbAreaFeature* record = proxy->MoveTo(dbReference<DbAreaFeature>(features[first]));
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    // GetDrawingCategory reads the same proxy, which therefore has to stay on the first feature
    // until the category is known.
    const int32_t exportZone = static_cast<int32_t>(record->m_exportZone);
    const uint64_t sourceId = record->m_combinedAreaFeatureId;
    int32_t category = 0;
    if (!GetDrawingCategory(*proxy, category)) {
        // The last argument is the number of features refused: 4 to 6 gives 3.
        RefuseSet("MapPolygonFactoryFDTA", 81, sourceId, last - first + 1);
        return;
    }
    int32_t failedStep = 0;
    // The failed step only selects the line number reported with the assertion; nothing already
    // put into polygons is taken back here.
    if (!BuildAndStamp(
            features, first, last, exportZone, static_cast<uint16_t>(category), sourceId, polygons, failedStep, true))
        AssertionFailed("MapPolygonFactoryFDTA", failedStep == 1 ? 90 : 95);
}
