/*
 * Maps area content keys to feature classes and decides which area features a layer keeps. The
 * table turns a key into at most one class; the rating then looks at the record the proxy stands
 * on, with separate rules for classes 4310 and 7170 and a plain yes for the others. The
 * constructor installs the line provider, so line work goes to that object and not through these
 * methods.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapElementProviderFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapLineElementProviderFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// The feature class of each content key from 0 on; 0 for none.
const int32_t kClasses[] = { 4310, 4310, 0, 0, 0, 0, 7120, 3110, 7170, 7180, 7110, 9732, 9776, 9710, 9788, 9744, 9748,
    9715, 9790, 9768, 9771, 9353, 9725, 9720, 9791 };

} // namespace

MapElementProviderFDTA::MapElementProviderFDTA()
{
    m_lineProvider.reset(new MapLineElementProviderFDTA());
}

bool MapElementProviderFDTA::AddFeatureClasses(uint32_t contentKey, WkArrayExtL<int32_t, int32_t>& featureClasses)
{
    // Keys 2 to 5 hold 0 and are refused just like keys from 25 on, with the list left unchanged;
    // key 7 adds 3110.
    if (contentKey >= sizeof kClasses / sizeof kClasses[0] || kClasses[contentKey] == 0)
        return false;
    featureClasses.Add(kClasses[contentKey]);
    return true;
}

bool MapElementProviderFDTA::RateFeatureRelevance(
    const MapLayerConfigurationAreas& layer, AreaFeatureProxyFI* proxy, int32_t& keep)
{
    AreaFeatureProxyFDTA* area = dynamic_cast<AreaFeatureProxyFDTA*>(proxy);
    const DbAreaFeature* record = area != nullptr ? area->m_cursor.get() : nullptr;
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    if (record->m_featureClassCode == 4310) {
        const OptionalInt* type = area->GetValueWT();
        const OptionalInt displayClass = area->GetValueWD();
        if (type == nullptr || !type->m_present) {
            keep = 1;
        } else if (type->m_value == 1) {
            keep = IsKeySet(layer, kOcean) ? 1 : 0;
        } else if (type->m_value == 2) {
            keep = IsKeySet(layer, kLake) ? 1 : 0;
        } else if (type->m_value == 7) {
            keep = 1;
        } else if (type->m_value == 99) {
            keep = 0;
        } else {
            // Unlike for the known types, the result of the display class step is returned to the
            // caller here.
            GetLogger()->Print(0x10000080, "%s", "MapElementProviderFDTA::RateFeatureRelevance:");
            GetLogger()->Print(0x10000080, "  unknown water element type %d", type->m_value);
            keep = 0;
            return ApplyWaterDisplayClass(displayClass, layer, keep);
        }
        ApplyWaterDisplayClass(displayClass, layer, keep);
        return true;
    }
    if (record->m_featureClassCode == 7170) {
        const OptionalInt park = area->GetValuePK();
        // A park without a value gives keep 0 and a false result; with value 2 keep is also 0, but
        // the call succeeds.
        keep = park.m_present && park.m_value == 1 ? 1 : 0;
        return park.m_present;
    }
    keep = 1;
    return true;
}
