/*
 * Defines which areas may be merged and what two areas must have in common for it. IsMergeable
 * filters by class, CreateKey captures the merging class of one feature, and Matches and the
 * equality operator compare that key with another feature or key. ReadExtras supplies the values
 * that are added to the base key, so both comparisons rest on the same reading. The casts expect
 * proxies of the type that CreateProxy makes; a proxy of another type is not mergeable and gets no
 * key.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/MapMergingManagerFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"

#include <memory>

namespace {

// The water element type as stored (0 when absent) of a water element, -1 for other classes; and
// the dataset section of the feature.
bool ReadExtras(AreaFeatureProxyFI* feature, int32_t& waterElementType, uint32_t& datasetSection)
{
    AreaFeatureProxyFDNT* area = dynamic_cast<AreaFeatureProxyFDNT*>(feature);
    const DbAreaFeature* record = area != nullptr && area->m_cursor.hasCurrent() ? area->m_cursor.get() : nullptr;
    if (record == nullptr)
        return false;
    waterElementType = record->m_featureClassCode == 4310 ? area->GetValueWT()->m_value : -1;
    // The upper 32 bits of the combined identifier are the section: 0x0000000700000012 belongs to
    // section 7.
    datasetSection = static_cast<uint32_t>(record->m_combinedAreaFeatureId >> 32);
    return true;
}

} // namespace

bool MergeKeyFDNT::AssignFDNT(AreaFeatureProxyFI* feature)
{
    // The base part is filled first. If ReadExtras then fails the key is only half set, so a key
    // must not be used after false.
    return Assign(feature) && ReadExtras(feature, m_waterElementType, m_datasetSection);
}

// Must apply the same criteria as the equality operator, or a feature could match a key that its
// own key is not equal to.
bool MergeKeyFDNT::Matches(AreaFeatureProxyFI* feature, bool ignoreNames) const
{
    if (!MergeKey::Matches(feature, ignoreNames))
        return false;
    int32_t waterElementType = -1;
    uint32_t datasetSection = 0;
    if (!ReadExtras(feature, waterElementType, datasetSection))
        return false;
    // A feature of another class reads as -1 here, which differs from a stored type and from the 0
    // of an absent one.
    if (m_featureClassCode == 4310 && waterElementType != m_waterElementType)
        return false;
    return datasetSection == m_datasetSection;
}

bool MergeKeyFDNT::operator==(const MergeKey& other) const
{
    // A key of another type is unequal even when the base parts agree, since it has no section to
    // compare.
    const MergeKeyFDNT* key = dynamic_cast<const MergeKeyFDNT*>(&other);
    if (key == nullptr || !MergeKey::operator==(other))
        return false;
    if (m_featureClassCode == 4310 && m_waterElementType != key->m_waterElementType)
        return false;
    return m_datasetSection == key->m_datasetSection;
}

bool MapMergingManagerFDNT::IsMergeable(AreaFeatureProxyFI* feature)
{
    AreaFeatureProxyFDNT* area = dynamic_cast<AreaFeatureProxyFDNT*>(feature);
    const DbAreaFeature* record = area != nullptr && area->m_cursor.hasCurrent() ? area->m_cursor.get() : nullptr;
    if (record == nullptr)
        return false;
    switch (record->m_featureClassCode) {
    case 3110:
    case 9055:
    case 9057:
        return true;
    // Of the water elements only type 1 merges; an absent type is not taken as 1.
    case 4310: {
        const OptionalInt* type = area->GetValueWT();
        return type->m_present && type->m_value == 1;
    }
    default:
        return false;
    }
}

bool MapMergingManagerFDNT::IgnoreNames(AreaFeatureProxyFI*)
{
    return false;
}

AreaFeatureProxyFI* MapMergingManagerFDNT::CreateProxy()
{
    return new AreaFeatureProxyFDNT();
}

MergeKey* MapMergingManagerFDNT::CreateKey(AreaFeatureProxyFI* feature)
{
    // The key is released to the caller only when it is complete; otherwise it is freed here and
    // the caller gets null.
    std::unique_ptr<MergeKeyFDNT> key(new MergeKeyFDNT());
    return key->AssignFDNT(feature) ? key.release() : nullptr;
}
