/*
 * Builds drawing polygons from runs of area features and chooses the drawing category they carry.
 * CreatePolygons takes the category from the first feature through GetDrawingCategory, then tries
 * to merge the whole run and falls back to single features if that fails. The category follows
 * from the feature class, refined by the type attribute for water and land use, or is stored on
 * the feature itself for class 10001. Land-use types depend on the release, which is read from the
 * database configuration on each request.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapPolygonFactoryFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

const uint32_t kDetailCode = 0x10000200;
const uint32_t kDataCode = 0x10000040;
// Release 2009.3 of supplier 0: major << 16 | minor.
const uint32_t kRelease2009_3 = 0x07D90003;

struct FeatureTypeRule {
    int32_t m_low;
    int32_t m_high;
    int32_t m_current; // release 2009.3 or later
    int32_t m_earlier;
};

// Unlike the content keys in MapElementProviderFDNT.cpp, these are drawing categories. Value
// 2005510 gives 18 from release 2009.3 on and 1 before it, while 2009010 gives 1 and 18. The
// ranges do not overlap, so the first hit is the only one.
const FeatureTypeRule kFeatureTypes[] = {
    { 2000123, 2000123, 14, 14 },
    { 2000124, 2000124, 18, 18 },
    { 2000200, 2000200, 16, 16 },
    { 2000403, 2000403, 20, 20 },
    { 2000408, 2000408, 15, 15 },
    { 2000420, 2000420, 13, 13 },
    { 2000457, 2000457, 19, 19 },
    { 2005350, 2005399, 15, 1 },
    { 2005500, 2005549, 18, 1 },
    { 2005550, 2005599, 19, 1 },
    { 2009007, 2009007, 1, 15 },
    { 2009010, 2009010, 1, 18 },
    { 2009011, 2009011, 1, 19 },
};

int32_t GdfSupplier()
{
    dbCursor<DbGDFConfig> configs(dbCursorViewOnly);
    // An empty configuration gives 255, which differs from the supplier 2 that the caller tests
    // for.
    return configs.select() ? configs->m_supplier : 255;
}

} // namespace

bool MapPolygonFactoryFDNT::IsRelease2009_3OrLater()
{
    dbCursor<DbGDFConfig> configs(dbCursorViewOnly);
    const int count = configs.select();
    if (count != 1)
        AssertionFailed("MapRelease", 167);
    // With no configuration record the release stays 0, which compares as earlier than 2009.3.
    uint32_t release = 0;
    int32_t supplier = 255;
    if (count > 0) {
        // With the major number in the upper half, a plain comparison orders releases: 2008.4
        // becomes 0x07D80004 and lies below the threshold, 2010.1 becomes 0x07DA0001 and lies
        // above it.
        release = (static_cast<uint32_t>(configs->m_majorSupplierVersion) << 16) | configs->m_minorSupplierVersion;
        supplier = configs->m_supplier;
    }
    // The threshold is a release of supplier 0: other suppliers' numbers are not comparable.
    if (supplier != 0)
        AssertionFailed("MapRelease", 119);
    return release >= kRelease2009_3;
}

// The category is written only on the paths that return true, so a caller must test the result
// before using it.
bool MapPolygonFactoryFDNT::GetDrawingCategory(AreaFeatureProxyFDNT& proxy, int32_t& category)
{
    const DbAreaFeature* record = proxy.m_cursor.get();
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint32_t featureClass = static_cast<uint32_t>(record->m_featureClassCode);
    // The low 32 bits of the combined identifier, used only in the log messages.
    const uint32_t featureId = static_cast<uint32_t>(record->m_combinedAreaFeatureId & 0xFFFFFFFFu);
    switch (featureClass) {
    case 3110:
    case 9055:
    case 9057:
        category = 9;
        return true;
    case 4310: {
        const OptionalInt* type = proxy.GetValueWT();
        if (type == nullptr || !type->m_present) {
            // Data of supplier 2 may lack the water type; such an element is drawn like type 1.
            // For other suppliers the missing attribute is an error.
            if (GdfSupplier() == 2) {
                category = 3;
                return true;
            }
            GetLogger()->Print(kDataCode,
                "MapPolygonFactoryFDNT::GetDrawingCategory: No attribute WATER_ELEMENT_TYPE in area feature %u: afcc "
                "%u",
                featureId, featureClass);
            return false;
        }
        // Indexed by the type: 1 gives 3, 4 gives 6 and 6 gives 7. Type 5 has no category and is
        // reported like a value outside 1 to 6.
        static const int32_t kWater[] = { -1, 3, 4, 5, 6, -1, 7 };
        if (type->m_value >= 1 && type->m_value <= 6 && kWater[type->m_value] >= 0) {
            category = kWater[type->m_value];
            return true;
        }
        GetLogger()->Print(kDataCode,
            "MapPolygonFactoryFDNT::GetDrawingCategory: Invalid WATER_ELEMENT_TYPE %d in area feature %u: afcc %u",
            type->m_value, featureId, featureClass);
        return false;
    }
    case 7110: {
        const OptionalInt* type = proxy.GetValueAt4();
        if (type == nullptr || !type->m_present) {
            GetLogger()->Print(kDataCode,
                "MapPolygonFactoryFDNT::GetDrawingCategory: No attribute FEATURE_TYPE(@4) in area feature %u: afcc %u",
                featureId, featureClass);
            return false;
        }
        const bool current = IsRelease2009_3OrLater();
        // A land-use type outside the table is no error: it keeps category 1, the same as class
        // 7111. Only a missing type makes the feature fail.
        category = 1;
        for (const FeatureTypeRule& rule : kFeatureTypes) {
            if (type->m_value >= rule.m_low && type->m_value <= rule.m_high) {
                category = current ? rule.m_current : rule.m_earlier;
                break;
            }
        }
        return true;
    }
    case 7111:
        category = 1;
        return true;
    case 7120:
        category = 10;
        return true;
    case 7165:
        category = 12;
        return true;
    case 7170:
        category = 8;
        return true;
    case 7180:
        category = 11;
        return true;
    case 9050:
        category = 2;
        return true;
    case 9051:
        category = 0;
        return true;
    case 10001:
        // The shape polygon carries its category itself (">T"); its presence is not checked.
        category = proxy.GetValueT().m_value;
        return true;
    default:
        GetLogger()->Print(0x10000800,
            "MapPolygonFactoryFDNT::GetDrawingCategory: Not configured area feature class %u.", featureClass);
        return false;
    }
}

// The range includes both ends, and an empty or invalid one returns without a log entry. The
// category, export zone and source identifier of the first feature are applied to the whole range,
// so the caller must pass features that belong together.
void MapPolygonFactoryFDNT::CreatePolygons(
    const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons)
{
    if (last < first || first < 0 || last >= features.GetSize())
        return;
    std::unique_ptr<AreaFeatureProxyFDNT> proxy(new AreaFeatureProxyFDNT());
    const DbAreaFeature* record = proxy->MoveTo(dbReference<DbAreaFeature>(features[first]));
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    const int32_t exportZone = static_cast<int32_t>(record->m_exportZone);
    const uint64_t sourceId = record->m_combinedAreaFeatureId;
    int32_t category = 0;
    if (!GetDrawingCategory(*proxy, category)) {
        // The last argument is the size of the refused set: features 3 to 7 give 5.
        RefuseSet("MapPolygonFactoryFDNT", 74, sourceId, last - first + 1);
        return;
    }
    const uint16_t drawingCategory = static_cast<uint16_t>(category);
    int32_t failedStep = 0;
    if (BuildAndStamp(features, first, last, exportZone, drawingCategory, sourceId, polygons, failedStep, false))
        return;
    // Step 1 is the creation of the merging maps; other steps are reported as a failure to create
    // the polygon lines.
    auto logFailure = [](int32_t step, int32_t attempt) {
        if (step == 1)
            GetLogger()->Print(kDetailCode, "Attempt %d to create the merging maps for area features failed.", attempt);
        else
            GetLogger()->Print(kDetailCode, "Attempt %d to create polygon lines for area features failed.", attempt);
    };
    logFailure(failedStep, 1);
    GetLogger()->Print(kDetailCode, " => creation of the polygons is re-initialized without any merging.");
    // Each feature is now a range of its own, so one that cannot be built no longer holds back the
    // others. It is logged and the loop goes on with the next.
    for (int32_t i = first; i <= last; i++) {
        if (BuildAndStamp(features, i, i, exportZone, drawingCategory, sourceId, polygons, failedStep, false))
            continue;
        logFailure(failedStep, 2);
        GetLogger()->Print(0x10000080, " => area feature %d in the list could not be imported.", i);
        AssertionFailed("MapPolygonFactoryFDNT", 164);
    }
}
