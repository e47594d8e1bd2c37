/*
 * Decides in two stages which area features reach a map layer. AddFeatureClasses turns a content
 * key into feature class codes, and RateFeatureRelevance then reads the attributes of a single
 * feature and sets keep. The second stage is needed because content keys share classes: 0 to 5 all
 * ask for 4310, and 10 and 14 to 20 all ask for 7110 and 7111. Land use also depends on the
 * release of the data, which is asked from MapPolygonFactoryFDNT.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapElementProviderFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapLineElementProviderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapPolygonFactoryFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// An inclusive range of feature type values with its content key on either side of the release
// change.
struct FeatureTypeKey {
    int32_t m_low;
    int32_t m_high;
    int32_t m_current; // content key from release 2009.3 on
    int32_t m_earlier;
};

// The ranges do not overlap, so their order is free. Value 2005360 gives key 16 from release
// 2009.3 on and 10 before it; 2009007 gives 10 and 16. MapPolygonFactoryFDNT.cpp has the same
// ranges with drawing categories in place of content keys (2000123 is 15 here and 14 there), so a
// range added here needs its counterpart there, with that table's own numbers.
const FeatureTypeKey kFeatureTypes[] = {
    { 2000123, 2000123, 15, 15 },
    { 2000124, 2000124, 18, 18 },
    { 2000200, 2000200, 17, 17 },
    { 2000403, 2000403, 20, 20 },
    { 2000408, 2000408, 16, 16 },
    { 2000420, 2000420, 14, 14 },
    { 2000457, 2000457, 19, 19 },
    { 2005350, 2005399, 16, 10 },
    { 2005500, 2005549, 18, 10 },
    { 2005550, 2005599, 19, 10 },
    { 2009007, 2009007, 10, 16 },
    { 2009010, 2009010, 10, 18 },
    { 2009011, 2009011, 10, 19 },
};

} // namespace

MapElementProviderFDNT::MapElementProviderFDNT()
{
    m_lineProvider.reset(new MapLineElementProviderFDNT());
}

// Appends to featureClasses without clearing it. A key without classes, such as 21, returns false
// and leaves the list as it was.
bool MapElementProviderFDNT::AddFeatureClasses(uint32_t contentKey, WkArrayExtL<int32_t, int32_t>& featureClasses)
{
    switch (contentKey) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        featureClasses.Add(4310);
        return true;
    case 6:
        featureClasses.Add(7120);
        return true;
    case 7:
        featureClasses.Add(3110);
        featureClasses.Add(9057);
        return true;
    case 8:
        featureClasses.Add(7170);
        return true;
    case 9:
        featureClasses.Add(7180);
        return true;
    case 11:
        featureClasses.Add(9050);
        return true;
    case 12:
        featureClasses.Add(9051);
        return true;
    case 13:
        featureClasses.Add(7165);
        return true;
    // The class code cannot tell these keys apart. Features of 7110 are separated by their feature
    // type in the rating, while those of 7111 fall into its default branch and are kept.
    case 10:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        featureClasses.Add(7110);
        featureClasses.Add(7111);
        return true;
    case 25:
        featureClasses.Add(10001);
        return true;
    default:
        return false;
    }
}

// The return value tells whether the feature could be rated, and keep carries the verdict. A proxy
// of another type and a cursor without a record both end in a null record; keep is then not
// written.
bool MapElementProviderFDNT::RateFeatureRelevance(
    const MapLayerConfigurationAreas& layer, AreaFeatureProxyFI* proxy, int32_t& keep)
{
    AreaFeatureProxyFDNT* area = dynamic_cast<AreaFeatureProxyFDNT*>(proxy);
    const DbAreaFeature* record = area != nullptr ? area->m_cursor.get() : nullptr;
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    switch (record->m_featureClassCode) {
    case 4310: {
        const OptionalInt* type = area->GetValueWT();
        const OptionalInt* displayClass = area->GetValueDC();
        if (type != nullptr && type->m_present) {
            // Indexed by the water type, with -1 where there is no key: type 2 gives key 1, type 6
            // gives key 4, and type 5 counts as unknown. The range test comes first so that a
            // value outside 1 to 6 does not index the table.
            static const int32_t kKeys[] = { -1, 0, 1, 2, 3, -1, 4 };
            const int32_t key = type->m_value >= 1 && type->m_value <= 6 ? kKeys[type->m_value] : -1;
            if (key < 0) {
                GetLogger()->Print(0x10000080, "%s", "MapElementProviderFDNT::RateFeatureRelevance:");
                GetLogger()->Print(0x10000080, "  unknown water element type %d", type->m_value);
                keep = 0;
                // Here the result of ApplyWaterDisplayClass becomes the return value; for known
                // and absent types it is ignored and the rating counts as made.
                return ApplyWaterDisplayClass(*displayClass, layer, keep);
            }
            keep = IsKeySet(layer, key) ? 1 : 0;
        } else {
            // A water element without a type passes whichever keys the layer has set, and only the
            // display class step follows.
            keep = 1;
        }
        ApplyWaterDisplayClass(*displayClass, layer, keep);
        return true;
    }
    case 7110: {
        const OptionalInt* type = area->GetValueAt4();
        // An area without a feature type is judged by the kBuilding key alone and leaves before
        // the 9062 test.
        if (type == nullptr || !type->m_present) {
            keep = IsKeySet(layer, kBuilding) ? 1 : 0;
            return true;
        }
        const bool current = MapPolygonFactoryFDNT::IsRelease2009_3OrLater();
        // Feature types outside all ranges of the table stay with this key.
        int32_t key = kBuilding;
        for (const FeatureTypeKey& rule : kFeatureTypes) {
            if (type->m_value >= rule.m_low && type->m_value <= rule.m_high) {
                key = current ? rule.m_current : rule.m_earlier;
                break;
            }
        }
        keep = IsKeySet(layer, key) ? 1 : 0;
        // Membership in a marked complex overrides the layer's keys, so this test has to follow
        // the assignment above.
        if (area->HasMarkedComplex9062())
            keep = 0;
        return true;
    }
    // The feature's range must lie inside the layer's, and an absent bound does not restrict it.
    // For a layer from 3 to 8, a feature from 4 to 8 is kept and one from 2 to 5 is dropped, as 2
    // is below 3.
    case 10001: {
        keep = 1;
        const OptionalInt& lower = area->GetValuePlus();
        const OptionalInt& upper = area->GetValueMinus();
        if (lower.m_present && lower.m_value < layer.m_lowerBound)
            keep = 0;
        if (upper.m_present && upper.m_value > layer.m_upperBound)
            keep = 0;
        return true;
    }
    default:
        keep = 1;
        return true;
    }
}
