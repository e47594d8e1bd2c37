/*
 * Condenses an area feature into export zone, feature class code and a hash of its first official
 * name, so that features can be compared for merging. Matches builds a temporary key through
 * Assign and can leave the name out of the comparison.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MergeKey.h"

#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/WkCommon/WkContainer/WkHashKey.h"

// Without a current record it returns false and keeps the old key values.
bool MergeKey::Assign(AreaFeatureProxyFI* feature)
{
    FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(feature);
    const DbAreaFeature* record = holder != nullptr && holder->m_cursor.hasCurrent() ? holder->m_cursor.get() : nullptr;
    if (record == nullptr)
        return false;
    m_exportZone = static_cast<int32_t>(record->m_exportZone);
    m_featureClassCode = record->m_featureClassCode;
    const WkArrayExtL<GDFName>* names = holder->GetOfficialNames();
    // Unnamed features get hash 0 and so agree with each other on the name.
    m_nameHash = names != nullptr && names->GetSize() > 0 ? HashKey((*names)[0].GetText()) : 0;
    return true;
}

bool MergeKey::Matches(AreaFeatureProxyFI* feature, bool ignoreNames) const
{
    MergeKey other;
    if (!other.Assign(feature))
        return false;
    return m_exportZone == other.m_exportZone && m_featureClassCode == other.m_featureClassCode
        && (ignoreNames || m_nameHash == other.m_nameHash);
}

bool MergeKey::operator==(const MergeKey& other) const
{
    return m_exportZone == other.m_exportZone && m_featureClassCode == other.m_featureClassCode
        && m_nameHash == other.m_nameHash;
}
