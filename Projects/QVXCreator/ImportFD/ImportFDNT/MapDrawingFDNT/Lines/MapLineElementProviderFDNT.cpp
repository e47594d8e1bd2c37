/*
 * Decides which line features a map layer gets: categories are turned into feature classes, query
 * texts select candidates, and AcceptFeature judges each loaded feature. The verdict is the keep
 * argument, 1 or 0, while the return value is separate from it. The base class judges first, and
 * the classes handled here then adjust or replace its verdict.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapLineElementProviderFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// A ramp stays on a layer without ramps when it lies in a complex intersection and the layer's
// cluster key 1 asks for them.
bool RampInIntersection(LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer)
{
    // A key without a value counts as switched off, so its value is read only after
    // HasBooleanValue.
    if (!layer.m_cluster.HasBooleanValue(1) || layer.m_cluster.GetBooleanValue(1) == 0)
        return false;
    WkArrayExtL<dbReference<DbComplexFeature>> complexes;
    proxy->GetComplexFeatures(4145, complexes);
    return complexes.GetSize() > 0;
}

} // namespace

// Categories can share a feature class, as hiking trails and roads both do with 4110, so the class
// alone doesn't tell which category asked for it. An unknown category adds nothing and gives
// false.
bool MapLineElementProviderFDNT::AddFeatureClasses(uint32_t category, WkArrayExtL<int32_t, int32_t>& featureClasses)
{
    switch (category) {
    case kCategoryRailways:
        featureClasses.Add(4210);
        return true;
    case kCategoryWaterways:
        featureClasses.Add(4310);
        return true;
    case kCategoryHikingTrails:
    case kCategoryHikingTrails + 1:
    case kCategoryRoads:
        featureClasses.Add(4110);
        return true;
    case kCategoryFerries:
    case kCategoryFerries + 1:
        featureClasses.Add(4130);
        return true;
    case kCategoryShapePolylines:
        featureClasses.Add(10000);
        return true;
    case kCategoryContourLines:
        featureClasses.Add(7190);
        return true;
    default:
        return false;
    }
}

std::string MapLineElementProviderFDNT::GetBoundaryQuery(int32_t maxOrder)
{
    // Type and value are tested with the same i and j, so they must hold for one and the same
    // field. With maxOrder 2, a boundary whose "12" field is 2 is selected and one with only 3 is
    // not.
    return "m_featureClassCode=1199 and exists i: ( exists j:(m_segAttributeList[i].m_fieldList[j].m_type = '12' and "
           "m_segAttributeList[i].m_fieldList[j].m_valueInt <= "
        + std::to_string(maxOrder) + " ))";
}

std::string MapLineElementProviderFDNT::GetRoadQuery(int32_t low, int32_t high)
{
    return RoadQuery("m_functionalRoadClass", low, high);
}

LineFeatureProxyFI* MapLineElementProviderFDNT::NewLineFeatureProxy()
{
    return new LineFeatureProxyFDNT();
}

bool MapLineElementProviderFDNT::IsSelectedRoad(LineFeatureProxyFI* proxy)
{
    return HasSelectedName(proxy, *RegionalSettingsManagerFDNT::GetInstance());
}

bool MapLineElementProviderFDNT::AcceptFeature(
    LineFeatureProxyFI* proxy, const MapLayerConfigurationLines& layer, int32_t& keep)
{
    const bool result = MapLineElementProviderFD::AcceptFeature(proxy, layer, keep);
    LineFeatureProxyFDNT* line = dynamic_cast<LineFeatureProxyFDNT*>(proxy);
    const DbLineFeature* record = line != nullptr ? line->m_cursor.get() : nullptr;
    if (record == nullptr)
        return result;
    switch (record->m_featureClassCode) {
    case 4110: {
        // The ramp test only takes away and the trail test below only adds. Their order matters: a
        // ramp dropped here comes back when it is a hiking trail the layer asks for.
        if (record->m_generalAttributes.m_ramp && !IsKeySet(layer, kRamps) && !RampInIntersection(proxy, layer))
            keep = 0;
        const OptionalInt trail = line->GetValue3W();
        if (trail.m_present
            && ((trail.m_value == 1 && IsKeySet(layer, kHikingTrailsT1))
                || (trail.m_value == 3 && IsKeySet(layer, kHikingTrailsT3))))
            keep = 1;
        return true;
    }
    case 4310: {
        keep = KeepByWaterDisplayClass(layer, *line->GetValueDC());
        return true;
    }
    case 7190: {
        const OptionalInt height = line->GetValueKH();
        if (!height.m_present)
            AssertionFailed("ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapLineElementProviderFDNT", 260);
        const int32_t step = GetKeyValue(layer, kContourLineDistance);
        // Testing the step first avoids a division by zero and drops the line when the distance is
        // below 1. With a step of 20, height 240 is kept and 250 is not.
        keep = step >= 1 && height.m_value % step == 0 ? 1 : 0;
        return true;
    }
    case 10000: {
        // The polyline is kept unless a bound it has lies outside the layer's range; equal bounds
        // pass and an absent one sets no limit. For a layer from 3 to 10, a polyline from 3 to 9
        // stays and one from 2 to 9 goes.
        keep = 1;
        const OptionalInt* lower = line->GetValuePlus();
        const OptionalInt* upper = line->GetValueMinus();
        if (lower->m_present && lower->m_value < layer.m_lowerBound)
            keep = 0;
        if (upper->m_present && upper->m_value > layer.m_upperBound)
            keep = 0;
        return true;
    }
    default:
        return result;
    }
}
