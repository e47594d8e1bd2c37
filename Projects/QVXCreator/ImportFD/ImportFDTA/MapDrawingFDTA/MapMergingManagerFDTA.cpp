/*
 * Decides which area features may be joined into one set and builds the keys that describe them. A
 * key is made per feature, with its name part dropped where IgnoreNames holds; CanMerge then
 * compares two features by name, water type and distance. These methods store nothing in the
 * manager and read the records through the proxies' cursors, so CanMerge refuses a pair if either
 * proxy has no current record.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapMergingManagerFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MergeKey.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

const DbAreaFeature* RecordOf(AreaFeatureProxyFI* feature)
{
    AreaFeatureProxyFDTA* area = dynamic_cast<AreaFeatureProxyFDTA*>(feature);
    return area != nullptr && area->m_cursor.hasCurrent() ? area->m_cursor.get() : nullptr;
}

// The half side d, cut so that centre - d and centre + d stay within -2^31 + 1 .. 2^31 - 2.
int64_t FitHalfSide(int64_t centre, int64_t d)
{
    // For a centre of 2147483000 and a d of 25000 the second cut leaves 646, so centre + d ends at
    // 2147483646.
    d = std::min<int64_t>(d, centre + 2147483647LL);
    return std::min<int64_t>(d, 2147483646LL - centre);
}

} // namespace

bool MapMergingManagerFDTA::IsMergeable(AreaFeatureProxyFI*)
{
    return true;
}

bool MapMergingManagerFDTA::IgnoreNames(AreaFeatureProxyFI* feature)
{
    const DbAreaFeature* record = RecordOf(feature);
    const MapLayerConfigurationAreas* layer = GetAreaConfiguration();
    return record != nullptr && record->m_featureClassCode == 3110 && layer != nullptr && layer->m_layerId <= 5;
}

AreaFeatureProxyFI* MapMergingManagerFDTA::CreateProxy()
{
    return new AreaFeatureProxyFDTA();
}

MergeKey* MapMergingManagerFDTA::CreateKey(AreaFeatureProxyFI* feature)
{
    std::unique_ptr<MergeKey> key(new MergeKey());
    if (!key->Assign(feature))
        return nullptr;
    // With the hash at 0 in each such key, differing names no longer set the keys apart.
    if (IgnoreNames(feature))
        key->m_nameHash = 0;
    return key.release();
}

bool MapMergingManagerFDTA::CanMerge(
    AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB)
{
    if (!HaveSameNames(featureA, featureB, classA, classB))
        return false;
    const DbAreaFeature* a = RecordOf(featureA);
    if (a == nullptr)
        return false;
    if (a->m_featureClassCode == 4310) {
        const OptionalInt typeA = *dynamic_cast<AreaFeatureProxyFDTA*>(featureA)->GetValueWT();
        const OptionalInt typeB = *dynamic_cast<AreaFeatureProxyFDTA*>(featureB)->GetValueWT();
        // Two untyped water elements match, but a typed and an untyped one do not.
        if (typeA.m_present != typeB.m_present || (typeA.m_present && typeA.m_value != typeB.m_value))
            return false;
    }
    const int32_t left = std::min(a->m_rect.boundary[0], a->m_rect.boundary[2]);
    const int32_t right = std::max(a->m_rect.boundary[0], a->m_rect.boundary[2]);
    const int32_t bottom = std::min(a->m_rect.boundary[1], a->m_rect.boundary[3]);
    const int32_t top = std::max(a->m_rect.boundary[1], a->m_rect.boundary[3]);
    // The sum is formed in 64 bits because two 32-bit borders can add up to more than int32_t
    // holds.
    const int64_t cx = (static_cast<int64_t>(left) + right) / 2;
    const int64_t cy = (static_cast<int64_t>(top) + bottom) / 2;
    // In Mercator coordinates the length of a metre in units depends on the latitude, hence the
    // centre's y goes in.
    const int64_t d
        = std::min<int64_t>(MercatorPosition::MetresToUnits(static_cast<double>(cy), kProximityMetres), 2147483647LL);
    const int64_t dx = FitHalfSide(cx, d);
    const int64_t dy = FitHalfSide(cy, d);
    // B's rectangle is read after A's values are taken: both proxies share no cursor.
    const DbAreaFeature* b = RecordOf(featureB);
    if (b == nullptr)
        return false;
    const int64_t bLeft = std::min(b->m_rect.boundary[0], b->m_rect.boundary[2]);
    const int64_t bRight = std::max(b->m_rect.boundary[0], b->m_rect.boundary[2]);
    const int64_t bBottom = std::min(b->m_rect.boundary[1], b->m_rect.boundary[3]);
    const int64_t bTop = std::max(b->m_rect.boundary[1], b->m_rect.boundary[3]);
    // B only has to touch the square: with cx + dx at 1500, a B starting at 1500 passes and one
    // starting at 1501 does not.
    return !(bRight < cx - dx || cx + dx < bLeft || cy + dy < bBottom || bTop < cy - dy);
}
