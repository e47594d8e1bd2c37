/*
 * Decides which line features are drawn in which map category. One group of methods selects
 * candidates by feature class or database query, and the other examines a single feature through
 * its proxy. AcceptFeature refines the base's decision by writing keep, where 0 drops the feature
 * and 1 keeps it.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapLineElementProviderFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// Returns false for an unknown category and leaves the list untouched. The paired water centre
// line and ferry categories add the same class, so this method does not tell the two of a pair
// apart.
bool MapLineElementProviderFDTA::AddFeatureClasses(uint32_t category, WkArrayExtL<int32_t, int32_t>& featureClasses)
{
    switch (category) {
    case kCategoryRailways:
        featureClasses.Add(4210);
        return true;
    case kCategoryWaterways:
        featureClasses.Add(4310);
        return true;
    case kCategoryWaterCentreLines:
    case kCategoryWaterCentreLines + 1:
        featureClasses.Add(9315);
        return true;
    case kCategoryFerries:
    case kCategoryFerries + 1:
        featureClasses.Add(4130);
        return true;
    case kCategoryRoads:
        featureClasses.Add(4110);
        return true;
    default:
        return false;
    }
}

std::string MapLineElementProviderFDTA::GetBoundaryQuery(int32_t maxOrder)
{
    // The stored 'BX' value is the order plus 20: a maxOrder of 8 selects values up to 28. One
    // matching field in any attribute of the feature is enough.
    return "m_featureClassCode=1199 and exists i: ( exists j:(m_segAttributeList[i].m_fieldList[j].m_type = 'BX' and "
           "m_segAttributeList[i].m_fieldList[j].m_valueInt <= "
        + std::to_string(maxOrder + 20) + " ))";
}

std::string MapLineElementProviderFDTA::GetRoadQuery(int32_t low, int32_t high)
{
    return RoadQuery("m_net2Class", low, high);
}

LineFeatureProxyFI* MapLineElementProviderFDTA::NewLineFeatureProxy()
{
    return new LineFeatureProxyFDTA();
}

// Chooses the test by the world region of the database: in region 0 the road's own attribute must
// be present and equal to 1, elsewhere its name decides. Without a configuration record the region
// stays 0.
bool MapLineElementProviderFDTA::IsSelectedRoad(LineFeatureProxyFI* proxy)
{
    LineFeatureProxyFDTA* line = dynamic_cast<LineFeatureProxyFDTA*>(proxy);
    const DbLineFeature* record = line != nullptr ? line->m_cursor.get() : nullptr;
    if (record == nullptr)
        return false;
    int32_t worldRegion = 0;
    {
        dbCursor<DbGDFConfig> configs(dbCursorViewOnly);
        const int count = configs.select();
        if (count != 1)
            AssertionFailed("ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapLineElementProviderFDTA", 305);
        if (count > 0)
            worldRegion = configs->m_worldRegion;
    }
    if (worldRegion == 0) {
        const OptionalInt selected = line->GetValue9B();
        return selected.m_present && selected.m_value == 1;
    }
    return HasSelectedName(proxy, *RegionalSettingsManagerFDTA::GetInstance());
}

bool MapLineElementProviderFDTA::AcceptFeature(
    LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep)
{
    const bool result = MapLineElementProviderFD::AcceptFeature(proxy, layer, keep);
    // A feature the base has dropped is never brought back here; the cases below can only confirm
    // or withdraw a positive decision.
    if (keep < 1)
        return result;
    LineFeatureProxyFDTA* line = dynamic_cast<LineFeatureProxyFDTA*>(proxy);
    const DbLineFeature* record = line != nullptr ? line->m_cursor.get() : nullptr;
    if (record == nullptr)
        return result;
    switch (record->m_featureClassCode) {
    case 1199:
        keep = line->GetValueAU() ? 0 : 1;
        return true;
    case 4110: {
        keep = 1;
        // A road with form of way 10 is dropped unless the layer has the ramps key, or has boolean
        // 1 of its cluster set and the road belongs to a complex feature of class 4145. If that
        // boolean is not set the list stays empty, so the road is dropped without a lookup.
        if (record->m_generalAttributes.m_formOfWay == 10 && !IsKeySet(layer, kRamps)) {
            WkArrayExtL<dbReference<DbComplexFeature>> complexes;
            const bool clusterKey = layer.m_cluster.HasBooleanValue(1) && layer.m_cluster.GetBooleanValue(1) != 0;
            if (clusterKey)
                proxy->GetComplexFeatures(4145, complexes);
            if (complexes.GetSize() == 0)
                keep = 0;
        }
        // Applied last, so a failed attribute check also drops a road that passed the ramp rule.
        if (!line->CheckRoadAttributes())
            keep = 0;
        return true;
    }
    case 4310: {
        // Here the layer and the display class decide together, unlike the water centre lines
        // below, which are kept whatever their class.
        keep = KeepByWaterDisplayClass(layer, line->GetValueWD());
        return true;
    }
    case 9315:
        keep = 1;
        return true;
    default:
        return result;
    }
}
